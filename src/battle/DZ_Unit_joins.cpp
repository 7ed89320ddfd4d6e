// Services of the battle controller that other subsystems call outside the
// battle scene: the joins of the headquarters battles and of the scripted
// battle of map 6111, the random entry point of a headquarters map, and the
// server's new mode for the own mercenary during a battle.
#include <cstring>
#include <memory>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_joins.h"
#include "battle/battle_modes.h"
#include "net/wb_msgsender.h"
#include "platform/random.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr int32_t kScriptedMap = 6111, kScriptedBattle = 611100;
constexpr uint16_t kAttackTokenA = 48038, kAttackTokenB = 48039;

int32_t SelectedMap() { return MenuHandler ? MenuHandler->FSelectedMap : 0; }

bool IsHqBattleMap(int32_t Map) { return Map >= 9601 && Map <= 9613; }

// The scene change to the entry point, the start request, and the scene
// controller stops checking the headquarters' holder.
void EnterBattle(int32_t Map, uint16_t X, uint16_t Y, uint8_t Side, uint8_t Group, uint8_t Mode,
                 int32_t BattleId) {
  if (StageCtrl) StageCtrl->Sd_ChangeScene(Map, X, Y, 7);
  const uint8_t params[6] = {1, Side, 1, Group, 0, Mode};
  if (MsgSender) MsgSender->SendStartBattle(0, params, BattleId, Random(65535), 0, 0);
  if (SceneCtrl) SceneCtrl->FSkipHqCheck = 1;
}

bool MemoryShort() { return DZ && DZ->IsMemoryShort(1); }

// Kind 2 attacks, 1 defends, 0 watches.
void JoinHq(uint8_t Kind) {
  if (MemoryShort()) return;
  const int32_t map = SelectedMap();
  if (!IsHqBattleMap(map)) return;
  if (Kind == 2 && OwnRole) {
    const bool a = OwnRoleCompareItemCount(kAttackTokenA, 0, 1);
    const bool b = OwnRoleCompareItemCount(kAttackTokenB, 0, 1);
    const int32_t refusal = a && b ? 11 : a ? 12 : b ? 13 : 0;
    if (refusal) {
      BattleModes().ShowJoinRefusal(refusal);
      return;
    }
  }
  uint16_t x = 0, y = 0;
  if (DZ) DZ->RandomHqSpot(Kind, x, y);
  EnterBattle(map, x, y, Kind == 2 ? 2 : 1, 5, Kind == 0 ? 6 : 5, map);
}

void JoinScripted(uint8_t Mode) {
  if (MemoryShort()) return;
  const int32_t y = 2600 + Random(200);
  const int32_t x = 820 + Random(200);
  EnterBattle(kScriptedMap, uint16_t(x), uint16_t(y), 1, 7, Mode, kScriptedBattle);
}

}  // namespace

void TDZ::RandomHqSpot(uint8_t Kind, uint16_t& X, uint16_t& Y) {
  const int32_t map = SelectedMap();
  int32_t x = X, y = Y;
  if (map >= 9601 && map <= 9606) {
    if (Kind == 0) x = 700 + Random(500);
    else if (Kind == 1) x = 1200 + Random(550);
    else if (Kind == 2) x = 150 + Random(550);
    y = Random(80) + (x - 150) / 3 + 1185;
  } else if (Kind == 0) {
    // The watchers of the other maps stand in the defenders' band.
    x = 700 + Random(500);
    y = 1250 + Random(80);
  } else if (Kind == 1) {
    x = 3800 + Random(350);
    y = 1250 + Random(80);
  } else if (Kind == 2) {
    x = 90 + Random(350);
    y = Random(80) + (x - 150) / 3 + 2700;
  }
  X = uint16_t(x / 20 * 48);
  Y = uint16_t(y / 20 * 48);
}

void TDZ::SetMercenaryMode(uint8_t Mode) {
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  const int32_t own = fight.FFighters1[0].FId;
  for (int32_t i = 0; i < fight.FSlotCount2 && i < TDZ_Fight::kCampSlots; ++i) {
    Human& f = fight.FFighters2[i];
    if (!f.FPresent || f.FLinkId != own) continue;
    f.FBehaviourMode = Mode;
    InitNpcAI(i);
    std::memcpy(f.FBehaviour, fight.FBehaviourBlocks[i], sizeof f.FBehaviour);
    return;
  }
}

void JoinHqAttack() { JoinHq(2); }
void JoinHqDefence() { JoinHq(1); }
void WatchHqBattle() { JoinHq(0); }
void JoinScriptedBattle() { JoinScripted(8); }
void WatchScriptedBattle() { JoinScripted(6); }
