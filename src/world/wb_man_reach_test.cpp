// The reach search between the own man and another, the men in view, the
// reach of a screen point and the free spot around a point.
#include <gtest/gtest.h>

#include <vector>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "testkit/data_folder.h"
#include "world/wb_man.h"

namespace {

// A ground map of 300 x 300 free cells, the own man 1 on map 7.
class ManReach : public ::testing::Test {
protected:
  ManReach() {
    Files::ForceDirectories(DataFolder + "pic");
    Files::ForceDirectories(DataFolder + "dat");
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FSceneMode = TSceneMode::OpenMap;
    MirtDraw = std::make_unique<TMirt_Draw>();
    MirtDraw->FWidth = 100;
    MirtDraw->FHeight = 100;
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    wb_Mans->MyRole = &Put(1, 0, 0);
  }
  ~ManReach() override {
    wb_Mans.reset();
    MapCtrl.reset();
    MirtDraw.reset();
    SceneCtrl.reset();
  }
  static Twb_Man& Put(int32_t Id, int32_t X, int32_t Y, uint16_t Map = 7) {
    Twb_Man& man = *wb_Mans->GetMan(wb_Mans->AddMan(Id));
    man.FPosX = X;
    man.FPosY = Y;
    man.NowMap = Map;
    return man;
  }
  // The own man and man 2 stand in the middle of the ground cells given.
  static void Cells(int32_t OwnCol, int32_t OwnRow, int32_t Col, int32_t Row) {
    Put(1, OwnCol * 16 + 8, OwnRow * 16 + 8);
    Put(2, Col * 16 + 8, Row * 16 + 8);
  }
  static void Block(int32_t Col, int32_t Row) { MirtDraw->SetCellBlocked(Col * 16, Row * 16, true); }
  static void Wall(int32_t Col, int32_t FromRow, int32_t ToRow) {
    for (int32_t r = FromRow; r <= ToRow; ++r) Block(Col, r);
  }

  ScopedDataFolder Data;
  ScopedMessageRecorder Boxes;  // the ground's missing pictures
};

}  // namespace

TEST_F(ManReach, TheSearchWindowLimitsAndWallsDecideTheAnswer) {
  // Same cell: true without a search, however walled in.
  Cells(50, 50, 50, 50);
  for (int32_t c = 49; c <= 51; ++c) Wall(c, 49, 51);
  EXPECT_TRUE(wb_Mans->CanReach(2));
  // 43 columns apart are searched, 44 are not; 32 rows apart are searched.
  Cells(100, 50, 143, 50);
  EXPECT_TRUE(wb_Mans->CanReach(2));
  Cells(100, 50, 144, 50);
  EXPECT_FALSE(wb_Mans->CanReach(2));
  Cells(100, 100, 100, 132);
  EXPECT_TRUE(wb_Mans->CanReach(2));
  Cells(100, 100, 100, 133);
  EXPECT_FALSE(wb_Mans->CanReach(2));
  // Unknown ids, men on another map and boat scenes give false.
  Cells(100, 50, 110, 50);
  EXPECT_FALSE(wb_Mans->CanReach(99));
  Put(3, 100 * 16, 50 * 16, 8);
  EXPECT_FALSE(wb_Mans->CanReach(3));
  SceneCtrl->FSceneMode = TSceneMode::Battle;
  EXPECT_FALSE(wb_Mans->CanReach(2));
}

TEST_F(ManReach, AWallAcrossTheWindowStopsTheSearchAndACornerLetsItPass) {
  Cells(200, 100, 220, 100);
  // A wall across every row of the window.
  Wall(210, 0, 200);
  EXPECT_FALSE(wb_Mans->CanReach(2));
  // The lower half of the wall moves one column right: the two halves touch
  // at a corner, and a diagonal step passes between them.
  MirtDraw = std::make_unique<TMirt_Draw>();
  MirtDraw->FWidth = MirtDraw->FHeight = 100;
  Wall(210, 0, 99);
  Wall(211, 100, 200);
  EXPECT_TRUE(wb_Mans->CanReach(2));
}

TEST_F(ManReach, TheManQueryPlacesItsWindowOneCellFurtherUpAndLeft) {
  // Men on row 50: the window of CanReach spans rows 34 to 67, that of
  // CanReachMan rows 33 to 66; a wall leaves one gap on row 66 or row 34.
  Cells(100, 50, 141, 50);
  const Twb_Man& other = *wb_Mans->FindMan(2);
  Wall(120, 0, 65);
  Wall(120, 67, 200);
  EXPECT_TRUE(wb_Mans->CanReach(2));
  EXPECT_FALSE(wb_Mans->CanReachMan(other));
  MirtDraw = std::make_unique<TMirt_Draw>();
  MirtDraw->FWidth = MirtDraw->FHeight = 100;
  Wall(120, 0, 33);
  Wall(120, 35, 200);
  EXPECT_FALSE(wb_Mans->CanReach(2));
  EXPECT_TRUE(wb_Mans->CanReachMan(other));
}

TEST_F(ManReach, MenInViewComeFromTheNeighbourhoodInBattlesAndFromTheDrawListElsewhere) {
  Put(1, 1000, 1000);
  for (int32_t id = 2; id <= 301; ++id) Put(id, 1000 + id, 1000);
  SceneCtrl->FSceneMode = TSceneMode::Battle;
  EXPECT_EQ(wb_Mans->CollectIdsInView().size(), 250u);
  for (int i = 0; i < wb_Mans->UsedCount; ++i) MapCtrl->AddToDrawList(wb_Mans->GetMan(i), 0, i, i);
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  EXPECT_EQ(wb_Mans->CollectIdsInView().size(), 251u);
  // Near the own man: left and top edges inside, right and bottom outside;
  // cart riders, men of another map and the own man are left out.
  MapCtrl->ForgetDrawList();
  wb_Mans = std::make_unique<Twb_ManManager>();
  wb_Mans->MyRole = &Put(1, 1000, 1000);
  Put(2, 600, 700);
  Put(3, 1400, 1000);
  Put(4, 1000, 1299);
  Put(5, 1000, 1300);
  Put(6, 1000, 1000, 8);
  Put(7, 1001, 1001).FCartId = 3;
  Put(8, 1399, 1299);
  SceneCtrl->FSceneMode = TSceneMode::MiniGame;
  EXPECT_EQ(wb_Mans->CollectIdsInView(), (std::vector<int32_t>{2, 4, 8}));
}

TEST_F(ManReach, AFreeSpotIsTriedInTheOrderOfTheStartDirection) {
  // Around (1000, 1000) at 30: down-left is (979, 1010), down-right
  // (1021, 1010), up (1000, 985).
  int32_t x = -1, y = -1;
  ASSERT_TRUE(FindFreeSpotAround(1000, 1000, 30, x, y, 0));
  EXPECT_EQ(x, 979);
  EXPECT_EQ(y, 1010);
  Block(979 / 16, 1010 / 16);
  ASSERT_TRUE(FindFreeSpotAround(1000, 1000, 30, x, y, 0));
  EXPECT_EQ(x, 1021);
  EXPECT_EQ(y, 1010);
  // Every point but the up one blocked: up is tried last and taken.
  const int32_t others[][2] = {{1021, 1010}, {970, 1000}, {1030, 1000}, {979, 989}, {1021, 989},
                               {1000, 1015}};
  for (const auto& p : others) Block(p[0] / 16, p[1] / 16);
  ASSERT_TRUE(FindFreeSpotAround(1000, 1000, 30, x, y, 0));
  EXPECT_EQ(x, 1000);
  EXPECT_EQ(y, 985);
  // All eight blocked: false, the outputs untouched.
  Block(1000 / 16, 985 / 16);
  x = y = -1;
  EXPECT_FALSE(FindFreeSpotAround(1000, 1000, 30, x, y, 7));
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  // Cells outside 1..12800, 1..9600 and boat scenes accept no point.
  MirtDraw = std::make_unique<TMirt_Draw>();
  MirtDraw->FWidth = MirtDraw->FHeight = 100;
  EXPECT_FALSE(FindFreeSpotAround(0, 0, 8, x, y, 0));
  SceneCtrl->FSceneMode = TSceneMode::Battle;
  EXPECT_FALSE(FindFreeSpotAround(1000, 1000, 30, x, y, 0));
}

// The own man at (1000, 500) with the view's origin at (600, 200): his
// screen point is (400, 300). The reach takes squared distances, edges in.
TEST_F(ManReach, PointsInReachByNpcKindAndWorkTool) {
  Twb_Man& own = Put(1, 1000, 500);
  MapCtrl->FViewLeft = 600;
  MapCtrl->FViewTop = 200;
  OwnRole = std::make_unique<Twb_Role>();
  struct Case {
    int32_t NpcKind;
    int32_t X, Y;
    bool InReach;
  };
  const Case npcCases[] = {
      {41262, 400 + 160, 300, true},      {41262, 400 + 161, 300, false},
      {41268, 400 + 96, 300 + 128, true}, {41268, 400 + 97, 300 + 128, false},
      {42116, 400, 300 - 160, true},      {45431, 300, 300, true},
      {41261, 400, 300, false},           {41269, 400, 300, false},
      {60000, 400, 300, false}};
  for (const Case& c : npcCases)
    EXPECT_EQ(own.IsPointInReach(c.NpcKind, c.X, c.Y), c.InReach)
        << c.NpcKind << " at " << c.X << "," << c.Y;
  struct ToolCase {
    uint32_t Tool;
    int32_t Reach;  // 0: none
  };
  const ToolCase tools[] = {{16121, 60}, {59696, 60}, {55030, 60}, {45001, 150}, {45425, 180},
                            {45423, 80}, {59631, 0},  {45003, 0},  {0, 0}};
  for (const ToolCase& t : tools) {
    OwnRole->FWorkTool = t.Tool;
    EXPECT_EQ(own.IsPointInToolReach(400 + t.Reach, 300), t.Reach > 0) << t.Tool;
    EXPECT_FALSE(own.IsPointInToolReach(400 + t.Reach + 1, 300)) << t.Tool;
  }
  OwnRole->FWorkTool2 = 45025;
  EXPECT_TRUE(own.IsPointInToolReach2(400, 300 + 160));
  EXPECT_FALSE(own.IsPointInToolReach2(400, 300 + 161));
  OwnRole->FWorkTool2 = 45001;
  EXPECT_FALSE(own.IsPointInToolReach2(400, 300));
  OwnRole.reset();
}
