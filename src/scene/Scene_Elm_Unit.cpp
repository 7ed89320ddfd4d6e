/*
 * Finds scene element pictures in the mrg archives and draws them on the back buffer. LoadPicture
 * gives an element a fresh picture object, since elements may share one. Draw then takes one of
 * four routes (animated, cut, house map, whole), chosen by the animation mode, the owner's cut
 * mode and the map OwnMan is on. Animated elements step their own frame index while drawing, paced
 * by a TVWTime. OpenScenePicArchive has to run before a load can fall back on ScenePic.mrg.
 */
#include "scene/Scene_Elm_Unit.h"

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/clock.h"
#include "platform/convert.h"
#include "platform/errors.h"
#include "scene/TVW_Scene.h"
#include "scene/game_input.h"
#include "world/wb_man.h"

std::array<std::unique_ptr<Twb_MrgFile>, 11> ScenePicArchives;
std::unique_ptr<Twb_MrgFile> ScenePicArchive;

void OpenScenePicArchive() { ScenePicArchive = std::make_unique<Twb_MrgFile>("pic\\ScenePic.mrg"); }

void CloseScenePicArchive() { ScenePicArchive.reset(); }

namespace {

// Cut to 32 bits, the tick wraps after about 49.7 days. HasElapsed subtracts unsigned, so an
// interval across the wrap still measures right: from 0xFFFFFFF0 to 0x10 is 32 ms.
uint32_t MonotonicTick() { return uint32_t(CurrentClock().MonotonicMs()); }

// Animated pictures of mode 1 whose drawn width is fixed by name.
struct TWidthOverride {
  const char* Name;
  uint16_t Width;
};
constexpr TWidthOverride WidthOverrides[] = {{"21031", 120}, {"21032", 76}, {"21033", 68},
                                             {"21034", 68},  {"21035", 72}, {"21036", 72}};

// Indexed by tint mode, in 5-6-5 bits: 0x5640 at mode 4 is red 10, green 50, blue 0.
constexpr TColor565 TintColours[10] = {0,      0x5000, 0x0640, 0x0014, 0x5640,
                                       0x5014, 0x194A, 0x5294, 0x5000, 0x0C80};

struct THouseOffset {
  int32_t Number;
  int32_t DX, DY;
};
constexpr THouseOffset HouseOffsets[] = {{2100602, 5, 2},  {2100603, 10, 0}, {2100604, 10, 0},
                                         {2100605, 34, -6}, {2100606, 10, 0}, {2200607, 18, 0},
                                         {2200608, 10, 0}, {2200609, 17, -8}};

// Integer division groups maps by thousands, so 21000 to 24999 count.
bool OnHouseMap() {
  const Twb_Man* own = OwnMan();
  if (!own) return false;
  const int32_t group = own->NowMap / 1000;
  return group >= 21 && group <= 24;
}

}  // namespace

void TVWTime::Start() {
  if (!FIdle) return;
  FStartTick = MonotonicTick();
  FIdle = false;
}

bool TVWTime::HasElapsed(int32_t Milliseconds) {
  if (MonotonicTick() - FStartTick < uint32_t(Milliseconds)) return false;
  FIdle = true;
  return true;
}

TColor565 ElementTintColour(uint8_t TintMode) { return TintMode <= 9 ? TintColours[TintMode] : 0; }

void HouseElementOffset(int64_t PictureNumber, int32_t& DX, int32_t& DY) {
  DX = DY = 0;
  for (const THouseOffset& o : HouseOffsets)
    if (o.Number == PictureNumber) {
      DX = o.DX;
      DY = o.DY;
    }
}

TElmHandle::TElmHandle(const TVW_SceneHandle* Owner)
    : FPicture(std::make_shared<Twb_Mem8bit>()), FOwner(Owner) {}

TElmHandle::~TElmHandle() = default;

void TElmHandle::LoadPicture(const std::string& Name) {
  Twb_MrgFile* archive = nullptr;
  int32_t index = -1;
  bool guarded = false;  // a damaged picture in the scene archives leaves what the load left
  for (size_t k = ScenePicArchives.size(); k-- > 0 && !archive;) {
    Twb_MrgFile* candidate = ScenePicArchives[k].get();
    index = candidate ? candidate->IndexOf(Name) : -1;
    if (index >= 0) {
      archive = candidate;
      guarded = true;
    }
  }
  if (!archive) {
    if (!ScenePicArchive) return;
    index = ScenePicArchive->IndexOf(Name);
    if (index < 0) return;
    archive = ScenePicArchive.get();
  }
  // The picture may be shared with other elements: a load replaces it with
  // a new one, keeping its key settings, and never changes it in place.
  auto picture = std::make_shared<Twb_Mem8bit>();
  picture->SetColorKeyed(FPicture->ColorKeyed);
  picture->SetKeyColor(FPicture->KeyColor);
  // The new picture goes in before the load runs, so a guarded failure leaves the element with
  // this one, filled as far as the load got, and not with its former picture.
  FPicture = picture;
  try {
    archive->Seek(index, 0);
    picture->LoadFromMrg(*archive, index);
  } catch (const Exception&) {
    if (!guarded) throw;
  }
}

void TElmHandle::SharePicture(const TElmHandle& Loaded) { FPicture = Loaded.FPicture; }

void TElmHandle::ClearPicture() { FPicture = std::make_shared<Twb_Mem8bit>(); }

void TElmHandle::Draw(int32_t X, int32_t Y) {
  if (!BackBuffer) return;
  FPicture->SetColorKeyed(true);
  if (FAnimMode == 1 || FAnimMode == 2) {
    DrawAnimated(X, Y);
    return;
  }
  if (FAnimMode != 0) return;
  // The cut test comes before the visibility test, so a still with visibility 5 shows its part all
  // the same. It also comes before the house-map branch, so parts are not shifted there.
  const uint8_t cut = FOwner ? FOwner->FCutMode : 0;
  const uint8_t tint = FOwner ? FOwner->FTintMode : 0;
  if (cut != 0) {
    DrawCut(X, Y, cut, tint);
    return;
  }
  if (FVisibility == 5) return;
  if (OnHouseMap()) {
    int32_t number = 0, dx = 0, dy = 0;
    // A name that is not a number gets no offset.
    if (TryStrToInt(FName, number)) HouseElementOffset(number, dx, dy);
    BackBuffer->Draw(X + dx, Y + dy, *FPicture, true);
    return;
  }
  DrawWhole(X, Y, tint);
}

void TElmHandle::DrawAnimated(int32_t X, int32_t Y) {
  if (FVisibility == 5) return;
  // The frame count may have shrunk since the last draw, and a stale index would select rows below
  // the last frame.
  if (FFrameIndex >= FFrameCount) FFrameIndex = 0;
  if (FAnimMode == 1)
    for (const TWidthOverride& o : WidthOverrides)
      if (FName == o.Name) FWidth = o.Width;
  // Frames are stacked downwards: height 40 and index 3 give rows 120 to 159.
  const int32_t top = int32_t(FHeight) * FFrameIndex;
  const TRect source{0, top, FWidth, top + FHeight};
  if (FAnimMode == 1)
    BackBuffer->DrawRect(X, Y, *FPicture, source, true);
  else
    BackBuffer->DrawAdditiveRect(X, Y, *FPicture, source, true);
  // Start does nothing while an interval runs, and HasElapsed makes the timer idle, so the next
  // interval begins at the following draw. A late draw therefore advances one frame, however much
  // time went by.
  FTimer.Start();
  if (FTimer.HasElapsed(FInterval)) {
    ++FFrameIndex;
    if (FFrameIndex >= FFrameCount) FFrameIndex = 0;
  }
}

// With a part height of 40, cut 3 takes rows 80 to 119 and cut 7 takes row 40 down to FHeight.
void TElmHandle::DrawCut(int32_t X, int32_t Y, uint8_t CutMode, uint8_t TintMode) {
  TRect source;
  if (CutMode >= 1 && CutMode <= 4)
    source = TRect{0, (CutMode - 1) * FPartHeight, FWidth, CutMode * FPartHeight};
  else if (CutMode == 6)
    source = TRect{0, 0, FWidth, FPartHeight};
  else if (CutMode == 7)
    source = TRect{0, FPartHeight, FWidth, FHeight};
  else
    return;
  // A tint mode above 9 matches neither branch, so the part is left out and not drawn plain.
  if (TintMode == 0)
    BackBuffer->DrawRect(X, Y, *FPicture, source, true);
  else if (TintMode <= 9)
    BackBuffer->DrawBlendRect(X, Y, *FPicture, source, ElementTintColour(TintMode));
}

void TElmHandle::DrawWhole(int32_t X, int32_t Y, uint8_t TintMode) {
  if (TintMode == 0)
    BackBuffer->Draw(X, Y, *FPicture, true);
  else if (TintMode <= 9)
    BackBuffer->DrawBlend(X, Y, *FPicture, ElementTintColour(TintMode));
}
