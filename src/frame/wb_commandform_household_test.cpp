// The pet, follower and household commands: the book boy's money, the
// servant's release, the house maps and the pet trade's refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "frame/wb_commandform.h"
#include "frame/wb_commandform_fixture.h"
#include "games/tables/Dorv_Casino.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "pets/pets.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/game_input.h"
#include "shell/game_seams.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/windows/DrillWugon.h"
#include "social/services/mercenary_form.h"
#include "testkit/wire_frames.h"

namespace {

using Strings = std::vector<std::string>;

// The servant is hired and released through the advanced-skill controller.
class HouseholdCommands : public CommandMenu {
protected:
  HouseholdCommands() { HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>(); }
  ~HouseholdCommands() override { HighLevelSkill.reset(); }
};

TEST_F(HouseholdCommands, ABookBoyCostsAtLeastAThousand) {
  OwnRole->FMoney = 999;
  RunCommandNo(2036);
  EXPECT_EQ(TakeNotices(), Strings{GB("金钱不足 无法雇用书僮")});
  EXPECT_TRUE(TakeRequests().empty());
  OwnRole->FMoney = 1000;
  RunCommandNo(2036);
  RunCommandNo(2036);
  EXPECT_EQ(TakeNotices(), Strings{GB("已经有雇用书僮了")});
  RunCommandNo(2037);
  RunCommandNo(2037);  // no longer hired: nothing
  EXPECT_EQ(TakeRequests(), (Strings{Hex("9E 37 01"), Hex("9E 37 02")}));
}

TEST_F(HouseholdCommands, ReleasingAServantNoneWasHiredSendsWithoutANotice) {
  Own->SetLook(12);  // a merchant
  RunCommandNo(2034);
  EXPECT_EQ(TakeRequests(), Strings{Hex("9E 35")});
  EXPECT_TRUE(TakeNotices().empty());
  RunCommandNo(2033);
  RunCommandNo(2034);
  EXPECT_EQ(TakeRequests(), (Strings{Hex("9E 34"), Hex("9E 35")}));
  EXPECT_EQ(TakeNotices(), (Strings{GB("已经成功雇用仆人了"), GB("脚夫功能已取消")}));
}

TEST_F(HouseholdCommands, TheHouseStatusOnlyInsideAHouseMap) {
  Own->SetMapId(23947);
  RunCommandNo(2022);
  EXPECT_EQ(TakeNotices(), Strings{GB("目前你不在家里面或没有任何房子 无法使用此指令")});
  Own->SetMapId(23946);
  RunCommandNo(2022);
  EXPECT_EQ(TakeNotices(), Strings{GB("你不是屋主 无法使用此指令")});
}

TEST_F(HouseholdCommands, ThePetTradeIsRefusedWhileThePetHoldsMoney) {
  Own->FPet = std::make_unique<Ttul_Pet>();
  GameSet->FOptions[74] = 1;
  OwnRole->FCurPet = 1;
  OwnRole->SetPetMoney(5);
  RunCommandNo(2018);
  EXPECT_EQ(TakeNotices(), Strings{GB("目前Q宝还有金钱或物品,无法进行Q宝交易")});
  OwnRole->SetPetMoney(0);
  RunCommandNo(2018);
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_EQ(MouseCursor->FShape, 6);
}

TEST_F(HouseholdCommands, TheMercenaryCommandOpensThePageOrDuringABattleTheModeList) {
  RunCommandNo(2019);
  EXPECT_EQ(TakeNotices(), Strings{GB("目前无佣兵跟随,无法使用此指令")});
  EXPECT_FALSE(MercenaryForm);
  OwnRole->FCurMercenary = 1;
  OwnRole->FMercenaries[1] = {GB("秦玉"), 43001, 2, 48, 200, 200, 3, 1};
  RunCommandNo(2019);
  ASSERT_TRUE(MercenaryForm);
  ASSERT_EQ(MercenaryForm->FEntries.size(), 1u);
  EXPECT_EQ(MercenaryForm->FEntries[0].Kind, 43001);
  EXPECT_TRUE(MercenaryForm->FVisible);
  EXPECT_EQ(MercenaryForm->FPage, 0);
  EXPECT_FALSE(MercenaryForm->FModeList->FVisible);
  // While a battle state exists only the action-mode list, with the
  // mercenary's mode. The page shows modal: it is closed as its cancel
  // button closes it.
  MercenaryForm->Dismiss();
  MenuHandler->FlushQueues();
  DZ_Fight = std::make_unique<TDZ_Fight>();
  RunCommandNo(2019);
  DZ_Fight.reset();
  EXPECT_FALSE(MercenaryForm->FVisible);
  EXPECT_TRUE(MercenaryForm->FModeList->FVisible);
  EXPECT_EQ(MercenaryForm->FModeList->FCurrentMode, 3);
  EXPECT_EQ(TakeRequests(), (Strings{Hex("97 1A"), Hex("97 1A")}));
  MercenaryForm.reset();
}

}  // namespace

// A practice left for the game tables comes back when the mini-game chosen
// there ends: its window shows again and the practice cursor is locked on.
TEST_F(HouseholdCommands, APracticeLeftForTheGameTablesResumesAfterTheMiniGame) {
  DrillWugon = std::make_unique<TDorv_DrillWugon>();
  DrillWugon->FIdle = 0;  // a practice runs
  RunCommandNo(2024);
  ASSERT_TRUE(Dorv_CasinoMenu);
  TDorv_CasinoMenu& menu = *Dorv_CasinoMenu;
  menu.MouseDown(0, menu.FLeft + 150, menu.FTop + 95 + 25 * 3);
  EXPECT_EQ(TakeRequests(), Strings{Hex("98 16 05 01")});
  SceneCtrl->StartMiniGame(2);
  DrillWugon->SetVisible(false);
  MiniGameWon = 0;
  SceneCtrl->EndMiniGame();
  EXPECT_TRUE(DrillWugon->FVisible);
  EXPECT_EQ(MouseCursor->FShape, 45);
  EXPECT_TRUE(MouseCursor->FLocked);
  EXPECT_EQ(MouseCursor->FActionMode, 0);
  MenuHandler->RemoveForm(Dorv_CasinoMenu.get());
  Dorv_CasinoMenu.reset();
  DrillWugon.reset();
}

namespace {

// The game tables entered from the command menu during an action, a game
// chosen there, and that mini-game played to its end.
class ActionLeftForTheGameTables : public HouseholdCommands {
protected:
  ActionLeftForTheGameTables() {
    InstallGameSeams();  // the cursor's game side, as the client installs it
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    StageCtrl->FStage = TStage::World;  // what the world's entry installs
    MsgSender = std::make_unique<Twb_MsgSender>(*Commute);  // on the stage's connection
    InstallGameInput();
    MirtWork = std::make_unique<TMirt_Work>();
  }
  ~ActionLeftForTheGameTables() override {
    RemoveGameInput();
    StageCtrl.reset();
    MirtWork.reset();
    if (Dorv_CasinoMenu) MenuHandler->RemoveForm(Dorv_CasinoMenu.get());
    Dorv_CasinoMenu.reset();
  }
  void PlayAMiniGame() {
    RunCommandNo(2024);
    ASSERT_TRUE(Dorv_CasinoMenu);
    TDorv_CasinoMenu& menu = *Dorv_CasinoMenu;
    menu.MouseDown(0, menu.FLeft + 150, menu.FTop + 95 + 25 * 3);
    Flush();
    SceneCtrl->StartMiniGame(2);
    MiniGameWon = 0;
    SceneCtrl->EndMiniGame();
    EXPECT_EQ(MouseCursor->FActionMode, 0);
    TakeRequests();
  }
};

}  // namespace

// Work left for the game tables is still work when the mini-game ends: the
// next press on the map is the work cursor's, which ends the work.
TEST_F(ActionLeftForTheGameTables, WorkComesBackAsWork) {
  OwnRole->FWorkState = 5;  // working at a spot
  OwnRole->FAutoWorkMode = 1;
  MouseCursor->SetShape(22);
  MouseCursor->FWorkState = 2;  // repeating work
  PlayAMiniGame();
  EXPECT_EQ(MouseCursor->FShape, 22);
  EXPECT_EQ(MouseCursor->FWorkState, 2);
  MenuHandler->MouseDown(mbLeft, 0, 400, 200);
  // The own man stops where he stands (200, 200) and the work ends.
  EXPECT_EQ(TakeRequests(), (Strings{Hex("07 01 C8 00 C8 00 00"), Hex("5A 03 00 00 00 00 00 00 00")}));
  EXPECT_EQ(MouseCursor->FShape, 0);
}

// A reading practice (shape 47) left for the game tables goes on and, when
// its time is up, completes with the server.
TEST_F(ActionLeftForTheGameTables, APracticeLeftSendsItsCompletion) {
  MouseCursor->SetActionCursor(2, 47, "cursor\\cur50_02.ani");
  PlayAMiniGame();
  EXPECT_EQ(MouseCursor->FShape, 47);
  TickClock += 360001;
  SceneCtrl->Tick();
  EXPECT_EQ(TakeRequests(), Strings{Hex("98 06")});
}
