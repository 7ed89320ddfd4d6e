// The battle ground: the scene of the map by kind, the grid from the scene
// slot, the cell corrections and escape cells, the opening talk and the
// opening requests.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "engine/wb_file.h"
#include "platform/files.h"
#include "scene/Scene_Ground_Unit.h"
#include "scene/TVW_Scene.h"
#include "testkit/battle_fixture.h"
#include "testkit/data_folder.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/test_paths.h"

TEST(BattleGround, SceneNameAndSlotByKindAndMap) {
  struct Case {
    uint8_t Kind;
    int32_t Map;
    std::string Name;
    uint8_t Slot;  // 7: the slot stays as it was
    bool Refused;
  } cases[] = {
      {4, 10345, "g11345", 0, false}, {4, 1234, "g1034", 0, false},  {9, 20512, "g20512", 0, false},
      {1, 123405, "1234", 5, false},  {29, 109, "1", 9, false},       {1, 123410, "", 7, true},
      {13, 9602, "9602", 7, false},   {13, 123405, "1234", 0, false}, {11, 9603, "9603", 7, false},
      {5, 9608, "9608", 0, false},    {12, 9601, "9601", 7, false},   {28, 123405, "", 7, false},
      {2, 123405, "", 7, false},
  };
  for (const Case& c : cases) {
    BattleFixture battle(c.Kind, c.Map);
    DZ->FSceneSlot = 7;
    bool refused = false;
    EXPECT_EQ(DZ->GroundSceneName(c.Map, refused), c.Name) << int(c.Kind) << " " << c.Map;
    EXPECT_EQ(DZ->FSceneSlot, c.Slot) << int(c.Kind) << " " << c.Map;
    EXPECT_EQ(refused, c.Refused) << int(c.Kind) << " " << c.Map;
  }
  BattleFixture ground(4, 1234);
  bool refused = false;
  DZ->GroundSceneName(1234, refused);
  EXPECT_EQ(ground.Fight().FLineMode, 2);
  EXPECT_EQ(ground.Fight().FLineAxis, 1);
  EXPECT_EQ(ground.Fight().FGroundStyle, 34);
}

namespace {

// A scene handle whose slot 0 is a field of 400 x 300 pixels (X1 100, Y1
// 50) with 13 x 13 cells on the map; the load of any name keeps it.
struct Ground : ::testing::Test {
  ScopedDataFolder Data;
  ScopedRequestBuilder Requests;
  void SetUp() override {
    SceneHandle = std::make_unique<TVW_SceneHandle>();
    SceneHandle->FBattleFields.resize(1);
    SceneHandle->FBattleFieldCount = 1;
    TSceneBattleField& f = Field();
    f.X1 = 100;
    f.Y1 = 50;
    f.X2 = 400;
    f.Y2 = 250;
    f.CellCount = 12;
    for (int a = 0; a <= 12; ++a)
      for (int b = 0; b <= 12; ++b) f.Cells[a][b][0] = 1;
  }
  void TearDown() override { SceneHandle.reset(); }
  TSceneBattleField& Field() { return SceneHandle->FBattleFields[0]; }
};

}  // namespace

TEST_F(Ground, GridFromTheSceneSlot) {
  BattleFixture battle(1, 1200);
  TDZ_Fight& fight = battle.Fight();
  fight.FViewX = 55;
  DZ->SetUpGround(1200);
  EXPECT_EQ(fight.FMapWidth, 400);
  EXPECT_EQ(fight.FMapHeight, 300);
  EXPECT_EQ(fight.FSceneOffsetX, -100);
  EXPECT_EQ(fight.FSceneOffsetY, -50);
  EXPECT_EQ(fight.FViewX, 0);
  EXPECT_EQ(fight.FGridMax, 300 / 16);
  EXPECT_EQ(fight.Cell(2, 5).FPixelX, 400 / 2 - 96 + 48 * 3);
  EXPECT_EQ(fight.Cell(2, 5).FPixelY, -150 + 16 * 7);
  // Kind 14 on map 819100: 30 pixels more each way before the grid is derived.
  BattleFixture wide(14, 819100);
  DZ->SetUpGround(819100);
  EXPECT_EQ(wide.Fight().FMapWidth, 430);
  EXPECT_EQ(wide.Fight().FMapHeight, 330);
  EXPECT_EQ(wide.Fight().FGridMax, 330 / 16);
  EXPECT_EQ(TDZ::GridMaxForHeight(1615), 100);
  EXPECT_EQ(TDZ::GridMaxForHeight(15), 0);
}

TEST_F(Ground, FewEscapeCellsTurnTheStartCellsIntoEscapeCells) {
  // Start cells (3, 3) of side 1 and (9, 9) of side 2; scene cell (a, b) is
  // battle cell (b, a).
  Field().Cells[3][3][1] = 1;
  Field().Cells[9][9][1] = 2;
  for (int escapes : {4, 5}) {
    for (int k = 0; k < 5; ++k) Field().Cells[12][k][2] = k < escapes;
    BattleFixture battle(1, 1200);
    DZ->SetUpGround(1200);
    const uint8_t expected = escapes == 4 ? 1 : 0;
    EXPECT_EQ(battle.Fight().FTerrain[3][3][2], expected) << escapes;
    EXPECT_EQ(battle.Fight().FTerrain[9][9][2], expected) << escapes;
    EXPECT_EQ(battle.Fight().FTerrain[0][12][2], 1) << escapes;
  }
}

// On ground kind 3 (the map's hundreds digit) every cell is a start cell of
// kinds 4 and 9, not only those on the lines (columns 17 and 31 on axis 0);
// the start cells of either side become escape cells.
TEST_F(Ground, OnGroundKindThreeEveryCellIsAStartCellOfKindsFourAndNine) {
  Field().Y2 = 650;  // a grid of 43 rows
  Field().CellCount = 40;
  for (int a = 0; a <= 40; ++a)
    for (int b = 0; b <= 40; ++b) Field().Cells[a][b][0] = 1;
  Field().Cells[17][5][1] = 1;  // battle cell (5, 17), on column 17
  Field().Cells[20][6][1] = 2;  // battle cell (6, 20), off the lines
  for (const uint8_t kind : {4, 9}) {
    BattleFixture battle(kind, 300);
    DZ->SetUpGround(300);
    const TDZ_Fight& fight = battle.Fight();
    ASSERT_EQ(fight.FLineMode, 3);
    EXPECT_EQ(fight.FTerrain[5][17][2], 1) << int(kind);
    EXPECT_EQ(fight.FTerrain[6][20][2], 1) << int(kind);
    EXPECT_TRUE(IsStartCell(7, 31)) << int(kind);
    EXPECT_TRUE(IsStartCell(7, 30)) << int(kind);
  }
}

// A kind-9 battle on ground kind 3 spreads both camps over their zone cells
// off the two lines, and its opponents keep the cell they were given.
TEST_F(Ground, AKindNineBattleOnGroundKindThreeStartsOnItsZonesOffTheLines) {
  Field().Y2 = 650;
  Field().CellCount = 40;
  for (int a = 0; a <= 40; ++a)
    for (int b = 0; b <= 40; ++b) Field().Cells[a][b][0] = 1;
  Field().Cells[10][6][1] = 1;  // battle cell (6, 10)
  Field().Cells[20][8][1] = 2;  // battle cell (8, 20)
  BattleFixture battle(9, 300);
  battle.CampOne(0, 1001, 0, 0);
  battle.CampTwo(0, 100000000 + 7, 0, 0).FLife = 10;
  DZ->FStartReceived = DZ->FFightersReceived = 1;
  DZ->UpdateBattle();
  const TDZ_Fight& fight = battle.Fight();
  ASSERT_EQ(fight.FLineMode, 3);
  const Human& own = fight.FFighters1[0];
  EXPECT_EQ(own.FPlaced, 1);
  EXPECT_EQ(own.FCellX, 6);
  EXPECT_EQ(own.FCellY, 10);
  const Human& opponent = fight.FFighters2[0];
  EXPECT_EQ(opponent.FPlaced, 1);
  EXPECT_EQ(opponent.FCellX, 8);
  EXPECT_EQ(opponent.FCellY, 20);
  EXPECT_EQ(fight.FPlacedOpponents, 1);
  ASSERT_FALSE(Requests.Queued().empty());
  EXPECT_EQ(uint8_t(Requests.Queued()[0][0]), 227);  // the own fighter's start cell
}

TEST_F(Ground, HeadquartersMapsCloseTheirTwoCellsAndSwapTheStartSides) {
  Field().Y2 = 2000;  // a grid of 128 rows
  Field().CellCount = 150;
  Field().Cells[93][88][3] = 4;
  Field().Cells[56][20][1] = 1;
  Field().Cells[10][20][1] = 2;
  BattleFixture battle(5, 9608);
  DZ->FStartReceived = DZ->FFightersReceived = 1;
  DZ->UpdateBattle();
  TDZ_Fight& fight = battle.Fight();
  EXPECT_EQ(fight.FTerrain[88][93][3], 99);
  EXPECT_EQ(fight.FTerrain[119][93][3], 99);
  EXPECT_EQ(fight.FTerrain[20][56][1], 2) << "a start cell of row 20 changes sides";
  EXPECT_EQ(fight.FTerrain[20][56][2], 1) << "and is an escape cell";
  EXPECT_EQ(fight.FTerrain[20][10][1], 0) << "columns below 54 lose their side";
}

TEST_F(Ground, WatchersSendOnly238) {
  struct Case {
    uint8_t Kind, Mode, Host;
    std::vector<uint8_t> Codes;
  } cases[] = {{1, 6, 1, {238}}, {1, 8, 0, {238}}, {1, 0, 1, {217, 210, 218, 219}}, {1, 14, 1, {}}};
  for (const Case& c : cases) {
    BattleFixture battle(c.Kind, 1200);
    battle.Fight().FSubKind = c.Mode;
    battle.Fight().FHostFlag = c.Host;
    battle.Fight().FSpreadMode = 1;  // no opponents set up at entry
    Requests.Clear();
    DZ->FStartReceived = DZ->FFightersReceived = 1;
    DZ->UpdateBattle();
    std::vector<uint8_t> codes;
    for (const std::string& r : Requests.Queued())
      if (uint8_t(r[0]) != 227) codes.push_back(uint8_t(r[0]));  // the placement's own report
    EXPECT_EQ(codes, c.Codes) << int(c.Kind) << " " << int(c.Mode);
  }
}

TEST(BattleGround, OpeningTalkOfKindsSixAndNine) {
  BattleFixture nine(9);
  TDZ_Fight& f9 = nine.Fight();
  f9.FTalk[2][0] = 0x77;
  DZ->SetUpOpeningTalk();
  EXPECT_EQ(f9.FTalk[0][0] | f9.FTalk[0][1] << 8, 65535);
  EXPECT_EQ(f9.FTalk[0][2] | f9.FTalk[0][3] << 8, 50475);
  EXPECT_EQ(f9.FTalk[1][0] | f9.FTalk[1][1] << 8, 38520);
  EXPECT_EQ(f9.FTalk[2][0], 0x77) << "later records are not touched";
  // Kind 6 with no sect known on either side: the closing line and the end.
  BattleFixture six(6);
  TDZ_Fight& f6 = six.Fight();
  six.CampTwo(0, 100000201, 5, 5);
  f6.FTalk[1][0] = 9;
  DZ->SetUpOpeningTalk();
  EXPECT_EQ(f6.FTalk[0][0] | f6.FTalk[0][1] << 8, 65535);
  EXPECT_EQ(f6.FTalk[0][2] | f6.FTalk[0][3] << 8, 42234);
  EXPECT_EQ(f6.FTalk[1][0], 0);
}

TEST(BattleGround, SectMastersAndTexts) {
  struct Case {
    int32_t Sect, Master, Text0, Text1;
  } cases[] = {{10, 10002, 42211, 42223}, {12, 12002, 42213, 42225}, {23, 23005, 42216, 42228},
               {25, 25002, 42224, 42224}, {36, 36001, 42221, 42233}, {13, 13001, 42224, 42224},
               {55, 55001, 42224, 42224}, {9, 0, 0, 0},               {38, 0, 0, 0},
               {51, 0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(TDZ::SectMasterTemplate(c.Sect), c.Master) << c.Sect;
    EXPECT_EQ(TDZ::SectTalkText(c.Sect, 0), c.Text0) << c.Sect;
    EXPECT_EQ(TDZ::SectTalkText(c.Sect, 1), c.Text1) << c.Sect;
    EXPECT_EQ(TDZ::SectTalkText(c.Sect, 2), 0) << c.Sect;
  }
}

// The battles the gateway scenarios start find their ground in the sample
// data (kind 28 keeps the scene it starts on): the scene with its field, and a ground picture covering the whole
// battle map, so the battle is not drawn on black; the field reaches the
// cells the scenarios place their fighters on.
TEST(BattleGround, TheScenariosBattlesHaveSampleGrounds) {
  ScopedDataFolder data;
  ScopedRequestBuilder requests;
  Files::ForceDirectories(DataFolder + "dat");
  Files::ForceDirectories(DataFolder + "pic");
  for (const char* name : {"dat/WSG2.dat", "pic/SceneBG2.mrg"}) {
    std::string target = name;
    std::replace(target.begin(), target.end(), '/', '\\');
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name), DataFolder + target)) << name;
  }
  const struct {
    uint8_t Kind;
    int32_t Map;
  } battles[] = {{1, 120200}, {19, 120200}, {4, 120200}, {14, 1739900}, {14, 211400}, {5, 9605}, {15, 999915}};
  for (const auto& b : battles) {
    SceneHandle = std::make_unique<TVW_SceneHandle>();
    BattleFixture battle(b.Kind, b.Map);
    DZ->SetUpGround(b.Map);
    const TDZ_Fight& fight = battle.Fight();
    EXPECT_GT(SceneHandle->FBattleFieldCount, 0) << int(b.Kind) << " " << b.Map;
    EXPECT_GE(fight.FGridMax, 35) << int(b.Kind) << " " << b.Map;
    EXPECT_GE(SceneHandle->FGround->FTilesAcross * GroundTileSize, fight.FMapWidth) << int(b.Kind) << " " << b.Map;
    EXPECT_GE(SceneHandle->FGround->FTilesDown * GroundTileSize, fight.FMapHeight) << int(b.Kind) << " " << b.Map;
    EXPECT_GT(fight.FMapWidth, 800) << int(b.Kind) << " " << b.Map;
  }
  SceneHandle.reset();
}
