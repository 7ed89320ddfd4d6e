// The game-master overlay of a frame: frame rate, counts, position, battle
// actors and sea zone, in red over the finished frame. The texts are drawn
// with the client's own fonts, which take GB text whatever the locale.
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "scene/ground_items.h"
#include "scene/wb_scene.h"
#include "shell/wb_game.h"
#include "text/wb_tpu_chin.h"
#include "world/vehicle_state.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

constexpr uint16_t PenRed = 0xF800;

void Line(Surface& Frame, int32_t X, int32_t Y, const std::string& Text) {
  ChineseRenderer->DrawText(X, Y, 0, PenRed, 0, 800 - X, 16, Text, Frame, true);
}

std::string Num(int64_t Value) { return std::to_string(Value); }

}  // namespace

void TForm1::DrawGmOverlay(Surface& Frame) {
  if (!ChineseRenderer) return;
  Line(Frame, 20, 20, Num(FFrameRate));
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (own) {
    Line(Frame, 36, 20,
         GB("人数:") + Num(wb_Mans->ManCount) + "/" +
             Num(PlayerManager ? PlayerManager->FCount : 0) + GB("   地上物:") +
             Num(GdItemManager ? GdItemManager->FCount : 0));
    Line(Frame, 20, 40,
         "(" + Num(own->NowMap) + "  " + Num(own->GetX()) + "," + Num(own->GetY()) + ")");
  }
  if (DZ_Fight && DZ_Fight->FSlotCount > 0) {
    Line(Frame, 20, 60,
         "CJ:" + Num(DZ_Fight->FCurrentActor) + " ,CI:" + Num(DZ_Fight->FSecondActor));
    if (DZ_Fight->FThinking) Line(Frame, 20, 80, GB("战斗:思考人"));
  }
  // The current window's class name is shown once the window manager keeps
  // windows.
  if (const std::optional<TSeaZonePosition> zone = VehicleState().SeaZone()) {
    Line(Frame, 20, 360, GB("海域：") + zone->Name);
    Line(Frame, 20, 380, GB("座标：") + Num(zone->X) + "_" + Num(zone->Y));
  }
}
