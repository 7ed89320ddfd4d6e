// The battle widget set: the input recorder, the companion dialog and its
// list. A harness draws the dialog into build/<preset>/companion_dialog.png.
#include <gtest/gtest.h>

#include "battle/DZ_MenuUnit.h"
#include "engine/wb_db.h"
#include "platform/display.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "shell/tables/npc_table.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/toolkit_harness.h"
#include "testkit/test_paths.h"

namespace {

constexpr uint16_t kCompanionNpc = 46004;
constexpr uint16_t kNpcRow = 7;

struct CompanionDialog : ::testing::Test {
  ToolkitHarness H;
  void SetUp() override {
    // The dialog's background and the NPC's portrait "s12".
    WriteDataArchive("pic\\menu2.mrg",
                     {{"tlk002", BuildCachePicEntry(593, 377, PatternPixels(593, 377, 3, true))},
                      {"s12", BuildCachePicEntry(100, 100, std::vector<uint16_t>(100 * 100, 0x07E0))}});
    FreeCachePicDB();
    CreateCachePicDB(0, 2);
    NpcIdMap[kCompanionNpc] = kNpcRow;
    NpcTableA[kNpcRow].Name.Assign(GB("佣兵管家"));
    NpcTableA[kNpcRow].Portrait = 12;
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FMapNo = 2000;
    DZ_Handle = std::make_unique<TDZ_Handle>();
    DZ_Menu = std::make_unique<TDZ_Menu>();
  }
  void TearDown() override {
    DZ_Menu.reset();
    DZ_Handle.reset();
    SceneCtrl.reset();
    NpcIdMap[kCompanionNpc] = 0;
    NpcTableA[kNpcRow] = TNpcRecord();
  }
  TTalk& Talk() { return *DZ_Menu->FTalk; }
  void Press(int32_t X, int32_t Y) { DZ_Handle->MouseDown(X, Y, 0); }
};

}  // namespace

TEST_F(CompanionDialog, OpensOnlyForItsNpcInScene2000AndHoldsTheMouse) {
  Talk().Open(46005);
  SceneCtrl->FMapNo = 2001;
  Talk().Open(kCompanionNpc);
  EXPECT_EQ(Talk().Shown, 0);
  EXPECT_EQ(MenuHandler->FModal, 0);
  SceneCtrl->FMapNo = 2000;
  Talk().Open(kCompanionNpc);
  EXPECT_EQ(Talk().Shown, 1);
  EXPECT_EQ(MenuHandler->FModal, 1);
  EXPECT_EQ(DZ_Menu->Holding, 1);
  EXPECT_EQ(Talk().FList.Shown, 1);
  EXPECT_EQ(Talk().FList.FHoveredRow, -1);
  // A press outside the dialog changes nothing (the window manager drops it).
  Press(20, 20);
  EXPECT_EQ(Talk().Closing, 0);
}

TEST_F(CompanionDialog, ARowClosesAfter150MsAndThePlacesBetweenRowsDoNothing) {
  Talk().Open(kCompanionNpc);
  // Rows are hit from 5 pixels above where they are drawn at y 335 + 18 r:
  // y 348 lies between rows 0 and 1, y 402 below the last hit area.
  for (int32_t y : {330, 348, 402}) {
    Press(400, y);
    EXPECT_EQ(Talk().Closing, 0) << y;
  }
  Press(400, 340);
  EXPECT_EQ(Talk().FList.FChosenRow, 0);
  EXPECT_EQ(Talk().Closing, 1);
  H.Advance(150);
  DZ_Menu->Paint(H.Back);
  EXPECT_EQ(Talk().Shown, 1);
  H.Advance(1);
  DZ_Menu->Paint(H.Back);
  EXPECT_EQ(Talk().Shown, 0);
  EXPECT_EQ(MenuHandler->FModal, 0);
  EXPECT_EQ(DZ_Menu->Holding, 0);
}

TEST_F(CompanionDialog, TheListFollowsTheMouseBeforeItMovesAndKeysAreRecorded) {
  Talk().Open(kCompanionNpc);
  DZ_Handle->MouseMove(400, 340);
  DZ_Handle->MouseMove(400, 358);  // the list sees (400, 340) first
  EXPECT_EQ(Talk().FList.FHoveredRow, 0);
  DZ_Handle->MouseMove(400, 358);  // the same place calls nobody
  EXPECT_EQ(Talk().FList.FHoveredRow, 0);
  DZ_Handle->MouseMove(401, 358);
  EXPECT_EQ(Talk().FList.FHoveredRow, 1);
  uint16_t key = 101;  // keypad 5
  DZ_Handle->KeyDown(key, 0);
  EXPECT_EQ(DZ_Handle->FKey, '5');
}

TEST_F(CompanionDialog, RowsAreFittedToTheWidthEvenInsideACharacter) {
  // 343 pixels: 41 bytes a row.
  EXPECT_EQ(Talk().FList.FRows[0].size(), 41u);
  EXPECT_EQ(Talk().FList.FRows[0].substr(0, 18), GB("1.我选择佣兵全自动"));
  EXPECT_EQ(Talk().FList.FRows[0].back(), ' ');
  EXPECT_EQ(Talk().FList.FRows[1].size(), 41u);
  TDZ_ListBox list;
  list.SetBounds(0, 0, 20, 48);  // 5 bytes
  list.FRows[0] = GB("1.我选");
  list.FitRows();
  EXPECT_EQ(list.FRows[0], GB("1.我选").substr(0, 5));
}

TEST_F(CompanionDialog, DrawsTheBackgroundPortraitAndHoveredRow) {
  Talk().Open(kCompanionNpc);
  DZ_Handle->MouseMove(400, 358);
  DZ_Handle->MouseMove(401, 358);  // row 1 hovered
  H.Back.Fill(0);
  DZ_Menu->Paint(H.Back);
  WriteSurfacePng(H.Back, false, TestBuildDir() + "companion_dialog.png");
  EXPECT_EQ(H.Pixel(150 + 10, 158 + 10), 0x07E0);  // the portrait at (X + 50, Y + 58)
  EXPECT_NE(H.Pixel(100 + 1, 100 + 2), 0);         // the background
  EXPECT_EQ(H.Pixel(99, 99), 0);
}
