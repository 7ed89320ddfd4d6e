// Walk planning of the own man: straight walks, stops before what blocks,
// routes around walls leg by leg on the ground, at sea and on a building
// grid, the team follow, and the lightness jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_util.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/message_box.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_mapctrl.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/blocked_cells.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/layout_drawers_fixture.h"
#include "testkit/own_ship_fixture.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/toolkit_harness.h"
#include "ui/wb_menu.h"
#include "world/wb_man.h"

namespace {

constexpr int32_t Cell = 16;
int32_t Centre(int32_t Cell0) { return Cell0 * Cell + Cell / 2; }

// A ground map of 300 x 300 free cells in view from (0, 0), the path
// finders of the world and the own man 1 in ground cell (5, 10).
class ManPlan : public ::testing::Test {
protected:
  ManPlan() {
    Files::ForceDirectories(DataFolder + "pic");
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FSceneMode = TSceneMode::OpenMap;
    MirtDraw = std::make_unique<TMirt_Draw>();
    MirtDraw->FWidth = 100;
    MirtDraw->FHeight = 100;
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    OwnRole = std::make_unique<Twb_Role>();
    Finder(ManPathFinder, 51, 39, 360);
    Finder(ManPathFinderSmall, 41, 31, 288);
    ManDiamondPathFinder = std::make_unique<Twb_FindDiamondPath>();
    ManDiamondPathFinder->SetMapSize(28, 28);
    ManDiamondPathFinder->SetMaxPathLength(224);
    wb_Mans = std::make_unique<Twb_ManManager>();
    Own = wb_Mans->GetMan(wb_Mans->AddMan(1));
    wb_Mans->MyRole = Own;
    Own->NowMap = 7;
    Own->PlaceAt(Centre(5), Centre(10), 4);
  }
  ~ManPlan() override {
    wb_Mans.reset();
    ManPathFinder.reset();
    ManPathFinderSmall.reset();
    ManDiamondPathFinder.reset();
    OwnRole.reset();
    MapCtrl.reset();
    MirtDraw.reset();
    SceneHandle.reset();
    FreeHeadquartersDrawer();
    FreeBoatManager();
    // The frame picture stays: later tests of the program draw into it.
    FreeChatWindow();
    SceneCtrl.reset();
  }
  static void Finder(std::unique_ptr<Twb_FindPath>& Slot, int32_t Cols, int32_t Rows, int32_t Length) {
    Slot = std::make_unique<Twb_FindPath>();
    Slot->SetMapSize(Cols, Rows);
    Slot->SetMaxPathLength(Length);
  }
  static void Block(int32_t Col, int32_t Row) { MirtDraw->SetCellBlocked(Col * Cell, Row * Cell, true); }
  static void Wall(int32_t Col, int32_t FromRow, int32_t ToRow) {
    for (int32_t r = FromRow; r <= ToRow; ++r) Block(Col, r);
  }
  bool Walking() const { return Own->FDestX != Own->FPosX || Own->FDestY != Own->FPosY; }
  // The own man arrives at the end of his leg and stops; the route goes on.
  void Arrive() {
    Own->PlaceAt(Own->FDestX, Own->FDestY, Own->FDirection);
    wb_Mans->ContinueRoute();
  }
  // Every leg of the route from the first, the last one included.
  std::vector<TPoint> Legs() {
    std::vector<TPoint> legs{{Own->FDestX, Own->FDestY}};
    for (int i = 0; i < 50 && wb_Mans->PathState >= 1; ++i) {
      Arrive();
      if (Walking()) legs.push_back({Own->FDestX, Own->FDestY});
    }
    return legs;
  }
  // No blocked ground cell lies on the straight leg from A to B (sampled
  // every pixel along the longer axis).
  static bool LegIsFree(const TPoint& A, const TPoint& B) {
    const int32_t steps = std::max(std::abs(B.X - A.X), std::abs(B.Y - A.Y));
    for (int32_t k = 0; k <= steps; ++k) {
      const int32_t x = A.X + (B.X - A.X) * k / std::max(steps, 1);
      const int32_t y = A.Y + (B.Y - A.Y) * k / std::max(steps, 1);
      if (MirtDraw->IsCellBlocked(x / Cell, y / Cell)) return false;
    }
    return true;
  }

  ScopedDataFolder Data;
  ScopedMessageRecorder Boxes;  // the ground's missing pictures
  Twb_Man* Own = nullptr;
};

}  // namespace

TEST_F(ManPlan, StraightWalksAndStopsBeforeWhatBlocks) {
  // A click on the own cell and a free straight line walk to the clicked
  // pixel itself and leave no route.
  wb_Mans->PathState = 3;
  wb_Mans->PlanWalkGround(Centre(5) + 3, Centre(10) - 5);
  EXPECT_EQ(Own->FDestX, Centre(5) + 3);
  EXPECT_EQ(Own->FDestY, Centre(10) - 5);
  EXPECT_EQ(wb_Mans->PathState, -1);
  wb_Mans->PathState = 3;
  wb_Mans->PlanWalkGround(Centre(25) + 5, Centre(14) + 1);
  EXPECT_EQ(Own->FDestX, Centre(25) + 5);
  EXPECT_EQ(Own->FDestY, Centre(14) + 1);
  EXPECT_EQ(wb_Mans->PathState, -1);

  // A blocked target behind a wall: the centre of the line's last free cell.
  Wall(20, 0, 38);
  Block(25, 10);
  wb_Mans->PathState = 3;
  wb_Mans->PlanWalkGround(Centre(25), Centre(10));
  EXPECT_EQ(Own->FDestX, Centre(19));
  EXPECT_EQ(Own->FDestY, Centre(10));
  EXPECT_EQ(wb_Mans->PathState, -1);
  // Unreachable though free: the same stop.
  Own->PlaceAt(Centre(5), Centre(10), 4);
  wb_Mans->PlanWalkGround(Centre(30), Centre(10));
  EXPECT_EQ(Own->FDestX, Centre(19));
  EXPECT_EQ(wb_Mans->PathState, -1);

  // Walled in: no free step, nothing happens.
  for (int32_t c = 4; c <= 6; ++c) Wall(c, 9, 11);
  Own->PlaceAt(Centre(5), Centre(10), 4);
  wb_Mans->PlanWalkGround(Centre(25), Centre(10));
  wb_Mans->PlanWalkGround(Centre(12), Centre(10));
  EXPECT_FALSE(Walking());
}

TEST_F(ManPlan, ARouteAroundAWallGoesOnLegByLegToTheClickedPixel) {
  Wall(15, 0, 20);
  const TPoint target{Centre(25) + 3, Centre(10) + 5};
  wb_Mans->PlanWalkGround(target.X, target.Y);
  EXPECT_EQ(wb_Mans->PathState, 1);
  // The first leg ends on the centre of a turn's cell.
  EXPECT_EQ((Own->FDestX - Cell / 2) % Cell, 0);
  EXPECT_EQ((Own->FDestY - Cell / 2) % Cell, 0);

  // The tick goes on with the next leg each time the own man has stopped.
  std::vector<TPoint> legs{{Own->FDestX, Own->FDestY}};
  for (int i = 0; i < 3000 && Walking(); ++i) {
    TickClock += 20;
    wb_Mans->Tick();
    if (legs.back().X != Own->FDestX || legs.back().Y != Own->FDestY) legs.push_back({Own->FDestX, Own->FDestY});
  }
  EXPECT_EQ(wb_Mans->PathState, -1);
  EXPECT_EQ(Own->FPosX, target.X);
  EXPECT_EQ(Own->FPosY, target.Y);
  ASSERT_GE(legs.size(), 3u);  // around the wall's end: at least two turns
  TPoint from{Centre(5), Centre(10)};
  for (const TPoint& leg : legs) {
    EXPECT_TRUE(LegIsFree(from, leg)) << leg.X << "," << leg.Y;
    from = leg;
  }
}

TEST_F(ManPlan, ATeamFollowBeyondTheWindowWalksStraightElseAroundTheWall) {
  Wall(30, 0, 299);
  wb_Mans->FollowWalkGround(Centre(56), Centre(10));  // 51 cells away
  EXPECT_EQ(Own->FDestX, Centre(56));
  EXPECT_EQ(wb_Mans->PathState, -1);
  // 50 cells away with a gap in the wall: a route.
  Own->PlaceAt(Centre(5), Centre(10), 4);
  MirtDraw->SetCellBlocked(30 * Cell, 20 * Cell, false);
  wb_Mans->FollowWalkGround(Centre(55), Centre(10));
  EXPECT_EQ(wb_Mans->PathState, 1);
  const std::vector<TPoint> legs = Legs();
  EXPECT_EQ(legs.back().X, Centre(55));
  TPoint from{Centre(5), Centre(10)};
  for (const TPoint& leg : legs) {
    EXPECT_TRUE(LegIsFree(from, leg)) << leg.X << "," << leg.Y;
    from = leg;
  }
}

TEST_F(ManPlan, OnTheRaceMapAClickWalksOnlyWhileTheRaceRuns) {
  Own->NowMap = 6457;
  wb_Mans->PlanWalkGround(Centre(8), Centre(10));
  EXPECT_FALSE(Walking());
  OwnRole->FRaceRunning = 1;
  wb_Mans->PlanWalkGround(Centre(8), Centre(10));
  EXPECT_EQ(Own->FDestX, Centre(8));
}

TEST_F(ManPlan, APressOnTheDeckGoesOnLegByLegThroughTwentyPixelCells) {
  // A ground route first leaves its window origin behind.
  Wall(15, 0, 20);
  wb_Mans->PlanWalkGround(Centre(25), Centre(10));
  ASSERT_EQ(wb_Mans->PathState, 1);
  Own->PlaceAt(Centre(5), Centre(10), 4);

  // The sea: a scene block grid of 20-pixel cells with a wall in column 12.
  SceneHandle = std::make_unique<TVW_SceneHandle>();
  SceneHandle->FRows = 100;
  SceneHandle->FCols = 100;
  SceneHandle->FBlocks.assign(100, {});
  for (int32_t r = 0; r <= 20; ++r) SceneHandle->FBlocks[size_t(r)][12] = 1;
  // The own crew on the deck of his ship at sea: a press on the map walks
  // the deck.
  SetVoyage(0, true, true);
  OwnRole->FBoatId = 1001;
  MapCtrl->FViewLeft = 20;  // the window starts at scene column 1
  Own->FLastDestX = 5 * 20 + 10;
  Own->FLastDestY = 10 * 20 + 10;
  ToolkitHarness harness;
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  StageCtrl->FStage = TStage::World;
  ScopedRequestBuilder requests;  // after the stage, whose connection it replaces
  InstallGameInput();
  // Each leg sends the sea request 156/46 with the leg's end, X and Y as
  // little-endian words.
  auto sailRequest = [](int32_t X, int32_t Y) {
    return std::string{char(0x9C), char(46), char(X & 0xFF), char(X >> 8), char(Y & 0xFF), char(Y >> 8)};
  };
  MenuHandler->MouseDown(mbLeft, 0, 25 * 20 + 4 - 20, 10 * 20 + 6);
  MenuHandler->MouseUp(mbLeft, 0, 25 * 20 + 4 - 20, 10 * 20 + 6);
  EXPECT_EQ(wb_Mans->PathState, 1);
  std::vector<TPoint> legs;
  for (int i = 0; i < 50; ++i) {
    legs.push_back({Own->FDestX, Own->FDestY});
    EXPECT_EQ(requests.Queued(), std::vector<std::string>{sailRequest(Own->FDestX, Own->FDestY)}) << i;
    requests.Clear();
    if (wb_Mans->PathState < 1) break;
    Own->SeaPlace(Own->FDestX, Own->FDestY);
    wb_Mans->ContinueRoute();
  }
  ASSERT_GE(legs.size(), 3u);
  for (size_t i = 0; i + 1 < legs.size(); ++i) {
    EXPECT_EQ((legs[i].X - 10) % 20, 0) << i;
    EXPECT_EQ((legs[i].Y - 10) % 20, 0) << i;
  }
  EXPECT_EQ(legs.back().X, 25 * 20 + 4);
  EXPECT_EQ(legs.back().Y, 10 * 20 + 6);
  // The man on the map stays where he was; he walks the deck.
  EXPECT_EQ(Own->FPosX, Centre(5));
}

TEST_F(ManPlan, OnABuildingGridWayPointsFollowTheLineOfSight) {
  SceneCtrl->FSceneMode = TSceneMode::HqMap;
  LoadOpenHeadquartersGrid(2900, 2900);
  const TPoint start = HeadquartersCellCentre(60, 60);
  // The man at screen (400, 300): the window holds the cells 46-73 along
  // CellX and from 46 or 47 along CellY.
  MapCtrl->FViewLeft = start.X - 400;
  MapCtrl->FViewTop = start.Y - 300;
  Own->PlaceAt(start.X, start.Y, 4);
  const TPoint centre = HeadquartersCellCentre(60, 66), target{centre.X + 5, centre.Y + 3};

  // In line of sight the one way point is the target.
  wb_Mans->PlanWalkBuilding(target.X, target.Y);
  EXPECT_EQ(Own->FDestX, target.X);
  EXPECT_EQ(Own->FDestY, target.Y);
  EXPECT_EQ(wb_Mans->PathState, -1);
  EXPECT_EQ(ManDiamondPathFinder->WaypointCount, 1);

  // A wall along CellY 63 with a gap from CellX 66: way points around it,
  // each in sight of the one before, the target last.
  for (int32_t u = 40; u <= 65; ++u) SetHeadquartersCellBlocked(u, 63, true);
  wb_Mans->PlanWalkBuilding(target.X, target.Y);
  EXPECT_EQ(wb_Mans->PathState, 1);
  const int32_t count = ManDiamondPathFinder->WaypointCount;
  ASSERT_GE(count, 2);
  std::vector<TPoint> legs = Legs();
  EXPECT_EQ(wb_Mans->PathState, -1);
  ASSERT_EQ(legs.size(), size_t(count));
  EXPECT_EQ(legs.back(), target);
  // No leg goes through the wall; one may graze the corner of its last cell.
  TPoint from = start;
  for (const TPoint& leg : legs) {
    const int32_t n = std::max({std::abs(leg.X - from.X), std::abs(leg.Y - from.Y), 1});
    for (int32_t k = 0; k <= n; ++k) {
      int32_t u, v;
      HeadquartersGrid().PixelToCell(from.X + (leg.X - from.X) * k / n, from.Y + (leg.Y - from.Y) * k / n, u, v);
      EXPECT_FALSE(v == 63 && u <= 64) << "leg to " << leg.X << "," << leg.Y << " in cell " << u;
    }
    from = leg;
  }

  // A wall across the whole grid: no path, the last free 6-pixel step
  // toward the target, in the cell before the wall.
  BlockHeadquartersRow(63);
  Own->PlaceAt(start.X, start.Y, 4);
  wb_Mans->PlanWalkBuilding(target.X, target.Y);
  EXPECT_EQ(wb_Mans->PathState, -1);
  ASSERT_TRUE(Walking());
  int32_t u, v;
  HeadquartersGrid().PixelToCell(Own->FDestX, Own->FDestY, u, v);
  EXPECT_EQ(u, 60);
  EXPECT_EQ(v, 62);
  // Against the wall, the first step is blocked: nothing.
  Own->PlaceAt(Own->FDestX, Own->FDestY, 4);
  wb_Mans->PlanWalkBuilding(target.X, target.Y);
  EXPECT_FALSE(Walking());
}

// The player's clicks on a headquarters map in every direction, through
// the window manager's press: boxed in by a ring of blocked cells the man
// takes the last free 6-pixel step toward the click; with a block of cells
// half-way his legs go round it to the clicked point.
TEST_F(ManPlan, ABuildingMapClickWalksTowardItInEveryDirection) {
  constexpr int32_t Home = 60;
  SceneCtrl->FSceneMode = TSceneMode::HqMap;
  LoadOpenHeadquartersGrid(2900, 2900);
  // The man in cell (60, 60) at screen (400, 300).
  const TPoint start = HeadquartersCellCentre(Home, Home);
  MapCtrl->FViewLeft = start.X - 400;
  MapCtrl->FViewTop = start.Y - 300;
  ToolkitHarness harness;
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  StageCtrl->FStage = TStage::World;
  ScopedRequestBuilder requests;  // after the stage, whose connection it replaces
  InstallGameInput();
  auto click = [&](const TPoint& T) {
    Own->PlaceAt(start.X, start.Y, 4);
    const int32_t x = T.X - MapCtrl->FViewLeft, y = T.Y - MapCtrl->FViewTop;
    MenuHandler->MouseDown(mbLeft, 0, x, y);
    MenuHandler->MouseUp(mbLeft, 0, x, y);
  };
  auto ring = [](bool Blocked) {
    for (int32_t du = -3; du <= 3; ++du)
      for (int32_t dv = -3; dv <= 3; ++dv)
        if (std::max(std::abs(du), std::abs(dv)) == 3) SetHeadquartersCellBlocked(Home + du, Home + dv, Blocked);
  };
  auto block = [](const TPoint& Centre, bool Blocked) {
    for (int32_t du = -1; du <= 1; ++du)
      for (int32_t dv = -1; dv <= 1; ++dv) SetHeadquartersCellBlocked(Centre.X + du, Centre.Y + dv, Blocked);
  };
  // The leg from A to B never enters cell C (looked at pixel by pixel).
  auto avoids = [](const TPoint& A, const TPoint& B, const TPoint& C) {
    const int32_t n = std::max({std::abs(B.X - A.X), std::abs(B.Y - A.Y), 1});
    for (int32_t k = 0; k <= n; ++k) {
      int32_t u, v;
      HeadquartersGrid().PixelToCell(A.X + (B.X - A.X) * k / n, A.Y + (B.Y - A.Y) * k / n, u, v);
      if (u == C.X && v == C.Y) return false;
    }
    return true;
  };
  auto sign = [](int32_t V) { return (V > 0) - (V < 0); };
  // Eight directions, then steep lines up and down and a flat one leftward,
  // all beyond the ring and inside the window.
  const TPoint offsets[] = {{384, 0}, {384, -160}, {0, -160},  {-384, -160}, {-384, 0},  {-384, 160},
                            {0, 160}, {384, 160},  {24, -160}, {-24, 160},   {-384, 24}};
  for (const TPoint& d : offsets) {
    SCOPED_TRACE(::testing::Message() << "toward " << d.X << "," << d.Y);
    const TPoint target{start.X + d.X, start.Y + d.Y};
    ring(true);
    click(target);
    ring(false);
    ASSERT_TRUE(Walking());
    EXPECT_EQ(wb_Mans->PathState, -1);
    int32_t u, v;
    HeadquartersGrid().PixelToCell(Own->FDestX, Own->FDestY, u, v);
    EXPECT_EQ(std::max(std::abs(u - Home), std::abs(v - Home)), 2) << "up to the ring";
    EXPECT_EQ(sign(Own->FDestX - start.X), sign(d.X));
    EXPECT_EQ(sign(Own->FDestY - start.Y), sign(d.Y));

    TPoint middle;
    HeadquartersGrid().PixelToCell(start.X + d.X / 2, start.Y + d.Y / 2, middle.X, middle.Y);
    block(middle, true);
    click(target);
    const std::vector<TPoint> legs = Legs();
    block(middle, false);
    EXPECT_EQ(legs.back(), target);
    TPoint from = start;
    for (const TPoint& leg : legs) {
      EXPECT_TRUE(avoids(from, leg, middle)) << "leg to " << leg.X << "," << leg.Y;
      from = leg;
    }
  }
  RemoveGameInput();
  StageCtrl.reset();
}

TEST_F(ManPlan, TheJumpRangeComesFromTheLightnessArtOrTheWornItems) {
  MakeChatWindow();
  // An art of id 9999 and above is of class 1.
  OwnRole->FReadiedArts[7] = 10001;
  const struct {
    uint16_t Level;
    uint8_t Reach;
  } cases[] = {{25, 0}, {26, 2}, {50, 2}, {51, 4}, {191, 10}, {600, 10}, {601, 0}};
  for (const auto& c : cases) {
    OwnRole->SetArt(10001, c.Level, 1);
    EXPECT_EQ(wb_Mans->GetJumpRange(), c.Reach) << c.Level;
  }
  ASSERT_EQ(QueuedNotices().size(), 2u);
  EXPECT_EQ(QueuedNotices()[0].Text, GB("轻功等级不足"));

  // No reach: the jump mode ends.
  wb_Mans->JumpMode = 1;
  wb_Mans->DrawJumpRange(0, 0);
  EXPECT_EQ(wb_Mans->JumpMode, 0);
  // Items before the art: 12 in slot 3, else 10 in slot 9.
  OwnRole->FEquipment[9].ItemId = 26099;
  wb_Mans->DrawJumpRange(0, 0);
  EXPECT_EQ(wb_Mans->JumpRange, 10);
  wb_Mans->JumpRange = 0;
  OwnRole->FEquipment[3].ItemId = int16_t(uint16_t(45307));
  wb_Mans->DrawJumpRange(0, 0);
  EXPECT_EQ(wb_Mans->JumpRange, 12);
}

TEST_F(ManPlan, TheJumpRangeLightsTheFreeCellsWithinItsManhattanDistance) {
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer->ScanLine(y), 800, TColor565(0));
  OwnRole->FReadiedArts[7] = 10001;
  OwnRole->SetArt(10001, 30, 1);  // reach 2, range 4
  Block(6, 11);
  wb_Mans->JumpMode = 1;
  wb_Mans->DrawJumpRange(16, 32);
  EXPECT_EQ(wb_Mans->JumpRange, 4);
  auto lit = [](int32_t Col, int32_t Row) {
    const TColor565 pixel = BackBuffer->ScanLine(Row * Cell - 32 + 5)[Col * Cell - 16 + 7];
    EXPECT_TRUE(pixel == 0 || pixel == 520) << Col << "," << Row;
    return pixel == 520;
  };
  EXPECT_FALSE(lit(5, 10));  // the own cell
  EXPECT_TRUE(lit(6, 10));
  EXPECT_TRUE(lit(9, 10));   // 4 away
  EXPECT_TRUE(lit(3, 8));    // 4 away
  EXPECT_FALSE(lit(10, 10)); // 5 away
  EXPECT_FALSE(lit(8, 12));  // 5 away
  EXPECT_FALSE(lit(6, 11));  // blocked
}

TEST_F(ManPlan, AJumpWithinTheRangeIsSentAndTheRangeResetEitherWay) {
  ScopedRequestBuilder requests;
  auto sent = [&requests] {
    const size_t n = requests.Queued().size();
    requests.Clear();
    return n;
  };
  Block(5, 14);
  const struct {
    int32_t Col, Row;
    bool Sent;
    uint8_t RangeAfter;
  } cases[] = {
      {5, 10, false, 4},  // the own cell keeps the range
      {5, 14, false, 4},  // a blocked cell too
      {7, 12, true, 0},   // Manhattan 4
      {8, 12, false, 0},  // Manhattan 5
  };
  for (const auto& c : cases) {
    wb_Mans->JumpMode = 1;
    wb_Mans->JumpRange = 4;
    wb_Mans->JumpTo(Centre(c.Col), Centre(c.Row));
    EXPECT_EQ(wb_Mans->JumpMode, 0);
    EXPECT_EQ(wb_Mans->JumpRange, c.RangeAfter) << c.Col << "," << c.Row;
    EXPECT_EQ(sent(), c.Sent ? 1u : 0u) << c.Col << "," << c.Row;
  }
  // The request: 0x9F 0x07, the own X and Y, the target's X and Y.
  wb_Mans->JumpRange = 4;
  wb_Mans->JumpTo(Centre(7), Centre(12));
  EXPECT_EQ(requests.Queued(), std::vector<std::string>{std::string("\x9F\x07\x58\x00\xA8\x00\x78\x00\xC8\x00", 10)});
  requests.Clear();
  // Without a computed range nothing is sent.
  wb_Mans->JumpTo(Centre(7), Centre(12));
  EXPECT_EQ(sent(), 0u);
}
