// The battle's status line: the leave countdown and its report, the result
// panel, the spectator's line, the war countdown and the staff overlay.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/staff_ids.h"
#include "testkit/battle_fixture.h"
#include "testkit/battle_pictures.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/toolkit_harness.h"
#include "testkit/test_paths.h"

namespace {

struct BattleStatus : ::testing::Test {
  std::unique_ptr<BattleFixture> Battle;
  void Start(uint8_t Kind) {
    Battle.reset();
    Battle = std::make_unique<BattleFixture>(Kind);
    Battle->CampOne(0, 5, 3, 3);
  }
  void SetUp() override {
    OwnRole = std::make_unique<Twb_Role>();
    Start(1);
  }
  void TearDown() override {
    Battle.reset();
    OwnRole.reset();
  }
  TDZ_Fight& F() { return Battle->Fight(); }
  // The text drawn at (300, 5), empty when none.
  static std::string TopLine(const TBattleStatus& S) {
    std::string line;
    for (const TBattleStatus::TItem& i : S.Items)
      if (i.Kind == TBattleStatus::Text && i.X == 300 && i.Y == 5) line = i.Text;
    return line;
  }
  static bool Has(const TBattleStatus& S, TBattleStatus::TKind Kind) {
    for (const TBattleStatus::TItem& i : S.Items)
      if (i.Kind == Kind) return true;
    return false;
  }
};

}  // namespace

TEST_F(BattleStatus, LeaveCountdownTruncatesAndReportsOnceItRunsOut) {
  F().FResultCode = 11;
  struct Case {
    uint32_t T;
    const char* Line;
    bool Report;
  } cases[] = {
      {1000, "", false},  // nothing in the first second
      {1001, "13 秒按键盘任何键离开战场 ", false},
      {14001, "0 秒按键盘任何键离开战场 ", false},
      {15999, "0 秒按键盘任何键离开战场 ", false},
      {16000, "0 秒按键盘任何键离开战场 ", true},
  };
  for (const Case& c : cases) {
    const TBattleStatus s = ComposeBattleStatus(F(), c.T);
    EXPECT_EQ(TopLine(s), GB(c.Line)) << c.T;
    EXPECT_EQ(s.ReportNow, c.Report) << c.T;
    EXPECT_FALSE(Has(s, TBattleStatus::ResultPanel)) << "no panel for 11";
  }
  // A result without a countdown keeps three blanks; the mouse in the box
  // draws the frame and the click line.
  F().FResultCode = 1;
  F().FMouseX = 301;
  F().FMouseY = 21;
  const TBattleStatus s = ComposeBattleStatus(F(), 2000);
  EXPECT_EQ(TopLine(s), GB("点选滑鼠左键离开战场    "));
  EXPECT_TRUE(Has(s, TBattleStatus::BoxFrame));
}

TEST_F(BattleStatus, TheResultPanelShowsTheGainsUnlessTheKindHidesIt) {
  struct Case {
    uint8_t Kind;
    bool Panel, Line;
  } cases[] = {{1, true, true}, {11, false, true}, {13, false, true}, {15, false, true},
               {17, false, true}, {14, false, false}};
  for (const Case& c : cases) {
    Start(c.Kind);
    F().FResultCode = 122;  // 22 after a leave request
    const TBattleStatus s = ComposeBattleStatus(F(), 1500);
    EXPECT_EQ(Has(s, TBattleStatus::ResultPanel), c.Panel) << int(c.Kind);
    EXPECT_EQ(!TopLine(s).empty(), c.Line) << int(c.Kind);
  }
  // Points spent during the battle show as a negative gain.
  Start(1);
  F().FResultCode = 22;
  F().FStartLearnPoints = 30;
  OwnRole->FLearnPoints = 20;
  const TBattleStatus s = ComposeBattleStatus(F(), 1500);
  bool seen = false;
  for (const TBattleStatus::TItem& i : s.Items)
    if (i.Y == 230) seen = i.Text == GB("得到学点: -10");
  EXPECT_TRUE(seen);
}

TEST_F(BattleStatus, SpectatorAndWarCountdownLines) {
  F().FSubKind = 6;
  EXPECT_EQ(TopLine(ComposeBattleStatus(F(), 0)), GB("  按<F11> 键结束观战 "));
  F().FMouseX = 316;
  F().FMouseY = 6;
  EXPECT_EQ(TopLine(ComposeBattleStatus(F(), 0)), GB(" 点选滑鼠左键离开战场"));

  Start(1);
  F().FEndCountdown = 1;
  struct Case {
    uint8_t Kind, Event, Destroyed;
    uint32_t T;
    const char* Line;
  } cases[] = {
      {1, 1, 0, 2500, "总坛攻防战再过 9 秒即将结束"},
      {13, 2, 0, 2500, "武林大会擂台战再过 12 秒即将结束"},
      {1, 5, 0, 20000, "跨伺服器擂台战再过 0 秒即将结束"},
      {1, 6, 0, 0, ""},
      {1, 9, 1, 2500, "圣兽毁灭,总坛攻防战结束 9 秒"},
  };
  for (const Case& c : cases) {
    F().FBattleKind = c.Kind;
    F().FEndBanner = c.Event;
    F().FBuildingDestroyed = c.Destroyed;
    const TBattleStatus s = ComposeBattleStatus(F(), c.T);
    EXPECT_EQ(TopLine(s), GB(c.Line)) << int(c.Event);
    EXPECT_FALSE(s.ReportNow);
  }
}

TEST_F(BattleStatus, TheStaffOverlayOnlyForTheStaffIdWithTheFlagInKindsThirteenToFifteen) {
  struct Case {
    uint8_t Kind;
    int32_t Id;
    uint8_t Flag;
    bool Shown;
  } cases[] = {{13, BattleDeveloperId, 1, true},  {15, BattleDeveloperId, 1, true},
               {12, BattleDeveloperId, 1, false}, {16, BattleDeveloperId, 1, false},
               {14, BattleDeveloperId, 0, false}, {14, BattleDeveloperId + 1, 1, false}};
  for (const Case& c : cases) {
    Start(c.Kind);
    F().FFighters1[0].FId = c.Id;
    OwnRole->FGameMaster = c.Flag;
    const TBattleStatus s = ComposeBattleStatus(F(), 0);
    EXPECT_EQ(s.Items.size(), c.Shown ? 8u : 0u) << int(c.Kind) << " " << c.Id;
  }
}

// The overlay's cell line names the row under the mouse, then its column.
TEST_F(BattleStatus, TheStaffOverlayNamesTheCursorRowThenColumn) {
  Start(14);
  F().FFighters1[0].FId = BattleDeveloperId;
  OwnRole->FGameMaster = 1;
  F().FGridMax = 20;
  int32_t x = 0, y = 0;
  TDZ::CellToPixel(x, y, 6, 4, F().FViewX, F().FViewY, F().FMapWidth, F().FMapHeight);
  DZ->MouseMove(x, y);
  const TBattleStatus s = ComposeBattleStatus(F(), 0);
  std::string line;
  for (const TBattleStatus::TItem& i : s.Items)
    if (i.Y == 70) line = i.Text;
  EXPECT_EQ(line, "(j,i):6,4");
}

TEST(BattleStatusPicture, TheResultPanelFromTheBattlePicturesWithTheGainsAndTheLeaveLine) {
  // Into build/<preset>/battle_result_panel.png, to look at: a won battle (22) two
  // seconds after its result, the mouse on the leave line. The battle
  // pictures come from FightPic\FightPic.mrg as the battle loads them:
  // "Table6a" 188 x 108 with row y in RowColour(y), "Table5a" 226 x 22.
  constexpr uint16_t kLeaveBox = 0x2104;
  auto RowColour = [](int32_t Y) { return uint16_t(0x4000 + 0x20 * Y + 3); };
  ToolkitHarness h;  // the fonts, the test clock and the data folder
  Files::ForceDirectories(DataFolder + "FightPic");
  std::vector<uint16_t> panel(188 * 108);
  for (int32_t y = 0; y < 108; ++y)
    for (int32_t x = 0; x < 188; ++x) panel[size_t(y * 188 + x)] = RowColour(y);
  MrgWriter archive;
  archive.Add("Table6a", BuildPic8FromPixels(188, 108, panel));
  archive.Add("Table5a", BuildPic8FromPixels(226, 22, std::vector<uint16_t>(226 * 22, kLeaveBox)));
  archive.Write(DataFolder + "FightPic\\FightPic.mrg");
  std::unique_ptr<Twb_PlainPic> saved = std::move(BackBuffer);
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  OwnRole = std::make_unique<Twb_Role>();
  {
    BattleFixture battle(1);
    battle.CampOne(0, 5, 3, 3);
    DZ->FDataPath = DataFolder;
    DZ->LoadBattlePictures();
    ASSERT_TRUE(DZ->FPicTable6a && DZ->FPicTable6a->HasPixels());
    ASSERT_TRUE(DZ->FPicTable5a && DZ->FPicTable5a->HasPixels());
    TDZ_Fight& f = battle.Fight();
    f.FResultCode = 22;
    f.FStartLearnPoints = 100;
    OwnRole->FLearnPoints = 125;
    f.FTimer2->Start();
    h.Advance(2000);
    f.FMouseX = 350;
    f.FMouseY = 10;
    DZ->FPicChip2->DrawBattleStatus();
    WriteFrameBufferPng(*BackBuffer, TestBuildDir() + "battle_result_panel.png");
    auto at = [](int32_t X, int32_t Y) { return BackBuffer->ScanLine(Y)[X]; };
    auto inked = [&](int32_t X0, int32_t Y0, int32_t X1, int32_t Y1, uint16_t Colour) {
      int32_t n = 0;
      for (int32_t y = Y0; y < Y1; ++y)
        for (int32_t x = X0; x < X1; ++x) n += at(x, y) == Colour;
      return n;
    };
    // The panel's top 74 rows at (306, 206), then its rows 38-107 below
    // them from y 280.
    EXPECT_EQ(at(305, 210), 0);
    EXPECT_EQ(at(306, 206), RowColour(0));
    EXPECT_EQ(at(320, 279), RowColour(73));
    EXPECT_EQ(at(320, 280), RowColour(38));
    EXPECT_EQ(at(493, 349), RowColour(107));
    EXPECT_EQ(at(320, 350), 0);
    EXPECT_EQ(at(494, 300), 0);
    // The three gains in yellow on it, one line each.
    for (int32_t y : {230, 250, 270}) EXPECT_GT(inked(335, y, 494, y + 15, 0xFFE0), 0) << y;
    EXPECT_EQ(inked(0, 0, 800, 206, 0xFFE0) + inked(0, 350, 800, 600, 0xFFE0), 0);
    // The leave line's box at (290, 1) and the line on it in blue.
    EXPECT_EQ(at(291, 2), kLeaveBox);
    EXPECT_GT(inked(300, 5, 516, 21, 0x001F), 0);
    EXPECT_EQ(f.FResultCode, 22) << "nothing reported before the countdown ran out";
    DZ->FreeBattlePictures();
  }
  OwnRole.reset();
  BackBuffer = std::move(saved);
}
