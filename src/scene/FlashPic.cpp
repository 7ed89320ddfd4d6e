/*
 * Definitions are read from a byte table, their pictures are loaded on first use into slots shared
 * between players, and each player draws its animation additively into the back buffer. Start
 * binds a player to a slot through Acquire; each Draw then places the current frame and lets
 * Advance move the frame and the lifetime. Slots point into FRecords and players point at slots
 * without owning them, so the definitions must not be read again while a player is bound.
 */
#include "scene/FlashPic.h"

#include <cstdio>

#include "engine/CommonUtils.h"
#include "engine/wb_file.h"
#include "net/wb_msgsender.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"

std::unique_ptr<TFlashPicManager> FlashPicManager;

namespace {

// The low byte comes first, so 1B 01 00 00 reads as 283. The cast to uint8_t keeps a char above
// 127 from spreading its sign into the higher bytes. The caller guarantees four bytes at At.
int32_t Int32At(const std::string& B, size_t At) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = v << 8 | uint8_t(B[At + size_t(k)]);
  return int32_t(v);
}

uint16_t Word(const std::string& B, size_t At) {
  return uint16_t(uint8_t(B[At]) | uint8_t(B[At + 1]) << 8);
}

// A length-prefixed string in a field of 1 + MaxLength bytes; a length past
// the field is cut to it.
std::string ShortString(const std::string& B, size_t At, size_t MaxLength) {
  size_t n = uint8_t(B[At]);
  if (n > MaxLength) n = MaxLength;
  return B.substr(At + 1, n);
}

}  // namespace

// The offsets follow a packed layout in which a string takes its length byte plus its maximum: the
// name at 5 takes 51 bytes, so the next starts at 56. Bytes 108 to 113 are not read. The last
// string ends at 154 + 1 + 128 = 283, the record size.
TFlashPicRecord ReadFlashPicRecord(const std::string& B, size_t At) {
  TFlashPicRecord r;
  r.Id = Int32At(B, At);
  r.Enabled = uint8_t(B[At + 4]);
  r.ArchiveName = ShortString(B, At + 5, 50);
  r.EntryName = ShortString(B, At + 56, 50);
  r.Kind = uint8_t(B[At + 107]);
  r.LoopFrame = Word(B, At + 114);
  r.Interval = Word(B, At + 116);
  r.SizeSource = uint8_t(B[At + 118]);
  r.FrameWidth = Int32At(B, At + 119);
  r.FrameHeight = Int32At(B, At + 123);
  r.Placement = uint8_t(B[At + 127]);
  r.OffsetX = Int32At(B, At + 128);
  r.OffsetY = Int32At(B, At + 132);
  r.BattlePlacement = uint8_t(B[At + 136]);
  r.BattleOffsetX = Int32At(B, At + 137);
  r.BattleOffsetY = Int32At(B, At + 141);
  r.GroundPlacement = uint8_t(B[At + 145]);
  r.GroundOffsetX = Int32At(B, At + 146);
  r.GroundOffsetY = Int32At(B, At + 150);
  r.DisplayName = ShortString(B, At + 154, 128);
  return r;
}

// --- Loaded pictures -------------------------------------------------------------

TSingleFlashPicMem::TSingleFlashPicMem() {
  FPicture.SetColorKeyed(true);
  FPicture.SetKeyColor(0);
}

TRect TSingleFlashPicMem::FrameRect(int32_t Frame) const {
  const int32_t w = FFrameWidth, h = FFrameHeight;
  // Side by side, frame 2 of width 64 spans columns 128 to 192; the right edge is where the next
  // frame begins.
  if (FLayout == 1) return TRect{Frame * w, 0, (Frame + 1) * w, h};
  return TRect{0, Frame * h, w, (Frame + 1) * h};
}

// --- Definitions -----------------------------------------------------------------

TFlashPicManager::TFlashPicManager() = default;
TFlashPicManager::~TFlashPicManager() = default;

void TFlashPicManager::LoadDefinitions() {
  const std::string path = DataFolder + "dat\\SingleFlashPic.dat";
  if (!Files::FileExists(path)) return;
  ReadDefinitions(Files::ReadAll(path));
}

void TFlashPicManager::ReadDefinitions(const std::string& Bytes) {
  // Both tables are emptied before the checks, so malformed bytes leave no definitions and no
  // slots pointing at old records.
  FRecords.clear();
  FSlots.clear();
  if (Bytes.size() < 4) return;
  const int32_t n = Int32At(Bytes, 0);
  // Dividing the available bytes avoids an overflow from multiplying a huge count. With 570 bytes,
  // 566 / 283 gives 2, so a count of 3 is refused. Extra bytes at the end are accepted.
  if (n <= 0 || size_t(n) > (Bytes.size() - 4) / TFlashPicRecord::Size) return;
  FRecords.reserve(size_t(n));
  for (int32_t i = 0; i < n; ++i)
    FRecords.push_back(ReadFlashPicRecord(Bytes, 4 + size_t(i) * TFlashPicRecord::Size));
  // Each record gets one empty slot. Neither table changes size after this, which keeps the record
  // addresses held by the slots valid.
  FSlots.resize(size_t(n));
}

// When an id occurs twice, the first record wins.
const TFlashPicRecord* TFlashPicManager::FindDefinition(int32_t Id) const {
  for (const TFlashPicRecord& r : FRecords)
    if (r.Id == Id) return &r;
  return nullptr;
}

TSingleFlashPicMem* TFlashPicManager::Acquire(int32_t Id) {
  // A picture that is already loaded is returned at once, so players showing the same id share it.
  for (const auto& slot : FSlots)
    if (slot && slot->FRecord && slot->FRecord->Id == Id) return slot.get();
  const TFlashPicRecord* record = FindDefinition(Id);
  if (!record || record->Kind != 1) return nullptr;
  // Slots are indexed by id; an id past the table has none.
  if (Id < 1 || size_t(Id) > FSlots.size()) return nullptr;
  std::unique_ptr<TSingleFlashPicMem>& slot = FSlots[size_t(Id - 1)];
  if (!slot) slot = std::make_unique<TSingleFlashPicMem>();
  // From here on a failure has to empty the slot again, or the search above would return a picture
  // that cannot be drawn.
  slot->FRecord = record;
  // A missing archive is not made: a definition never creates files.
  const bool present = Files::FileExists(DataFolder + record->ArchiveName);
  if (auto archive = present ? Twb_MrgFile::OpenOptional(record->ArchiveName) : nullptr) {
    const int32_t entry = archive->IndexOf(record->EntryName);
    if (entry >= 0) {
      archive->Seek(entry, 0);
      slot->FPicture.LoadFromMrg(*archive, entry);
    }
  }
  TSingleFlashPicMem& m = *slot;
  // A missing archive or entry leaves the new picture without pixels and ends here. The emptied
  // slot lets a later call try the load again.
  if (!m.FPicture.Bits || m.FPicture.EntryValue2 == 0) {
    slot.reset();
    return nullptr;
  }
  m.FFrameWidth = record->SizeSource == 0 ? m.FPicture.EntryValue1 : record->FrameWidth;
  m.FFrameHeight = record->SizeSource == 0 ? m.FPicture.EntryValue2 : record->FrameHeight;
  if (m.FFrameWidth > 0 && m.FFrameHeight > 0) {
    // Frames are first taken as side by side: 256 wide with frames of 64 gives 4. If no more than
    // one fits across, they are counted downwards, so a single-frame picture ends up as layout 2.
    // Remainders are dropped.
    m.FFrameCount = m.FPicture.Width / m.FFrameWidth;
    m.FLayout = 1;
    if (m.FFrameCount <= 1) {
      m.FLayout = 2;
      m.FFrameCount = m.FPicture.Height / m.FFrameHeight;
    }
  }
  // A frame of no size, or a picture smaller than one frame, has nothing
  // to draw.
  if (m.FFrameWidth <= 0 || m.FFrameHeight <= 0 || m.FFrameCount < 1) {
    slot.reset();
    return nullptr;
  }
  return slot.get();
}

// --- Players ---------------------------------------------------------------------

bool TSingleFlashPicDraw::Start(int32_t Id, int32_t Seconds) {
  if (FSlot) {
    // A bound player can only be restarted with its own id; changing the picture needs Reset
    // first.
    if (!FSlot->FRecord || FSlot->FRecord->Id != Id) return false;
  } else {
    FSlot = FlashPicManager ? FlashPicManager->Acquire(Id) : nullptr;
    if (!FSlot) return false;
  }
  // A loop frame outside the loaded picture falls back to frame 0, which keeps FrameRect inside
  // the picture.
  FFrame = FSlot->FRecord->LoopFrame < FSlot->FFrameCount ? FSlot->FRecord->LoopFrame : 0;
  FLastStep = TickClock;
  FRemaining = Seconds;
  FAccumulated = 0;
  FPlaying = 1;
  return true;
}

// This only lets go of the slot; the picture stays loaded in the manager for other players.
void TSingleFlashPicDraw::Reset() {
  FSlot = nullptr;
  FFrame = 0;
  FLastStep = 0;
  FRemaining = 0;
  FAccumulated = 0;
  FPlaying = 0;
}

bool TSingleFlashPicDraw::CanDraw() const {
  if (!FPlaying || !FSlot || !FSlot->FRecord || !FSlot->FRecord->Enabled) return false;
  return FSlot->FRecord->Kind != 1 || FSlot->FPicture.Bits != nullptr;
}

int32_t TSingleFlashPicDraw::GetPictureId() const {
  return FSlot && FSlot->FRecord ? FSlot->FRecord->Id : 0;
}

TRect TSingleFlashPicDraw::PlaceOnScreen(int32_t X, int32_t Y, int32_t CamX,
                                         int32_t CamY) const {
  const TFlashPicRecord& r = *FSlot->FRecord;
  const int32_t w = FSlot->FFrameWidth, h = FSlot->FFrameHeight;
  int32_t px = 0, py = 0;
  if (r.Placement == 1) {
    px = X - CamX + r.OffsetX;
    py = Y - CamY + r.OffsetY;
  } else if (r.Placement == 2) {
    // With X 500, camera 300, offset 10 and width 64, the left edge is 500 - 300 + 10 - 32 = 178.
    px = X - CamX + r.OffsetX - w / 2;
    py = Y - CamY + r.OffsetY - h / 2;
  }
  const TSceneMode mode = SceneMode();
  uint8_t extra = 0;
  int32_t ex = 0, ey = 0;
  if (mode == TSceneMode::Battle) {
    extra = r.BattlePlacement;
    ex = r.BattleOffsetX;
    ey = r.BattleOffsetY;
  } else if (mode == TSceneMode::OpenMap) {
    extra = r.GroundPlacement;
    ex = r.GroundOffsetX;
    ey = r.GroundOffsetY;
  }
  // Extra placement 1 shifts the position found above, while 2 replaces it. Other values, and
  // other scene modes, leave it unchanged.
  if (extra == 1) {
    px += ex;
    py += ey;
  } else if (extra == 2) {
    px = CamX + ex - w / 2;
    py = CamY + ey - h / 2;
  }
  return TRect{px, py, px + w, py + h};
}

void TSingleFlashPicDraw::Draw(int32_t X, int32_t Y, int32_t CamX, int32_t CamY) {
  // This check also covers PlaceOnScreen and Advance, which use the slot and its record without
  // testing them.
  if (!CanDraw()) return;
  if (FSlot->FRecord->Kind == 1 && BackBuffer && BackBuffer->Bits) {
    const TRect at = PlaceOnScreen(X, Y, CamX, CamY);
    BackBuffer->DrawAdditiveRect(at.Left, at.Top, FSlot->FPicture, FSlot->FrameRect(FFrame), true);
  }
  // Time moves on even when there is no back buffer to draw into.
  Advance();
}

void TSingleFlashPicDraw::Advance() {
  const uint32_t now = TickClock;
  // Unsigned subtraction gives the right distance even when the clock wraps past its largest
  // value.
  const uint32_t elapsed = now - FLastStep;
  // FLastStep stays as it is here, so short frames add up until the interval is exceeded.
  if (elapsed <= FSlot->FRecord->Interval) return;
  if (FRemaining > 0) {
    FAccumulated += int32_t(elapsed);
    if (FAccumulated > 1000) {
      --FRemaining;
      // The rest is carried over: 1040 ms takes off one second and leaves 40.
      FAccumulated -= 1000;
      if (FRemaining <= 1) {
        // Expired: the server hears of it, the frame stays.
        FPlaying = 0;
        if (MsgSender) {
          const int32_t id = GetPictureId();
          // The low 16 bits of the id are sent low byte first, so id 300 goes out as 44, 1.
          MsgSender->SendFamily9F(std::string{char(58), char(3), char(id & 0xFF),
                                              char((id >> 8) & 0xFF)});
        }
        return;
      }
    }
  }
  FLastStep = now;
  // A late call still moves one frame only. With 8 frames and loop frame 3 the order is 3 to 7,
  // then 3 again.
  if (++FFrame >= FSlot->FFrameCount)
    FFrame = FSlot->FRecord->LoopFrame < FSlot->FFrameCount ? FSlot->FRecord->LoopFrame : 0;
}

void TSingleFlashPicDraw::DurationText(std::string& Text) const {
  if (!FSlot) {
    Text = GB("失效");
    return;
  }
  const int32_t s = FRemaining;
  if (s == 0) {
    Text = "(" + GB("永久") + ")";
    return;
  }
  // The value is widened before multiplying, because from 2147484 seconds on the milliseconds no
  // longer fit 32 bits.
  Text = TvwTime_New::FormatDurationShort(false, int64_t(s) * 1000);
  if (!Text.empty()) Text = "(" + Text + ")";
}
