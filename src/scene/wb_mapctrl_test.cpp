// The map control's view, draw list and cells.
#include "scene/wb_mapctrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "testkit/blocked_cells.h"
#include "testkit/data_folder.h"
#include "testkit/layout_drawers_fixture.h"
#include "testkit/mrg_writer.h"
#include "testkit/own_man.h"
#include "testkit/scene_writer.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

// --- The view ------------------------------------------------------------------

class MapView : public ::testing::Test {
protected:
  MapView() {
    GameSet = std::make_unique<Twb_GameSet>();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    MenuHandler->FMouseX = 400;
    MenuHandler->FMouseY = 300;
  }
  ~MapView() override {
    wb_Mans.reset();
    MenuHandler.reset();
    GameSet.reset();
  }
  void Lead(bool On) { GameSet->FOptions[89] = On ? 1 : 0; }
  // The own man at (X, Y), walking in Direction, or standing for -1.
  void Own(int32_t X, int32_t Y, int32_t Direction) {
    Twb_Man& man = PutOwnMan(1000, X, Y);
    man.FActionState = Direction < 0 ? 0 : 1;
    man.FDirection = uint8_t(Direction < 0 ? 2 : Direction);
  }
  Twb_MapCtrl View;
};

TEST_F(MapView, CenterOnCentresSmallMapsAndClampsLargeOnes) {
  struct Case {
    int32_t Width, X, Left, MinLeft, MaxLeft;
  } cases[] = {
      {640, 10, -80, -80, -80},    {640, 630, -80, -80, -80}, {800, 700, 0, 0, 0},
      {3000, 100, 0, 0, 2200},     {3000, 2900, 2200, 0, 2200}, {3000, 1500, 1100, 0, 2200},
      {801, 400, 0, 0, 1},         {799, 400, -0, 0, 0},
  };
  for (const Case& c : cases) {
    View.SetMapSize(c.Width, 4800);
    View.CenterOn(c.X, 2400);
    EXPECT_EQ(View.FViewLeft, c.Left) << c.Width << " " << c.X;
    EXPECT_EQ(View.FMinLeft, c.MinLeft) << c.Width << " " << c.X;
    EXPECT_EQ(View.FMaxLeft, c.MaxLeft) << c.Width << " " << c.X;
    EXPECT_EQ(View.FViewTop, 2100);
  }
  // The vertical axis works alike with 600: a map 480 high has a band of 60.
  View.SetMapSize(3000, 480);
  View.CenterOn(1500, 10);
  EXPECT_EQ(View.FViewTop, -60);
  EXPECT_EQ(View.FMinTop, -60);
  EXPECT_EQ(View.FMaxTop, -60);
}

TEST_F(MapView, SetCenterRecordsAPointAndMovesNothing) {
  View.SetMapSize(3000, 3000);
  View.CenterOn(1500, 1500);
  View.SetCenter(10, 20);
  EXPECT_EQ(View.FCenterX, 10);
  EXPECT_EQ(View.FCenterY, 20);
  EXPECT_EQ(View.FViewLeft, 1100);
  EXPECT_EQ(View.FViewTop, 1200);
}

TEST_F(MapView, NarrowAndExactMapsNeverScrollSideways) {
  for (int32_t width : {640, 800}) {
    Lead(false);
    View.SetMapSize(width, 3000);
    View.CenterOn(width / 2, 1500);
    const int32_t left = View.FViewLeft;
    Own(5, 1500, 6);
    for (int32_t x : {5, 300, width - 5}) {
      View.FollowRole(x, 1500);
      EXPECT_EQ(View.FViewLeft, left) << width << " " << x;
    }
    Lead(true);
    MenuHandler->FMouseX = 799;
    View.FollowRole(width - 5, 1500);
    EXPECT_EQ(View.FViewLeft, left) << width;
    MenuHandler->FMouseX = 400;
  }
}

TEST_F(MapView, WithoutTheLeadTheManStaysCentredUntilAClampHolds) {
  Lead(false);
  View.SetMapSize(3000, 3000);
  View.CenterOn(1500, 1500);
  Own(0, 0, 6);
  struct Case {
    int32_t X, Y, Left, Top;
  } cases[] = {{1500, 1500, 1100, 1200}, {1480, 1700, 1080, 1400}, {100, 100, 0, 0},
               {2950, 2990, 2200, 2400}, {390, 290, 0, 0}};
  for (const Case& c : cases) {
    View.FollowRole(c.X, c.Y);
    EXPECT_EQ(View.FViewLeft, c.Left) << c.X << "," << c.Y;
    EXPECT_EQ(View.FViewTop, c.Top) << c.X << "," << c.Y;
    EXPECT_EQ(View.FCenterX, c.X);
  }
  // The edge push and the scroll keys work only with the lead on.
  MenuHandler->FMouseX = 0;
  View.FScrollKey = 3;
  View.FollowRole(1500, 1500);
  EXPECT_EQ(View.FViewLeft, 1100);
  EXPECT_EQ(View.FViewTop, 1200);
}

TEST_F(MapView, TheLeadKeepsMoreOfTheWayAheadInView) {
  Lead(true);
  View.SetMapSize(4000, 4000);
  // Horizontal: the man's screen X in the old view by his direction (-1
  // standing); vertical alike with his screen Y.
  struct Case {
    int32_t ScreenX, ScreenY, Direction, NewX, NewY;
  } cases[] = {
      {780, 300, 2, 760, 300},  // walking left at the right edge
      {780, 300, 6, 700, 300},  // walking right: more of the right in view
      {780, 300, 0, 700, 300},  {780, 300, -1, 760, 300}, {20, 300, 2, 100, 300},
      {20, 300, 5, 40, 300},    {20, 300, -1, 40, 300},   {400, 50, 0, 400, 160},
      {400, 50, 4, 400, 100},   {400, 50, -1, 400, 100},  {400, 500, 4, 400, 380},
      {400, 500, 0, 400, 440},  {400, 500, -1, 400, 440}, {500, 400, 4, 500, 400},
  };
  for (const Case& c : cases) {
    View.CenterOn(2000, 2000);  // view at (1600, 1700)
    Own(0, 0, c.Direction);
    View.FollowRole(1600 + c.ScreenX, 1700 + c.ScreenY);
    EXPECT_EQ(1600 + c.ScreenX - View.FViewLeft, c.NewX) << c.ScreenX << " d " << c.Direction;
    EXPECT_EQ(1700 + c.ScreenY - View.FViewTop, c.NewY) << c.ScreenY << " d " << c.Direction;
  }
}

TEST_F(MapView, TheEdgePushMovesTheLeadingViewWithinTheLastBounds) {
  Lead(true);
  View.SetMapSize(4000, 4000);
  Own(0, 0, -1);
  struct Case {
    int32_t MouseX, MouseY, Key, DLeft, DTop;
  } cases[] = {{0, 300, 0, -32, 0}, {799, 300, 0, 32, 0}, {400, 3, 0, 0, -32},
               {400, 599, 0, 0, 32}, {400, 300, 4, -32, 0}, {400, 300, 2, 32, 0},
               {400, 300, 3, 0, -32}, {400, 300, 1, 0, 32}, {6, 594, 0, 0, 0}};
  for (const Case& c : cases) {
    View.CenterOn(2000, 2000);
    MenuHandler->FMouseX = c.MouseX;
    MenuHandler->FMouseY = c.MouseY;
    View.FScrollKey = c.Key;
    View.FollowRole(2000, 2000);
    EXPECT_EQ(View.FViewLeft, 1600 + c.DLeft) << c.MouseX << " " << c.MouseY << " " << c.Key;
    EXPECT_EQ(View.FViewTop, 1700 + c.DTop) << c.MouseX << " " << c.MouseY << " " << c.Key;
  }
  // The bounds stay those of the last CenterOn, whatever the map size says.
  View.CenterOn(2000, 2000);
  View.SetMapSize(8000, 8000);
  MenuHandler->FMouseX = 400;
  MenuHandler->FMouseY = 300;
  View.FScrollKey = 0;
  View.FollowRole(7900, 7900);
  EXPECT_EQ(View.FViewLeft, 3200);
  EXPECT_EQ(View.FViewTop, 3400);
}

// --- The draw list -------------------------------------------------------------

std::vector<int32_t> Pieces(const Twb_MapCtrl& Map) {
  std::vector<int32_t> order;
  for (int32_t i = 0; i < Map.FDrawCount; ++i) order.push_back(Map.FDrawList[size_t(i)].Piece);
  return order;
}

TEST(DrawList, EqualKeysGoAfterEntryZeroAndBeforeLaterEntries) {
  Twb_MapCtrl map;
  map.AddToDrawList(nullptr, 1, 5, 10);
  map.AddToDrawList(nullptr, 2, 5, 10);  // equal to entry 0: after it
  map.AddToDrawList(nullptr, 3, 1, 20);
  map.AddToDrawList(nullptr, 4, 1, 20);  // equal to a later entry: before it
  map.AddToDrawList(nullptr, 5, 5, 10);  // equal to entry 0 and entry 1: between them
  map.AddToDrawList(nullptr, 6, 9, 5);   // lower than entry 0: the new front
  map.AddToDrawList(nullptr, 7, 0, 15);
  EXPECT_EQ(Pieces(map), (std::vector<int32_t>{6, 1, 5, 2, 7, 4, 3}));
}

TEST(DrawList, AnElementFollowsAManOfTheSameDepth) {
  struct Case {
    int32_t ManX, First, Second;
  } cases[] = {{300, 1, 2}, {65534, 1, 2}};
  for (const Case& c : cases)
    for (bool elementFirst : {false, true}) {
      Twb_MapCtrl map;
      map.AddToDrawList(nullptr, 0, 0, 0);  // an entry ahead, so neither is entry 0
      if (elementFirst) map.AddToDrawList(nullptr, 2, 65535, 200);
      map.AddToDrawList(nullptr, 1, c.ManX, 200);
      if (!elementFirst) map.AddToDrawList(nullptr, 2, 65535, 200);
      EXPECT_EQ(Pieces(map), (std::vector<int32_t>{0, c.First, c.Second})) << c.ManX;
    }
  // A man at X 65535 has the element's keys: the one added last goes first.
  Twb_MapCtrl map;
  map.AddToDrawList(nullptr, 0, 0, 0);
  map.AddToDrawList(nullptr, 2, 65535, 200);
  map.AddToDrawList(nullptr, 1, 65535, 200);
  EXPECT_EQ(Pieces(map), (std::vector<int32_t>{0, 1, 2}));
}

TEST(DrawList, StaysSortedAndLeavesOutWhatIsBeyondItsCapacity) {
  Twb_MapCtrl map;
  const uint32_t saved = RandSeed;
  RandSeed = 12345;
  std::vector<std::pair<int32_t, int32_t>> keys;
  for (int32_t i = 0; i < Twb_MapCtrl::DrawListCapacity + 5; ++i) {
    const int32_t depth = Random(300), sub = Random(50);
    map.AddToDrawList(nullptr, i, sub, depth);
    if (i < Twb_MapCtrl::DrawListCapacity) keys.push_back({depth, sub});
  }
  RandSeed = saved;
  ASSERT_EQ(map.FDrawCount, Twb_MapCtrl::DrawListCapacity);
  std::sort(keys.begin(), keys.end());
  for (int32_t i = 0; i < map.FDrawCount; ++i) {
    const TDrawEntry& e = map.FDrawList[size_t(i)];
    EXPECT_EQ(std::make_pair(e.Depth, e.SubKey), keys[size_t(i)]) << i;
    EXPECT_LT(e.Piece, Twb_MapCtrl::DrawListCapacity);
  }
}

// Adding a batch at once leaves the list adding it one by one leaves: the
// same entries in the same places, over lists already holding entries
// (none, one, many equal keys, nearly full) and batches of equal keys, of
// keys lower than entry 0 one after another, of few and of many keys, and
// batches that fill the list. Pieces number the entries, so an entry in
// another place among its equals shows.
TEST(DrawList, AddingAllAtOnceLeavesTheListAddingOneByOneLeaves) {
  struct Case {
    const char* Name;
    int32_t Held, Added;  // entries in the list before, entries added
    int32_t DepthRange, SubRange;  // keys drawn from [0, range)
    bool Falling;  // the added depths fall, each below every one before
  } cases[] = {
      {"empty list, nothing added", 0, 0, 10, 10, false},
      {"empty list, one added", 0, 1, 10, 10, false},
      {"one held, one equal added", 1, 1, 1, 1, false},
      {"one held, all equal", 1, 40, 1, 1, false},
      {"empty list, all equal", 0, 40, 1, 1, false},
      {"many ties", 30, 200, 4, 3, false},
      {"few ties", 100, 300, 600, 800, false},
      {"held only", 50, 0, 20, 20, false},
      {"falling below entry 0", 20, 50, 40, 2, true},
      {"falling into an empty list", 0, 50, 40, 2, true},
      {"fills the list", 1990, 30, 50, 5, false},
      {"full before", Twb_MapCtrl::DrawListCapacity, 10, 50, 5, false},
      {"a whole list at once", 0, Twb_MapCtrl::DrawListCapacity + 7, 300, 50, false},
  };
  std::mt19937 random(77);
  for (const Case& c : cases) {
    auto oneByOne = std::make_unique<Twb_MapCtrl>();
    auto atOnce = std::make_unique<Twb_MapCtrl>();
    int32_t piece = 0;
    for (int32_t i = 0; i < c.Held; ++i) {
      const int32_t depth = int32_t(random() % uint32_t(c.DepthRange)), sub = int32_t(random() % uint32_t(c.SubRange));
      oneByOne->AddToDrawList(nullptr, piece, sub, depth);
      atOnce->AddToDrawList(nullptr, piece++, sub, depth);
    }
    std::vector<TDrawEntry> batch;
    for (int32_t i = 0; i < c.Added; ++i) {
      const int32_t depth = c.Falling ? -i / 3 : int32_t(random() % uint32_t(c.DepthRange));
      const int32_t sub = int32_t(random() % uint32_t(c.SubRange));
      batch.push_back(TDrawEntry{sub, depth, nullptr, piece++});
      oneByOne->AddToDrawList(nullptr, batch.back().Piece, sub, depth);
    }
    atOnce->AddAllToDrawList(batch.data(), int32_t(batch.size()));
    EXPECT_EQ(Pieces(*atOnce), Pieces(*oneByOne)) << c.Name;
    for (int32_t i = 0; i < atOnce->FDrawCount; ++i) {
      const TDrawEntry& a = atOnce->FDrawList[size_t(i)];
      const TDrawEntry& b = oneByOne->FDrawList[size_t(i)];
      ASSERT_TRUE(a.Depth == b.Depth && a.SubKey == b.SubKey && a.Obj == b.Obj) << c.Name << " " << i;
    }
  }
}

// --- Cells ------------------------------------------------------------------------

class MapCells : public ::testing::Test {
protected:
  MapCells() {
    Files::ForceDirectories(DataFolder + "pic");
    Files::ForceDirectories(DataFolder + "dat");
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FSceneMode = TSceneMode::OpenMap;
    MirtDraw = std::make_unique<TMirt_Draw>();
    MirtDraw->FWidth = 100;  // tiles: 300 x 300 cells, all free
    MirtDraw->FHeight = 100;
    SceneHandle = std::make_unique<TVW_SceneHandle>();
    MakeLayoutDrawers();
  }
  ~MapCells() override {
    SceneCtrl.reset();
    MirtDraw.reset();
    SceneHandle.reset();
    FreeHeadquartersDrawer();
    FreeHomeDrawer();
    wb_Mans.reset();
  }
  void BlockGround(int32_t CellX, int32_t CellY) {
    MirtDraw->SetCellBlocked(CellX * 16, CellY * 16, true);
  }
  // The centre of building cell (U, W) of the open hall.
  static TPoint At(int32_t U, int32_t W) { return HeadquartersCellCentre(U, W); }

  ScopedDataFolder Data;
  ScopedMessageRecorder Boxes;  // the ground's missing pictures
  Twb_MapCtrl Map;
};

TEST_F(MapCells, TheRingIsVisitedTopRowLeftColumnBottomRowRightColumn) {
  const int32_t cx = 60, cy = 70;
  // Ring 2: the top row left to right without its last cell, the left
  // column down, the bottom row right to left, the right column up.
  std::vector<std::pair<int32_t, int32_t>> ring;
  for (int32_t x = cx - 2; x <= cx + 1; ++x) ring.push_back({x, cy - 2});
  for (int32_t y = cy - 1; y <= cy + 2; ++y) ring.push_back({cx - 2, y});
  for (int32_t x = cx + 2; x >= cx - 1; --x) ring.push_back({x, cy + 2});
  for (int32_t y = cy + 1; y >= cy - 2; --y) ring.push_back({cx + 2, y});
  ASSERT_EQ(ring.size(), 16u);
  for (size_t k = 0; k < ring.size(); ++k) {
    Map.BuildGridAt(cx - 50, cy - 50);
    for (size_t j = 0; j < k; ++j)
      Map.FCellGrid[size_t(ring[j].first - Map.FGridOriginX)]
                   [size_t(ring[j].second - Map.FGridOriginY)] = -2;
    Map.RingSearch(cx, cy, 2);
    ASSERT_EQ(Map.FRingResultCount, 1) << k;
    EXPECT_EQ(Map.FRingResults[0].X + Map.FGridOriginX, ring[k].first) << k;
    EXPECT_EQ(Map.FRingResults[0].Y + Map.FGridOriginY, ring[k].second) << k;
  }
  // A ring reaching past the grid skips what lies outside.
  Map.BuildGridAt(cx, cy);  // the point is the grid's corner cell
  Map.RingSearch(cx, cy, 1);
  ASSERT_EQ(Map.FRingResultCount, 1);
  EXPECT_EQ(Map.FRingResults[0].X, 1);
  EXPECT_EQ(Map.FRingResults[0].Y, 1);
}

TEST_F(MapCells, TheGridMarksBlockedCellsAndTheMensDestinations) {
  BlockGround(40, 33);  // asymmetric: the grid is indexed [x][y]
  Twb_Man& own = PutOwnMan(1000, 40 * 16 + 3, 30 * 16 + 3, 7);
  Twb_Man& other = *wb_Mans->GetMan(wb_Mans->AddMan(8));
  other.NowMap = 1000;
  other.FPosX = 10;
  other.FPosY = 10;
  other.WalkTo(42 * 16, 31 * 16 + 15);
  Twb_Man& elsewhere = *wb_Mans->GetMan(wb_Mans->AddMan(9));
  elsewhere.NowMap = 1001;
  elsewhere.FPosX = 43 * 16;
  elsewhere.FPosY = 30 * 16;
  Map.BuildGridAt(0, 0);
  EXPECT_EQ(Map.FCellGrid[40][33], Twb_MapCtrl::CellBlocked);
  EXPECT_EQ(Map.FCellGrid[33][40], 0);
  EXPECT_EQ(Map.FCellGrid[42][31], Twb_MapCtrl::CellDestination);
  EXPECT_EQ(Map.FCellGrid[40][30], Twb_MapCtrl::CellDestination);  // the own man counts here
  EXPECT_EQ(Map.FCellGrid[43][30], 0);  // another map's man does not
  // Around the own man he stands on (50, 50) and is not counted.
  Map.BuildGridAroundRole();
  EXPECT_EQ(Map.FGridOriginX, -10);
  EXPECT_EQ(Map.FGridOriginY, -20);
  EXPECT_EQ(Map.FCellGrid[50][50], 0);
  EXPECT_EQ(Map.FCellGrid[52][51], Twb_MapCtrl::CellDestination);
  EXPECT_EQ(Map.FCellGrid[0][0], Twb_MapCtrl::CellBlocked);  // outside the map
  (void)own;
}

TEST_F(MapCells, FindFreeCellNearTakesTheFirstFreeRingCellKeepingTheOffset) {
  struct Case {
    TSceneMode Mode;
    int32_t Size;
  } cases[] = {{TSceneMode::OpenMap, 16}, {TSceneMode::Town, 20}};
  MrgWriter scenes;  // a free scene of 4,000 x 4,000 pixels
  scenes.Add("0001", BuildSceneRecord(FreeScene("1", 200, 200)));
  scenes.Write(DataFolder + "dat\\WSG.dat");
  SceneHandle = std::make_unique<TVW_SceneHandle>();
  SceneHandle->LoadScene("1");
  for (const Case& c : cases) {
    SceneCtrl->FSceneMode = c.Mode;
    uint16_t x = uint16_t(62 * c.Size + 13), y = uint16_t(50 * c.Size + 7);
    EXPECT_TRUE(Map.FindFreeCellNear(x, y, 50));
    EXPECT_EQ(x, 61 * c.Size + 13);
    EXPECT_EQ(y, 49 * c.Size + 7);
  }
  // A blocked top-left cell and another man's destination next to it push
  // the point on along the ring.
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  BlockGround(61, 49);
  PutOwnMan(1000, 2000, 2000, 7).WalkTo(62 * 16, 49 * 16);
  uint16_t x = 62 * 16 + 13, y = 50 * 16 + 7;
  EXPECT_TRUE(Map.FindFreeCellNear(x, y, 50));
  EXPECT_EQ(x, 61 * 16 + 13);  // the left column follows the top row
  EXPECT_EQ(y, 50 * 16 + 7);
  // No free cell within the rings: unchanged, false.
  for (int32_t i = 60; i <= 64; ++i)
    for (int32_t j = 48; j <= 52; ++j) BlockGround(i, j);
  x = 62 * 16 + 13;
  y = 50 * 16 + 7;
  EXPECT_FALSE(Map.FindFreeCellNear(x, y, 2));
  EXPECT_EQ(x, 62 * 16 + 13);
  EXPECT_TRUE(Map.FindFreeCellNear(x, y, 3));
  EXPECT_EQ(x, 59 * 16 + 13);
  EXPECT_EQ(y, 47 * 16 + 7);
}

TEST_F(MapCells, ModesWithoutAGridAcceptThePoint) {
  for (TSceneMode mode : {TSceneMode::HqMap, TSceneMode::HomeGrounds, TSceneMode::Battle}) {
    SceneCtrl->FSceneMode = mode;
    uint16_t x = 100, y = 200;
    EXPECT_TRUE(Map.FindFreeCellNear(x, y, 50));
    EXPECT_TRUE(Map.PlaceInGrid(x, y, 50));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
  }
}

TEST_F(MapCells, PlacementsNeverShareACell) {
  PutOwnMan(1000, 1000, 1000, 7);
  Map.BuildGridAroundRole();
  uint16_t x = 1205, y = 1210;
  EXPECT_TRUE(Map.PlaceInGrid(x, y, 50));
  EXPECT_EQ(x, 1205);
  EXPECT_EQ(y, 1210);
  EXPECT_TRUE(Map.PlaceInGrid(x, y, 50));
  EXPECT_EQ(x, 74 * 16 + 5);  // ring 1's top-left cell of cell (75, 75)
  EXPECT_EQ(y, 74 * 16 + 10);
  uint16_t x2 = 1205, y2 = 1210;
  EXPECT_TRUE(Map.PlaceInGrid(x2, y2, 50));
  EXPECT_EQ(x2, 75 * 16 + 5);
  EXPECT_EQ(y2, 74 * 16 + 10);
  // A point outside the grid built around the own man stays, and is True.
  uint16_t far = 3000, farY = 40;
  EXPECT_TRUE(Map.PlaceInGrid(far, farY, 50));
  EXPECT_EQ(far, 3000);
  EXPECT_EQ(farY, 40);
}

TEST_F(MapCells, AGroundPointSnapsToTheCentreOfAFreeNeighbour) {
  int32_t x = 10 * 16 + 3, y = 20 * 16 + 4;
  Map.SnapToFreeGroundCell(x, y);  // free: unchanged
  EXPECT_EQ(x, 163);
  EXPECT_EQ(y, 324);
  BlockGround(10, 20);
  Map.SnapToFreeGroundCell(x, y);
  EXPECT_EQ(x, 11 * 16 + 8);
  EXPECT_EQ(y, 20 * 16 + 8);
  // The right neighbour blocked too: the upper one comes next.
  x = 163;
  y = 324;
  BlockGround(11, 20);
  Map.SnapToFreeGroundCell(x, y);
  EXPECT_EQ(x, 10 * 16 + 8);
  EXPECT_EQ(y, 19 * 16 + 8);
  // All 28 neighbours blocked: unchanged.
  for (int32_t i = 7; i <= 13; ++i)
    for (int32_t j = 17; j <= 23; ++j) BlockGround(i, j);
  x = 163;
  y = 324;
  Map.SnapToFreeGroundCell(x, y);
  EXPECT_EQ(x, 163);
}

TEST_F(MapCells, CanReachNearbyFloodsAroundWallsWithinSixSteps) {
  SceneCtrl->FSceneMode = TSceneMode::HqMap;
  LoadOpenHeadquartersGrid(2900, 2900);
  const TPoint start = At(60, 60);
  uint16_t x = uint16_t(start.X), y = uint16_t(start.Y);
  auto reach = [&](const TPoint& Target) { return Map.CanReachNearby(x, y, Target.X, Target.Y); };
  // Same cell, and targets six cells away along either axis.
  EXPECT_TRUE(reach({start.X + 3, start.Y}));
  EXPECT_FALSE(reach(At(66, 60)));
  EXPECT_FALSE(reach(At(60, 54)));
  // A wall at u = 62 for w 60 and 61: the way goes round it within the
  // six expansions.
  for (int32_t w = 60; w <= 61; ++w) SetHeadquartersCellBlocked(62, w, true);
  EXPECT_TRUE(reach(At(64, 60)));
  EXPECT_EQ(x, start.X);
  EXPECT_EQ(y, start.Y);
  // The wall across the whole box: the point moves toward the reached cell
  // nearest to it, (63, 60), three cells along u.
  for (int32_t w = 62; w <= 65; ++w) SetHeadquartersCellBlocked(62, w, true);
  EXPECT_TRUE(reach(At(64, 60)));
  EXPECT_EQ(x, start.X + 16 * 3);
  EXPECT_EQ(y, start.Y + 16 * 3);
  // A target walled in on every side is reached by nothing: False.
  const TPoint inside = At(70, 70);
  x = uint16_t(inside.X);
  y = uint16_t(inside.Y);
  for (int32_t du = -1; du <= 1; ++du)
    for (int32_t dw = -1; dw <= 1; ++dw) SetHeadquartersCellBlocked(73 + du, 70 + dw, true);
  EXPECT_FALSE(reach(At(73, 70)));
  EXPECT_EQ(x, inside.X);
  EXPECT_EQ(y, inside.Y);
}

TEST_F(MapCells, TheBuildingGridIsAskedVBeforeU) {
  // Blocked cell (u 63, v 69) only: the snap and the flood see it there,
  // not at (u 69, v 63).
  SceneCtrl->FSceneMode = TSceneMode::HqMap;
  LoadOpenHeadquartersGrid(2900, 2900);
  SetHeadquartersCellBlocked(63, 69, true);
  EXPECT_TRUE(HeadquartersGrid().IsCellBlocked(63, 69));
  EXPECT_FALSE(HeadquartersGrid().IsCellBlocked(69, 63));
  TPoint p = At(69, 63);
  Map.SnapToFreeGridCell(p.X, p.Y);
  EXPECT_EQ(p, At(69, 63));
  p = At(63, 69);
  Map.SnapToFreeGridCell(p.X, p.Y);  // to the first free neighbour, (u + 1, w)
  EXPECT_EQ(p, At(64, 69));
  EXPECT_FALSE(Map.CanReachGrid(69, 63, 69, 65));
  EXPECT_TRUE(Map.CanReachGrid(63, 69, 65, 69));
}

TEST_F(MapCells, BeforeAHeadquartersSceneIsLoadedEveryGridCellIsBlocked) {
  SceneCtrl->FSceneMode = TSceneMode::HqMap;
  EXPECT_EQ(HeadquartersGrid().MapWidth(), 0);
  EXPECT_EQ(HeadquartersGrid().MapHeight(), 0);
  for (const TPoint& cell : {TPoint{0, 0}, TPoint{60, 60}, TPoint{299, 299}})
    EXPECT_TRUE(HeadquartersGrid().IsCellBlocked(cell.X, cell.Y)) << cell.X << "," << cell.Y;
  EXPECT_TRUE(HeadquartersGrid().IsPixelBlocked(400, 300));
  EXPECT_FALSE(Map.CanReachGrid(60, 60, 60, 62));
  // A walker's point is not moved: no cell around it is free.
  int32_t x = 400, y = 300;
  Map.SnapToFreeGridCell(x, y);
  EXPECT_EQ(x, 400);
  EXPECT_EQ(y, 300);
}

TEST_F(MapCells, CanReachGridSearchesFromBothEnds) {
  SceneCtrl->FSceneMode = TSceneMode::HqMap;
  LoadOpenHeadquartersGrid(2900, 2900);
  EXPECT_TRUE(Map.CanReachGrid(50, 50, 50, 50));
  EXPECT_TRUE(Map.CanReachGrid(50, 50, 50, 77));
  EXPECT_FALSE(Map.CanReachGrid(50, 50, 50, 78));  // 28 apart
  EXPECT_FALSE(Map.CanReachGrid(50, 50, 78, 50));
  EXPECT_TRUE(Map.CanReachGrid(50, 50, 70, 70));
  // A wall across the whole window at u = 60, then a gap in it.
  for (int32_t w = 30; w <= 90; ++w) SetHeadquartersCellBlocked(60, w, true);
  EXPECT_FALSE(Map.CanReachGrid(50, 50, 50, 70));
  SetHeadquartersCellBlocked(60, 40, false);
  EXPECT_TRUE(Map.CanReachGrid(50, 50, 50, 70));
  // Either end blocked.
  EXPECT_FALSE(Map.CanReachGrid(90, 60, 50, 50));
  // Off the grid is blocked.
  EXPECT_FALSE(Map.CanReachGrid(-1, 5, 1, 5));
}

}  // namespace
