// The ship's cannon picks: shape 46 aims the ship panel's weapon at a map
// point (ship command 31, refused inside a harbour), shape 57 fires a shot
// of the projectile manager (activity command 160). Both end with the cursor back to the arrow and
// no pick to bring back. Shape 49 is the sea departure's target pick.
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "shell/key_owners.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "ui/cursor_tools.h"
#include "ui/toolkit_game.h"
#include "ui/wb_cursor.h"

namespace {

constexpr int32_t ShipAimShape = 46;
constexpr int32_t CannonShotShape = 57;
constexpr int32_t ShipPickShape = 6;
constexpr int32_t SeaTargetShape = 49;

void EndCannonPick() {
  if (!MouseCursor) return;
  MouseCursor->SetShape(0);
  MouseCursor->FLastPickShape = 0;
}

void ClearShipAiming() {
  if (CtrlBoat) CtrlBoat->FLoading = 0;
}

bool AimShip(int32_t MapX, int32_t MapY) {
  ClearShipAiming();
  EndCannonPick();
  // A harbour is safe from the guns.
  if (IsInSeaSafeZone(MapX, MapY)) {
    if (ToolkitGame) ToolkitGame->Notice(GB("安全区域不能炮击"));
  } else if (MsgSender && CtrlBoat && BoatManager) {
    MsgSender->SendShipCommand(
        31, Twb_MsgSender::IntToLEBytes4(BoatManager->OwnShipId) +
                char(uint8_t(CtrlBoat->FOwnGunDeckJob - 9)) + Twb_MsgSender::WordToLEBytes2(MapX) +
                Twb_MsgSender::WordToLEBytes2(MapY) + char(uint8_t(CtrlBoat->FElevation)) +
                char(CtrlBoat->FGunClass));
  }
  return false;
}

bool ShootCannon(int32_t MapX, int32_t MapY) {
  if (!MouseCursor) return true;
  // At most one shot a second; a shot refused leaves the pick as it was.
  uint32_t& last = MouseCursor->FLastShotTime;
  if (last != 0 && TickClock - last < 1000) return true;
  last = TickClock;
  UsedAmmuManager();
  if (MsgSender)
    MsgSender->SendActivityCommand(
        160, Twb_MsgSender::WordToLEBytes2(MapX) + Twb_MsgSender::WordToLEBytes2(MapY));
  EndCannonPick();
  return false;
}

}  // namespace

void Travel::RegisterCursorTools(TCursorTools& Tools) {
  Tools.Register(ShipAimShape, {"ship cannon aim", AimShip, [] {
                                  if (MouseCursor) MouseCursor->FLastPickShape = 0;
                                  ClearShipAiming();
                                }});
  Tools.Register(CannonShotShape, {"cannon shot", ShootCannon, nullptr});
  // The aid pick and the invitee pick: their picks are the pick callbacks;
  // a right press brings the invitation back.
  Tools.Register(ShipPickShape, {"ship pick", nullptr, [] {
                                   if (InvitManGetOnShip) InvitManGetOnShip->ShowForShip();
                                 }});
  Tools.Register(SeaTargetShape, {"sea departure", [](int32_t, int32_t) {
                                    // Aboard, the ship panel's landing point.
                                    if (CtrlBoat)
                                      CtrlBoat->PickLandingPoint();
                                    else if (CommandForm)
                                      CommandForm->OnSeaTarget();
                                    return true;
                                  },
                                  nullptr});
}
