// The grid painter and the cursor cell: which frames of the mark strip the
// cells in view show, and the particular cells of the battle kinds.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/battle_fixture.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"

namespace {

// Frame k of the strip's mark row is filled with Mark(k), of its outline
// row (y 49) with Outline(k).
uint16_t Mark(int32_t K) { return uint16_t(0x0800 * (K + 1) + 1); }
uint16_t Outline(int32_t K) { return uint16_t(0x0800 * (K + 1) + 2); }
// The pictures of a lit event cell: set entry 1 and set entry 5.
constexpr uint16_t kSetOne = 0x7C03, kSetFive = 0x7C05;

struct GridMarks : ::testing::Test {
  ScopedDataFolder Data;
  std::unique_ptr<Twb_MrgFile> Archive;
  std::unique_ptr<Twb_PlainPic> SavedBack;
  std::unique_ptr<BattleFixture> Battle;
  void SetUp() override {
    std::vector<uint16_t> pixels(96 * 10 * 90, 0);
    for (int32_t y = 0; y < 90; ++y)
      for (int32_t x = 0; x < 960; ++x) {
        const int32_t k = x / 96;
        if (y < 38) pixels[size_t(y * 960 + x)] = Mark(k);
        else if (y >= 49 && y < 82) pixels[size_t(y * 960 + x)] = Outline(k);
      }
    MrgWriter w;
    w.Add("Chip2", BuildPic8FromPixels(960, 90, pixels));
    w.Add("Set1", BuildPic8FromPixels(96, 33, std::vector<uint16_t>(96 * 33, kSetOne)));
    w.Add("Set5", BuildPic8FromPixels(96, 33, std::vector<uint16_t>(96 * 33, kSetFive)));
    w.Write(Data.Path() + "m.mrg");
    Archive = std::make_unique<Twb_MrgFile>("m.mrg");
    SavedBack = std::move(BackBuffer);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    Battle.reset();
    BackBuffer = std::move(SavedBack);
  }
  // A battle of Kind on Map: a 10 x 10 grid whose cell (r, c) lies at
  // screen (60 r, 40 c + 100), the own fighter Id on (1, 1).
  TDZ_Fight& Start(uint8_t Kind, int32_t Map = 0, int32_t OwnId = 1001) {
    Battle.reset();
    Battle = std::make_unique<BattleFixture>(Kind, Map, std::vector<std::string>(10, std::string(10, '.')));
    TDZ_Fight& fight = Battle->Fight();
    fight.FGridMax = 9;
    for (int32_t r = 0; r < 10; ++r)
      for (int32_t c = 0; c < 10; ++c) {
        fight.Cell(r, c).FCursorX = 60 * r;
        fight.Cell(r, c).FCursorY = 40 * c + 100;
      }
    Battle->CampOne(0, OwnId, 1, 1);
    TPictureSearch search;
    search.Order[0] = Archive.get();
    DZ->FPicChip2 = std::make_unique<TMyImage>("Chip2", 1, search);
    return fight;
  }
  // The mark frames and outline frames found in the back buffer, which is
  // cleared after. Each colour's frame from a table, in a plain loop over
  // the rows: this code is compiled unoptimised.
  static std::set<std::string> FramesShown() {
    std::vector<int8_t> frameOf(65536, -1);
    for (int32_t k = 0; k < 10; ++k) {
      frameOf[Mark(k)] = int8_t(k);
      frameOf[Outline(k)] = int8_t(10 + k);
    }
    bool seen[20] = {};
    for (int32_t y = 0; y < 600; ++y) {
      const uint16_t* row = BackBuffer->ScanLine(y);
      for (int32_t x = 0; x < 800; ++x)
        if (const int8_t f = frameOf[row[x]]; f >= 0) seen[f] = true;
    }
    std::set<std::string> found;
    for (int32_t f = 0; f < 20; ++f)
      if (seen[f]) found.insert(f < 10 ? "mark" + std::to_string(f) : "outline" + std::to_string(f - 10));
    for (int32_t y = 0; y < 600; ++y) std::memset(BackBuffer->ScanLine(y), 0, 800 * 2);
    return found;
  }
  std::set<std::string> Drawn() {
    DZ->FPicChip2->DrawMapMarks();
    return FramesShown();
  }
};

using Frames = std::set<std::string>;

}  // namespace

TEST_F(GridMarks, CellsFromMinus96AndMinus32To899And699AreInView) {
  TDZ_Fight& fight = Start(1);
  struct Case {
    int32_t X, Y;
    uint8_t InView;
  };
  const Case cases[] = {{-96, -32, 1}, {-97, 0, 0}, {0, -33, 0}, {899, 699, 1}, {900, 0, 0}, {0, 700, 0}};
  for (const Case& c : cases) {
    fight.Cell(4, 4).FCursorX = c.X - fight.FViewX;
    fight.Cell(4, 4).FCursorY = c.Y - fight.FViewY;
    Drawn();
    EXPECT_EQ(fight.Cell(4, 4).FPixelX, c.X);
    EXPECT_EQ(fight.Cell(4, 4).FOnScreen, c.InView) << c.X << "," << c.Y;
  }
}

TEST_F(GridMarks, OutlinesWithCtrlAndReachableCellsOnlyThen) {
  TDZ_Fight& fight = Start(1);
  fight.FTerrain[3][3][2] = 1;
  fight.Cell(3, 3).FStepDist = 2;
  fight.FFighters1[0].FMoveRange = 3;
  EXPECT_EQ(Drawn(), Frames{});
  fight.FCtrlHeld = 1;
  EXPECT_EQ(Drawn(), (Frames{"outline4", "mark9"}));
  // Out of the fighter's steps: no highlight.
  fight.Cell(3, 3).FStepDist = 3;
  EXPECT_EQ(Drawn(), (Frames{"outline4"}));
  // Kinds of set A never mark reachable cells.
  fight.Cell(3, 3).FStepDist = 2;
  fight.FBattleKind = 22;
  EXPECT_EQ(Drawn(), (Frames{"outline4"}));
}

TEST_F(GridMarks, KindTwentyEightNeverShowsTheHighlightFrame) {
  TDZ_Fight& fight = Start(28);
  fight.FTerrain[1][1][2] = 1;  // the own cell
  fight.Cell(5, 5).InEffectArea = 1;
  fight.FCmd.FCommand = 2;
  EXPECT_EQ(Drawn(), (Frames{"mark7"}));
  fight.FBattleKind = 1;
  EXPECT_EQ(Drawn(), (Frames{"mark7", "mark9"}));
}

TEST_F(GridMarks, TargetFramesTakeThePlaceOfTheRangeFrames) {
  TDZ_Fight& fight = Start(1);
  fight.Cell(2, 2).InAttackRange = 1;
  EXPECT_EQ(Drawn(), (Frames{"mark4"}));
  fight.FCommandSubmitted = 1;
  EXPECT_EQ(Drawn(), Frames{});
  fight.FCommandSubmitted = 0;
  fight.FFighters1[0].FTargetMarkOff = 1;
  fight.FFighters1[0].FWeaponId = 14905;  // a gun keeps the marks off
  EXPECT_EQ(Drawn(), Frames{});
  fight.FFighters1[0].FWeaponId = 0;  // the pass clears the flag
  EXPECT_EQ(Drawn(), (Frames{"mark4"}));
  EXPECT_EQ(fight.FFighters1[0].FTargetMarkOff, 0);
}

TEST_F(GridMarks, SupplyPointsOnTheirMapsInAnyKind) {
  std::unique_ptr<Twb_SceneCtrl> saved = std::move(SceneCtrl);
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  for (const uint8_t kind : {1, 19, 5}) {
    TDZ_Fight& fight = Start(kind);
    fight.FGridMax = 70;
    fight.FTerrain[70][54][0] = 1;
    fight.Cell(70, 54).FCursorX = 300;
    fight.Cell(70, 54).FCursorY = 300;
    SceneCtrl->FMapNo = 1751;
    EXPECT_EQ(Drawn(), (Frames{"mark7"})) << int(kind);
    SceneCtrl->FMapNo = 1752;
    EXPECT_EQ(Drawn(), Frames{}) << int(kind);
  }
  SceneCtrl = std::move(saved);
}

// Battle kinds 23, 24 and 31 mark the escape cells of their map; a cell of
// another kind's strip, or an escape cell in another kind, shows nothing.
TEST_F(GridMarks, EscapeKindsMarkTheEscapeCellsOfTheirMap) {
  struct Case {
    uint8_t Kind;
    int32_t Map, Row, Col;
    bool Marked;
  };
  const Case cases[] = {
      {23, 1711100, 50, 38, true},  {24, 1711400, 45, 33, true},  {31, 1711700, 38, 62, true},
      {22, 1711100, 50, 38, false}, {23, 1733400, 80, 40, false}, {31, 1733600, 21, 50, false},
  };
  for (const Case& c : cases) {
    TDZ_Fight& fight = Start(c.Kind, c.Map);
    fight.FGridMax = 90;
    fight.FTerrain[c.Row][c.Col][0] = 1;
    fight.Cell(c.Row, c.Col).FCursorX = 300;
    fight.Cell(c.Row, c.Col).FCursorY = 300;
    EXPECT_EQ(Drawn(), c.Marked ? Frames{"mark9"} : Frames{}) << int(c.Kind) << " " << c.Map;
  }
}

// The event battles light the cells their control panel lists: map 211200
// from list A, 211400 from B (phase 0) or C (phase 1, for 12 s unless open)
// and 1713300 from D; the panel's event state picks set entry 1 or 5.
TEST_F(GridMarks, EventBattlesLightThePanelsCells) {
  auto savedPanel = std::move(ControlForm);
  ControlForm = std::make_unique<Twb_ControlForm>();
  Twb_ControlForm& panel = *ControlForm;
  TPictureSearch search;
  search.Order[0] = Archive.get();
  // Which set colours cell (row 3, column 4) shows.
  auto shown = [&] {
    DZ->FPicSet[1] = std::make_unique<TMyImage>("Set1", 1, search);
    DZ->FPicSet[5] = std::make_unique<TMyImage>("Set5", 1, search);
    DZ->FPicChip2->DrawMapMarks();
    const int32_t x = 60 * 3 + 10, y = 40 * 4 + 100 + 10;
    const uint16_t at = BackBuffer->ScanLine(y)[x];
    for (int32_t row = 0; row < 600; ++row) std::memset(BackBuffer->ScanLine(row), 0, 800 * 2);
    return at == kSetOne ? 1 : at == kSetFive ? 5 : 0;
  };
  auto light = [](Twb_ControlForm::TEventCell (&Cells)[15], int32_t Entry) {
    Cells[Entry] = Twb_ControlForm::TEventCell{4, 3, 1};
  };
  Start(14, 211200);
  EXPECT_EQ(shown(), 0);
  light(panel.FEventCellsB, 2);
  EXPECT_EQ(shown(), 0) << "211200 reads list A only";
  light(panel.FEventCellsA, 14);
  EXPECT_EQ(shown(), 1);
  panel.FEventState = 2;
  EXPECT_EQ(shown(), 5);
  panel.FEventState = 3;
  EXPECT_EQ(shown(), 0);
  panel.FEventState = 0;
  panel.FEventCellsA[14].Lit = 0;
  EXPECT_EQ(shown(), 0) << "an unlit entry";

  Start(14, 211400);
  EXPECT_EQ(shown(), 1) << "phase 0 reads list B";
  panel.FEventPhase = 1;
  EXPECT_EQ(shown(), 0);
  light(panel.FEventCellsC, 0);
  TickClock = 50000;
  panel.FEventPhaseStart = 50000 - 11999;
  EXPECT_EQ(shown(), 1);
  panel.FEventPhaseStart = 50000 - 12000;
  EXPECT_EQ(shown(), 0) << "twelve whole seconds have passed";
  panel.FEventPhaseOpen = 1;
  EXPECT_EQ(shown(), 1) << "an open phase has no limit";
  panel.FEventPhase = 2;
  EXPECT_EQ(shown(), 0);

  Start(14, 1713300);
  EXPECT_EQ(shown(), 0);
  light(panel.FEventCellsD, 7);
  EXPECT_EQ(shown(), 1);
  Start(13, 1713300);
  EXPECT_EQ(shown(), 0) << "only battle kind 14 shows lit cells";
  Start(14, 1713400);
  EXPECT_EQ(shown(), 0);
  ControlForm = std::move(savedPanel);
}

TEST_F(GridMarks, CursorFrameUnlessAButtonIsDragged) {
  TDZ_Fight& fight = Start(1);
  fight.FHoverCellX = 4;
  fight.FHoverCellY = 5;
  Drawn();
  auto cursor = [&] {
    DZ->FPicChip2->DrawCursorCell();
    return FramesShown();
  };
  EXPECT_EQ(cursor(), (Frames{"mark5"}));
  fight.FDraggingButton = 1;
  EXPECT_EQ(cursor(), Frames{});
  fight.FDraggingButton = 0;
  // A cursor mark shows on the own cell only, and hides the cursor frame.
  fight.FCursorMark = 2;
  EXPECT_EQ(cursor(), Frames{});
  fight.FHoverCellX = fight.FHoverCellY = 1;
  EXPECT_EQ(cursor(), (Frames{"outline6"}));
}

TEST(BattleCellSpecials, FramesAndLabelsByKindAndMap) {
  struct Case {
    int32_t Kind, Map, Row, Col, Frame;
    const char* Label;
  };
  const Case cases[] = {
      {11, 0, 25, 65, 4, nullptr},    {11, 0, 26, 66, 7, "终点"},  {11, 0, 83, 66, 7, "终点"},
      {11, 0, 28, 66, 0, nullptr},    {19, 17001, 19, 43, 4, "传送"}, {19, 17001, 73, 45, 4, "商店"},
      {19, 17128, 41, 75, 4, "商店"}, {19, 17128, 27, 63, 7, "休息"}, {19, 17129, 75, 52, 4, "商店"},
      {19, 17129, 75, 72, 0, nullptr}, {19, 17339, 28, 68, 4, "传送"}, {19, 17340, 108, 72, 4, "传送"},
      {19, 17341, 84, 42, 4, "商店"}, {19, 17002, 97, 85, 0, nullptr}, {26, 17334, 80, 87, 4, "安全"},
      {26, 17334, 81, 86, 7, "逃跑"}, {26, 17334, 81, 87, 0, nullptr}, {26, 17335, 80, 36, 4, "传送"},
      {26, 17336, 22, 71, 4, "安全"}, {26, 17336, 20, 38, 7, "逃跑"}, {1, 17334, 80, 40, 0, nullptr},
  };
  for (const Case& c : cases) {
    const char* label = "unset";
    EXPECT_EQ(BattleCellSpecial(c.Kind, c.Map, c.Row, c.Col, label), c.Frame) << c.Kind << " " << c.Map << " " << c.Row << "," << c.Col;
    if (c.Label) { EXPECT_STREQ(label, c.Label) << c.Row << "," << c.Col; }
    else EXPECT_EQ(label, nullptr) << c.Row << "," << c.Col;
  }
}
