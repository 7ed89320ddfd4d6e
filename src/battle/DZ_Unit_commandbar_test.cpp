// The command bar and the open command's list: icon frames, list entries,
// the opening of the bar, the hold timer of the current command, and the
// bar's pixels: the kill list of the arena maps and the tool tip.
#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "engine/wb_db.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "testkit/battle_fixture.h"
#include "testkit/battle_pictures.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/toolkit_harness.h"
#include "testkit/test_paths.h"

namespace {

bool SameRect(const TRect& A, const TRect& B) {
  return A.Left == B.Left && A.Top == B.Top && A.Right == B.Right && A.Bottom == B.Bottom;
}

}  // namespace

TEST(CommandBar, IconFramesByCommandStateAndVariant) {
  struct Case {
    int32_t Command;
    bool Current, Simplified;
    int32_t Switch, Table;
    TRect Src;
  } cases[] = {
      {1, false, false, 0, 2, {0, 48, 50, 96}},
      {14, true, true, 0, 2, {624, 96, 674, 144}},
      {26, false, false, 0, 2, {1200, 48, 1250, 96}},
      {6, false, false, 0, 2, {240, 48, 290, 96}},
      {6, true, true, 0, 2, {720, 96, 770, 144}},
      {8, false, true, 0, 2, {672, 48, 722, 96}},
      // The tables of 15-21 and 27 start their current row a pixel lower.
      {15, true, false, 0, 4, {0, 97, 50, 145}},
      {16, false, true, 0, 4, {144, 48, 194, 96}},
      {19, true, true, 0, 7, {240, 97, 290, 145}},
      {20, false, false, 0, 8, {0, 48, 50, 96}},
      {21, true, true, 0, 9, {48, 97, 98, 145}},
      {27, true, false, 0, 10, {0, 97, 50, 145}},
      {31, false, false, 0, 30, {44, 48, 88, 96}},
      {33, true, true, 0, 30, {132, 96, 176, 144}},
      {34, false, false, 2, 34, {0, 66, 82, 99}},
      {34, true, false, 1, 34, {82, 33, 164, 66}},
      {22, true, false, 0, 0, {}},
      {28, false, false, 0, 0, {}},
      {29, false, false, 0, 0, {}},
  };
  for (const Case& c : cases) {
    TRect src{};
    EXPECT_EQ(CommandIconPicture(c.Command, c.Current, c.Simplified, c.Switch, src), c.Table) << c.Command;
    if (c.Table) { EXPECT_TRUE(SameRect(src, c.Src)) << c.Command << " " << c.Current; }
  }
}

TEST(CommandBar, ForceOrderEntriesByMaskAndDimming) {
  // Mask 0b101: orders 1 and 3 allowed; the last entry (the cancel) always.
  const int32_t mask = 0x5;
  struct Case {
    int32_t Entry;
    bool Dimmed;
    uint16_t Normal;
    bool Enabled;
  } cases[] = {
      {1, false, 0xFFE0, true}, {2, false, 0x001F, false}, {3, false, 0xFFE0, true},
      {7, false, 0xFFE0, true},  // the cancel
      {1, true, 0x001F, true},   // dimmed but still allowed
      {2, true, 0x001F, false},  {3, true, 0x001F, true},
  };
  for (const Case& c : cases) {
    const TCommandMenuEntry e = CommandMenuEntry(17, c.Entry, 7, mask, c.Dimmed, false, "art");
    EXPECT_EQ(e.Normal, c.Normal) << c.Entry << c.Dimmed;
    EXPECT_EQ(e.Enabled, c.Enabled) << c.Entry << c.Dimmed;
  }
  // No mask (an art of 9999 or above, or one the table lacks): all but the cancel refused.
  for (int32_t i = 1; i <= 6; ++i) EXPECT_FALSE(CommandMenuEntry(17, i, 7, 0, false, false, "").Enabled);
  EXPECT_TRUE(CommandMenuEntry(17, 7, 7, 0, false, false, "").Enabled);
}

TEST(CommandBar, OrderCaptionsAreFourteenBytesAndOthersKeepTheArtName) {
  EXPECT_EQ(CommandMenuEntry(17, 1, 7, 0xFF, false, false, "x").Caption, GB("   内力逼毒   "));
  EXPECT_EQ(CommandMenuEntry(17, 7, 7, 0xFF, false, false, "x").Caption, GB("     取消     "));
  EXPECT_EQ(CommandMenuEntry(17, 7, 9, 0xFF, false, true, "x").Caption, GB("   菩提结界   "));
  EXPECT_EQ(CommandMenuEntry(17, 9, 9, 0xFF, false, true, "x").Caption, GB("     取消     "));
  EXPECT_EQ(CommandMenuEntry(17, 8, 9, 0xFF, false, false, "x").Caption, "x");
  EXPECT_EQ(CommandMenuEntry(21, 10, 10, 0, false, false, "x").Caption, GB("     取消     "));
  EXPECT_EQ(CommandMenuEntry(21, 11, 12, 0, false, false, "x").Caption, "x");
  EXPECT_EQ(CommandMenuEntry(3, 1, 2, 0, false, false, "x").Caption, "x");
  for (int32_t i = 1; i <= 9; ++i) EXPECT_EQ(CommandMenuEntry(17, i, 9, 0, false, true, "").Caption.size(), 14u);
  for (int32_t i = 1; i <= 10; ++i) EXPECT_EQ(CommandMenuEntry(21, i, 10, 0, false, false, "").Caption.size(), 14u);
}

TEST(CommandBar, OpensWhenReadyAndRestartsTheHoldTimerOnASwitch) {
  ScopedTestClock clock;
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  DZ->FPicTable2 = BlankBattlePicture();
  Human& own = battle.CampOne(0, 5, 3, 3);
  fight.FButtons[1].FShown = fight.FButtons[2].FShown = 1;
  fight.FOwnTurn = 1;
  fight.FCtrlHeld = 1;
  own.FReadiness = 43;
  // In a group battle the own fighter may not act before its ready flag:
  // nothing happens. (Only group battles keep that flag.)
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FBattleKind = 1;
  own.FReady = 0;
  DZ->FPicTable2->DrawCommandUi();
  EXPECT_EQ(fight.FCmd.FMenuOpen, 0);
  own.FReady = 1;
  fight.FCmd.FHoverButton = 1;
  DZ->FPicTable2->DrawCommandUi();
  EXPECT_EQ(fight.FCmd.FMenuOpen, 1);
  EXPECT_EQ(fight.FCmd.FMenuLevel, 1);
  EXPECT_EQ(fight.FOwnTurn, 0);
  EXPECT_EQ(fight.FCtrlHeld, 0);
  EXPECT_EQ(fight.FButtons[1].FPressed, 1);
  clock->Advance(600);
  EXPECT_GT(fight.FButtons[1].FTime->ElapsedMs(), 500u);
  // Switching to 2 and back starts the wait afresh.
  fight.FCmd.FHoverButton = 2;
  DZ->FPicTable2->DrawCommandUi();
  EXPECT_EQ(fight.FButtons[1].FPressed, 0);
  fight.FCmd.FHoverButton = 1;
  DZ->FPicTable2->DrawCommandUi();
  EXPECT_LT(fight.FButtons[1].FTime->ElapsedMs(), 500u);
  // Kind 19 draws no bar: the flags stay as they are.
  fight.FBattleKind = 19;
  fight.FCmd.FHoverButton = 2;
  DZ->FPicTable2->DrawCommandUi();
  EXPECT_EQ(fight.FButtons[1].FPressed, 1);
  OwnRole.reset();
}

TEST(CommandBar, OutsideGroupBattlesTheBarOpensWithoutTheReadyFlag) {
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  DZ->FPicTable2 = BlankBattlePicture();
  battle.CampOne(0, 5, 3, 3).FReadiness = 43;
  fight.FOwnTurn = 1;
  DZ->FPicTable2->DrawCommandUi();
  EXPECT_EQ(fight.FCmd.FMenuOpen, 1);
}

TEST(CommandBar, ListPlacesBesideItsButtonAndHitTestsWithLastFramesOffsets) {
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  DZ->FPicTable2 = BlankBattlePicture();
  battle.CampOne(0, 5, 3, 3).FReady = 1;
  TableStructure& b = fight.FButtons[3];
  b.FShown = 1;
  b.FLeft = 631;
  b.FTop = 261;
  b.FChoiceCount = 3;
  fight.FCmd.FMenuOpen = 1;
  fight.FCmd.FMenuLevel = 2;
  fight.FCmd.FCommand = fight.FCmd.FHoverButton = 3;
  // The mouse over row 2 of the moved list: the first frame still tests
  // with offsets 0, the second with the moved ones.
  fight.FMouseX = 631 - 150 + 50;
  fight.FMouseY = 261 - 200 + 15 + 25;
  DZ->FPicTable2->DrawCommandUi();
  EXPECT_EQ(fight.FCmd.FListLeftOffset, -150);
  EXPECT_EQ(fight.FCmd.FListTopOffset, -200);
  EXPECT_EQ(fight.FCmd.FHoverChoice, 0);
  DZ->FPicTable2->DrawCommandUi();
  EXPECT_EQ(fight.FCmd.FHoverChoice, 2);
  b.FLeft = 630;
  b.FTop = 260;
  DZ->FPicTable2->DrawCommandUi();
  EXPECT_EQ(fight.FCmd.FListLeftOffset, 0);
  EXPECT_EQ(fight.FCmd.FListTopOffset, 0);
}

namespace {

constexpr uint16_t kButtonRed = 0xF800, kPanelGreen = 0x07E0, kIconBlue = 0x001F;

// The harness's screen surface with the bar's pictures in the menu archive:
// "KBut28" 40 x 20 red, "cwugon29" 40 x 20 green, "Table2" 700 x 150 blue.
struct BarPixels : ::testing::Test {
  ToolkitHarness H;
  std::unique_ptr<BattleFixture> Battle;
  void SetUp() override {
    WriteDataArchive("pic\\menu2.mrg",
                     {{"KBut28", BuildCachePicEntry(40, 20, std::vector<uint16_t>(40 * 20, kButtonRed))},
                      {"cwugon29", BuildCachePicEntry(40, 20, std::vector<uint16_t>(40 * 20, kPanelGreen))},
                      {"Table2", BuildCachePicEntry(700, 150, std::vector<uint16_t>(700 * 150, kIconBlue))},
                      {"TalkWin2", BuildCachePicEntry(178, 227, PatternPixels(178, 227, 5, false))}});
    FreeCachePicDB();
    CreateCachePicDB(0, 2);
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    OwnRole = std::make_unique<Twb_Role>();
    Battle = std::make_unique<BattleFixture>(1);
    DZ->FPicTable2 = std::make_unique<TMyImage>("Table2", 1, TPictureSearch{});
    DZ->FPicKBut28 = std::make_unique<TMyImage>("KBut28", 1, TPictureSearch{});
    DZ->FPicCwugon29 = std::make_unique<TMyImage>("cwugon29", 1, TPictureSearch{});
    DZ->FPicTalkWin2 = std::make_unique<TMyImage>("TalkWin2", 1, TPictureSearch{});
    TDZ_Fight& f = Battle->Fight();
    Battle->CampOne(0, 5, 3, 3).FReady = 1;
    f.FCmd.FMenuOpen = 1;
    f.FCmd.FMenuLevel = 1;
    f.FButtons[28].FLeft = 300;
    f.FButtons[28].FTop = 300;
    f.FButtons[1].FLeft = 100;
    f.FButtons[1].FTop = 100;
    f.FButtons[1].FCaption.Set("Go");
    H.Back.Fill(0);
  }
  void TearDown() override {
    Battle.reset();
    OwnRole.reset();
    SceneCtrl.reset();
  }
  void Draw() { DZ->FPicTable2->DrawCommandUi(); }
  // Pixels that are not the cleared colour inside [X0, X1) x [Y0, Y1).
  int32_t Inked(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) const {
    int32_t n = 0;
    for (int32_t y = Y0; y < Y1; ++y)
      for (int32_t x = X0; x < X1; ++x) n += H.Pixel(x, y) != 0;
    return n;
  }
};

}  // namespace

TEST_F(BarPixels, KillListButtonOnlyOnArenaMapsAndOnlyWithACommand) {
  TDZ_Fight& f = Battle->Fight();
  f.FKillCountShown = 1;
  SceneCtrl->FMapNo = 1750;
  Draw();
  EXPECT_EQ(Inked(0, 0, 800, 600), 0) << "no present command: not even the button";
  f.FButtons[1].FShown = 1;
  OwnRole->FKillRecords[1].Name = "Al";
  OwnRole->FKillRecords[3].Name = "Bo";
  Draw();
  EXPECT_EQ(H.Pixel(310, 305), kButtonRed);
  EXPECT_EQ(H.Pixel(310, 335), kPanelGreen);
  EXPECT_EQ(H.Pixel(120, 120), kIconBlue) << "command 1's icon";
  // The second shown record takes the next row: no gap for record 2.
  EXPECT_GT(Inked(310, 360, 330, 378), 0);
  EXPECT_GT(Inked(310, 380, 330, 398), 0);
  EXPECT_EQ(Inked(310, 400, 330, 418), 0);
  H.Back.Fill(0);
  SceneCtrl->FMapNo = 1752;
  Draw();
  EXPECT_EQ(Inked(300, 300, 340, 420), 0);
}

TEST_F(BarPixels, ToolTipAfterHalfASecondAndNeverWhileDragging) {
  TDZ_Fight& f = Battle->Fight();
  f.FButtons[1].FShown = 1;
  f.FCmd.FHoverButton = 1;
  // The tip of a 2-byte caption stands at (100 + 15 - 4, 100 + 48).
  Draw();
  EXPECT_EQ(Inked(111, 148, 140, 163), 0);
  H.Clock->Advance(501);
  H.Back.Fill(0);
  f.FDraggingButton = 1;
  Draw();
  EXPECT_EQ(Inked(111, 148, 140, 163), 0);
  f.FDraggingButton = 0;
  Draw();
  EXPECT_GT(Inked(111, 148, 140, 163), 0);
}

TEST_F(BarPixels, PicturesToLookAt) {
  // The bar with the tool tip of the current command and the arena's kill
  // list, then the internal-force orders of command 17 with one under the
  // mouse, into build/<preset>/battle_bar.png and battle_force_orders.png.
  TDZ_Fight& f = Battle->Fight();
  SceneCtrl->FMapNo = 1750;
  f.FKillCountShown = 1;
  OwnRole->FKillRecords[1] = {12, "Al"};
  OwnRole->FKillRecords[2] = {3, "Bo"};
  OwnRole->FBattleGold = 500;
  for (int32_t i : {1, 2, 3, 28}) f.FButtons[i].FShown = 1;
  f.FButtons[2].FLeft = 160;
  f.FButtons[2].FTop = 100;
  f.FButtons[3].FLeft = 220;
  f.FButtons[3].FTop = 100;
  f.FCmd.FHoverButton = 1;
  Draw();
  H.Clock->Advance(600);
  Draw();
  WriteSurfacePng(H.Back, false, TestBuildDir() + "battle_bar.png");
  EXPECT_GT(Inked(111, 148, 140, 163), 0);

  H.Back.Fill(0);
  TableStructure& b = f.FButtons[17];
  b.FShown = 1;
  b.FLeft = 100;
  b.FTop = 100;
  b.FChoiceCount = 7;
  f.FCmd.FMenuLevel = 2;
  f.FCmd.FCommand = f.FCmd.FHoverButton = 17;
  f.FMouseX = 150;
  f.FMouseY = 100 + 15 + 10;
  Draw();
  Draw();
  WriteSurfacePng(H.Back, false, TestBuildDir() + "battle_force_orders.png");
  EXPECT_EQ(f.FCmd.FHoverChoice, 1);
  EXPECT_NE(H.Pixel(100 + 5, 100 + 5), 0) << "the list's panel";
}
