// The battle entry set-up and the start placement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "role/wb_role.h"
#include "shell/tables/npc_table.h"
#include "testkit/battle_fixture.h"
#include "testkit/ship_panel_fixture.h"

namespace {

constexpr uint16_t kCreature = 4321;
constexpr int kCreatureRow = 7;

// One NPC row for the creature kind, taken out again afterwards.
struct ScopedCreatureRow {
  ScopedCreatureRow(int32_t Life = 300, int32_t MaxLife = 500, uint8_t Size = 0) {
    TNpcRecord& row = NpcTableA[kCreatureRow];
    row = TNpcRecord();
    row.Id = kCreature;
    row.Name.Assign("Wolf");
    row.Int29 = Life;
    row.Int37 = MaxLife;
    row.Bytes47[7] = Size;
    NpcIdMap[kCreature] = kCreatureRow;
  }
  ~ScopedCreatureRow() {
    NpcTableA[kCreatureRow] = TNpcRecord();
    NpcIdMap[kCreature] = 0;
  }
};

// A square map of Size x Size cells on the map ('.'), with the given cells
// set to a character.
std::vector<std::string> Map(int Size, const std::vector<std::pair<std::pair<int, int>, char>>& Cells) {
  std::vector<std::string> rows(size_t(Size), std::string(size_t(Size), '.'));
  for (const auto& [xy, c] : Cells) rows[size_t(xy.second)][size_t(xy.first)] = c;
  return rows;
}

void SizeGrid(TDZ_Fight& Fight, int32_t GridMax) {
  Fight.FMapWidth = 1600;
  Fight.FMapHeight = GridMax * 16;
  Fight.LayoutCells();
}

void AddGroup(TDZ_Fight& Fight, uint16_t Code, uint8_t Members) {
  TNpcGroupRd& group = Fight.FGroups[Fight.FGroupCount++];
  group.FNpcCode = Code;
  group.FMemberCount = Members;
}

}  // namespace

// --- Entry ------------------------------------------------------------------------

TEST(BattleEntry, AFightMapWithoutFighterCellsSetsUpNoOpponent) {
  BattleFixture battle(3, 0, Map(10, {}));
  TDZ_Fight& fight = battle.Fight();
  SizeGrid(fight, 9);
  fight.FSpawnCount = 5;
  fight.BuildOpponentRoster();
  EXPECT_EQ(fight.FSpawnCount, 0);
  EXPECT_EQ(fight.FFighters2[0].FPresent, 0);
}

TEST(BattleEntry, LineBattleNamesEveryMemberButSetsUpOnlyOnePerStartCell) {
  ScopedCreatureRow row(300, 500, 31);
  // Three zone-2 cells inside 1..149; the one at x = 0 does not count.
  BattleFixture battle(4, 0, Map(40, {{{5, 31}, '2'}, {{6, 31}, '2'}, {{7, 31}, '2'}, {{0, 31}, '2'}}));
  TDZ_Fight& fight = battle.Fight();
  SizeGrid(fight, 39);
  fight.FSpawnCount = 10;
  AddGroup(fight, kCreature, 5);
  fight.BuildOpponentRoster();
  EXPECT_EQ(fight.FSpawnCount, 3);
  for (int i = 0; i < 5; ++i) {
    const Human& f = fight.FFighters2[i];
    EXPECT_EQ(f.FId, 100000000 + i * 100000 + kCreature) << i;
    EXPECT_EQ(f.FName.Str(), "Wolf") << i;
    EXPECT_EQ(f.FPresent, i < 3 ? 1 : 0) << i;
    EXPECT_EQ(f.FMaxLife, i < 3 ? 500 : 0) << i;
    EXPECT_EQ(f.FCamp, i < 3 ? 2 : 0) << i;
  }
  // Size 31: footprint 3 (a 2 x 2 block behind the anchor), size rest 1.
  EXPECT_EQ(fight.FFighters2[0].FFootprint, 3);
  EXPECT_EQ(fight.FFighters2[0].FNpcSizeRest, 1);
  EXPECT_EQ(fight.FFighters2[0].FFootWidth, 2);
}

TEST(BattleEntry, OpenBattleCountsOneZoneCellAndItsNeighbours) {
  ScopedCreatureRow row;
  BattleFixture battle(1, 0, Map(20, {{{5, 5}, '2'}, {{9, 9}, '2'}}));
  TDZ_Fight& fight = battle.Fight();
  SizeGrid(fight, 19);
  fight.FSpawnCount = 20;
  AddGroup(fight, kCreature, 20);
  fight.BuildOpponentRoster();
  EXPECT_EQ(fight.FSpawnCount, 9);
  EXPECT_EQ(fight.FFighters2[8].FPresent, 1);
  EXPECT_EQ(fight.FFighters2[9].FPresent, 0);
  // Any other spread mode sets up no opponent at entry.
  fight.FSpawnCount = 20;
  fight.FSpreadMode = 1;
  fight.BuildOpponentRoster();
  EXPECT_EQ(fight.FSpawnCount, 0);
}

TEST(BattleEntry, OwnFighterTakesTheKindsFixedGauges) {
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FQi = 700;
  OwnRole->FMaxQi = 900;
  OwnRole->FNeili = 50;
  struct Case {
    uint8_t Kind, RoleNo;
    int32_t Life, MaxLife, Neili;
  } cases[] = {
      {1, 0, 700, 900, 50},         {11, 28, 12000, 12000, 1000}, {11, 36, 50000, 50000, 1000},
      {11, 0, 700, 900, 1000},      {15, 0, 1000, 1000, 1000},    {13, 10, 15000, 15000, 2000},
      {13, 22, 90000, 90000, 1500}, {13, 24, 700, 900, 50},
  };
  for (const Case& c : cases) {
    BattleFixture battle(c.Kind);
    Human& own = battle.Fight().FFighters1[0];
    own.FRoleNo = c.RoleNo;
    battle.Fight().FillOwnFighter();
    EXPECT_EQ(own.FPresent, 1);
    EXPECT_EQ(own.FLife, c.Life) << int(c.Kind) << " " << int(c.RoleNo);
    EXPECT_EQ(own.FMaxLife, c.MaxLife) << int(c.Kind) << " " << int(c.RoleNo);
    EXPECT_EQ(own.FNeili, c.Neili) << int(c.Kind) << " " << int(c.RoleNo);
  }
  // The character's statuses come along, save in the war kind whose window
  // gives them.
  OwnRole->FStates[3] = 1;
  OwnRole->FStates[27] = 5;
  for (uint8_t kind : {1, 19}) {
    BattleFixture battle(kind);
    Human& own = battle.Fight().FFighters1[0];
    own.FStatus[3] = 9;
    battle.Fight().FillOwnFighter();
    EXPECT_EQ(own.FStatus[3], kind == 19 ? 0 : 1) << int(kind);
    EXPECT_EQ(own.FStatus[27], kind == 19 ? 0 : 5) << int(kind);
  }
  OwnRole.reset();
}

TEST(BattleEntry, EmptyCampsGiveTheKindsFullSlotCount) {
  for (const auto& [kind, map, slots] : std::vector<std::tuple<uint8_t, int32_t, int>>{
           {12, 9602, 250}, {12, 9604, 50}, {5, 0, 250}, {1, 0, 50}}) {
    BattleFixture battle(kind, map);
    TDZ_Fight& fight = battle.Fight();
    fight.RecountActorSlots();
    EXPECT_EQ(fight.FSlotCount, slots) << int(kind) << " " << map;
    EXPECT_EQ(fight.FSlotCount1, slots);
    EXPECT_EQ(fight.FSlotCount2, slots);
  }
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  fight.FFighters1[3].FPresent = 1;
  fight.FFighters2[240].FPresent = 1;
  fight.RecountActorSlots();
  EXPECT_EQ(fight.FSlotCount1, 4);
  EXPECT_EQ(fight.FSlotCount2, 241);
  EXPECT_EQ(fight.FSlotCount, 245);
  fight.FFighters2[249].FPresent = 1;
  fight.RecountActorSlots();
  EXPECT_EQ(fight.FSlotCount2, 250);
  EXPECT_EQ(fight.FSlotCount, 250);  // a sum above 250 is held at 250
}

// --- Placement ----------------------------------------------------------------------

TEST(BattlePlacement, DirectionOfEightFacings) {
  struct Case {
    int32_t X2, Y2;
    uint8_t Want;
  } cases[] = {{100, 10, 2}, {100, 100, 1}, {10, 100, 0}, {0, 0, 6},   {-100, 10, 6},
               {-100, 100, 7}, {-100, -100, 5}, {100, -100, 3}, {10, -100, 4}};
  for (const Case& c : cases)
    EXPECT_EQ(BattleDirection8(0, 0, 6, c.Y2, c.X2), c.Want) << c.X2 << "," << c.Y2;
  EXPECT_EQ(BattleDirection8(0, 0, 3, 0, 0), 3);
}

TEST(BattlePlacement, LineBattleStartsOnItsLinesAndPutsObstaclesBetweenThemOnly) {
  BattleFixture battle(4, 0, Map(50, {{{20, 19}, '1'}, {{19, 22}, '2'}, {{21, 25}, '1'}}));
  TDZ_Fight& fight = battle.Fight();
  // A zero random table: every draw is 0, so every cell the rules allow
  // gets rough ground.
  SizeGrid(fight, 49);
  for (int32_t y = 0; y <= 49; ++y) EXPECT_EQ(IsStartCell(10, y), y == 17 || y == 31) << y;
  PlaceLineObstacles();
  int placed = 0;
  for (int32_t x = 0; x <= 49; ++x)
    for (int32_t y = 0; y <= 49; ++y) {
      if (!fight.Cell(x, y).FObstacle) continue;
      ++placed;
      EXPECT_TRUE(y >= 19 && y <= 29) << x << "," << y;
      EXPECT_TRUE(x == 19 || x == 20 || x == 21 || x == 28) << x << "," << y;
      EXPECT_EQ(fight.FTerrain[x][y][1], 0) << x << "," << y;
    }
  // Columns 19-21 over rows 19-29 (on row 28 only where x + y is 3 mod 4:
  // 19), less the three zone cells, and column 28 on rows 19, 23, 27.
  EXPECT_EQ(placed, 3 * 11 - 2 - 3 + 3);
  EXPECT_EQ(fight.Cell(20, 19).FObstacle, 0);
  EXPECT_EQ(fight.Cell(19, 22).FObstacle, 0);
}

TEST(BattlePlacement, ZoneCellsTakeCampOneFightersInTurnsOfTheirJoinOrder) {
  // Three zone-1 cells and five zone-2 cells: both quotas are 3.
  BattleFixture battle(1, 0,
                       Map(12, {{{2, 2}, '1'}, {{2, 4}, '1'}, {{2, 6}, '1'}, {{8, 1}, '2'}, {{8, 3}, '2'},
                                {{8, 5}, '2'}, {{8, 7}, '2'}, {{8, 9}, '2'}}));
  TDZ_Fight& fight = battle.Fight();
  SizeGrid(fight, 11);
  const uint8_t orders[5] = {4, 2, 3, 7, 9};
  for (int k = 0; k < 5; ++k) battle.CampOne(k, 1000 + k, 0, 0).FJoinOrder = orders[k];
  fight.PlaceFightersAtStart();
  // The first cell takes order 3 (mod 3 = 0), the second the own fighter
  // (order 4, mod 3 = 1), the third any: record 1.
  const Human& own = fight.FFighters1[0];
  EXPECT_EQ(own.FCellX, 2);
  EXPECT_EQ(own.FCellY, 4);
  EXPECT_EQ(own.FScreenX, fight.Cell(2, 4).FPixelX - 81);
  const uint8_t placed[5] = {1, 1, 1, 0, 0};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(fight.FFighters1[k].FPlaced, placed[k]) << k;
  // Camp 1 faces from the camp-2 point toward the camp-1 point: the last
  // zone-2 cell (8, 9) lies below the last zone-1 cell (2, 6) on screen.
  EXPECT_EQ(own.FFacing, BattleDirection8(fight.Cell(8, 9).FPixelX, fight.Cell(8, 9).FPixelY, 0,
                                          fight.Cell(2, 6).FPixelY, fight.Cell(2, 6).FPixelX));
}

TEST(BattlePlacement, HeadquartersQuotasAreTenAndTwenty) {
  BattleFixture battle(5, 0, Map(100, {{{20, 30}, '1'}, {{20, 31}, '1'}, {{93, 30}, '2'}}));
  TDZ_Fight& fight = battle.Fight();
  SizeGrid(fight, 99);
  battle.CampOne(0, 1000, 0, 0).FJoinOrder = 1;
  battle.CampOne(1, 1001, 0, 0).FJoinOrder = 10;
  fight.PlaceFightersAtStart();
  // Quota 10: the first cell wants an order of 0 mod 10, which is record 1.
  EXPECT_EQ(fight.FFighters1[1].FPlaced, 1);
  EXPECT_EQ(fight.FFighters1[0].FCellY, 31);
}

TEST(BattlePlacement, OwnFighterOfCampTwoWithoutStartCellStandsOnTheFixedCell) {
  BattleFixture battle(7, 0, Map(80, {}));
  TDZ_Fight& fight = battle.Fight();
  SizeGrid(fight, 79);
  battle.CampOne(0, 1000, 0, 0, 2).FMoveRange = 3;
  // A move command already chosen marks its range around the new cell.
  fight.FCmd.FCommand = 1;
  fight.PlaceFightersAtStart();
  EXPECT_EQ(fight.FFighters1[0].FCellX, 62);
  EXPECT_EQ(fight.FFighters1[0].FCellY, 48);
  EXPECT_EQ(fight.FFighters1[0].FPlaced, 1);
  EXPECT_EQ(fight.Cell(62, 48).FOccupancy[2], 99);
  EXPECT_EQ(fight.Cell(62, 49).InMoveRange, 1);
  EXPECT_EQ(fight.Cell(62, 48).InMoveRange, 0);
}

TEST(BattlePlacement, WatcherEndsOffTheGridKeepingItsFormerCell) {
  BattleFixture battle(1, 0, Map(12, {}));
  TDZ_Fight& fight = battle.Fight();
  SizeGrid(fight, 11);
  battle.CampOne(0, 1000, 5, 6).FOffGrid = 1;
  fight.PlaceFightersAtStart();
  EXPECT_EQ(fight.FFighters1[0].FCellX, 0);
  EXPECT_EQ(fight.FFighters1[0].FCellY, 0);
  EXPECT_EQ(fight.FFighters1[0].FPrevCellX, 5);
  EXPECT_EQ(fight.FFighters1[0].FPrevCellY, 6);
}

TEST(BattlePlacement, OpponentsWithoutCellLeaveAndFullCellsAreSkipped) {
  BattleFixture battle(6, 0, Map(12, {{{3, 3}, '2'}, {{3, 5}, '2'}}));
  TDZ_Fight& fight = battle.Fight();
  SizeGrid(fight, 11);
  battle.CampOne(0, 1000, 0, 0);
  fight.Cell(3, 3).FOccupancy[2] = 99;
  for (int k = 0; k < 2; ++k) battle.CampTwo(k, 100000000 + k * 100000 + 7, 0, 0).FLife = 10;
  fight.FSpawnCount = 2;
  fight.PlaceFightersAtStart();
  EXPECT_EQ(fight.FFighters2[0].FCellY, 5);
  EXPECT_EQ(fight.FFighters2[1].FPresent, 0);
  EXPECT_EQ(fight.FSpawnCount, 1);
  EXPECT_EQ(fight.FPlacedOpponents, 1);
}

TEST(BattlePlacement, FightersPlacedWithTheViewMovedStandOnTheirCells) {
  // The view already moved when the fighters are placed: the cells' screen
  // anchors carry it, the drawing places (map space) must not.
  BattleFixture battle(6, 0, Map(12, {{{3, 3}, '1'}, {{3, 5}, '2'}}));
  TDZ_Fight& fight = battle.Fight();
  SizeGrid(fight, 11);
  battle.CampOne(0, 1000, 0, 0);
  battle.CampTwo(0, 100000000 + 7, 0, 0).FLife = 10;
  fight.FViewX = -300;
  fight.FViewY = -200;
  for (int32_t x = 0; x <= 11; ++x)
    for (int32_t y = 0; y <= 11; ++y) {
      TCellRd& cell = fight.Cell(x, y);
      cell.FPixelX = cell.FCursorX + fight.FViewX;
      cell.FPixelY = cell.FCursorY + fight.FViewY;
    }
  fight.PlaceFightersAtStart();
  for (const Human* f : {&fight.FFighters1[0], &fight.FFighters2[0]}) {
    ASSERT_EQ(f->FPlaced, 1);
    const TCellRd& cell = fight.Cell(f->FCellX, f->FCellY);
    EXPECT_EQ(f->FHomeX, cell.FCursorX - 81);
    EXPECT_EQ(f->FHomeY, cell.FCursorY - 91);
    EXPECT_EQ(f->FScreenY, f->FHomeY);
  }
}

TEST(BattlePlacement, PushBackThatRunsOffTheGridStaysOnItsEdge) {
  // A sea battle while the boat flees: opponents go r + 4 cells back, which
  // from row 2 would wrap to 251..255 in a byte.
  ScopedShipPanel panel(4);
  BattleFixture battle(8, 0, Map(12, {{{3, 2}, '2'}}));
  TDZ_Fight& fight = battle.Fight();
  SizeGrid(fight, 11);
  battle.CampOne(0, 1000, 0, 0);
  battle.CampTwo(0, 100000000 + 7, 0, 0).FLife = 10;
  fight.PlaceFightersAtStart();
  const Human& f = fight.FFighters2[0];
  EXPECT_EQ(f.FCellX, 3);
  EXPECT_EQ(f.FCellY, 11);
  EXPECT_EQ(f.FDestY, 11);
  EXPECT_EQ(fight.Cell(3, 11).FOccupancy[2], 99);
}
