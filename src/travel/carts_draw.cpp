// The vehicles on the map: their sprites, the hover caption with the
// departure countdown, and who may press a vehicle.
#include <exception>
#include <string>

#include "engine/groleuse.h"
#include "engine/wb_graph.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "role/wb_wugonform.h"
#include "scene/B_Weather.h"
#include "scene/game_input.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"
#include "travel/carts.h"
#include "ui/toolkit_game.h"
#include "ui/wb_menu.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

void TDorv_Cart::Draw(int32_t ViewLeft, int32_t ViewTop) {
  // The vehicle under the mouse becomes the hovered object.
  if (MenuHandler) {
    SpriteHitX = MenuHandler->FMouseX;
    SpriteHitY = MenuHandler->FMouseY;
  }
  if (SceneMode() == TSceneMode::OpenMap && MainRole && BackBuffer)
    MainRole->DrawSprite(FX - ViewLeft, FY - ViewTop, this, FPicture, FMoving == 1 ? 1 : 2, FDirection, FFrame,
                         *BackBuffer, 0, false, 1, 1, 0, 0);
  // The departure countdown runs while the vehicle is drawn.
  if (!FMoving && FDocked && FCountdown > 0 && TickClock - FCountdownTime > 1000) {
    --FCountdown;
    FCountdownTime = TickClock;
  }
}

TDorv_Cart::TCaption TDorv_Cart::BuildCaption(int32_t ViewLeft, int32_t ViewTop) const {
  TCaption caption;
  caption.X = FX - ViewLeft - 50;
  caption.Y = FY - ViewTop - 120;
  caption.Lines[0] = CartRouteName(FRoute) + "  " + GB("第") + " " + std::to_string(FRun) + " " + GB("班");
  const int32_t reached = CartManager ? CartManager->ProgressOfStation(FStation, FRoute, FProgress) : 0;
  const int32_t next = (reached + 1) / 2 + 1;
  if (next <= CartStopCount(FRoute)) caption.Lines[1] = GB("下一站：") + CartStopName(FRoute, next);
  int32_t riders = 0;
  for (int32_t seat = 1; seat <= 20; ++seat) riders += FSeats[seat] != 0;
  caption.Lines[2] = GB(IsFerry() ? "船内人数： " : "车内人数： ") + std::to_string(riders) + " " + GB("人");
  if (FDocked && FCountdown >= 0 && FRunOpen)
    caption.Lines[3] = GB("约 ") + std::to_string(FCountdown) + " " + GB("秒过后出发");
  return caption;
}

void TDorv_Cart::DrawCaption() {
  if (!ChineseRenderer || !BackSurface || !MapCtrl) return;
  // A caption that fails is left out of the frame.
  try {
    const TCaption caption = BuildCaption(MapCtrl->FViewLeft, MapCtrl->FViewTop);
    for (int32_t line = 0; line < 4; ++line) {
      if (caption.Lines[line].empty()) continue;
      ChineseRenderer->DrawText(caption.X, caption.Y + 20 * line, 0, line == 3 ? 0xFFFF : 0xFFE0, 0,
                                line == 0 ? 200 : 160, 15, caption.Lines[line], *BackSurface, true);
    }
  } catch (const std::exception&) {
  }
}

void TDorv_Cart::MapPress(int32_t, int32_t) {
  // A team follows its leader on and off: a member's press counts only on
  // a moving vehicle (to look inside his own).
  const Twb_Man* own = OwnMan();
  if (!own || !own->FGroup || own->FIsGroupLeader || FMoving) Click();
}
