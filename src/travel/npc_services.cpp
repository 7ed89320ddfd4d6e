// The NPC and event services of the ships, the shipyard and the explosive boat: one small function
// per service, its checks in the order of its row, its refusals ending the effect at once;
// registered in the service tables.
#include <string>

#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "frame/command_table.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "scene/Mirt_Effect.h"
#include "scene/effect_services.h"
#include "scene/service_table.h"
#include "scene/wb_scene.h"
#include "travel/sea_headquarters_choices.h"
#include "travel/service_windows.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "travel/shipyard.h"
#include "ui/wb_dialogs.h"
#include "world/man_helpers.h"
#include "world/wb_org.h"

namespace {

// Services 59-62 use the ship manager and the captain panel, which exist
// only once a ship was taken out: without them nothing is sent. A ship
// request ends the effect itself.
TEffectEnd ShipCommand(uint8_t SubCode, const std::string& Payload) {
  Sender()->SendShipCommand(SubCode, Payload);
  return TEffectEnd::Ended;
}

// Services 59, 60 and 61 share sub-code 50 and differ in its one payload byte: 1, 2 and 3. A
// current ship of kind 7 is turned away like a missing manager, with nothing sent.
TEffectEnd ShipService(uint8_t Payload) {
  if (!BoatManager || BoatManager->CurrentShipKind() == 7) return TEffectEnd::Now;
  return ShipCommand(50, std::string(1, char(Payload)));
}

TEffectEnd Service61(const TServiceCall&) {
  // The area flag is tested before SetShipArea, so a flag already set ends the effect with neither
  // that call nor the request.
  if (!BoatManager || BoatManager->FAreaFlag || BoatManager->CurrentShipKind() == 7) return TEffectEnd::Now;
  BoatManager->SetShipArea();
  return ShipCommand(50, std::string(1, char(3)));
}

TEffectEnd Service62(const TServiceCall& Call) {
  if (!CtrlBoat) return TEffectEnd::Now;
  if (Call.Scene.FMapNo == 9857 && CommandForm && CommandForm->FSeaBattle) return TEffectEnd::Now;
  if (CtrlBoat->FLoading) return TEffectEnd::Now;
  // Marked before the request goes out, so a repeated call ends at the test above for as long as
  // the mark stands.
  CtrlBoat->FLoading = 1;
  return ShipCommand(19, "");
}

// The menus and the ship market share Dorv_MainSelForm, so an open market bars a new menu too.
// Services 63, 64 and 69 then end without a notice.
bool ShipyardBarred() { return OwnTeam() || Dorv_MainSelForm; }

TEffectEnd OpenShipyard(uint8_t Kind, uint8_t SubKind) {
  OpenShipyardMenu(Kind, SubKind);
  return TEffectEnd::Now;
}

// Services 63 and 64 first send the player out of the board-game hall.
bool InEntertainmentPlace(const TServiceCall&) { return Commands().Shown(TFeatureWindow::Casino); }

TEffectEnd Service63(const TServiceCall& Call) {
  if (InEntertainmentPlace(Call)) return Refuse("请先离开娱乐场");
  if (ShipyardBarred()) return TEffectEnd::Now;
  return OpenShipyard(1, 2);
}

TEffectEnd Service64(const TServiceCall& Call) {
  if (InEntertainmentPlace(Call)) return Refuse("请先离开娱乐场");
  if (ShipyardBarred()) return TEffectEnd::Now;
  // Map 66 gives sub-kind 5, whose menu leads to the consign choice; any other map gives 3.
  // Service 69 opens the same kind with sub-kind 4.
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
      // The input can outlive the scene, so the captured pointer is used only while it equals the
      // current SceneCtrl; otherwise the answer is dropped.
      if (SceneCtrl.get() == scene) scene->OnShipNameInput(OK, Text);
    });
  return TEffectEnd::Now;
}

TEffectEnd Service133(const TServiceCall&) {
  // The effect ends while the question is still open. Both yes and no go to the command form,
  // which is looked up at answer time because it may be gone by then.
  AskConfirm(0, GB("要买爆炸船吗?(一艘2万)"), [](bool OK) {
    if (CommandForm) CommandForm->ExplosiveBoatConfirmed(OK, 0);
  });
  return TEffectEnd::Now;
}

// A window of the route kind, made, registered and opened when missing.
template <class T>
TEffectEnd OpenOnce(std::unique_ptr<T>& Window, int32_t Argument) {
  // A window that already exists is left as it is, and the new argument does not reach it.
  if (!Window) CreateWhenMissing(Window).Open(Argument);
  return TEffectEnd::Now;
}

// NumA picks the action: 1 sends the headquarters request for members of the holding organisation,
// 2 offers the choice of side, and other values end the effect with nothing done.
TEffectEnd Command44(const TServiceCall& Call) {
  if (Call.Effect.NumA == 1) {
    if (!OwnOrgHoldsSeaHeadquarters()) return Refuse("你不是海上总坛组织人员");
    Sender()->SendHeadquartersWar(70, "");
    return TEffectEnd::Now;
  }
  if (Call.Effect.NumA == 2) {
    if (!CommandForm || !CommandForm->FSeaBattle) return Refuse("总坛攻防战尚未开始");
    // Organisation id 0 means the player belongs to none. This is tested after the battle flag, so
    // outside a battle such a player is told about the battle instead.
    if (OwnManOrgId() == 0) return Refuse("没有组织无法进入海上攻防战");
    TListSetup setup{"cwugon2", 280, 140, 295, 326, GB("总坛攻防战时间已到，欲加入何方？"), {21, 31}, {40, 40},
                     -1, HeadquartersWarSideChoice,
                     {GB("1.加入攻方"), GB("2.加入守方"), GB("3.取消")}};
    if (TDorv_Form* list = SetUpList(setup)) list->ShowList(2);
  }
  return TEffectEnd::Now;
}

TEffectEnd Service132(const TServiceCall&) {
  // The reverse of the side choice in Command44: this list opens only while no sea battle is on,
  // and the battle refusal comes before the membership one.
  if (CommandForm && CommandForm->FSeaBattle) return Refuse("你码帮帮忙!外面打得火热,您跑来里面乘凉...");
  if (!OwnOrgHoldsSeaHeadquarters()) return Refuse("你不是海上总坛组织人员");
  TListSetup setup{"cwugon2", 280, 140, 295, 326, GB("海上总坛"), {1344, 31}, {-1, 40}, 1,
                   SeaHeadquartersChoice,
                   {GB("1.布置海上总坛"), GB("2.蛟龙特殊合成"), GB("3.圣兽喂养"), GB("4.") + GB("设定收购金额")}};
  if (TDorv_Form* list = SetUpList(setup)) list->ShowList(2);
  return TEffectEnd::Now;
}

}  // namespace

void Travel::RegisterServices(ServiceTables& Tables) {
  ServiceTable& event = Tables.Event;
  ServiceTable& npc = Tables.Npc;
  // ShipService takes the payload byte instead of the call, so lambdas bind 1 for service 59 and 2
  // for service 60.
  npc.Register(59, "Service59", [](const TServiceCall&) { return ShipService(1); });
  npc.Register(60, "Service60", [](const TServiceCall&) { return ShipService(2); });
  npc.Register(61, "Service61", Service61);
  npc.Register(62, "Service62", Service62);
  npc.Register(63, "Service63", Service63);
  npc.Register(64, "Service64", Service64);
  npc.Register(69, "Service69", Service69);
  npc.Register(78, "Service78", Service78);
  event.Register(133, "Service133", Service133);
  event.Register(132, "Service132", Service132);
  ServiceTable& feature = Tables.Feature;
  feature.Register(5, "Command5", [](const TServiceCall& Call) {
    return OpenOnce(Dorv_CartTicket, Call.Effect.NumA);
  });
  feature.Register(6, "Command6", [](const TServiceCall& Call) {
    return OpenOnce(Dorv_CartSchedule, Call.Effect.NumA);
  });
  feature.Register(44, "Command44", Command44);
}
