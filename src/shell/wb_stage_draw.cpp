// The drawing of the stage, once per frame.
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "games/action/DorvGame.h"
#include "platform/surface.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "ui/wb_menu_type.h"

void Twb_StageCtrl::DrawStage(Surface& Target) {
  // 1. and 2. A clear frame picture; the enter and leave notifications of
  // what the last frame found under the mouse, which becomes the previous
  // one, and this frame's drawing finds the new one.
  FillRows800(BackBuffer->Bits, 0, 600);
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
      if (SceneCtrl) SceneCtrl->Draw();
      const uint16_t tint = SceneCtrl ? SceneCtrl->FTint : 0;
      SurfaceLock lock = Target.Lock();
      if (Rgb555Display)
        BlitLight555(BackBuffer->Bits, lock.Bits, LightMap->Bits, tint, 600, lock.Pitch);
      else
        BlitLight565(BackBuffer->Bits, lock.Bits, LightMap->Bits, tint, 600, lock.Pitch);
      Target.Unlock();
      if (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::MiniGame) {
        const int32_t kind = SceneCtrl->FMiniGameKind;
        if (kind == 4) {
          if (PlayerJump) PlayerJump->PaintGauge(Target);
        } else if (kind == 24 || kind == 33 || kind == 34 || kind == 35 || kind == 50) {
          if (Jigsaw) Jigsaw->DrawGrid(Target);
        }
      }
      break;
    }
    default:
      break;  // stage 4 draws nothing
  }

  // 4. The scene's overlay.
  if (FStage == TStage::World && SceneCtrl) SceneCtrl->DrawOverlay(Target);
}
