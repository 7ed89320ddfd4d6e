// The siege battles' buildings as code 169 gives them: the zone's
// buildings set up as battle records with their lives, their lives
// afterwards, and the fixed attack of the first camp-2 fighter. All three
// need a battle. The body a handler gets starts with its sub-code.
#include <cstdint>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Fight_Unit_type.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"
#include "contests/contest_messages.h"
#include "battle/battle_buildings.h"
#include "battle/battle_modes.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "world/wb_player.h"

namespace {

constexpr int32_t FirstBuildingId = 200000000, SlotStep = 100000;
constexpr int32_t RecordBytes = 8;

bool InSpan(int32_t Value, int32_t Low, int32_t High) { return Value >= Low && Value <= High; }

bool IsSiegeMap(int32_t Map) {
  return InSpan(Map, 9601, 9613) || InSpan(Map, 9701, 9705) || InSpan(Map, 9711, 9713);
}

// The building record a building id names, null when no present record
// holds that id.
BuildingRd* BuildingOfId(TDZ_Fight& Fight, int32_t Id) {
  if (Id < FirstBuildingId) return nullptr;
  const int32_t slot = (Id % FirstBuildingId) / SlotStep;
  if (slot >= kMaxBuildings) return nullptr;
  BuildingRd& b = Fight.FBuildings[slot];
  return b.Present && b.Id == Id ? &b : nullptr;
}

int32_t SlotOf(const TDZ_Fight& Fight, const BuildingRd& B) { return int32_t(&B - Fight.FBuildings); }

// 72: [side] and records [id:4][life:4]: the zone's buildings become the
// battle's, then take the lives given.
void OnSiegeBuildings(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t side = BodyByte(Body, 1);
  if (!DZ_Fight) return;
  TDZ_Fight& f = *DZ_Fight;
  if (IsSiegeMap(f.FMapId)) BattleModes().Buildings().LoadZone((f.FMapId % 100) * 2);
  SetUpZoneBuildings(f, side);
  const size_t n = BodyRecords(Body, 2, RecordBytes);
  for (size_t i = 0; i < n; ++i) {
    BuildingRd* b = BuildingOfId(f, BodyInt32(Body, 2 + RecordBytes * i));
    if (!b) continue;
    b->Hp = BodyInt32(Body, 6 + RecordBytes * i);
    if (b->Hp < 1) DestroyBuilding(SlotOf(f, *b));
  }
  f.FCampsDirty = 1;
}

// 73: records [id:4][life:4]: a building's life. A gate that falls only
// opens; any other falls and blocks its cells, a fallen tower counting
// down the towers left.
void OnSiegeBuildingLives(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!DZ_Fight) return;
  TDZ_Fight& f = *DZ_Fight;
  const size_t n = BodyRecords(Body, 1, RecordBytes);
  for (size_t i = 0; i < n; ++i) {
    BuildingRd* b = BuildingOfId(f, BodyInt32(Body, 1 + RecordBytes * i));
    if (!b) continue;
    b->Hp = BodyInt32(Body, 5 + RecordBytes * i);
    const bool gate = IsTrapKind(b->Kind);
    if (gate) {
      b->TrapValue = 0;
      b->ShotState = 2;
    }
    if (b->Hp >= 1 || gate) continue;
    if ((b->Kind == 45006 || b->Kind == 45007) && f.FTowerCount >= 1) --f.FTowerCount;
    DestroyBuilding(SlotOf(f, *b));
    f.FCampsDirty = 1;
  }
}

// 75: [player:4][action]: with action 2 the first camp-2 fighter strikes
// with the art of the battle map, from and at its own cell (the message
// names no cell).
void OnFixedAttack(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t player = BodyInt32(Body, 1);
  const uint8_t action = BodyByte(Body, 5);
  if (!DZ_Fight || action != 2 || !PlayerManager || PlayerManager->IndexOf(player) < 0) return;
  static constexpr int32_t Arts[8] = {383701, 383601, 383501, 383801, 383401, 424801, 424901, 425001};
  Human& c = DZ_Fight->FFighters2[0];
  c.FAction = 3;  // an art
  c.FActionArg = 0;
  c.FArtUse = 1;
  if (InSpan(DZ_Fight->FMapId, 1, 8)) c.FArtCode = Arts[DZ_Fight->FMapId - 1];
  c.FActionKind = 1;  // the command's time
  c.FTargetX = c.FAimX = c.FCellX;
  c.FTargetY = c.FAimY = c.FCellY;
}

}  // namespace

void RegisterSiegeBuildings(SubcodeTable& Table) {
  Table.Register(72, 73, "OnSiegeBuildings", [](Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body) {
    (Body[0] == 72 ? OnSiegeBuildings : OnSiegeBuildingLives)(Stage, Code, Body);
  });
  Table.Register(75, 75, "OnFixedAttack", OnFixedAttack);
}
