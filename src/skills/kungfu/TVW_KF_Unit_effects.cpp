// The martial-art effects: the effect entry reader, the effect slots of the
// manager and their index, loading and composing a handle and resolving its
// pictures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "battle/DZ_Fight_Unit.h"
#include "engine/CommonUtils.h"
#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/record_bytes.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/created/light_sounds.h"
#include "skills/kungfu/TVW_KFHandle.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/kungfu/ZOV_PureShow.h"

namespace {

// Turns an art id into a loaded, playable effect slot. LoadKFEffect searches the slot index and on
// a miss takes the next slot and has LoadSlot fill it, either with an archive entry parsed by
// ParseKFEffectEntry or, for ids above 999999, with a definition composed from a self-created
// art's record. Both ways end in ResolvePictures, which ties the picture names of the frames to
// entries of the picture archives. The effect count, the slots and the slot index are shared state
// that must change together. Playback then goes by slot number through the handle.
std::string ReadShort(RecordReader& r, size_t Capacity) {
  const size_t length = std::min<size_t>(r.U8(), Capacity);
  std::string text = r.Text(length);
  // The text takes Capacity bytes in the entry whatever its length, so the padding must be
  // consumed or the next field would be read from the wrong place.
  r.Skip(Capacity - length);
  return text;
}

// The PictureIndex read here is only a placeholder once ResolvePictures has run: it writes the
// index into the handle's own picture list over it.
TKFPictureRecord ReadPictureRecord(RecordReader& r) {
  TKFPictureRecord p;
  p.OffsetX = r.I16();
  p.OffsetY = r.I16();
  p.Present = r.U8();
  p.PictureName = ReadShort(r, 50);
  p.PictureIndex = r.U16();
  p.Kept = r.U8();
  p.SourceRect.Left = r.I32();
  p.SourceRect.Top = r.I32();
  p.SourceRect.Right = r.I32();
  p.SourceRect.Bottom = r.I32();
  return p;
}

// The high half is folded into the low one at the end, because the callers mask the result down to
// its low bits. A separate multiplier for each argument makes their order matter.
uint32_t HashKey(int32_t A, int32_t B, int32_t C) {
  uint64_t h = uint32_t(A) * 0x9E3779B97F4A7C15ull;
  h ^= uint32_t(B) * 0xC2B2AE3D27D4EB4Full + (h >> 29);
  h ^= uint32_t(C) * 0x165667B19E3779F9ull + (h >> 31);
  return uint32_t(h ^ (h >> 32));
}

}  // namespace

int32_t NameNumber(const std::string& Name) {
  // Nine digits at most keep the value within int32_t. The answer 0 covers an empty, longer or
  // non-numeric name, and leading zeros are lost: "007" gives 7.
  if (Name.empty() || Name.size() > 9) return 0;
  int32_t v = 0;
  for (char c : Name) {
    if (c < '0' || c > '9') return 0;
    v = v * 10 + (c - '0');
  }
  return v;
}

// On false, Header and Def may hold the part read so far, so the caller has to replace Def before
// using it.
bool ParseKFEffectEntry(const std::string& Entry, uint8_t (&Header)[3], TFileType& Def) {
  Def = TFileType{};
  RecordReader r(Entry);
  try {
    r.Bytes(Header, 3);
    Def.OpeningFrames = r.U8();
    Def.PathKind = r.U8();
    Def.LastFrame = r.U8();
    // LastFrame is an index, so 0 still gives one page and 11 gives twelve; a parsed definition
    // never has an empty page list.
    Def.Pages.resize(size_t(Def.LastFrame) + 1);
    for (TPageData& page : Def.Pages) {
      page.PictureCount = r.U8();
      page.SubCount = r.U8();
      // Each record must be there before it is kept, so no count reserves
      // more than the entry holds.
      for (int i = 0; i < page.SubCount; ++i) {
        TKFSubRecord sub;
        r.Bytes(sub.data(), sub.size());
        page.SubRecords.push_back(sub);
      }
      for (int i = 0; i < page.PictureCount; ++i) page.PictureRecords.push_back(ReadPictureRecord(r));
    }
    Def.Interval = r.I16();
    Def.Sound1 = ReadShort(r, 60);
    Def.Sound2 = ReadShort(r, 60);
    Def.SoundFrame1 = r.I16();
    Def.SoundFrame2 = r.I16();
    r.Bytes(Def.Kept, 2);
  } catch (const EReadError&) {
    return false;
  }
  return true;
}

// --- The slot index --------------------------------------------------------------

void TVW_KFManager::TSlotIndex::Clear() {
  for (TCell& c : Triples) c.Slot = -1;
  for (TCell& c : Arts) c.Slot = -1;
}

// Linear probing: a free cell ends the search, so freeing a single key would cut off keys stored
// behind it. That is why the index is only emptied as a whole by Clear. Masking with Size - 1
// needs Size to be a power of two.
int32_t TVW_KFManager::TSlotIndex::FindTriple(int32_t ArtId, int32_t Variant,
                                              int32_t Owner) const {
  for (uint32_t i = HashKey(ArtId, Variant, Owner);; ++i) {
    const TCell& c = Triples[i & (Size - 1)];
    if (c.Slot < 0) return -1;
    if (c.ArtId == ArtId && c.Variant == Variant && c.Owner == Owner) return c.Slot;
  }
}

int32_t TVW_KFManager::TSlotIndex::FindArt(int32_t ArtId) const {
  for (uint32_t i = HashKey(ArtId, 0, 0);; ++i) {
    const TCell& c = Arts[i & (Size - 1)];
    if (c.Slot < 0) return -1;
    if (c.ArtId == ArtId) return c.Slot;
  }
}

void TVW_KFManager::TSlotIndex::Add(int32_t ArtId, int32_t Variant, int32_t Owner,
                                    int32_t Slot) {
  // Never more keys than slots (2000), so both tables stay under a quarter
  // full and every probe ends at a free cell.
  for (uint32_t i = HashKey(ArtId, Variant, Owner);; ++i) {
    TCell& c = Triples[i & (Size - 1)];
    if (c.Slot >= 0 && (c.ArtId != ArtId || c.Variant != Variant || c.Owner != Owner)) continue;
    if (c.Slot < 0) c = TCell{ArtId, Variant, Owner, Slot};
    break;
  }
  // Several slots can share an art with different owners; the cell keeps the first one added,
  // which is the lowest slot, as in FindKFEffectByScan.
  for (uint32_t i = HashKey(ArtId, 0, 0);; ++i) {
    TCell& c = Arts[i & (Size - 1)];
    if (c.Slot >= 0 && c.ArtId != ArtId) continue;
    if (c.Slot < 0) c = TCell{ArtId, 0, 0, Slot};
    break;
  }
}

// --- The manager's effect slots ----------------------------------------------------

int32_t TVW_KFManager::EffectNameOf(int32_t ArtId) {
  // The ranges include both ends: 330710 is loaded as 800901, while 330711 stays itself. The slot
  // still remembers the id asked for, so two ids that share an entry get separate slots.
  if (ArtId >= 999999) return ArtId;
  if (ArtId >= 110800 && ArtId <= 110810) return 110705;
  if (ArtId >= 360900 && ArtId <= 360910) return 360800;
  if ((ArtId >= 190500 && ArtId <= 190510) || (ArtId >= 382900 && ArtId <= 382910)) return 801001;
  if (ArtId >= 151105 && ArtId <= 151106) return 151107;
  if (ArtId >= 330700 && ArtId <= 330710) return 800901;
  return ArtId;
}

// Does not look at EffectCount: after the count restarts, an old index still answers its handle
// until that slot is loaded again.
TVW_KFHandle* TVW_KFManager::Handle(int32_t Index) const {
  if (Index < 0 || size_t(Index) >= EffectHandles.size()) return nullptr;
  return EffectHandles[size_t(Index)].get();
}

int32_t TVW_KFManager::FindKFEffect(int32_t ArtId, int32_t Variant, int32_t Owner) const {
  if (!FSlotIndex) return -1;
  // Once more than 250 slots are taken, variant and owner no longer count: an art loaded for owner
  // 3 is also the answer for owner 7. Art 801401 is still matched by all three. FindKFEffectByScan
  // must follow the same rule.
  if (EffectCount > 250 && ArtId != 801401) return FSlotIndex->FindArt(ArtId);
  return FSlotIndex->FindTriple(ArtId, Variant, Owner);
}

int32_t TVW_KFManager::FindKFEffectByScan(int32_t ArtId, int32_t Variant, int32_t Owner) const {
  const bool byArt = EffectCount > 250 && ArtId != 801401;
  for (int32_t i = 0; i < EffectCount; ++i) {
    const TKFEffectSlot& s = EffectSlots[i];
    if (s.ArtId == ArtId && (byArt || (s.Variant == Variant && s.Owner == Owner))) return i;
  }
  return -1;
}

int32_t TVW_KFManager::LoadKFEffect(int32_t ArtId, int32_t& EffectKind, int32_t Variant,
                                    int32_t Owner) {
  if (!PureShow) PureShow = std::make_unique<TZOV_PureShow>();
  if (!FSlotIndex) FSlotIndex = std::make_unique<TSlotIndex>();
  if (ArtId == 132101) ArtId = 102703;
  int32_t index = FindKFEffect(ArtId, Variant, Owner);
  if (index < 0) {
    index = EffectCount;
    TKFEffectSlot& slot = EffectSlots[index];
    slot.ArtId = ArtId;
    slot.Variant = Variant;
    slot.Owner = Owner;
    // Add comes before the wrap below: when slot 1999 is taken the count reaches 2000, and Clear
    // also drops the key just added. That slot is still loaded and returned, and the next miss
    // takes slot 0.
    FSlotIndex->Add(ArtId, Variant, Owner, index);
    if (++EffectCount >= EffectSlotCount) {
      // The count starts again at slot 0: no slot lies below it any more,
      // and the next new effects replace slots 0, 1, ... and their handles.
      EffectCount = 0;
      FSlotIndex->Clear();
    }
    LoadSlot(index, ArtId, Owner);
  }
  DeriveEffectKind(index, EffectKind);
  return index;
}

void TVW_KFManager::LoadSlot(int32_t Index, int32_t ArtId, int32_t Owner) {
  auto handle = std::make_unique<TVW_KFHandle>(*this);
  // 1234507 is stage 7 of self-created art 12345. The record may stay null, and Compose then makes
  // one empty frame.
  if (ArtId > 999999) {
    const int32_t art = ArtId / 100;
    const TCreatedArtRecord* record = nullptr;
    if (Owner >= 1 && Owner <= 200) {
      if (StageCtrl) {
        const auto owner = StageCtrl->FOwnerArts.find(Owner);
        if (owner != StageCtrl->FOwnerArts.end())
          for (const TCreatedArtRecord& r : owner->second)
            if (r.Id == art) {
              record = &r;
              break;
            }
      }
    } else {
      record = CreatedOf(art);
    }
    handle->Compose(record, GetLearnedLevel(art));
  } else {
    const int32_t name = EffectNameOf(ArtId);
    const std::string text = std::to_string(name);
    uint8_t header[3] = {};
    TFileType parsed;
    bool found = false;
    auto tryEntry = [&](Twb_MrgFile* archive, int32_t entry) {
      if (!archive || entry < 0 || entry >= archive->Count) return false;
      std::string bytes(size_t(std::max(archive->GetSize(entry), 0)), '\0');
      try {
        archive->ReadEntry(entry, bytes.data());
      } catch (const EReadError&) {
        return false;
      }
      return ParseKFEffectEntry(bytes, header, parsed);
    };
    // dat\KKF10.dat down to dat\KKF2.dat, then dat\KKF.dat; an entry cut
    // short counts as missing.
    for (int k = KFEffectArchiveCount; k >= 1 && !found; --k) {
      Twb_MrgFile* archive = KFEffectArchives[k - 1].get();
      found = archive && tryEntry(archive, archive->IndexOf(text));
    }
    // When no archive has a usable entry of that name, the first entry of dat\KKF.dat is used
    // instead.
    if (!found) found = tryEntry(KFEffectArchives[0].get(), 0);
    if (!found) {
      parsed = TFileType{};
      parsed.Pages.resize(1);
    }
    handle->LoadDefinition(ArtId, name, header, std::move(parsed));
  }
  EffectSlots[Index].PathKind = handle->Definition.PathKind;
  // Slots are handed out in rising order, so Index is at most the size of the list and push_back
  // lands exactly at Index.
  if (size_t(Index) < EffectHandles.size())
    EffectHandles[size_t(Index)] = std::move(handle);  // the old handle goes
  else
    EffectHandles.push_back(std::move(handle));
}

// Three layers, the later ones winning: the path kind, the battle level, then the art itself. Art
// 3942 ends as 1 whatever its path kind.
void TVW_KFManager::DeriveEffectKind(int32_t Index, int32_t& EffectKind) const {
  const TKFEffectSlot& slot = EffectSlots[Index];
  const int32_t kind = slot.PathKind;
  switch (kind) {
    case 0: EffectKind = 4; break;
    case 1: case 2: EffectKind = 1; break;
    case 3: case 4: EffectKind = 2; break;
    case 5: EffectKind = 3; break;
    case 6: case 9: case 98: EffectKind = 5; break;
    case 7: EffectKind = 6; break;
    case 8: EffectKind = 0; break;
    case 10: EffectKind = 9; break;
    case 11: EffectKind = 10; break;
    case 12: EffectKind = 11; break;
    case 13: EffectKind = 12; break;
    case 99: EffectKind = 8; break;
    default: break;
  }
  const int32_t art = slot.ArtId / 100;
  if (DZ_Fight) {
    // The first fighter's level stands for every fighter's.
    const int32_t level = DZ_Fight->FFighters1[0].FArtLevel;
    if (level >= 50 && (art == 1915 || art == 3314) && kind == 10) EffectKind = 10;
    if (level >= 200 && art == 5507 && kind == 4) EffectKind = 0;
  }
  switch (art) {
    case 1334: case 1337: case 1338: case 1339: case 2129: case 2130: case 2212: case 2727:
      EffectKind = 10;
      break;
    case 1511: EffectKind = 5; break;
    case 2230: case 3937: EffectKind = 4; break;
    case 3942: EffectKind = 1; break;
    default:
      // Own level 185 in art 5527 gives 10; level 0 keeps the kind found above.
      if (art >= 5527 && art <= 5532) {
        const int32_t level = GetLearnedLevel(art);
        if (level >= 1 && level <= 179) EffectKind = 9;
        else if (level >= 180 && level <= 199) EffectKind = 10;
        else if (level >= 200) EffectKind = 0;
      }
  }
}

bool TVW_KFManager::StartKFEffect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t Index) {
  TVW_KFHandle* h = Handle(Index);
  if (!h || !h->Play(X1, Y1, X2, Y2)) return false;
  h->Rewind();
  return true;
}

bool TVW_KFManager::StartKFEffectPlain(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                                       int32_t Index, int32_t /*Flag*/) {
  TVW_KFHandle* h = Handle(Index);
  if (!h || !h->PlayPlain(X1, Y1, X2, Y2)) return false;
  h->Rewind();
  return true;
}

void TVW_KFManager::RewindKFEffect(int32_t Index) {
  if (TVW_KFHandle* h = Handle(Index)) h->Rewind();
}

void TVW_KFManager::ClearEffectCount() {
  EffectCount = 0;
  // Without this, FindKFEffect would answer slots that lie beyond the count. The handles stay
  // until their slots are loaded again.
  if (FSlotIndex) FSlotIndex->Clear();
}

void TVW_KFManager::ClearKFEffects() {
  for (TKFEffectSlot& s : EffectSlots) s = TKFEffectSlot{};
  EffectCount = 0;
  EffectHandles.clear();
  if (FSlotIndex) FSlotIndex->Clear();
  if (CachePictures) CachePictures->Clear();
}

// --- Loading a handle ----------------------------------------------------------------

bool KFEffectsShown() { return !GameSet || GameSet->ShowArtEffects() != 0; }

TVW_KFHandle::TVW_KFHandle(TVW_KFManager& Owner)
    : FrameTimer(std::make_unique<TvwTime>()), FOwner(Owner) {
  for (auto& entry : PictureMap) entry[0] = entry[1] = -1;
  Definition.Pages.resize(1);
}

TVW_KFHandle::~TVW_KFHandle() = default;

void TVW_KFHandle::LoadDefinition(int32_t ArtId, int32_t EffectName,
                                  const uint8_t (&EntryHeader)[3], TFileType Parsed) {
  std::copy(std::begin(EntryHeader), std::end(EntryHeader), Header);
  EffectId = ArtId;
  Definition = std::move(Parsed);
  IntervalCode = Definition.Interval;
  static constexpr int32_t Shown[] = {900001, 900004, 900005, 900011, 900012, 900013, 900014};
  // Goes by the entry name, not the id asked for, and must be set before ResolvePictures, which
  // reads it.
  AlwaysShown = std::find(std::begin(Shown), std::end(Shown), EffectName) != std::end(Shown);
  ResolvePictures();
}

// Strings the four lights together as consecutive frames: Lights 5, 0, 90, 0 give 6 + 12 = 18
// frames and LastFrame 17. Four lights of 12 frames make 48 at most, so the counts fit a byte.
// Path kind 99 or 98 becomes effect kind 8 or 5 in DeriveEffectKind.
void TVW_KFHandle::Compose(const TCreatedArtRecord* Record, int32_t OwnLevel) {
  std::fill(std::begin(Header), std::end(Header), 0);
  EffectId = 0;
  Definition = TFileType{};
  Definition.PathKind = OwnLevel >= 50 ? 99 : 98;
  std::vector<TPageData> pages;
  for (int c = 0; c < 4 && Record; ++c) {
    const int32_t light = Record->Lights[c];
    if (light < 1 || light > 208) continue;  // no picture: no frames
    char name[8];
    std::snprintf(name, sizeof name, "1%03d", int(light));
    const int32_t frames = light <= 80 ? 6 : 12;
    const int32_t w = light == 16 ? 348 : 350;
    for (int32_t j = 0; j < frames; ++j) {
      TKFPictureRecord p;
      p.OffsetX = -1;
      p.OffsetY = 9;
      p.Present = 1;
      p.PictureIndex = 0;
      p.Kept = 1;
      p.PictureName = name;
      // The frames lie below one another in one picture: for w 350, frame 2 covers rows 700 to
      // 1049. All frames of a light share the name, so ResolvePictures looks the picture up once
      // for them.
      p.SourceRect = TRect{0, j * w, w, j * w + w - 1};
      TPageData page;
      page.PictureCount = 1;
      page.PictureRecords.push_back(std::move(p));
      pages.push_back(std::move(page));
    }
  }
  const int32_t total = int32_t(pages.size());
  ComposedFrames = total;
  Definition.OpeningFrames = uint8_t(total);
  // No frames at all: one empty frame that completes the run at once.
  Definition.LastFrame = uint8_t(total > 0 ? total - 1 : 0);
  if (pages.empty()) pages.resize(1);
  Definition.Pages = std::move(pages);
  Definition.Interval = 25;
  if (Record) Definition.Sound1 = Definition.Sound2 = LightSoundName(Record->Sound);
  ResolvePictures();
}

int32_t TVW_KFHandle::FindPicture(int32_t Number) const {
  for (const auto& entry : PictureMap)
    if (entry[0] >= 0 && entry[1] == Number) return entry[0];
  return -1;
}

void TVW_KFHandle::ResolvePictures() {
  const std::vector<TPageData>& pages = Definition.Pages;
  const bool firstIs160 = !pages.empty() && !pages[0].PictureRecords.empty() &&
                          pages[0].PictureRecords[0].PictureName == "160";
  // With effects switched off no picture is looked up, except for an always shown effect, a first
  // page without pictures, or one whose first picture is "160".
  if (!KFEffectsShown() && !AlwaysShown && !pages.empty() && !pages[0].PictureRecords.empty() &&
      !firstIs160)
    return;
  for (auto& entry : PictureMap) entry[0] = entry[1] = -1;
  for (TPageData& page : Definition.Pages) {
    for (TKFPictureRecord& record : page.PictureRecords) {
      if (record.PictureName.empty() && record.Present == 0) continue;
      const int32_t number = NameNumber(record.PictureName);
      int32_t index = FindPicture(number);
      if (index < 0) {
        index = int32_t(Pictures.size());
        // The ring keeps the last 100 numbers; the 101st overwrites the oldest cell, and if that
        // number comes again its picture is appended anew. A picture found in no archive is
        // entered too, which spares a second search.
        PictureMap[PictureRing][0] = index;
        PictureMap[PictureRing][1] = number;
        PictureRing = (PictureRing + 1) % 100;
        TKFPicture picture;
        for (int k : KFPictureSearchOrder) {
          Twb_MrgFile* archive = KFPictureArchives[k - 1].get();
          if (!archive) continue;
          const int32_t entry = archive->IndexOf(record.PictureName);
          if (entry < 0) continue;
          int32_t width = 0;
          if (archive->GetSize(entry) >= 4) {
            uint8_t bytes[4];
            try {
              archive->ReadAt(entry, bytes, 4, 0);
              // The first four bytes are the width, least significant first: 5E 01 00 00 is 350.
              // An entry under four bytes is taken with width 0, while a failed read moves on to
              // the next archive.
              width = int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 |
                              uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
            } catch (const EReadError&) {
              continue;
            }
          }
          picture = TKFPicture{number, archive, entry, 0, width};
          break;
        }
        Pictures.push_back(picture);
      }
      record.PictureIndex = uint16_t(index);
    }
  }
}
