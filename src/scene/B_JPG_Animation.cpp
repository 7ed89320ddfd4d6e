/*
 * Plays a numbered series of JPEG frames in a small modal window. Show creates the single window
 * in JPGAnim, and the constructor resolves every frame name to an archive entry and loads the
 * first frame. From then on painting drives everything: PaintAndHitTest calls Paint, Paint calls
 * Animate, and Animate moves on by at most one frame when the delay has passed. After the last
 * frame Animate calls OnEnd and then Close, which empties JPGAnim at once but leaves the object
 * alive until the window manager's flush.
 */
#include "scene/B_JPG_Animation.h"

#include <cstdio>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_jil.h"
#include "platform/tick_clock.h"
#include "text/ChineseCharactersConvert.h"

std::unique_ptr<TB_JPGAnim> JPGAnim;

namespace {
constexpr int32_t FrameWidth = 240;
constexpr int32_t FrameHeight = 180;

struct DelayChange {
  int32_t Index;   // the frame index reached
  uint32_t Delay;  // its delay and that of the frames after it
};
}  // namespace

// One animation: "<Prefix><number>" for numbers 1 to Count, with the
// simplified-character prefix for the numbers SimplifiedFirst to
// SimplifiedLast when the player reads simplified characters.
struct TB_JPGAnim::FrameSet {
  const char* Prefix;
  const char* SimplifiedPrefix;
  int32_t SimplifiedFirst, SimplifiedLast;
  int32_t Count;
  uint32_t FirstDelay;
  std::vector<DelayChange> Changes;
};

namespace {
// Declared ahead because the loaders above the table need it, while the table itself stands at the
// end.
const TB_JPGAnim::FrameSet& FrameSetOf(uint8_t Kind);
}

TB_JPGAnim::TB_JPGAnim(uint8_t AKind)
    : FramePicture(std::make_unique<Twb_PlainPic>()),
      Background(std::make_unique<Twb_Mem8bit>()),
      Kind(AKind) {
  SetLeft(273);
  SetTop(130);
  SetWidth(254);
  SetHeight(194);
  // Missing or spoiled, the pictures show empty.
  const std::unique_ptr<Twb_MrgFile> decorations = Twb_MrgFile::OpenOptional("pic\\DorvGame4.mrg");
  const int32_t entry = decorations->IndexOf("antibg");
  decorations->Seek(entry, 0);
  Background->LoadFromMrg(*decorations, entry);
  Background->SetColorKeyed(true);
  Background->SetKeyColor(0);
  if (Kind == 0)
    LoadFrames1();
  else if (Kind == 1)
    LoadFrames2();
}

TB_JPGAnim::~TB_JPGAnim() = default;

void TB_JPGAnim::LoadFrames1() { LoadFrames(FrameSetOf(0)); }
void TB_JPGAnim::LoadFrames2() { LoadFrames(FrameSetOf(1)); }

void TB_JPGAnim::LoadFrames(const FrameSet& Set) {
  Frames.assign(static_cast<size_t>(Set.Count), -1);
  FrameIndex = 0;
  // The first frame's delay counts from here, before the pictures are loaded.
  FrameTime = TickClock;
  FrameDelay = Set.FirstDelay;
  const bool simplified = IsSimplifiedChinese(false);
  // A frame that never decodes shows black.
  FrameBuffer.assign(JPGAnimFrameBufferSize, 0);
  FrameArchive = Twb_MrgFile::OpenOptional("pic\\smlanti.mrg");
  Decoder = std::make_unique<TIJL_JpgToBmp>();
  FramePicture->SetSize(FrameWidth, FrameHeight);
  // Puts the zeroed buffer into the picture, so there is something to draw even if the first frame
  // fails.
  FramePicture->LoadFrom24Bit(FrameBuffer.data());
  for (int32_t number = 1; number <= Set.Count; ++number) {
    const bool variant =
        simplified && number >= Set.SimplifiedFirst && number <= Set.SimplifiedLast;
    char name[16];
    std::snprintf(name, sizeof name, "%s%04d", variant ? Set.SimplifiedPrefix : Set.Prefix,
                  static_cast<int>(number));
    // Names count from 1 and play order from 0: "T10001" goes to Frames[0].
    Frames[number - 1] = FrameArchive->IndexOf(name);
  }
  LoadFrame();
}

void TB_JPGAnim::LoadFrame() {
  // A window of a kind without frames has no archive and no decoder, so this test must come before
  // either is used.
  if (!FrameArchive || FrameIndex >= Frames.size()) return;
  const int32_t entry = Frames[FrameIndex];
  if (entry < 0) return;
  FrameArchive->Seek(entry, 0);
  Decoder->LoadEntry(entry, *FrameArchive);
  if (!Decoder->Ready) return;
  Decoder->Decode(FrameBuffer.data(), TRect{0, 0, FrameWidth, FrameHeight});
  // Ready is checked after reading the entry and again after decoding. The picture is replaced
  // only once both succeeded, which keeps the previous frame on show otherwise.
  if (!Decoder->Ready) return;
  FramePicture->LoadFrom24Bit(FrameBuffer.data());
}

void TB_JPGAnim::Show(uint8_t Kind) {
  if (!JPGAnim) {
    JPGAnim = std::make_unique<TB_JPGAnim>(Kind);
    if (MenuHandler) {
      MenuHandler->AddForm(JPGAnim.get());
      MenuHandler->SetFormVisible(JPGAnim.get(), true);
    }
  }
  JPGAnim->Activate();
}

void TB_JPGAnim::Activate() {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TB_JPGAnim::Close() {
  if (!JPGAnim) return;
  // Close runs while the window paints: it is unregistered now, so it is
  // never painted (and never ends) again, and freed at the next flush.
  TB_JPGAnim* window = JPGAnim.release();
  if (!MenuHandler) {
    delete window;
    return;
  }
  MenuHandler->SetModal(false, window);
  MenuHandler->DisposeForm(window);
}

void TB_JPGAnim::Animate() {
  // The unsigned difference stays right when the clock wraps. The delay must be exceeded, not just
  // reached: a delay of 130 ends at 131.
  if (TickClock - FrameTime <= FrameDelay) return;
  if (Frames.empty() || FrameIndex + 1u >= Frames.size()) {
    // Taken out first: whatever happens next, the end is announced once.
    const TNotifyEvent end = std::move(OnEnd);
    OnEnd = nullptr;
    if (end) end();
    // The callback may itself have closed this window; the comparison prevents a second Close or
    // the closing of a different window.
    if (JPGAnim.get() == this) Close();
    return;
  }
  ++FrameIndex;
  // A delay holds until the next change. In kind 0, index 128 sets 60 and 133 sets 130 again, so
  // the five frames 128 to 132 are the quick ones.
  for (const DelayChange& change : FrameSetOf(Kind).Changes)
    if (change.Index == FrameIndex) FrameDelay = change.Delay;
  LoadFrame();
  // Counted from now rather than from the due time, so a late paint does not make the following
  // frames rush to catch up.
  FrameTime = TickClock;
}

void TB_JPGAnim::Paint() {
  Animate();
  if (!BackBuffer || !BackBuffer->Bits) return;
  BackBuffer->DrawRect(FLeft, FTop, *Background, TRect{0, 0, FWidth, FHeight}, true);
  // The 7-pixel offset centres the 240 x 180 frame in the 254 x 194 window.
  BackBuffer->Draw(FLeft + 7, FTop + 7, *FramePicture, false);
}

void TB_JPGAnim::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
  Paint();
}

namespace {
// The simplified ranges are frame numbers from 1, while the changes are indexes from 0. Kinds
// above 1 share the empty last row.
const TB_JPGAnim::FrameSet& FrameSetOf(uint8_t Kind) {
  static const TB_JPGAnim::FrameSet sets[3] = {
      {"T1", "G1", 40, 48, 157, 130, {{128, 60}, {133, 130}, {156, 1000}}},
      {"T2", "G2", 235, 235, 239, 115, {{171, 60}, {203, 115}, {234, 1500}, {235, 115}, {238, 1000}}},
      {"", "", 0, 0, 0, 0, {}},  // no other kind has frames
  };
  return sets[Kind < 2 ? Kind : 2];
}
}  // namespace
