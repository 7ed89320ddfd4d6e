// The scene-change effect of the map scripts (the map exits): it checks
// whether the move is allowed, leaves behind what may not come along (a
// porter, a horse), and then moves the player on the spot or asks the server
// for the change. It always ends at once.
#include "battle/DZ_Unit.h"
#include "chat/notice.h"
#include "engine/wb_log.h"
#include "scene/housing_maps.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "shell/world_stage_hooks.h"
#include "world/wb_man.h"
#include "world/pets.h"
#include "world/wb_org.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

struct TMapRun {
  int32_t First, Last;
};

bool InRuns(int32_t Map, std::initializer_list<TMapRun> Runs) {
  for (const TMapRun& run : Runs)
    if (Map >= run.First && Map <= run.Last) return true;
  return false;
}

bool IsPlayerHomeTarget(int32_t Map) {
  return InRuns(Map, {{21000, 21009}, {22000, 22006}, {23001, 24500}});
}

// The target pixel of a cell: the ground maps have 48-pixel cells (by this
// exit's own list, which differs from the scene mode's), the others 20.
void TargetPixel(int32_t Map, int32_t CellX, int32_t CellY, int32_t& X, int32_t& Y) {
  const bool ground = (Map % 1000 == 0 && Map >= 1000 && Map <= 9000) ||
                      InRuns(Map, {{9000, 9359}, {9364, 9999}});
  const int32_t cell = ground ? 48 : 20;
  X = CellX * cell + cell / 2;
  Y = CellY * cell + cell / 2;
}

uint16_t OwnOrgId(const Twb_Man& Own) {
  const Twb_Player* player =
      PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Own.FId)) : nullptr;
  return player ? player->FOrgId : 0;
}

// A headquarters target (hundreds 96 or 97) that the player may not enter;
// the notices of a zone at war and of a team.
bool HeadquartersRefused(int32_t Target, const Twb_Man& Own, bool InTeam) {
  if (Target / 100 != 96 && Target / 100 != 97) return false;
  int32_t zone = Target % 100;
  if (zone > 5) zone -= 5;
  if (zone < 1 || zone > 8) return true;
  if (DZ && DZ->FZoneWar[zone]) {
    const std::string text = GB("开战期间,请找总坛看守员");
    if (!TickerHolds(text)) Notice(text);
    return true;
  }
  if (InTeam) {
    Notice("组队不能进入");
    return true;
  }
  const uint16_t holder = OrgManager ? OrgManager->FHqOrgIds[zone - 1] : 0;
  return holder == 0 || holder != OwnOrgId(Own);
}

// Boarding at sea from map 66: who may not come aboard, in this order.
bool BoardingRefused(const Twb_Man& Own) {
  if (OwnRole && OwnRole->FCurPet) {
    Notice("宠物不能带上船");
    return true;
  }
  if (OwnRole && OwnRole->FCurMercenary) {
    Notice("佣兵不能带上船");
    return true;
  }
  if (OwnRole && OwnRole->HasEscortGoods()) {
    Notice("运镖不能上船");
    return true;
  }
  if (Own.FHorse) {
    Notice("带马不能上船");
    return true;
  }
  return false;
}

// A horse that may not come along is left at the stable; one that may is
// kept by the character manager for the new map.
void LeaveOrKeepHorse(int32_t Target, const Twb_Man& Own) {
  if (OwnRole && OwnRole->HorseBarredFromMap(Target)) {
    if (Own.FRiding && MsgSender) MsgSender->SendHorseRide(2);
    Notice("马匹寄放至马厩");
    if (MsgSender) MsgSender->SendHorseCommand04();
    return;
  }
  if (Own.FHorse && wb_Mans) wb_Mans->SaveOwnHorse();
}

}  // namespace

void Twb_SceneCtrl::RunSceneChange(const TMirt_Effect& Effect) {
  Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  Twb_Group* team = own && GroupManager ? GroupManager->FOwnGroup : nullptr;
  const bool leader = team && team->FLeaderId == own->FId;
  // The leader moves the team; a member never moves by an exit.
  if (!own || (team && !leader) || FBattlePending || FSceneMode == TSceneMode::Battle) {
    EndEffect();
    return;
  }
  int32_t target = uint16_t(Effect.S1);
  if (StageCtrl) StageCtrl->ClearResumeActivity();
  WorldStageHooks().Events.MapExitTaken.Run(target);
  if (FLayoutMap == 1) {
    switch (target) {
      case 23001: case 23004: case 23006: case 23037: case 24001: case 24003: case 24007:
      case 24025: target = own->NowMap - 1; break;
      case 23002: case 23038: case 24002: case 24026: target = own->NowMap + 1; break;
      default: break;
    }
  }
  if (IsPlayerHomeTarget(target) && team) {
    Notice("组队中,无法进入玩家的家");
    EndEffect();
    return;
  }
  if (InRuns(target, {{10600, 10609}, {16001, 16100}}) ||
      (FMapNo == 66 && target == 2885 && BoardingRefused(*own)) ||
      HeadquartersRefused(target, *own, team != nullptr)) {
    EndEffect();
    return;
  }
  ApplyMapWeather(uint16_t(target), TickClock);
  if (target % 2 == 1 && target >= 23000 && target <= 25000 &&
      !HousingMaps().HasHouseMap(target)) {
    EndEffect();
    return;
  }
  int32_t x = 0, y = 0;
  TargetPixel(target, Effect.S2, Effect.S3, x, y);
  if (FSceneChangePending) {
    EndEffect();
    return;
  }
  const uint8_t dir = Effect.S4;
  if (own->NowMap == target) {
    if (MsgSender) MsgSender->SendRelocate();
    if (StageCtrl) StageCtrl->SendPosition(x, y, dir);
    own->PlaceAt(x, y, dir);
    // The route he was walking ends here: the tick must not walk him on.
    if (wb_Mans) wb_Mans->PathState = -1;
    // Recentres the view's stored centre only; the view itself follows the
    // own man on the next tick.
    if (MapCtrl) MapCtrl->SetCenter(x, y);
    if (leader) team->SendPositions(uint16_t(x), uint16_t(y), dir);
    EndEffect();
    return;
  }
  const bool sameGroup = IsSameMapGroup(target, FMapNo);
  if (!sameGroup) LeaveOrKeepHorse(target, *own);
  if (MsgSender) MsgSender->SendAvailability(2);
  FSceneChangePending = 1;
  FPendingMap = uint16_t(target);
  FPendingX = uint16_t(x);
  FPendingY = uint16_t(y);
  FPendingDir = dir;
  FPendingTime = TickClock;
  own->StopMove();
  if (sameGroup) {
    LogInfo("Twb_SceneCtrl.RunEffect(ChangeScene)! map=" + std::to_string(target) +
            ", account=" + (StageCtrl ? StageCtrl->FAccount : std::string()));
    if (MsgSender) MsgSender->ChangeScene(target, x, y, dir);
    if (leader) team->SendSceneRechange(uint16_t(target), uint16_t(x), dir, uint16_t(y));
  } else {
    if (StageCtrl) StageCtrl->Sd_ChangeScene(target, x, y, dir);
    if (leader) team->SendSceneChange(uint16_t(target), uint16_t(x), dir, uint16_t(y));
    if (FMapNo == 66 && target == 2885 && OrgManager && OrgManager->HoldsSeaHeadquarters(OwnOrgId(*own)) &&
        MsgSender)
      MsgSender->SendSeaZoneCommand(4, std::string());
  }
  EndEffect();
}
