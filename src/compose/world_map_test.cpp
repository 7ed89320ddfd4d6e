#include "scene/world_map.h"

#include <gtest/gtest.h>

#include "engine/wb_db.h"
#include "events/Gorp_MapForm.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/toolkit_harness.h"
#include "travel/carts.h"
#include "travel/vehicle_answers.h"
#include "ui/wb_menu_controls.h"
#include "world/wb_man.h"

namespace {

// The map pictures are 410 x 310 of one colour each, so a probe a few pixels
// inside or outside an edge shows where one was drawn.
constexpr int32_t kMapWidth = 410, kMapHeight = 310;
constexpr uint16_t kOwnColour = 0xF800, kMarkerColour = 0x07E0, kTrackColour = 0xFFE0,
                   kSpotColour = 0x8410, kStripFirstFrame = 0x0101;

const char* const kMapNames[] = {"Map031", "Map027", "Map030", "Map024", "Map025",
                                 "Map028", "Map026", "Map029", "Map032"};
uint16_t MapColour(const std::string& Name) {
  for (uint16_t i = 0; i < 9; ++i)
    if (Name == kMapNames[i]) return uint16_t(0x1000 + i);
  return 0;
}

std::string Solid(int32_t W, int32_t H, uint16_t Colour) {
  return BuildCachePicEntry(W, H, std::vector<uint16_t>(size_t(W * H), Colour));
}
// A strip of two W x H frames: the first of kStripFirstFrame, the second of
// Second.
std::string Strip(int32_t W, int32_t H, uint16_t Second) {
  std::vector<uint16_t> pixels(size_t(2 * W * H));
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < 2 * W; ++x) pixels[size_t(y * 2 * W + x)] = x < W ? kStripFirstFrame : Second;
  return BuildCachePicEntry(2 * W, H, pixels);
}

class WorldMap : public ::testing::Test {
protected:
  void SetUp() override {
    // The own cart's place is asked through the vehicle state, as travel's
    // handlers install it in the program.
    Travel::InstallVehicleState();
    ArchiveEntries menu;
    for (const char* name : kMapNames) menu.emplace_back(name, Solid(kMapWidth, kMapHeight, MapColour(name)));
    menu.emplace_back("inf005", Strip(12, 12, kOwnColour));
    menu.emplace_back("inf006", Strip(12, 12, kMarkerColour));
    menu.emplace_back("fpoint", Solid(12, 12, kTrackColour));
    menu.emplace_back("Map018", Solid(4, 4, kSpotColour));
    for (const char* arrow : {"map011", "map012", "map013", "map014"}) menu.emplace_back(arrow, Strip(25, 25, 0x2222));
    WriteDataArchive("pic\\menu.mrg", menu);
    FreeCachePicDB();
    CreateCachePicDB(3, 2);  // room for the large map pictures

    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(1001));
    CreateWorldMap();
    Map = MapForm.get();
  }
  void TearDown() override {
    FreeWorldMap();
    CartManager.reset();
    OwnRole.reset();
    wb_Mans.reset();
    SceneCtrl.reset();
  }

  // The own man on Map at (X, Y), in scene mode Mode.
  void StandOn(uint16_t MapNumber, TSceneMode Mode, int32_t X = 0, int32_t Y = 0) {
    SceneCtrl->FSceneMode = Mode;
    wb_Mans->MyRole->NowMap = MapNumber;
    wb_Mans->MyRole->FPosX = X;
    wb_Mans->MyRole->FPosY = Y;
  }
  void Open() { Map->SetVisible(true); }
  // One paint of the window alone on a cleared screen.
  void Paint() {
    H.Back.Fill(0);
    Map->PaintAndHitTest(*MenuHandler);
  }
  // The number of 12 x 12 marks of Colour whose top-left corner is at (X, Y).
  bool MarkAt(int32_t X, int32_t Y, uint16_t Colour) {
    return H.Pixel(X, Y) == Colour && H.Pixel(X + 11, Y + 11) == Colour;
  }
  int32_t CountPixels(uint16_t Colour) {
    int32_t n = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) n += H.Pixel(x, y) == Colour;
    return n;
  }

  ToolkitHarness H;
  TMirt_MapForm* Map = nullptr;
};

TEST_F(WorldMap, BackgroundOfThePage) {
  const struct {
    int32_t Column, Row;
    std::vector<std::tuple<int32_t, int32_t, const char*>> Probes;  // nullptr: nothing drawn
  } cases[] = {
      {0, 0, {{0, 0, "Map031"}, {409, 309, "Map031"}, {410, 0, nullptr}, {0, 310, nullptr}}},
      {1, 0, {{9, 0, "Map031"}, {10, 0, nullptr}, {399, 0, nullptr}, {400, 0, "Map030"}}},
      {1, -2, {{9, 0, "Map031"}, {400, 0, "Map030"}}},  // column 1 draws at row 0
      {-1, 1, {{0, 0, "Map027"}, {400, 0, "Map031"}, {0, 310, nullptr}}},
      {0, -1, {{0, 0, "Map025"}, {0, 309, "Map031"}, {0, 300, "Map031"}}},
      {0, 1, {{0, 0, "Map031"}, {0, 9, "Map031"}, {0, 300, "Map028"}}},
      {2, -2, {{0, 0, "Map029"}, {0, 300, "Map026"}, {410, 0, nullptr}}},
      {2, -1, {{0, 0, "Map026"}, {0, 310, nullptr}}},
      {3, 1, {{5, 5, "Map030"}, {5, 305, "Map032"}, {405, 5, "Map024"}}},
      {3, -1, {{0, 0, nullptr}, {405, 305, nullptr}}},
  };
  for (const auto& c : cases) {
    Map->FColumn = c.Column;
    Map->FRow = c.Row;
    H.Back.Fill(0);
    Map->DrawBackground();
    for (const auto& [x, y, name] : c.Probes)
      EXPECT_EQ(H.Pixel(x, y), name ? MapColour(name) : 0)
          << "page (" << c.Column << ", " << c.Row << ") at " << x << ", " << y;
  }
}

TEST_F(WorldMap, Paging) {
  enum Arrow { Left, Right, Up, Down };
  const struct {
    TPoint From;
    Arrow Press;
    TPoint To;
    bool Manual;
  } cases[] = {
      {{2, -2}, Left, {2, -2}, false},  {{2, -2}, Right, {2, -2}, false},
      {{2, -2}, Up, {2, -2}, true},     {{2, -2}, Down, {2, -1}, true},
      {{2, -1}, Left, {2, -1}, false},  {{2, -1}, Right, {2, -1}, false},
      {{3, 1}, Left, {2, 1}, true},     {{2, 1}, Right, {3, 1}, true},
      {{2, 1}, Left, {2, 1}, false},    {{0, -1}, Right, {1, 0}, true},
      {{0, 1}, Right, {0, 1}, false},   {{0, 1}, Left, {-1, 1}, true},
      {{-1, 0}, Left, {-1, 0}, true},   {{3, 0}, Right, {3, 0}, true},
      {{3, -2}, Left, {2, 0}, true},    {{1, 0}, Up, {1, 0}, true},
      {{0, -1}, Up, {0, -1}, true},     {{0, 0}, Up, {0, -1}, true},
      {{2, -1}, Up, {2, -2}, true},     {{2, 1}, Down, {2, 1}, true},
      {{0, 0}, Right, {1, 0}, true},    {{-1, 1}, Right, {0, 1}, true},
  };
  for (const auto& c : cases) {
    Map->FColumn = c.From.X;
    Map->FRow = c.From.Y;
    Map->FManualPage = 0;
    switch (c.Press) {
      case Left: Map->PageLeft(); break;
      case Right: Map->PageRight(); break;
      case Up: Map->PageUp(); break;
      case Down: Map->PageDown(); break;
    }
    EXPECT_EQ((TPoint{Map->FColumn, Map->FRow}), c.To) << c.From.X << ", " << c.From.Y << " arrow " << c.Press;
    EXPECT_EQ(Map->FManualPage, c.Manual) << c.From.X << ", " << c.From.Y << " arrow " << c.Press;
  }
}

TEST_F(WorldMap, UpAndDownOnlyInColumnsThatHaveRows) {
  StandOn(1201, TSceneMode::Town);
  Open();
  Map->FManualPage = 1;
  for (const int32_t column : {-1, 0, 1, 2, 3}) {
    Map->FColumn = column;
    Map->FRow = 0;
    Paint();
    const bool rows = column == 0 || column == 2 || column == 3;
    EXPECT_EQ(Map->FUpButton->FEnabled, rows) << column;
    EXPECT_EQ(Map->FDownButton->FEnabled, rows) << column;
    EXPECT_EQ(Map->FLeftButton->FEnabled, 1) << column;
  }
}

TEST_F(WorldMap, MarkersBlinkOnEverySecondFrame) {
  // Map 1000 opens on page (1, row unchanged): the view starts at (400, 0).
  // The own man at (12784, 9600) lies at (801 - 6, 300 - 6) in the world.
  StandOn(1000, TSceneMode::OpenMap, 12784, 9600);
  Map->FMarkers[0] = {2450, 0, 0};   // (1491, 201): off this page
  Map->FMarkers[1] = {1000, 0, 0};   // (395, -6)
  Map->FMarkers[2] = {118, 0, 0};    // (1375, 338): off this page
  Map->FMarkers[3] = {1000, 3200, 3200};  // (495, 94)
  Map->FMarkers[4] = {1000, 6400, 3200};  // beyond the count
  Map->FMarkerCount = 4;
  Open();
  Paint();
  EXPECT_EQ((TPoint{Map->FColumn, Map->FRow}), (TPoint{1, 0}));
  EXPECT_TRUE(MarkAt(795 - 400, 294, kOwnColour));
  EXPECT_TRUE(MarkAt(495 - 400, 94, kMarkerColour));
  EXPECT_EQ(H.Pixel(0, 0), kMarkerColour);  // (395, -6) - (400, 0): its corner on the screen
  EXPECT_EQ(CountPixels(kMarkerColour), 144 + 7 * 6);
  Paint();
  EXPECT_EQ(CountPixels(kOwnColour), 0);
  EXPECT_EQ(CountPixels(kMarkerColour), 0);
  Paint();
  EXPECT_TRUE(MarkAt(395, 294, kOwnColour));
}

TEST_F(WorldMap, AllTenPlaceMarkersShow) {
  StandOn(1201, TSceneMode::Town);  // page (0, 0)
  // Ten markers on map 1000, 1000 map pixels apart: 31 world-map pixels.
  for (uint16_t i = 0; i < 10; ++i) Map->FMarkers[i] = {1000, uint16_t(1000 * i), 3200};
  Map->FMarkerCount = 10;
  Open();
  Paint();
  for (int32_t i = 0; i < 10; ++i) {
    const int32_t x = int32_t((12816 + 1000 * i) * 0.0313L) - 6;
    EXPECT_TRUE(MarkAt(x, 94, kMarkerColour)) << i;
  }
}

TEST_F(WorldMap, OwnMarkerOnARiddenVehicleAndOnSceneMaps) {
  OwnRole = std::make_unique<Twb_Role>();
  CartManager = std::make_unique<TDorv_CartManager>();
  OwnRole->FCartId = 3;
  CartManager->FOwnCartX = 12784;
  CartManager->FOwnCartY = 9600;
  StandOn(1000, TSceneMode::OpenMap, 0, 0);
  Open();
  Paint();
  EXPECT_TRUE(MarkAt(395, 294, kOwnColour));

  // On a scene map the table's point: 1368 at (215, 86), page (0, 0).
  StandOn(1368, TSceneMode::Town);
  Paint();
  Paint();
  EXPECT_EQ((TPoint{Map->FColumn, Map->FRow}), (TPoint{0, 0}));
  EXPECT_TRUE(MarkAt(215, 86, kOwnColour));

  // 2450 lies off every page; a map without a point draws nothing.
  for (const uint16_t map : {2450, 1800}) {
    StandOn(map, TSceneMode::Town);
    Paint();
    Paint();
    EXPECT_EQ(CountPixels(kOwnColour), 0) << map;
  }
}

TEST_F(WorldMap, WithoutAnOwnManTheMarkerAndThePageStay) {
  StandOn(9353, TSceneMode::OpenMap);
  wb_Mans->MyRole = nullptr;
  Map->FMarkers[0] = {1000, 0, 3200};  // (395, 94)
  Map->FMarkerCount = 1;
  Open();
  Paint();
  EXPECT_EQ((TPoint{Map->FColumn, Map->FRow}), (TPoint{0, 0}));
  EXPECT_EQ(CountPixels(kOwnColour), 0);
  EXPECT_TRUE(MarkAt(395, 94, kMarkerColour));
}

TEST_F(WorldMap, TracedMarkOnEvenClocksForAMinute) {
  StandOn(1201, TSceneMode::Town);
  SceneCtrl->FMarkMap = 21000;  // (618, 92), drawn 5 pixels right and down
  SceneCtrl->FMarkTime = TickClock;
  Open();
  const struct {
    uint32_t After;
    bool Shown;
  } frames[] = {{0, true}, {1, false}, {59998, true}, {60000, false}};
  for (const auto& f : frames) {
    TickClock = SceneCtrl->FMarkTime + f.After;
    Map->FBlink = 0;  // a marker frame
    const uint32_t set = SceneCtrl->FMarkTime;
    Paint();
    EXPECT_EQ(MarkAt(623, 97, kTrackColour), f.Shown) << f.After;
    EXPECT_EQ(SceneCtrl->FMarkTime, f.After >= 60000 ? 0u : set) << f.After;
  }
}

TEST_F(WorldMap, SpotSymbolsAndLabelsOnThePage) {
  StandOn(1201, TSceneMode::Town);
  Open();
  Paint();
  for (const TPoint p : {TPoint{438, 240}, TPoint{557, 342}})
    EXPECT_EQ(H.Pixel(p.X, p.Y), kSpotColour) << p.X;
  // The spot at (1033, 231) is on the next page.
  EXPECT_NE(H.Pixel(1033 - 400, 231), kSpotColour);
  // Labels are written over the background: some pixels differ from it.
  int32_t written = 0;
  for (int32_t y = 27; y < 27 + 15; ++y)
    for (int32_t x = 34; x < 34 + 100; ++x) written += H.Pixel(x, y) != MapColour("Map031");
  EXPECT_GT(written, 0);
}

TEST_F(WorldMap, AreaMapInsteadOnTheMapsItCovers) {
  StandOn(8, TSceneMode::Town);
  Open();
  Paint();
  EXPECT_EQ(Map->FAreaMapState, 2);
  ASSERT_NE(GorpMapForm, nullptr);
  EXPECT_TRUE(MenuHandler->IsRegistered(GorpMapForm.get()));
  EXPECT_EQ(GorpMapForm->FVisible, 1);
  EXPECT_EQ(CountPixels(MapColour("Map031")), 0);
  Paint();
  EXPECT_EQ(CountPixels(MapColour("Map031")), 0);
  // The area map takes the presses that close the map.
  H.Move(400, 300);
  H.Frame();
  EXPECT_EQ(MenuHandler->FHovered.Control(), GorpMapForm.get());

  // Hiding the world map hides the area map on the next frame.
  Map->SetVisible(false);
  Paint();
  H.Tick();
  EXPECT_EQ(GorpMapForm->FVisible, 0);
  EXPECT_EQ(Map->FAreaMapState, 0);

  // The ground map is not asked: the world map shows.
  StandOn(8, TSceneMode::OpenMap);
  Open();
  Paint();
  EXPECT_EQ(Map->FAreaMapState, 1);
  EXPECT_EQ(GorpMapForm->FVisible, 0);
  EXPECT_GT(CountPixels(MapColour("Map031")), 0);
}

// The area map window is asked (and made, the first time) only on scene maps
// of its hundreds groups.
TEST_F(WorldMap, AreaMapAskedOnlyForItsGroups) {
  const struct {
    uint16_t Map;
    TSceneMode Mode;
    bool Asked;
    uint8_t State;  // 2 where the area map shows instead
  } cases[] = {
      {2450, TSceneMode::Town, false, 1}, {1000, TSceneMode::OpenMap, false, 1},
      {8, TSceneMode::HqMap, false, 1},   {1301, TSceneMode::Town, true, 2},
      {2805, TSceneMode::Town, true, 2},  {3346, TSceneMode::Town, true, 1},
      {8150, TSceneMode::Town, true, 2},  {8205, TSceneMode::Town, true, 2},
      {8210, TSceneMode::Town, true, 1},  {120, TSceneMode::Town, false, 1},
  };
  for (const auto& c : cases) {
    GorpMapForm.reset();
    StandOn(c.Map, c.Mode);
    Open();
    Map->FAreaMapState = 0;
    Paint();
    EXPECT_EQ(GorpMapForm != nullptr, c.Asked) << c.Map;
    EXPECT_EQ(Map->FAreaMapState, c.State) << c.Map;
  }
}

TEST_F(WorldMap, BattleAndHidingEndTheManualPage) {
  StandOn(1201, TSceneMode::Battle);
  Open();
  Map->FManualPage = 1;
  Paint();
  EXPECT_EQ(Map->FManualPage, 0);
  EXPECT_EQ(CountPixels(MapColour("Map031")), 0);
  Map->FManualPage = 1;
  Map->SetVisible(false);
  Paint();
  EXPECT_EQ(Map->FManualPage, 0);
}

TEST_F(WorldMap, TheWindowIsHoveredAnywhereButOnItsArrows) {
  StandOn(1201, TSceneMode::Town);
  Open();
  H.Move(600, 500);
  H.Frame();
  EXPECT_EQ(MenuHandler->FHovered.Control(), Map);
  H.Move(30, 275);
  H.Frame();
  EXPECT_EQ(MenuHandler->FHovered.Control(), Map->FLeftButton);
  H.Press();
  EXPECT_EQ((TPoint{Map->FColumn, Map->FRow}), (TPoint{-1, 0}));
  EXPECT_EQ(Map->FManualPage, 1);
  // The fixed page stays while the own map would open another.
  H.Frame();
  EXPECT_EQ(Map->FColumn, -1);
}

}  // namespace
