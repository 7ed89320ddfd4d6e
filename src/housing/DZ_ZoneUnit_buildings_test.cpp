// The buildings of headquarters battles: set-up and footprints, health,
// towers and traps, and the flags the painter reads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_test_support.h"
#include "housing/KDraw.h"
#include "net/wb_msgsender.h"
#include "platform/random.h"
#include "shell/tables/npc_table.h"
#include "shell/wb_stage.h"
#include "testkit/battle_fixture.h"
#include "testkit/request_builder_fixture.h"

namespace {

// NPC rows of the building kinds with their passability value (byte 51);
// the rows are taken back when the test ends.
struct NpcRows {
  std::vector<int32_t> Kinds;
  void Add(int32_t Kind, uint8_t Passability, int32_t MaxLife = 0) {
    const uint16_t row = uint16_t(Kinds.size() + 1);
    Kinds.push_back(Kind);
    NpcIdMap[Kind] = row;
    NpcTableA[row] = TNpcRecord();
    NpcTableA[row].Id = uint16_t(Kind);
    NpcTableA[row].Bytes47[4] = Passability;
    NpcTableA[row].Int37 = MaxLife;
  }
  ~NpcRows() {
    for (size_t i = 0; i < Kinds.size(); ++i) {
      NpcIdMap[Kinds[i]] = 0;
      NpcTableA[i + 1] = TNpcRecord();
    }
  }
};

// A headquarters battle on a 101 x 101 field, its live building list and
// the headquarters drawing.
struct HqBattle {
  ScopedRequestBuilder Requests;
  NpcRows Npcs;
  BattleFixture Battle;
  TDZ_Fight& F;
  HqBattle(uint8_t Kind, int32_t Map) : Battle(Kind, Map), F(Battle.Fight()) {
    F.FMapId = Map;
    F.FGridMax = 100;
    for (int x = 0; x <= 100; ++x)
      for (int y = 0; y <= 100; ++y) {
        F.FTerrain[x][y][0] = 1;
        F.FTerrain[x][y][3] = 1;
      }
    HqBuildings = std::make_unique<TMirt_KBuildingNPC>();
    HqLayout = std::make_unique<TMirt_KDraw>();
    Battle.CampOne(0, 1001, 10, 10);
  }
  ~HqBattle() {
    HqBuildings.reset();
    HqLayout.reset();
  }
  // Slot Slot of the live list: a building standing for NPC kind NpcId.
  BuildingRecord& Add(int32_t Slot, uint16_t NpcId, uint16_t Kind, uint16_t X, uint16_t Y, int32_t Width,
                      int32_t Depth, uint8_t State = 0) {
    BuildingRecord& r = HqBuildings->ZoneLists[0][size_t(Slot)];
    r.NpcId = NpcId;
    r.Kind = Kind;
    r.CellX = X;
    r.CellY = Y;
    r.Width = Width;
    r.Depth = Depth;
    r.State = State;
    HqBuildings->ZoneCounts[0] = std::max(HqBuildings->ZoneCounts[0], Slot + 1);
    return r;
  }
  uint8_t Cost(int X, int Y) const { return F.FTerrain[X][Y][3]; }
  std::vector<std::string> Sent() {
    std::vector<std::string> sent = Requests.Queued();
    Requests.Clear();
    return sent;
  }
};

}  // namespace

TEST(Buildings, SetUpCopiesTheListAndCostsTheFootprints) {
  HqBattle hq(15, 500);
  hq.Npcs.Add(45023, 5);
  hq.Npcs.Add(45006, 0);  // a blocking tower
  hq.Npcs.Add(45002, 7);
  hq.Npcs.Add(45024, 0);
  hq.Add(0, 45023, 103, 20, 20, 2, 2);
  hq.Add(1, 45006, 12, 30, 30, 1, 1);
  hq.Add(3, 45002, 2, 40, 40, 1, 1, 2);  // destroyed in the list
  hq.Add(4, 45024, 104, 105, 50, 10, 1);  // reaches beyond the grid in use
  SetupBattleBuildings();
  TDZ_Fight& f = hq.F;
  EXPECT_EQ(f.FBuildingCount, 5);
  const BuildingRd& tower = f.FBuildings[0];
  EXPECT_EQ(tower.Present, 1);
  EXPECT_EQ(tower.Kind, 45023);
  EXPECT_EQ(tower.Serial, 103);
  EXPECT_EQ(tower.Id, 200000103);
  EXPECT_EQ(f.FBuildings[1].Id, 200100012);
  EXPECT_EQ(tower.Hp, 35);
  EXPECT_EQ(tower.Camp, 1);
  EXPECT_EQ(tower.SightDepth, 14);
  EXPECT_LT(tower.RuinVariant, 3);
  EXPECT_EQ(f.FBuildings[2].Present, 0);  // an empty slot
  EXPECT_EQ(hq.Cost(20, 20), 30);
  EXPECT_EQ(hq.Cost(19, 19), 30);
  EXPECT_EQ(hq.Cost(18, 19), 1);
  EXPECT_EQ(hq.Cost(30, 30), 99);
  EXPECT_EQ(hq.Cost(40, 40), 1);
  EXPECT_EQ(hq.Cost(100, 50), 99);  // passability 0 blocks
  EXPECT_EQ(hq.Cost(95, 50), 1);   // beyond the footprint's reach
  // Towers standing: the destroyed building is no tower, 45024 stands.
  EXPECT_EQ(f.FTowerCount, 3);
}

TEST(Buildings, ListCountIsCappedAndGuardsGrowOnlyWithTheirFlag) {
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  StageCtrl->FWhiteTigerGuardian = 1;
  for (uint8_t kind : {5, 15, 11}) {
    HqBattle hq(kind, 500);
    hq.Npcs.Add(44005, 1);
    hq.Npcs.Add(44007, 1);
    hq.Add(0, 44005, 95, 20, 20, 3, 2);
    hq.Add(1, 44007, 97, 30, 30, 3, 2);
    HqBuildings->ZoneCounts[0] = 100000;
    SetupBattleBuildings();
    EXPECT_EQ(hq.F.FBuildingCount, 1500);
    const bool grows = kind != 11;
    EXPECT_EQ(hq.F.FBuildings[0].Width, grows ? 4 : 3) << int(kind);
    EXPECT_EQ(hq.F.FBuildings[0].X, grows ? 21 : 20) << int(kind);
    EXPECT_EQ(hq.F.FBuildings[1].Width, 3);  // the qilin flag is off
  }
  StageCtrl.reset();
}

TEST(Buildings, WatchingKeepsIdentityButRecopiesGeometry) {
  HqBattle hq(5, 500);
  hq.Npcs.Add(45023, 1);
  hq.Add(0, 45023, 103, 20, 20, 1, 1);
  SetupBattleBuildings();
  hq.F.FBuildings[0].Hp = 9;
  hq.F.FBuildings[0].Camp = 2;
  hq.Add(0, 45001, 1, 25, 26, 2, 1, 2);
  hq.F.FSubKind = 6;
  SetupBattleBuildings();
  const BuildingRd& b = hq.F.FBuildings[0];
  EXPECT_EQ(b.Kind, 45023);
  EXPECT_EQ(b.Id, 200000103);
  EXPECT_EQ(b.Hp, 9);
  EXPECT_EQ(b.Camp, 2);
  EXPECT_EQ(b.X, 25);
  EXPECT_EQ(b.Y, 26);
  EXPECT_EQ(b.Width, 2);
  EXPECT_EQ(hq.Cost(24, 26), 30);
  EXPECT_EQ(hq.F.FTowerCount, 1);
}

TEST(Buildings, LinkedBuildingsFollowTheirFightersLife) {
  HqBattle hq(5, 500);
  hq.Npcs.Add(44003, 1);
  hq.Add(0, 44003, 93, 20, 20, 3, 2);
  Human& guard = hq.Battle.CampTwo(1, 100100000 + 44003, 60, 60);
  guard.FCharId = 44003;
  hq.F.FLinkedBuildingNo = 0;
  SetupBattleBuildings();
  EXPECT_EQ(guard.FLinkId, 200000093);
  EXPECT_EQ(guard.FOwnerIndex, 0);
  EXPECT_EQ(hq.F.FLinkedKind, 44003);
  const BuildingRd& b = hq.F.FBuildings[0];
  struct {
    int32_t MaxLife, Life, Hp;
  } const cases[] = {{20, 10, 10}, {20, 20, 35}, {700, 350, 17}, {700, 700, 35}, {700, 1, 1}};
  for (const auto& c : cases) {
    guard.FMaxLife = c.MaxLife;
    UpdateBuildingHealth(1, c.Life);
    EXPECT_EQ(b.Hp, c.Hp) << c.MaxLife << " " << c.Life;
  }
  EXPECT_EQ(b.State, 0);
  UpdateBuildingHealth(1, 0);
  EXPECT_EQ(b.State, 2);
  EXPECT_EQ(hq.F.FBuildingDestroyed, 1);
  EXPECT_EQ(hq.Cost(18, 19), 1);
  EXPECT_EQ(HqBuildings->ZoneLists[0][0].State, 2);
  // An owner index beyond the records in use (a number from message 241)
  // touches nothing.
  guard.FOwnerIndex = 40000;
  UpdateBuildingHealth(1, 5);
  guard.FOwnerIndex = 1;
  UpdateBuildingHealth(1, 5);
  EXPECT_EQ(hq.F.FBuildings[1].Hp, 0);
}

TEST(Buildings, TowerChanceFollowsTheTowerCount) {
  // A seed whose next draw is 0 below 8 but not below 10.
  uint32_t seed = 1;
  for (;; ++seed) {
    RandSeed = seed;
    const bool eight = Random(8) == 0;
    RandSeed = seed;
    if (eight && Random(10) != 0) break;
  }
  for (int32_t towers : {7, 20}) {
    HqBattle hq(15, 500);
    hq.Npcs.Add(45023, 1);
    hq.Add(0, 45023, 103, 20, 20, 1, 1);
    SetupBattleBuildings();
    hq.F.FHostFlag = 1;
    hq.F.FTowerCount = towers;
    hq.F.FTowerTarget = -5;
    RandSeed = seed;
    TowersShoot();
    EXPECT_EQ(hq.F.FTowerTarget != -5, towers == 7) << towers;
  }
}

TEST(Buildings, TowersShootOnlyAtEnemiesOutsideTheBufferBand) {
  HqBattle hq(15, 500);  // buffer above row 87
  hq.Npcs.Add(45023, 1);
  hq.Add(0, 45023, 103, 86, 20, 1, 1);  // reach 6 from (85, 19)
  SetupBattleBuildings();
  TDZ_Fight& f = hq.F;
  f.FFighters1[0].FCamp = 1;  // the own fighter: the tower's camp
  f.FFighters1[0].FCellX = 85;
  f.FFighters1[0].FCellY = 19;
  hq.Battle.CampTwo(0, 100000001, 88, 19);  // in the buffer band
  hq.Battle.CampTwo(1, 100100001, 84, 19).FDead = 1;
  hq.Battle.CampTwo(2, 100200001, 60, 19);  // beyond the reach
  f.MergeActorLists();
  for (int i = 0; i < 30; ++i) EXPECT_EQ(ChooseTowerTarget(0), -1);
  Human& foe = hq.Battle.CampTwo(3, 100300001, 82, 20);
  f.MergeActorLists();
  int32_t hits = 0;
  for (int i = 0; i < 60; ++i) {
    const int32_t e = ChooseTowerTarget(0);
    ASSERT_TRUE(e == -1 || f.FAllFighters[e].FId == foe.FId) << e;
    hits += e != -1;
  }
  EXPECT_GT(hits, 0);
  // A shot marks the tower and asks the server with its id and target cell.
  f.FHostFlag = 1;
  f.FTowerCount = 0;
  for (int i = 0; i < 200 && f.FBuildings[0].ShotState == 0; ++i) TowersShoot();
  EXPECT_EQ(f.FBuildings[0].ShotState, 2);
  EXPECT_EQ(hq.Sent(), std::vector<std::string>{"\xF3" + Le4(200000103) + char(2) + char(82) + char(20)});
  f.FBuildings[0].ShotState = 0;
  f.FBuildings[0].State = 2;  // a destroyed tower shoots no more
  for (int i = 0; i < 200; ++i) TowersShoot();
  EXPECT_TRUE(hq.Sent().empty());
}

TEST(Buildings, TrapsSpringUnderEnemiesOnce) {
  HqBattle hq(5, 500);
  hq.Npcs.Add(46001, 1);
  hq.Add(2, 46001, 79, 30, 30, 1, 1);
  SetupBattleBuildings();
  TDZ_Fight& f = hq.F;
  Human& foe = hq.Battle.CampTwo(0, 100000001, 30, 30);
  f.MergeActorLists();
  TriggerTraps(30, 30, 2);  // not the host
  f.FHostFlag = 1;
  TriggerTraps(30, 30, 1);  // its own camp
  EXPECT_TRUE(hq.Sent().empty());
  f.FBuildings[2].TrapValue = 9;
  TriggerTraps(30, 30, 2);
  EXPECT_EQ(f.FBuildings[2].ShotState, 2);
  const std::vector<std::string> sent = hq.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 5), "\xF1" + Le4(200200079));
  EXPECT_EQ(sent[0].substr(10), Le4(foe.FId));
  f.FBuildings[2].State = 2;
  TriggerTraps(30, 30, 2);
  EXPECT_TRUE(hq.Sent().empty());
}

TEST(Buildings, MarksOfRangeHoverCoreAndSeeThrough) {
  HqBattle hq(5, 500);
  hq.Npcs.Add(45023, 1);
  hq.Npcs.Add(44003, 1);
  hq.Add(0, 45023, 103, 40, 40, 2, 2);
  hq.Add(1, 44003, 93, 50, 50, 3, 2);
  hq.Add(2, 45001, 1, 52, 53, 1, 1);
  SetupBattleBuildings();
  TDZ_Fight& f = hq.F;
  f.FFighters1[0].FCamp = 2;
  // Attack range on a footprint cell marks the enemy building.
  f.FCmd.FCommand = 2;
  f.Cell(39, 40).InAttackRange = 1;
  MarkBuildingsInAttackRange(39, 40);
  EXPECT_EQ(f.FBuildings[0].InAttackRange, 1);
  f.FCmd.FCommand = 1;
  MarkBuildingsInAttackRange(39, 40);
  EXPECT_EQ(f.FBuildings[0].InAttackRange, 0);
  f.FHoverCellX = 39;
  f.FHoverCellY = 39;
  MarkHoveredBuildings();
  EXPECT_EQ(f.FBuildings[0].Hovered, 1);
  EXPECT_EQ(f.FBuildings[1].Hovered, 0);
  // The core: the linked building seen in two passes, the area 6 x 6 from it.
  MarkCoreArea();
  EXPECT_EQ(DZ->FHqDone, 0);
  MarkCoreArea();
  EXPECT_EQ(DZ->FHqDone, 1);
  EXPECT_EQ(f.FBuildings[2].CoreArea, 1);
  EXPECT_EQ(f.FBuildings[0].CoreArea, 0);
  // See-through: a move cell on the tower's diagonal within its depth 14.
  UpdateBuildingSeeThrough();
  EXPECT_EQ(f.FBuildings[0].SeeThrough, 0);
  f.Cell(30, 30).InMoveRange = 1;
  UpdateBuildingSeeThrough();
  EXPECT_EQ(f.FBuildings[0].SeeThrough, 1);
  EXPECT_EQ(f.FBuildings[1].SeeThrough, 0);  // not a tall kind
  f.Cell(30, 30).InMoveRange = 0;
  f.FFighters1[0].FCellX = 37;  // the own fighter behind it
  f.FFighters1[0].FCellY = 36;
  UpdateBuildingSeeThrough();
  EXPECT_EQ(f.FBuildings[0].SeeThrough, 1);
  // Walls of the own camp, never a trap's.
  EXPECT_TRUE(HasOwnBuildingAt(39, 39, 1));
  EXPECT_FALSE(HasOwnBuildingAt(39, 39, 2));
  EXPECT_TRUE(IsBuildingAnchorCell(0, 40, 40));
  EXPECT_FALSE(IsBuildingAnchorCell(0, 39, 40));
}

TEST(Buildings, ComputerFightersGoForTheNearestEnemyBuilding) {
  HqBattle hq(5, 500);  // safe area above row 89
  hq.Npcs.Add(45023, 1);
  hq.Npcs.Add(46001, 1);
  hq.Add(0, 45023, 103, 30, 30, 1, 1);
  hq.Add(1, 45023, 104, 34, 30, 1, 1);
  hq.Add(2, 46001, 79, 21, 20, 1, 1);   // a trap: never a target
  hq.Add(3, 45023, 105, 95, 20, 1, 1);  // in the safe area
  SetupBattleBuildings();
  Human& f = hq.Battle.CampTwo(0, 100000001, 20, 20);
  f.FBehaviour[0] = 25;  // sight
  f.FBehaviour[2] = 30;  // reach
  f.FBehaviour[8] = 1;
  int32_t d = 0;
  EXPECT_EQ(NearestEnemyBuilding(0, d), 0);
  EXPECT_EQ(d, 20);
  EXPECT_EQ(f.FTargetMode, 3);
  f.FBehaviour[2] = 19;  // the building lies beyond its reach
  EXPECT_EQ(NearestEnemyBuilding(0, d), -1);
  f.FBehaviour[2] = 30;
  f.FBehaviour[8] = 0;  // keeps no target
  EXPECT_EQ(NearestEnemyBuilding(0, d), -1);
  // Out of sight it keeps its remembered building until that falls.
  f.FBehaviour[8] = 1;
  f.FBehaviour[0] = 5;
  f.FTargetIndex = 1;
  EXPECT_EQ(NearestEnemyBuilding(0, d), 1);
  hq.F.FBuildings[1].State = 2;
  EXPECT_EQ(NearestEnemyBuilding(0, d), -1);
  EXPECT_EQ(f.FTargetIndex, -1);
}
