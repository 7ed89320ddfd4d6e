// The NPC and event services of the house and the board game: one small function per service, its
// checks in the order of its row, its refusals ending the effect at once; registered in the service
// tables.
#include <string>

#include "housing/KDraw.h"
#include "housing/house_windows.h"
#include "net/wb_msgsender.h"
#include "platform/tick_clock.h"
#include "scene/effect_services.h"
#include "scene/service_table.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "world/wb_man.h"

namespace {

TEffectEnd Service58(const TServiceCall& Call) {
  if (OwnTeam()) return TEffectEnd::Now;
  Twb_SceneCtrl& scene = Call.Scene;
  Tpelk_homeHandle& home = CreateWhenMissing(HomeHandle);
  home.SetHouseFromMap(scene.FMapNo);
  home.PrepareLeaveHouse(scene.FMapNo);
  Sender()->SendAvailability(2);
  scene.FSceneChangePending = 1;
  scene.FPendingTime = TickClock;
  if (Twb_Man* own = OwnMan()) own->StopMove();
  if (StageCtrl) StageCtrl->Sd_ChangeScene(home.FTownMap, home.FDoorX, home.FDoorY, home.FLeaveDirection);
  return TEffectEnd::Now;
}

TEffectEnd Service209(const TServiceCall&) {
  OpenGameBoard();
  return TEffectEnd::Now;
}

}  // namespace

void Housing::RegisterServices(ServiceTables& Tables) {
  ServiceTable& event = Tables.Event;
  ServiceTable& npc = Tables.Npc;
  npc.Register(58, "Service58", Service58);
  event.Register(209, "Service209", Service209);
}
