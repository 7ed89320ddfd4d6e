// The fight, challenge and duel commands: the PK pick and its questions,
// the items that forbid attacking, escort robbing, the call for help, the
// duel invitations with their wait dialog and the intimidation's jing test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "frame/wb_commandform_fixture.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "world/pets.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "scene/game_input.h"
#include "shell/wb_stage.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "frame/dorv_form.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_hunter.h"
#include "world/wb_npc.h"

namespace {

using Strings = std::vector<std::string>;

class FightCommands : public CommandMenu {
protected:
  FightCommands() { Dorv_OKCancelForm = std::make_unique<TDorv_OKCancelForm>(); }
  ~FightCommands() override { Dorv_OKCancelForm.reset(); }
  // The start-battle request against Target (the set-up bytes after it are
  // the battle controller's).
  static std::string BattleHead(int32_t Target) {
    return "0" + Twb_MsgSender::IntToLEBytes4(Target);
  }
  static bool StartsBattle(const Strings& Requests, int32_t Target) {
    return Requests.size() == 1 && Requests[0].rfind(BattleHead(Target), 0) == 0;
  }
  // A click on row Row (from 1) of the shown list: the list closes, then
  // its choice runs.
  static void ClickListRow(int32_t Row) {
    const TPoint p = Dorv_Form->RowPoint(Row - 1 - Dorv_Form->TopRow(), Row - 1);
    Dorv_Form->MouseDown(0, p.X + 1, p.Y + 1);
  }
};

TEST_F(FightCommands, ThePkPickAsksAboutAPlayerOnlyWithCtrlAndNotAtSea) {
  Twb_Man& other = PutMan(2002, 200, 200);  // beside the own man: within reach
  RunCommandNo(2000);
  ASSERT_EQ(MouseCursor->FShape, 10);
  PickOn(&other);  // shape 10: Ctrl is not held
  EXPECT_FALSE(OKCancelForm->FVisible);
  RunCommandNo(2000);
  MouseCursor->FShape = 2;  // Ctrl held
  PickOn(&other);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("PK其它玩家会有严重后果，确定要攻击吗？"));
  EXPECT_EQ(OKCancelForm->FAnswerTag, 2002);
  EXPECT_TRUE(TakeRequests().empty());
  OKCancelForm->OKClick();
  EXPECT_TRUE(StartsBattle(TakeRequests(), 2002));

  OKCancelForm->FPrompt.clear();
  SceneCtrl->FMapNo = 1801;  // at sea the battle starts without the question
  RunCommandNo(2000);
  MouseCursor->FShape = 2;
  PickOn(&other);
  EXPECT_TRUE(OKCancelForm->FPrompt.empty());
  EXPECT_TRUE(StartsBattle(TakeRequests(), 2002));
}

// Joining and watching aim at a man in a battle (kind 2); a busy one is no
// target, and nothing goes out.
TEST_F(FightCommands, JoinAndWatchPicksStartTheBattleOnlyWithAnIdleManInOne) {
  Twb_Man& fighter = PutMan(2002, 200, 200);
  fighter.FKindFlags = 2;
  for (const int32_t command : {2006, 2007}) {
    SCOPED_TRACE(command);
    fighter.FActionState = 0;
    RunCommandNo(command);
    PickOn(&fighter);
    EXPECT_TRUE(StartsBattle(TakeRequests(), 2002));
    for (const uint8_t busy : {2, 3}) {
      fighter.FActionState = busy;
      RunCommandNo(command);
      PickOn(&fighter);
      EXPECT_TRUE(TakeRequests().empty()) << int(busy);
    }
  }
}

TEST_F(FightCommands, ThePkPickOnARoamingCreatureStartsItsEncounter) {
  HunterManager = std::make_unique<Twb_HunterManager>();
  Twb_Hunter& creature = *HunterManager->GetHunter(HunterManager->AddHunter(3, 43, 201));
  for (const bool ctrl : {false, true}) {
    SCOPED_TRACE(ctrl ? "Ctrl held" : "no Ctrl");
    creature.FState = 1;
    HunterManager->FCaughtId = 0;
    RunCommandNo(2000);
    if (ctrl) MouseCursor->SetShape(2);
    PickOn(&creature);
    EXPECT_EQ(creature.FState, 5);  // in its encounter
    EXPECT_EQ(HunterManager->FCaughtId, 3);
    EXPECT_EQ(MouseCursor->FShape, 0);
  }
  HunterManager.reset();
}

TEST_F(FightCommands, AnItemForbidsAttackingBelowItsBattleExperience) {
  ScopedItemKinds kinds{{58528, 20}};
  OwnRole->AddItem(58528, 0, 0, 0);
  OwnRole->FBattleExpLow = 9999999;
  RunCommandNo(2000);
  EXPECT_EQ(TakeNotices(), Strings{GB("你身上有item58528 无法攻击别人")});
  EXPECT_EQ(MouseCursor->FShape, 0);
  OwnRole->FBattleExpLow = 10000000;
  RunCommandNo(2000);
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_EQ(MouseCursor->FShape, 10);
}

TEST_F(FightCommands, RobbingAnEscortNeedsAHundredThousandBattleExperience) {
  Twb_Man& owner = PutMan(2002);
  owner.FFollower = std::make_unique<Twb_Car>(&owner);
  owner.FFollower->SetKind(6);
  OwnRole->FBattleExpLow = 99999;
  RunCommandNo(2000);
  PickOn(owner.FFollower.get());
  EXPECT_EQ(TakeNotices(), Strings{GB("实战经验不足100000,无法劫镖")});
  OwnRole->FBattleExpLow = 100000;
  RunCommandNo(2000);
  PickOn(owner.FFollower.get());
  EXPECT_EQ(OKCancelForm->FPrompt, GB("是否要劫走玩家的镖?"));
  EXPECT_EQ(OKCancelForm->FAnswerTag, 2002);
}

TEST_F(FightCommands, AttackingTheOwnerOfAnEscortCartNeedsTheSameExperience) {
  Twb_Man& owner = PutMan(2002, 200, 200);
  owner.FFollower = std::make_unique<Twb_Car>(&owner);
  owner.FFollower->SetKind(0);
  OwnRole->FBattleExpLow = 99999;
  RunCommandNo(2000);
  MouseCursor->FShape = 2;
  PickOn(&owner);
  EXPECT_EQ(TakeNotices(), Strings{GB("实战经验不足100000,无法劫镖")});
  // A cart of another kind is no escort: the attack is asked.
  owner.FFollower->SetKind(3);
  RunCommandNo(2000);
  MouseCursor->FShape = 2;
  PickOn(&owner);
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_EQ(OKCancelForm->FAnswerTag, 2002);
}

TEST_F(FightCommands, TheCallForHelpWaitsMoreThanTwoSeconds) {
  SceneCtrl->FSceneMode = TSceneMode::Battle;
  RunCommandNo(2002);
  ASSERT_EQ(TakeRequests().size(), 1u);
  TickClock += 2000 - 2000;  // Run adds 2000: exactly 2000 ms later
  M().RunCommand(2002);
  EXPECT_TRUE(TakeRequests().empty());
  TickClock += 2001;
  M().RunCommand(2002);
  EXPECT_EQ(TakeRequests(), Strings{Hex("6D 00")});  // nobody else in view
}

TEST_F(FightCommands, WithoutADeathTicketTheWaitShowsTheRefusalAndItsCancelStillTakesBack) {
  Twb_Man& other = PutMan(2002);
  SceneCtrl->FMapNo = 2807;
  MouseCursor->SetShape(1);
  MouseCursor->BeginTargetPick([] { CommandForm->DuelTargetPicked(); });
  PickOn(&other);
  EXPECT_EQ(Dorv_OKCancelForm->FPrompt, GB("没有生死帖，无法进行生死擂台赛"));
  EXPECT_FALSE(Dorv_OKCancelForm->FOKButton->FVisible);
  EXPECT_TRUE(TakeRequests().empty());
  Dorv_OKCancelForm->CancelClick();
  EXPECT_EQ(TakeRequests(), Strings{Hex("9B 16")});
}

// A ticket behind places emptied by used pieces is still carried.
TEST_F(FightCommands, ADeathTicketBehindEmptiedPlacesLetsTheInvitationGo) {
  Twb_Man& other = PutMan(2002);
  SceneCtrl->FMapNo = 2807;
  OwnRole->FBag3[2] = TBagSlot{int16_t(37840), 0, 0, 1, 0, 0};
  OwnRole->FBagTop[2] = 3;
  OwnRole->FBagItemCount[2] = OwnRole->FItemCount = 1;
  MouseCursor->SetShape(1);
  MouseCursor->BeginTargetPick([] { CommandForm->DuelTargetPicked(); });
  PickOn(&other);
  EXPECT_EQ(Dorv_OKCancelForm->FPrompt, GB("等待对方回应中") + GB("，需扣除一张生死帖"));
  EXPECT_EQ(TakeRequests().size(), 1u);
}

TEST_F(FightCommands, TheWaitsCancelTakesBackItsKindOfInvitation) {
  const struct {
    int32_t Kind;
    std::string Request;
  } cases[] = {{0, Hex("9B 16")}, {1, Hex("9B 19")}, {2, Hex("C1 07 02 02 00 00 00 65")}};
  for (const auto& c : cases) {
    M().CancelDuelWait(true, c.Kind);
    EXPECT_TRUE(TakeRequests().empty());
    M().CancelDuelWait(false, c.Kind);
    EXPECT_EQ(TakeRequests(), Strings{c.Request}) << c.Kind;
  }
}

TEST_F(FightCommands, ADuelInvitationGoesOutWithItsWait) {
  Twb_Man& other = PutMan(2002);
  RunCommandNo(2004);
  ASSERT_TRUE(Dorv_Form);
  EXPECT_EQ(Dorv_Form->Title, GB("请选择要切磋的方式"));
  ClickListRow(1);  // near: the opponent is picked on the map
  EXPECT_FALSE(Dorv_Form->Shown);
  EXPECT_EQ(MouseCursor->FShape, 1);
  PickOn(&other);
  EXPECT_EQ(Dorv_OKCancelForm->FPrompt, GB("等待对方回应中"));
  EXPECT_EQ(Dorv_OKCancelForm->FCancelButton->FLeft, 70);
  EXPECT_EQ(TakeRequests(), Strings{Hex("9B 14 D2 07 00 00")});
}

TEST_F(FightCommands, TheFarSparAsksTheNameAndInvitesByIt) {
  RunCommandNo(2004);
  ASSERT_TRUE(Dorv_Form);
  ClickListRow(2);
  ASSERT_TRUE(Dorv_TextInputForm);
  EXPECT_EQ(Dorv_TextInputForm->FPrompt, GB("请输入对方姓名"));
  Dorv_TextInputForm->FEditor->SetText("");
  Dorv_TextInputForm->OK();
  EXPECT_EQ(TakeNotices(), Strings{GB("姓名不可为空白")});
  RunCommandNo(2004);
  ClickListRow(2);
  Dorv_TextInputForm->FEditor->SetText("nobody");
  Dorv_TextInputForm->OK();
  EXPECT_EQ(TakeNotices(), Strings{GB("输入名称错误或玩家不在线上")});
  EXPECT_TRUE(TakeRequests().empty());
  MenuHandler->RemoveForm(Dorv_TextInputForm.get());
  Dorv_TextInputForm.reset();
}

TEST_F(FightCommands, IntimidationPassesWithJingAtExactlyAFifth) {
  PlayerRecord(1001).FSectId = 32;
  OwnRole->FMaxJing = 100;
  OwnRole->FMaxShen = 100;
  OwnRole->FShen = 100;
  OwnRole->FJing = 19;
  RunCommandNo(2013);
  EXPECT_EQ(TakeNotices(), Strings{GB("精不足")});
  OwnRole->FJing = 20;
  RunCommandNo(2013);
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_EQ(MouseCursor->FShape, 6);
}

TEST_F(FightCommands, AnsweringAChallenge) {
  M().ChallengeAnswered(true, 2002);
  M().ChallengeAnswered(false, 2002);
  EXPECT_EQ(TakeRequests(), (Strings{Hex("31 01 D2 07 00 00"), Hex("31 02 D2 07 00 00")}));
}

}  // namespace

namespace {

// The world's input routing installed, as the world stage does, with an
// NPC on the map: the player's presses go through the window manager.
class BeggingThroughThePresses : public FightCommands {
protected:
  BeggingThroughThePresses() {
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    StageCtrl->FStage = TStage::World;
    MsgSender = std::make_unique<Twb_MsgSender>(*Commute);  // on the stage's connection
    InstallGameInput();
    NPCManager = std::make_unique<Twb_NPCManager>();
    Npc = NPCManager->GetNpc(NPCManager->AddNpc(7, 12000, "Elder"));
  }
  ~BeggingThroughThePresses() override {
    NPCManager.reset();
    RemoveGameInput();
    StageCtrl.reset();
  }
  // A left press and release with Object (nothing: bare ground) under the
  // mouse at (X, Y).
  void PressOn(TMapObject* Object, int32_t X = 400, int32_t Y = 300) {
    MenuHandler->FMouseX = X;
    MenuHandler->FMouseY = Y;
    MenuHandler->FHovered = Object ? THoveredRef(Object) : THoveredRef();
    MenuHandler->MouseDown(mbLeft, 0, X, Y);
    MenuHandler->MouseUp(mbLeft, 0, X, Y);
  }
  Twb_NPC* Npc = nullptr;
};

}  // namespace

// Begging and alms chosen from the menu and aimed at an NPC: the request
// goes out, the cursor comes back to the arrow and the next press on the
// ground walks.
TEST_F(BeggingThroughThePresses, TheRequestGoesOutAndTheMapTakesPressesAgain) {
  OwnRole->FMaxJing = OwnRole->FJing = 100;
  OwnRole->FMaxShen = OwnRole->FShen = 100;
  const struct {
    int32_t Command;
    uint16_t Sect;
    const char* Head;
  } cases[] = {{2015, 26, "8F"}, {2020, 10, "9A"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Command);
    PlayerRecord(1001).FSectId = c.Sect;
    PressCommandCell(2, c.Command);
    ASSERT_EQ(MouseCursor->FShape, 45);
    TakeRequests();
    PressOn(Npc);
    EXPECT_EQ(TakeRequests(), Strings{Hex(c.Head) + Twb_MsgSender::IntToLEBytes4(12000)});
    EXPECT_EQ(MouseCursor->FShape, 0);
    EXPECT_FALSE(MouseCursor->FLocked);
    Own->FDestX = -1;
    PressOn(nullptr, 401, 301);
    EXPECT_NE(Own->FDestX, -1) << "the press on the ground walks";
  }
}
