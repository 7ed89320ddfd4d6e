// The drawing of the stage, once per frame.
#include <algorithm>

#include "engine/light_level.h"
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "platform/surface.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "ui/wb_menu_type.h"

namespace {

// The world's frame is the light pass's picture of the whole frame area,
// which writes every pixel there without reading any: only the target's
// parts right of and below it start black.
void ClearAroundFramePicture(Surface& Target) {
  if (Target.Width() > FramePictureWidth)
    Target.FillRect(TRect{FramePictureWidth, 0, Target.Width(), Target.Height()}, 0);
  if (Target.Height() > FramePictureHeight)
    Target.FillRect(TRect{0, FramePictureHeight, std::min(Target.Width(), FramePictureWidth), Target.Height()}, 0);
}

// The colour buffer starts black except in Cover, whole rows that the
// ground overwrites before anything reads them.
void ClearAroundGround(const TRect& Cover) {
  if (Cover.Left != 0 || Cover.Right != FramePictureWidth || Cover.Top >= Cover.Bottom) {
    FillRows800(BackBuffer->Bits, 0, FramePictureHeight);
    return;
  }
  FillRows800(BackBuffer->Bits, 0, Cover.Top);
  FillRows800(static_cast<uint16_t*>(BackBuffer->Bits) + size_t(Cover.Bottom) * FramePictureWidth, 0,
              FramePictureHeight - Cover.Bottom);
}

}  // namespace

void Twb_StageCtrl::DrawStage(Surface& Target) {
  // 1. and 2. A clear frame and frame picture; the enter and leave
  // notifications of what the last frame found under the mouse, which
  // becomes the previous one, and this frame's drawing finds the new one.
  if (FStage == TStage::World) {
    ClearAroundFramePicture(Target);
    ClearAroundGround(SceneCtrl ? SceneCtrl->GroundCover() : TRect{0, 0, 0, 0});
  } else {
    Target.Fill(0);
    FillRows800(BackBuffer->Bits, 0, FramePictureHeight);
  }
  if (MenuHandler) MenuHandler->BeginFrame();

  // 3. The stage's picture.
  switch (FStage) {
    case TStage::Opening:
      if (FBackground) Target.Draw(0, 0, *FBackground, false);
      if (FBackground2) Target.Draw(600, 280, *FBackground2, false);
      break;
    case TStage::Login:
    case TStage::Creation:
      if (FBackground) Target.Draw(0, 0, *FBackground, false);
      break;
    case TStage::World: {
      // Only this frame's light fill counts: a map filled plainly with no
      // light drawn into it is lit from its level alone.
      ForgetLightLevel();
      if (SceneCtrl) SceneCtrl->Draw();
      const uint16_t tint = SceneCtrl ? SceneCtrl->FTint : 0;
      uint16_t level = 0;
      const bool plain = PlainLightLevel(level);
      SurfaceLock lock = Target.Lock();
      if (Rgb555Display && plain)
        BlitLightLevel555(BackBuffer->Bits, lock.Bits, level, tint, FramePictureHeight, lock.Pitch);
      else if (Rgb555Display)
        BlitLight555(BackBuffer->Bits, lock.Bits, LightMap->Bits, tint, FramePictureHeight, lock.Pitch);
      else if (plain)
        BlitLightLevel565(BackBuffer->Bits, lock.Bits, level, tint, FramePictureHeight, lock.Pitch);
      else
        BlitLight565(BackBuffer->Bits, lock.Bits, LightMap->Bits, tint, FramePictureHeight, lock.Pitch);
      Target.Unlock();
      if (SceneCtrl) SceneCtrl->PaintMiniGameLayer(Target);
      break;
    }
    default:
      break;  // stage 4 draws nothing
  }

  // 4. The scene's overlay.
  if (FStage == TStage::World && SceneCtrl) SceneCtrl->DrawOverlay(Target);
}
