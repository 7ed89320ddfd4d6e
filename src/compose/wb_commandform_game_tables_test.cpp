// An action left for the game tables: the tables entered from the command
// menu during a practice or work, a game chosen there with the mouse, and
// that mini-game played to its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "frame/wb_commandform_fixture.h"
#include "games/tables/Dorv_Casino.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/tick_clock.h"
#include "scene/Mirt_Draw.h"
#include "scene/game_input.h"
#include "shell/game_seams.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/windows/DrillWugon.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"

namespace {

using Strings = std::vector<std::string>;

// The servant is hired and released through the advanced-skill controller.
class HouseholdCommands : public CommandMenu {
protected:
  HouseholdCommands() { HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>(); }
  ~HouseholdCommands() override { HighLevelSkill.reset(); }
};

// The game tables entered from the command menu during an action, a game
// chosen there with the mouse, and that mini-game played to its end.
class ActionLeftForTheGameTables : public HouseholdCommands {
protected:
  ActionLeftForTheGameTables() {
    InstallGameSeams();  // the cursor's game side, as the client installs it
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    StageCtrl->FStage = TStage::World;  // what the world's entry installs
    MsgSender = std::make_unique<Twb_MsgSender>(*Commute);  // on the stage's connection
    InstallGameInput();
    MirtWork = std::make_unique<TMirt_Work>();
    MessageForm = std::make_unique<Twb_MessageForm>();  // hidden, as among the core windows
  }
  ~ActionLeftForTheGameTables() override {
    MessageForm.reset();
    RemoveGameInput();
    StageCtrl.reset();
    MirtWork.reset();
    MirtDraw.reset();
    if (Dorv_CasinoMenu) MenuHandler->RemoveForm(Dorv_CasinoMenu.get());
    Dorv_CasinoMenu.reset();
  }
  // Enters the game tables and picks the fourth game's row as the player
  // does: the mouse over it, a frame drawn, a press and a release. The
  // game's request goes out.
  void ChooseAGame() {
    RunCommandNo(2024);
    ASSERT_TRUE(Dorv_CasinoMenu);
    const int32_t x = Dorv_CasinoMenu->FLeft + 150, y = Dorv_CasinoMenu->FTop + 95 + 25 * 3;
    MenuHandler->MouseMove(0, x, y);
    MenuHandler->Paint();
    MenuHandler->MouseDown(mbLeft, 0, x, y);
    MenuHandler->MouseUp(mbLeft, 0, x, y);
    EXPECT_EQ(TakeRequests(), Strings{Hex("98 16 05 01")});
    Flush();
    SceneCtrl->StartMiniGame(2);
    TakeRequests();  // the mini-game's start notice
  }
  // The chosen mini-game ends; the action left aside is restored.
  void EndTheMiniGame() {
    MiniGameWon = 0;
    SceneCtrl->EndMiniGame();
    EXPECT_EQ(MouseCursor->FActionMode, 0);
    TakeRequests();
  }
};

}  // namespace

// A practice left for the game tables goes on while a game is chosen and
// comes back when the mini-game ends: its window shows again and the
// practice cursor is locked on.
TEST_F(ActionLeftForTheGameTables, APracticeWindowResumesAfterTheMiniGame) {
  DrillWugon = std::make_unique<TDorv_DrillWugon>();
  DrillWugon->FIdle = 0;  // a practice runs
  StageCtrl->InstallScreenCursor(45, "cursor\\cur36_02.ani", true);
  ChooseAGame();
  EXPECT_EQ(DrillWugon->FIdle, 0);
  EXPECT_EQ(DrillWugon->FCancel, 0);
  DrillWugon->SetVisible(false);
  EndTheMiniGame();
  EXPECT_TRUE(DrillWugon->FVisible);
  EXPECT_EQ(MouseCursor->FShape, 45);
  EXPECT_TRUE(MouseCursor->FLocked);
  DrillWugon.reset();
}

// Work with a tool that fits the spot goes on while a game is chosen, and
// is still work when the mini-game ends: the next press on the map is the
// work cursor's, which stops the own man and keeps the work.
TEST_F(ActionLeftForTheGameTables, WorkComesBackAsWork) {
  MirtDraw = std::make_unique<TMirt_Draw>();
  MirtDraw->FWorkSpotKind = 1;
  OwnRole->FWorkTool = 45010;  // fits spot kind 1
  OwnRole->FWorkState = 5;     // working at a spot
  OwnRole->FAutoWorkMode = 1;
  MouseCursor->SetShape(22);
  MouseCursor->FWorkState = 2;  // repeating work
  ChooseAGame();
  EXPECT_EQ(MouseCursor->FShape, 22);
  EXPECT_EQ(OwnRole->FWorkState, 5);
  EndTheMiniGame();
  EXPECT_EQ(MouseCursor->FShape, 22);
  EXPECT_EQ(MouseCursor->FWorkState, 2);
  MenuHandler->MouseDown(mbLeft, 0, 400, 200);
  // The own man stops where he stands (200, 200).
  EXPECT_EQ(TakeRequests(), Strings{Hex("07 01 C8 00 C8 00 00")});
  EXPECT_EQ(MouseCursor->FShape, 22);
}

// A reading practice (shape 47) left for the game tables goes on and, when
// its time is up, completes with the server.
TEST_F(ActionLeftForTheGameTables, APracticeLeftSendsItsCompletion) {
  MouseCursor->SetActionCursor(2, 47, "cursor\\cur50_02.ani");
  ChooseAGame();
  EXPECT_TRUE(MouseCursor->FLocked);
  EndTheMiniGame();
  EXPECT_EQ(MouseCursor->FShape, 47);
  TickClock += 360001;
  SceneCtrl->Tick();
  EXPECT_EQ(TakeRequests(), Strings{Hex("98 06")});
}

// A skill practice (shape 88) goes on through the mini-game, repeating
// with the server, and is locked on again when it ends.
TEST_F(ActionLeftForTheGameTables, ASkillPracticeGoesOnThroughTheMiniGame) {
  HighLevelSkill->FPracticeMode = 2;
  HighLevelSkill->FPracticeIndex = 3;
  HighLevelSkill->FPracticeTime = TickClock;
  StageCtrl->InstallScreenCursor(88, "cursor\\Cur29_02.ani", true);
  ChooseAGame();
  EXPECT_NE(HighLevelSkill->FPracticeTime, 0u);
  TickClock += 8001;
  SceneCtrl->Tick();
  EXPECT_EQ(TakeRequests(), Strings{Hex("9E 30 03")});
  EndTheMiniGame();
  EXPECT_EQ(MouseCursor->FShape, 88);
  EXPECT_TRUE(MouseCursor->FLocked);
}
