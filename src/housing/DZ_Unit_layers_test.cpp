// The map layers of the battle scene: the depth list and its order, the
// cell effects' life, the building hits, the zodiac frames, the decorated
// cells and what an observer holding Ctrl no longer sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "housing/KDraw.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/Scene_Elm_Unit.h"
#include "scene/TVW_Scene.h"
#include "shell/receive_handlers.h"
#include "shell/tables/item_table.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/battle_fixture.h"
#include "testkit/battle_pictures.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/toolkit_harness.h"
#include "text/wb_tpu_chin.h"

namespace {

// The written order: passes of adjacent comparisons that swap two
// neighbours only when the later one lies less deep.
std::vector<int16_t> AdjacentSwapOrder(const TBattleDrawEntry* List, int32_t Count) {
  std::vector<int16_t> order(static_cast<size_t>(Count));
  for (int32_t i = 0; i < Count; ++i) order[size_t(i)] = int16_t(i);
  for (int32_t pass = 0; pass < Count; ++pass)
    for (int32_t i = 0; i + 1 < Count; ++i)
      if (List[order[size_t(i + 1)]].FDepth < List[order[size_t(i)]].FDepth) std::swap(order[size_t(i)], order[size_t(i + 1)]);
  return order;
}

// A 10 x 10 grid whose cells sit at map (100 r, 20 c).
void PlaceGrid(TDZ_Fight& Fight) {
  SetBattleTerrain(Fight, std::vector<std::string>(10, std::string(10, '.')));
  Fight.FGridMax = 9;
  for (int32_t r = 0; r < 10; ++r)
    for (int32_t c = 0; c < 10; ++c) {
      Fight.Cell(r, c).FCursorX = 100 * r;
      Fight.Cell(r, c).FCursorY = 20 * c;
    }
}

struct HqLists {
  std::unique_ptr<TMirt_KDraw> SavedLayout = std::move(HqLayout);
  std::unique_ptr<TMirt_KBuildingNPC> SavedBuildings = std::move(HqBuildings);
  HqLists() {
    HqLayout = std::make_unique<TMirt_KDraw>();
    HqBuildings = std::make_unique<TMirt_KBuildingNPC>();
  }
  ~HqLists() {
    HqLayout = std::move(SavedLayout);
    HqBuildings = std::move(SavedBuildings);
  }
};

}  // namespace

TEST(BattleLayers, SortKeepsListOrderOnEqualDepthsLikeTheAdjacentSwaps) {
  BattleFixture battle(1, 0);
  TDZ_Fight& fight = battle.Fight();
  std::mt19937 random(7);
  for (int32_t count : {1, 2, 40, TDZ_Fight::kDrawEntries}) {
    for (int32_t i = 0; i < count; ++i)
      fight.FDrawList[i] = TBattleDrawEntry{0, int32_t(random() % 9) - 4, i};
    const int16_t* order = DZ->SortDrawList(count);
    EXPECT_EQ(std::vector<int16_t>(order, order + count), AdjacentSwapOrder(fight.FDrawList, count)) << count;
  }
}

// The packed-key sort against std::stable_sort by depth over lists whose
// depths tie often, span the whole int32 range (sign and every byte) or are
// all one, at lengths around the passes' edges; a second sort over the same
// unit shows the kept buffers start clean.
TEST(BattleLayers, SortGivesStableSortsOrderOverListsWithTies) {
  BattleFixture battle(1, 0);
  TDZ_Fight& fight = battle.Fight();
  std::mt19937 random(29);
  struct Case {
    const char* Name;
    int32_t Count;
    std::function<int32_t(int32_t)> Depth;
  };
  const std::vector<Case> cases = {
      {"empty", 0, [](int32_t) { return 0; }},
      {"one", 1, [](int32_t) { return -5; }},
      {"all equal", 300, [](int32_t) { return 77; }},
      {"descending", 257, [](int32_t i) { return 1000 - i; }},
      {"few values", 999, [&](int32_t) { return int32_t(random() % 5) * 256 - 512; }},
      {"wide with ties", TDZ_Fight::kDrawEntries, [&](int32_t) { return int32_t(random() % 64) << 24 | int32_t(random() % 3); }},
      {"extremes", 64,
       [](int32_t i) {
         const int32_t v[] = {INT32_MIN, INT32_MAX, 0, -1, 1, INT32_MIN + 1, 255, 256, -256};
         return v[i % 9];
       }},
      {"full random", TDZ_Fight::kDrawEntries, [&](int32_t) { return int32_t(random()); }},
  };
  for (const Case& c : cases) {
    for (int32_t i = 0; i < c.Count; ++i) fight.FDrawList[i] = TBattleDrawEntry{0, c.Depth(i), i};
    std::vector<int16_t> expected(size_t(c.Count));
    for (int32_t i = 0; i < c.Count; ++i) expected[size_t(i)] = int16_t(i);
    std::stable_sort(expected.begin(), expected.end(), [&](int16_t A, int16_t B) {
      return fight.FDrawList[A].FDepth < fight.FDrawList[B].FDepth;
    });
    const int16_t* order = DZ->SortDrawList(c.Count);
    EXPECT_EQ(std::vector<int16_t>(order, order + c.Count), expected) << c.Name;
  }
}

TEST(BattleLayers, DrawListPutsCellObjectsBeforeFightersAtTheirDepths) {
  BattleFixture battle(4, 0);
  TDZ_Fight& fight = battle.Fight();
  PlaceGrid(fight);
  fight.FViewX = 5;
  fight.FViewY = 7;
  fight.Cell(2, 3).FObstacle = 2;
  fight.Cell(2, 3).FObstacleVariant = 4;
  fight.Cell(1, 1).FObstacle = 1;  // flat: not on the list
  fight.Cell(6, 0).FObstacle = 2;
  fight.FSlotCount = 2;
  fight.FAllFighters[0].FHomeX = 10;
  fight.FAllFighters[0].FHomeY = 0;
  fight.FAllFighters[1].FHomeX = 30;
  fight.FAllFighters[1].FHomeY = -40;
  DZ->BuildDrawList();
  ASSERT_EQ(fight.FDrawObjectCount, 2);
  // Rows outer: (2, 3) then (6, 0); depth 16 below the cell.
  EXPECT_EQ(fight.FDrawList[0].FRef, 1000);
  EXPECT_EQ(fight.FDrawList[0].FX, 205);
  EXPECT_EQ(fight.FDrawList[0].FDepth, 60 + 7 + 16);
  EXPECT_EQ(fight.FCellObjects[0].FA, 4);
  EXPECT_EQ(fight.FCellObjects[0].FB, 2);
  EXPECT_EQ(fight.FDrawList[1].FRef, 1001);
  EXPECT_EQ(fight.FDrawList[1].FDepth, 7 + 16);
  // Fighters 100 below their feet in kinds 4 and 9.
  EXPECT_EQ(fight.FDrawList[2].FRef, 0);
  EXPECT_EQ(fight.FDrawList[2].FDepth, 107);
  EXPECT_EQ(fight.FDrawList[3].FRef, 1);
  EXPECT_EQ(fight.FDrawList[3].FDepth, 67);
  EXPECT_EQ(fight.FDrawList[4].FRef, -1);
  // Fighter 1 and object 0 share a depth: the object is drawn first.
  fight.FDrawList[3].FDepth = fight.FDrawList[0].FDepth;
  const int16_t* order = DZ->SortDrawList(5);
  EXPECT_EQ(std::vector<int16_t>(order, order + 5), (std::vector<int16_t>{4, 1, 0, 3, 2}));
}

TEST(BattleLayers, MapObjectsStopWhereTheListWouldOverflow) {
  BattleFixture battle(4, 0);
  TDZ_Fight& fight = battle.Fight();
  fight.FGridMax = 60;
  for (int32_t r = 0; r <= 60; ++r)
    for (int32_t c = 0; c <= 60; ++c) {
      fight.FTerrain[r][c][0] = 1;
      fight.Cell(r, c).FObstacle = 2;
    }
  fight.FSlotCount = 250;
  DZ->BuildDrawList();
  EXPECT_EQ(fight.FDrawObjectCount, TDZ_Fight::kDrawEntries - 250 - 1);
  EXPECT_EQ(fight.FDrawListFull, 1);
  EXPECT_EQ(fight.FDrawList[TDZ_Fight::kDrawEntries - 2].FRef, 249);
}

TEST(BattleLayers, CellEffectShowsForOneHundredAndOneFramesAndEndsItsRowsPass) {
  BattleFixture battle(1, 0);
  TDZ_Fight& fight = battle.Fight();
  PlaceGrid(fight);
  uint8_t* first = fight.FCellEffects[3][2];
  uint8_t* later = fight.FCellEffects[3][7];
  first[0] = 5, first[1] = 1;
  for (int32_t frame = 1; frame <= 101; ++frame) DZ->DrawCellEffects();
  EXPECT_EQ(first[1], 1);
  EXPECT_EQ(first[2], 101);
  // The later effect of the row starts now; the frame that ends the first
  // leaves it untouched.
  later[0] = 6, later[1] = 1;
  DZ->DrawCellEffects();
  EXPECT_EQ(first[1], 0);
  EXPECT_EQ(first[2], 0);
  EXPECT_EQ(later[2], 0);
  DZ->DrawCellEffects();
  EXPECT_EQ(later[2], 1);
  // An effect at the grid's corner reaches past it without harm.
  fight.FCellEffects[0][0][0] = 6, fight.FCellEffects[0][0][1] = 1;
  DZ->DrawCellEffects();
  EXPECT_EQ(fight.FCellEffects[0][0][2], 1);
}

TEST(BattleLayers, StruckBuildingPlaysTwentyOneFramesThenStandsOrFalls) {
  struct Case {
    int32_t Life;
    uint8_t State;
  };
  for (const Case c : {Case{1, 0}, Case{0, 2}, Case{-3, 2}}) {
    BattleFixture battle(5, 0);
    TDZ_Fight& fight = battle.Fight();
    PlaceGrid(fight);
    HqLists lists;
    // Building 7 stands with two pictures, building 4 with one: the hit
    // steps once a frame whatever the number of pictures.
    HqLayout->DrawLists[1] = {DrawEntry{101, 2, 3, 4, 0, 0}, DrawEntry{102, 2, 3, 7, 0, 0}, DrawEntry{103, 3, 3, 7, 0, 0}};
    BuildingRd& b = fight.FBuildings[7];
    b.X = 2, b.Y = 3, b.Hp = c.Life, b.ShotState = 2;
    for (int32_t frame = 1; frame <= 20; ++frame) {
      DZ->DrawBuildingHits();
      ASSERT_EQ(b.FHitCounter, frame) << c.Life;
    }
    EXPECT_EQ(b.ShotState, 2) << c.Life;
    EXPECT_EQ(b.State, 0) << c.Life;
    EXPECT_EQ(fight.FBuildings[4].FHitCounter, 0) << c.Life;  // not struck
    DZ->DrawBuildingHits();
    EXPECT_EQ(b.ShotState, 0) << c.Life;
    EXPECT_EQ(b.FHitCounter, 0) << c.Life;
    EXPECT_EQ(b.State, c.State) << c.Life;
    EXPECT_EQ(HqBuildings->ZoneLists[0][7].State, c.State) << c.Life;
    DZ->DrawBuildingHits();
    EXPECT_EQ(b.FHitCounter, 0) << c.Life;
  }
}

TEST(BattleLayers, ZodiacFramesAndTheMarkValueWrapAtFortyTwo) {
  struct Case {
    int32_t Value, Element, Frame;
  };
  for (const Case c : {Case{0, 5, 0}, Case{11, 5, 11}, Case{12, 6, 0}, Case{21, 6, 9}, Case{22, 7, 0},
                       Case{41, 7, 19}}) {
    int32_t element = 0, frame = -1;
    TDZ::ZodiacFrame(c.Value, element, frame);
    EXPECT_EQ(element, c.Element) << c.Value;
    EXPECT_EQ(frame, c.Frame) << c.Value;
  }
  BattleFixture battle(14, 1739900);
  TDZ_Fight& fight = battle.Fight();
  PlaceGrid(fight);
  fight.UpdateCellMark(4, 5, 1, 41, 0);
  fight.FSlotCount = 0;
  const uint32_t savedClock = TickClock;
  TickClock = 301;  // not a multiple of 3: no advance
  DZ->BuildDrawList();
  DZ->DrawDepthSorted();
  const int32_t m = fight.FindCellMark(1, 4, 5);
  ASSERT_GE(m, 0);
  EXPECT_EQ(fight.FMarks1[m].FValue, 41);
  TickClock = 300;
  DZ->DrawDepthSorted();
  EXPECT_EQ(fight.FMarks1[m].FValue, 0);
  DZ->DrawDepthSorted();
  EXPECT_EQ(fight.FMarks1[m].FValue, 1);
  TickClock = savedClock;
}

TEST(BattleLayers, DecoratedCellsByBattle) {
  struct Case {
    int32_t Kind, Map, Row, Col, Sprite;
  };
  const Case cases[] = {
      {13, 9602, 73, 52, 41133}, {13, 9601, 27, 57, 41128}, {13, 9603, 77, 84, 41130},
      {13, 9604, 73, 52, 0},     {14, 1713400, 24, 53, 41133}, {14, 1713400, 27, 49, 41145},
      {14, 1713401, 24, 53, 0},  {19, 17128, 37, 76, 10763}, {19, 17128, 42, 76, 0},
      {19, 17129, 74, 73, 10763}, {20, 5, 32, 70, 41133},    {20, 99, 90, 73, 41131},
      {20, 99, 73, 90, 0},       {15, 0, 89, 46, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TDZ::DecorationAt(c.Kind, c.Col, c.Map, c.Row), c.Sprite) << c.Kind << " " << c.Row << "," << c.Col;
}

namespace {

// The battle pictures of the cell objects and the field trees: "Obj0" and
// "T010" frames filled with one colour.
struct ObjectPictures : ::testing::Test {
  ScopedDataFolder Data;
  std::unique_ptr<Twb_MrgFile> Archive;
  std::unique_ptr<Twb_PlainPic> SavedBack;
  void SetUp() override {
    MrgWriter w;
    w.Add("Obj0", BuildPic8FromPixels(400, 900, std::vector<uint16_t>(400 * 900, 0x07E0)));
    w.Add("T010", BuildPic8FromPixels(366, 353, std::vector<uint16_t>(366 * 353, 0xF800)));
    w.Add("Bar1", BuildPic8FromPixels(60, 20, std::vector<uint16_t>(60 * 20, 0x001F)));
    w.Write(Data.Path() + "o.mrg");
    Archive = std::make_unique<Twb_MrgFile>("o.mrg");
    SavedBack = std::move(BackBuffer);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override { BackBuffer = std::move(SavedBack); }
  void Load() {
    TPictureSearch search;
    search.Order[0] = Archive.get();
    DZ->FPicObj0 = std::make_unique<TMyImage>("Obj0", 1, search);
    DZ->FPicT010 = std::make_unique<TMyImage>("T010", 1, search);
  }
  int32_t Painted(uint16_t Colour) const {
    int32_t n = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) n += BackBuffer->ScanLine(y)[x] == Colour;
    return n;
  }
};

}  // namespace

TEST_F(ObjectPictures, AnObserverHoldingCtrlSeesNoCellOrMapObjects) {
  struct Case {
    int32_t OwnId;
    uint8_t Ctrl;
    bool Shown;
  };
  for (const Case c : {Case{1001, 1, true}, Case{100, 0, true}, Case{100, 1, false}, Case{90, 1, false},
                       Case{401, 1, true}}) {
    BattleFixture battle(4, 0);
    TDZ_Fight& fight = battle.Fight();
    Load();
    PlaceGrid(fight);
    fight.FViewX = 100;
    fight.FViewY = 300;
    battle.CampOne(0, c.OwnId, 0, 0);
    fight.FCtrlHeld = c.Ctrl;
    fight.Cell(1, 2).FObstacle = 1;
    fight.Cell(3, 4).FObstacle = 2;
    fight.FGroundStyle = 0;
    fight.FSlotCount = 0;
    for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer->ScanLine(y), 800, uint16_t(0));
    DZ->DrawCellMarks();
    EXPECT_EQ(Painted(0x07E0) > 0, c.Shown) << c.OwnId << " " << int(c.Ctrl);
    DZ->BuildDrawList();
    DZ->DrawDepthSorted();
    EXPECT_EQ(Painted(0xF800) > 0, c.Shown) << c.OwnId << " " << int(c.Ctrl);
  }
}

TEST(BattleLayers, EventObjectsOfKindEightDrawTheFrameOfTheirState) {
  BattleFixture battle(8, 0);
  TDZ_Fight& fight = battle.Fight();
  auto saved = std::move(SceneHandle);
  SceneHandle = std::make_unique<TVW_SceneHandle>();
  struct Case {
    const char* Name;
    uint8_t State, Hover, Active;
    bool Drawn;
    uint8_t Frame, Tint;
  } cases[] = {
      {"1107", 0, 0, 0, true, 6, 0},  {"107", 2, 1, 0, true, 7, 6},   {"150", 1, 0, 1, true, 2, 8},
      {"150", 2, 0, 0, true, 3, 0},   {"250", 2, 0, 0, true, 0, 0},   {"50", 0, 1, 0, true, 0, 6},
      {"50", 2, 0, 0, false, 0, 0},   {"300", 0, 0, 0, false, 0, 0},
  };
  auto savedObjects = std::move(DZ->FSceneObjects);
  DZ->FSceneObjects = std::make_unique<std::vector<TPTEntry>>();
  int32_t i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i);
    for (int32_t layer : {3, 5}) {
      auto& slot = SceneHandle->FElements[size_t(layer - 2)][size_t(i)];
      slot = std::make_unique<TElmHandle>(SceneHandle.get());
      slot->FName = c.Name;
    }
    DZ->FSceneObjects->push_back(TPTEntry{i, 0});
    fight.FEventObjects[i] = TEventObject{c.State, c.Hover, c.Active};
    fight.FDrawList[0].FRef = 1000 + i;
    SceneHandle->FCutMode = SceneHandle->FTintMode = 99;  // what a draw replaces
    DZ->DrawMapObject(0);
    EXPECT_EQ(SceneHandle->FCutMode != 99, c.Drawn);
    if (c.Drawn) {
      EXPECT_EQ(SceneHandle->FCutMode, c.Frame);
      EXPECT_EQ(SceneHandle->FTintMode, c.Tint);
    }
    ++i;
  }
  DZ->FSceneObjects = std::move(savedObjects);
  SceneHandle = std::move(saved);
}

TEST_F(ObjectPictures, ABuildingInTheSafeAreaShowsNoGauge) {
  TPictureSearch search;
  search.Order[0] = Archive.get();
  for (const int32_t row : {3, 90}) {  // the safe area of an ordinary map starts past row 89
    SCOPED_TRACE(row);
    BattleFixture battle(5, 0);
    TDZ_Fight& fight = battle.Fight();
    auto savedBar = std::move(DZ->FPicBar1);
    DZ->FPicBar1 = std::make_unique<TMyImage>("Bar1", 1, search);
    SetBattleTerrain(fight, std::vector<std::string>(4, std::string(91, '.')));
    fight.FGridMax = 90;
    fight.Cell(row, 2).FCursorX = 300;
    fight.Cell(row, 2).FCursorY = 400;
    HqLists lists;
    HqLayout->DrawLists[1] = {DrawEntry{101, 0, 0, 7, 0, 0}};
    BuildingRd& b = fight.FBuildings[7];
    b.X = uint16_t(row), b.Y = 2, b.Kind = 45023, b.Hp = 35;
    fight.FCtrlHeld = 1;
    fight.FDrawList[0].FRef = 1000;
    for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer->ScanLine(y), 800, uint16_t(0));
    DZ->DrawMapObject(0);
    EXPECT_EQ(Painted(0x001F) > 0, row == 3);
    DZ->FPicBar1 = std::move(savedBar);
  }
}

// The cell codes of battle kind 15 arrive as 169's sub-code 58 triples: a
// second code of 9 shows the plain bomb 58027, a second code of 1 the item
// 28055, named from the item table while Ctrl is held; a cell without a
// code shows nothing. (The test fonts draw no Chinese: the bomb's own name
// is not looked at.)
TEST(BattleLayers, KindFifteenCellCodesShowTheirItemsAndNamesWithCtrl) {
  constexpr uint16_t kBombColour = 0x1234, kTrapColour = 0x4321;
  ToolkitHarness harness;  // the fonts, the item pictures and the data folder
  InitializeTextSurfaces(2);
  ScopedItemRow bomb(58027, 102, 33, "gd058"), trap(28055, 103, 34, "gd028");
  ItemTable[103].Name.Assign("Trap");
  ItemArchiveBuilder()
      .Ground("gd058", std::vector<uint16_t>(36 * 36, kBombColour))
      .Ground("gd028", std::vector<uint16_t>(36 * 36, kTrapColour))
      .Write("pic\\items.mrg");
  ItemPicDB->SetArchives(DataFolder + "pic\\items.mrg");
  OwnRole = std::make_unique<Twb_Role>();
  ReceiveTable table;
  Contests::RegisterHandlers(table);
  Twb_StageCtrl stage;
  BattleFixture battle(15, 0);
  TDZ_Fight& fight = battle.Fight();
  PlaceGrid(fight);
  fight.FViewX = 100;
  fight.FViewY = 300;
  table.Dispatch(stage, 169, std::string("\x3A\x02\x03\x09\x06\x01\x01", 7));
  std::unique_ptr<Twb_PlainPic> savedBack = std::move(BackBuffer);
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  auto count = [](uint16_t Colour, int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
    int32_t n = 0;
    for (int32_t y = Y0; y < Y1; ++y)
      for (int32_t x = X0; x < X1; ++x) n += BackBuffer->ScanLine(y)[x] == Colour;
    return n;
  };
  for (const uint8_t ctrl : {0, 1}) {
    SCOPED_TRACE(int(ctrl));
    for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer->ScanLine(y), 800, uint16_t(0));
    fight.FCtrlHeld = ctrl;
    DZ->DrawGroundItems();
    // Each picture from 29 right of its cell's corner and 5 above it:
    // cell (2, 3) has its corner at (300, 360), cell (6, 1) at (700, 320).
    EXPECT_EQ(count(kBombColour, 329, 355, 365, 391), 36 * 36) << "the bomb over its cell";
    EXPECT_EQ(count(kBombColour, 0, 0, 800, 600), 36 * 36) << "on no other cell";
    // The trap's name is written over its lower part.
    EXPECT_EQ(count(kTrapColour, 729, 315, 765, 351) == 36 * 36, ctrl == 0) << "the trap over its cell";
    EXPECT_GT(count(kTrapColour, 729, 315, 765, 351), 36 * 36 / 2);
    // The name, 4 pixels a byte left of the cell's middle at 748.
    EXPECT_EQ(count(0xFFE0, 732, 320, 764, 340) > 0, ctrl == 1) << "its name only with Ctrl";
  }
  BackBuffer = std::move(savedBack);
  FinalizeTextSurfaces();
  OwnRole.reset();
}
