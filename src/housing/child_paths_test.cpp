// The own child following the player: direct moves, stops before blocked
// targets, paths round walls walked leg by leg on the ground, on a deck and
// on a headquarters grid, and the scenes where it walks straight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_util.h"
#include "housing/KDraw.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"
#include "scene/game_input.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "social/family/children.h"
#include "testkit/blocked_cells.h"
#include "testkit/child_world.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/toolkit_harness.h"
#include "ui/wb_menu.h"
#include "world/wb_man.h"

namespace {

constexpr int32_t Cell = 16;
int32_t Centre(int32_t C) { return C * Cell + Cell / 2; }

// The children's world on an open map of 300 x 300 free ground cells in view
// from (0, 0), the child path finders, and the own child (mode 0) standing
// in cell (5, 10).
class ChildPaths : public ::testing::Test {
protected:
  ChildPaths() {
    Files::ForceDirectories(DataFolder + "pic");
    SceneCtrl->FSceneMode = TSceneMode::OpenMap;
    MirtDraw = std::make_unique<TMirt_Draw>();
    MirtDraw->FWidth = 100;
    MirtDraw->FHeight = 100;
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    Finder(ChildPathFinder, 51, 39, 360);
    Finder(ChildPathFinderSmall, 41, 31, 288);
    ChildDiamondPathFinder = std::make_unique<Twb_FindDiamondPath>();
    ChildDiamondPathFinder->SetMapSize(28, 28);
    ChildDiamondPathFinder->SetMaxPathLength(224);
    Own = ChildManager->GetChild(ChildManager->AddChild(TDorv_ChildMan::ChildIdOf(ChildWorld::OwnId)));
    Own->PlaceAt(Centre(5), Centre(10), 4);
  }
  ~ChildPaths() override {
    ChildPathFinder.reset();
    ChildPathFinderSmall.reset();
    ChildDiamondPathFinder.reset();
    MapCtrl.reset();
    MirtDraw.reset();
    SceneHandle.reset();
    HqLayout.reset();
    HqBuildings.reset();
    HomeLayout.reset();
  }
  static void Finder(std::unique_ptr<Twb_FindPath>& Slot, int32_t Cols, int32_t Rows, int32_t Length) {
    Slot = std::make_unique<Twb_FindPath>();
    Slot->SetMapSize(Cols, Rows);
    Slot->SetMaxPathLength(Length);
  }
  static void Wall(int32_t Col, int32_t FromRow, int32_t ToRow) {
    for (int32_t r = FromRow; r <= ToRow; ++r) MirtDraw->SetCellBlocked(Col * Cell, r * Cell, true);
  }
  bool Walking() const { return Own->Action == TDorv_ChildMan::Walk; }
  TPoint Dest() const { return {Own->DestX, Own->DestY}; }
  // Every leg of the path from the first: the child is put on the end of its
  // leg and the manager's tick walks the next. Between legs another search
  // overwrites the shared finders.
  std::vector<TPoint> Legs() {
    std::vector<TPoint> legs{Dest()};
    for (int i = 0; i < 60 && ChildManager->OwnPathStep >= 1; ++i) {
      Own->PlaceAt(Own->DestX, Own->DestY, Own->Direction);
      ChildPathFinder->BuildLinePath(0, 0, 3, 3);
      ChildPathFinder->MarkTurns();
      ChildDiamondPathFinder->ClearSearch();
      ChildDiamondPathFinder->TurnCount = 0;
      ChildManager->Tick();
      if (Walking()) legs.push_back(Dest());
    }
    return legs;
  }
  // The leg from A to B crosses the middle of column Col only outside rows
  // FromRow to ToRow (a path may graze a wall's corner cell diagonally).
  static bool PassesWall(const TPoint& A, const TPoint& B, int32_t Col, int32_t FromRow, int32_t ToRow) {
    const int32_t wallX = Centre(Col);
    if ((A.X - wallX) * (B.X - wallX) >= 0) return true;
    const int32_t y = A.Y + (B.Y - A.Y) * (wallX - A.X) / (B.X - A.X);
    return y < FromRow * Cell || y >= (ToRow + 1) * Cell;
  }

  ChildWorld World;
  ScopedMessageRecorder Boxes;  // the ground's missing pictures
  TDorv_ChildMan* Own = nullptr;
};

}  // namespace

TEST_F(ChildPaths, DirectMovesAndStopsBeforeABlockedTarget) {
  Wall(12, 10, 10);  // a blocked cell on the child's row
  struct Case {
    const char* What;
    int32_t ToX, ToY;
    bool Walks;
    int32_t DestX, DestY;
  } cases[] = {
      {"the same cell: the point itself", Centre(5) + 5, Centre(10) - 6, true, Centre(5) + 5, Centre(10) - 6},
      {"a free line", Centre(9) + 3, Centre(14) + 1, true, Centre(9) + 3, Centre(14) + 1},
      {"a blocked target: the line's last cell", Centre(12) + 2, Centre(10), true, Centre(11), Centre(10)},
      {"a blocked target next door: nothing", Centre(6), Centre(10), false, 0, 0},
  };
  for (const Case& c : cases) {
    Own->PlaceAt(Centre(5), Centre(10), 4);
    if (c.ToX == Centre(6)) {
      Wall(6, 10, 10);
    }
    ChildManager->OwnPathStep = 0;
    ChildManager->WalkOwnChildOnGround(c.ToX, c.ToY);
    EXPECT_EQ(Walking(), c.Walks) << c.What;
    if (c.Walks) {
      EXPECT_EQ(Own->DestX, c.DestX) << c.What;
      EXPECT_EQ(Own->DestY, c.DestY) << c.What;
    }
    EXPECT_EQ(ChildManager->OwnPathStep, 0) << c.What;
  }
}

TEST_F(ChildPaths, OnTheGroundTheChildWalksRoundAWallTurnByTurn) {
  Wall(10, 3, 17);
  const TPoint target{Centre(15) + 3, Centre(10) - 2};
  ChildManager->WalkOwnChildOnGround(target.X, target.Y);
  EXPECT_EQ(ChildManager->OwnPathStep, 1);
  EXPECT_EQ(ChildManager->OwnTargetX, target.X);
  std::vector<TPoint> legs = Legs();
  EXPECT_EQ(ChildManager->OwnPathStep, -1);
  ASSERT_GE(legs.size(), 3u);
  EXPECT_EQ(legs.back().X, target.X);
  EXPECT_EQ(legs.back().Y, target.Y);
  TPoint from{Centre(5), Centre(10)};
  for (const TPoint& leg : legs) {
    EXPECT_FALSE(MirtDraw->IsCellBlocked(leg.X / Cell, leg.Y / Cell));
    EXPECT_TRUE(PassesWall(from, leg, 10, 3, 17)) << leg.X << "," << leg.Y;
    from = leg;
  }
  // A path step only while the child stands.
  ChildManager->WalkOwnChildOnGround(target.X, target.Y - 1);
  Own->PlaceAt(Centre(5), Centre(10), 4);
  ChildManager->WalkOwnChildOnGround(target.X, target.Y);
  const TPoint first = Dest();
  ChildManager->Tick();
  EXPECT_EQ(Dest().X, first.X);
  EXPECT_EQ(ChildManager->OwnPathStep, 1);

  // A new walk within the child's cell ends the earlier path: standing
  // again, the child stays where the new walk took it.
  ChildManager->WalkOwnChildOnGround(Own->X + 2, Own->Y + 1);
  EXPECT_EQ(ChildManager->OwnPathStep, -1);
  Own->PlaceAt(Own->DestX, Own->DestY, 4);
  ChildManager->Tick();
  EXPECT_FALSE(Walking());
}

TEST_F(ChildPaths, ASearchThatFailsWalksStraight) {
  // A target beyond the search window (51 cells wide from the camera).
  Wall(10, 0, 38);
  ChildManager->WalkOwnChildOnGround(Centre(70), Centre(10));
  EXPECT_EQ(Dest().X, Centre(70));
  EXPECT_EQ(ChildManager->OwnPathStep, 0);
  // Without the scene's finders the same.
  Own->PlaceAt(Centre(5), Centre(10), 4);
  ChildPathFinder.reset();
  ChildManager->WalkOwnChildOnGround(Centre(15), Centre(10));
  EXPECT_EQ(Dest().X, Centre(15));
}

TEST_F(ChildPaths, TheSceneModeDecidesHowTheChildFollows) {
  Wall(10, 0, 38);
  Wall(11, 0, 38);
  // Home grounds: straight through the wall to a spot near the player's end.
  SceneCtrl->FSceneMode = TSceneMode::HomeGrounds;
  HomeLayout = std::make_unique<TZOV_KDraw>();
  HomeLayout->FillWalkGrid(false);  // a floor loaded with nothing placed
  ChildManager->FollowOwnMan(Centre(20), Centre(10), 4);
  EXPECT_TRUE(Walking());
  EXPECT_LE(std::abs(Own->DestX - Centre(20)), 60);
  EXPECT_EQ(ChildManager->OwnPathStep, 0);

  // The open map: the wall cuts the window, the child stops before it.
  Own->PlaceAt(Centre(5), Centre(10), 4);
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  ChildManager->FollowOwnMan(Centre(20), Centre(10), 4);
  EXPECT_EQ(Own->DestX, Centre(9));

  // A child in another mode does not follow.
  Own->PlaceAt(Centre(5), Centre(10), 4);
  Own->Mode = 3;
  ChildManager->FollowOwnMan(Centre(8), Centre(10), 4);
  EXPECT_FALSE(Walking());
}

TEST_F(ChildPaths, OnADeckOnlyThePlayersOwnWalkMovesHisChild) {
  SceneCtrl->FSceneMode = TSceneMode::Town;
  SceneHandle = std::make_unique<TVW_SceneHandle>();
  SceneHandle->FRows = 100;
  SceneHandle->FCols = 100;
  SceneHandle->FBlocks.assign(100, {});
  for (int32_t r = 0; r <= 20; ++r) SceneHandle->FBlocks[size_t(r)][12] = 1;
  Own->DeckX = 5 * 20 + 10;
  Own->DeckY = 10 * 20 + 10;
  World.PutMan(2002, 400, 300);

  ChildManager->DeckWalkOfMan(2002, 25 * 20, 10 * 20, 4);
  EXPECT_FALSE(Walking());

  ChildManager->DeckWalkOfMan(ChildWorld::OwnId, 25 * 20, 10 * 20, 4);
  ASSERT_TRUE(Walking());
  EXPECT_EQ(ChildManager->OwnPathStep, 1);
  EXPECT_EQ(Own->StartX, 5 * 20 + 10);  // the first leg starts on the deck
  EXPECT_EQ((Own->DestX - 10) % 20, 0);
  std::vector<TPoint> legs = Legs();
  EXPECT_EQ(ChildManager->OwnPathStep, -1);
  ASSERT_GE(legs.size(), 3u);
  EXPECT_LE(std::abs(legs.back().X - 25 * 20), 60);

  // The same deck cell: a deck walk to the point, no path.
  Own->PlaceAt(Own->X, Own->Y, 4);
  ChildManager->WalkOwnChildOnBlocks(5 * 20 + 3, 10 * 20 + 4);
  EXPECT_EQ(Dest().X, 5 * 20 + 3);
  EXPECT_EQ(ChildManager->OwnPathStep, -1);
}

TEST_F(ChildPaths, OnAHeadquartersGridWayPointsAreWalkedOnePerStandingTick) {
  SceneCtrl->FSceneMode = TSceneMode::HqMap;
  LoadOpenHeadquartersGrid(2900, 2900);
  const TPoint start = HeadquartersCellCentre(60, 60);
  // The child at screen (400, 300), in the middle of the window.
  MapCtrl->FViewLeft = start.X - 400;
  MapCtrl->FViewTop = start.Y - 300;
  Own->PlaceAt(start.X, start.Y, 4);
  const TPoint centre = HeadquartersCellCentre(60, 66), target{centre.X + 5, centre.Y + 3};

  // In sight: one way point, the target; the path ends at once.
  ChildManager->WalkOwnChildOnGrid(target.X, target.Y);
  EXPECT_EQ(Dest(), target);
  EXPECT_EQ(ChildManager->OwnPathStep, -1);

  // A wall along CellY 63 with a gap from CellX 66.
  for (int32_t u = 40; u <= 65; ++u) HqLayout->SetCellBlocked(u, 63, true);
  Own->PlaceAt(start.X, start.Y, 4);
  ChildManager->WalkOwnChildOnGrid(target.X, target.Y);
  EXPECT_EQ(ChildManager->OwnPathStep, 1);
  const int32_t count = ChildManager->OwnPathCount;
  ASSERT_GE(count, 2);
  std::vector<TPoint> legs = Legs();
  EXPECT_EQ(ChildManager->OwnPathStep, -1);
  ASSERT_EQ(legs.size(), size_t(count));
  EXPECT_EQ(legs.back(), target);
  // No leg goes through the wall; one may graze the corner of its last cell.
  TPoint from = start;
  for (const TPoint& leg : legs) {
    const int32_t n = std::max({std::abs(leg.X - from.X), std::abs(leg.Y - from.Y), 1});
    for (int32_t k = 0; k <= n; ++k) {
      int32_t u, v;
      HqLayout->PixelToCell(from.X + (leg.X - from.X) * k / n, from.Y + (leg.Y - from.Y) * k / n, u, v);
      EXPECT_FALSE(v == 63 && u <= 64) << "leg to " << leg.X << "," << leg.Y << " in cell " << u;
    }
    from = leg;
  }

  // A wall across the grid: the last free 6-px step toward the target, in
  // the cell before the wall.
  for (int32_t u = 0; u < TMirt_KDraw::Cells; ++u) HqLayout->SetCellBlocked(u, 63, true);
  Own->PlaceAt(start.X, start.Y, 4);
  ChildManager->WalkOwnChildOnGrid(target.X, target.Y);
  EXPECT_EQ(ChildManager->OwnPathStep, -1);
  ASSERT_TRUE(Walking());
  int32_t u, v;
  HqLayout->PixelToCell(Own->DestX, Own->DestY, u, v);
  EXPECT_EQ(u, 60);
  EXPECT_EQ(v, 62);
}

// The player's clicks on a headquarters map in every direction, through the
// window manager's press: the own man walks straight to the clicked point
// from beyond it, and his child, boxed in by a ring of blocked cells, takes
// the last free 6-pixel step toward that point.
TEST_F(ChildPaths, OnAHeadquartersMapTheChildFollowsAClickInEveryDirection) {
  constexpr int32_t Home = 60;
  SceneCtrl->FSceneMode = TSceneMode::HqMap;
  LoadOpenHeadquartersGrid(2900, 2900);
  for (int32_t du = -3; du <= 3; ++du)
    for (int32_t dv = -3; dv <= 3; ++dv)
      if (std::max(std::abs(du), std::abs(dv)) == 3) HqLayout->SetCellBlocked(Home + du, Home + dv, true);
  // The child in cell (60, 60) at screen (400, 300).
  const TPoint start = HeadquartersCellCentre(Home, Home);
  MapCtrl->FViewLeft = start.X - 400;
  MapCtrl->FViewTop = start.Y - 300;
  ManDiamondPathFinder = std::make_unique<Twb_FindDiamondPath>();
  ManDiamondPathFinder->SetMapSize(28, 28);
  ManDiamondPathFinder->SetMaxPathLength(224);
  Twb_Man& man = *wb_Mans->MyRole;
  man.FHasChild = 1;
  ToolkitHarness harness;
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  StageCtrl->FStage = TStage::World;
  ScopedRequestBuilder requests;  // after the stage, whose connection it replaces
  InstallGameInput();
  auto sign = [](int32_t V) { return (V > 0) - (V < 0); };
  // Eight directions, then steep lines up and down and a flat one leftward,
  // all beyond the ring and inside the window.
  const TPoint offsets[] = {{384, 0}, {384, -160}, {0, -160},  {-384, -160}, {-384, 0},  {-384, 160},
                            {0, 160}, {384, 160},  {24, -160}, {-24, 160},   {-384, 24}};
  for (const TPoint& d : offsets) {
    SCOPED_TRACE(::testing::Message() << "toward " << d.X << "," << d.Y);
    const TPoint target{start.X + d.X, start.Y + d.Y};
    man.PlaceAt(start.X + d.X * 5 / 4, start.Y + d.Y * 5 / 4, 4);
    Own->PlaceAt(start.X, start.Y, 4);
    const int32_t x = target.X - MapCtrl->FViewLeft, y = target.Y - MapCtrl->FViewTop;
    MenuHandler->MouseDown(mbLeft, 0, x, y);
    MenuHandler->MouseUp(mbLeft, 0, x, y);
    EXPECT_EQ(man.FDestX, target.X);
    EXPECT_EQ(man.FDestY, target.Y);
    ASSERT_TRUE(Walking());
    EXPECT_EQ(ChildManager->OwnPathStep, -1);
    int32_t u, v;
    HqLayout->PixelToCell(Own->DestX, Own->DestY, u, v);
    EXPECT_EQ(std::max(std::abs(u - Home), std::abs(v - Home)), 2) << "up to the ring";
    EXPECT_EQ(sign(Own->DestX - start.X), sign(d.X));
    EXPECT_EQ(sign(Own->DestY - start.Y), sign(d.Y));
  }
  RemoveGameInput();
  StageCtrl.reset();
  ManDiamondPathFinder.reset();
}
