// The NPC and event services of the ships, the shipyard and the explosive boat: one small function
// per service, its checks in the order of its row, its refusals ending the effect at once;
// registered in the service tables.
#include <string>

#include "frame/wb_commandform.h"
#include "games/tables/table_games.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "scene/effect_services.h"
#include "scene/service_table.h"
#include "scene/wb_scene.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "travel/shipyard.h"
#include "ui/wb_dialogs.h"

namespace {

// Services 59-62 use the ship manager and the captain panel, which exist
// only once a ship was taken out: without them nothing is sent. A ship
// request ends the effect itself.
TEffectEnd ShipCommand(uint8_t SubCode, const std::string& Payload) {
  Sender()->SendShipCommand(SubCode, Payload);
  return TEffectEnd::Ended;
}

TEffectEnd ShipService(uint8_t Payload) {
  if (!BoatManager || BoatManager->CurrentShipKind() == 7) return TEffectEnd::Now;
  return ShipCommand(50, std::string(1, char(Payload)));
}

TEffectEnd Service61(const TServiceCall&) {
  if (!BoatManager || BoatManager->FAreaFlag || BoatManager->CurrentShipKind() == 7) return TEffectEnd::Now;
  BoatManager->SetShipArea();
  return ShipCommand(50, std::string(1, char(3)));
}

TEffectEnd Service62(const TServiceCall& Call) {
  if (!CtrlBoat) return TEffectEnd::Now;
  if (Call.Scene.FMapNo == 9857 && CommandForm && CommandForm->FSeaBattle) return TEffectEnd::Now;
  if (CtrlBoat->FLoading) return TEffectEnd::Now;
  CtrlBoat->FLoading = 1;
  return ShipCommand(19, "");
}

bool ShipyardBarred() { return OwnTeam() || Dorv_MainSelForm; }

TEffectEnd OpenShipyard(uint8_t Kind, uint8_t SubKind) {
  OpenShipyardMenu(Kind, SubKind);
  return TEffectEnd::Now;
}

// Services 63 and 64 first send the player out of the board-game hall.
bool InEntertainmentPlace(const TServiceCall&) { return Dorv_Casino != nullptr; }

TEffectEnd Service63(const TServiceCall& Call) {
  if (InEntertainmentPlace(Call)) return Refuse("请先离开娱乐场");
  if (ShipyardBarred()) return TEffectEnd::Now;
  return OpenShipyard(1, 2);
}

TEffectEnd Service64(const TServiceCall& Call) {
  if (InEntertainmentPlace(Call)) return Refuse("请先离开娱乐场");
  if (ShipyardBarred()) return TEffectEnd::Now;
  return OpenShipyard(2, Call.Scene.FMapNo == 66 ? 5 : 3);
}

TEffectEnd Service69(const TServiceCall&) {
  if (ShipyardBarred()) return TEffectEnd::Now;
  return OpenShipyard(2, 4);
}

TEffectEnd Service78(const TServiceCall& Call) {
  Twb_SceneCtrl* scene = &Call.Scene;
  if (TextInputForm)
    TextInputForm->ShowTextInput(GB("请输入船名"), [scene](bool OK, const std::string& Text) {
      if (SceneCtrl.get() == scene) scene->OnShipNameInput(OK, Text);
    });
  return TEffectEnd::Now;
}

TEffectEnd Service133(const TServiceCall&) {
  AskConfirm(0, GB("要买爆炸船吗?(一艘2万)"), [](bool OK) {
    if (CommandForm) CommandForm->ExplosiveBoatConfirmed(OK, 0);
  });
  return TEffectEnd::Now;
}

}  // namespace

void Travel::RegisterServices(ServiceTables& Tables) {
  ServiceTable& event = Tables.Event;
  ServiceTable& npc = Tables.Npc;
  npc.Register(59, "Service59", [](const TServiceCall&) { return ShipService(1); });
  npc.Register(60, "Service60", [](const TServiceCall&) { return ShipService(2); });
  npc.Register(61, "Service61", Service61);
  npc.Register(62, "Service62", Service62);
  npc.Register(63, "Service63", Service63);
  npc.Register(64, "Service64", Service64);
  npc.Register(69, "Service69", Service69);
  npc.Register(78, "Service78", Service78);
  event.Register(133, "Service133", Service133);
}
