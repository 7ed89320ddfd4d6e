// Message 185 sub-codes 12 and 30: the player master's teaching list opens the
// study window, one study step feeds it. The team messages keep the party
// directory and the teams on the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "skills/windows/StudyWugon.h"
#include "testkit/chat_window.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "testkit/own_man.h"
#include "scene/wb_scene.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_faction.h"
#include "world/wb_org.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

class MasterMessages : public ::testing::Test {
protected:
  void SetUp() override {
    InstallGameSeams();
    RegisterAllHandlers(Table);
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    CommandForm = std::make_unique<Twb_CommandForm>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FMasterName = "Ann";
  }
  void TearDown() override {
    StudyWugon.reset();
    OwnRole.reset();
    CommandForm.reset();
    MenuHandler.reset();
  }
  void Receive(const std::string& Body) { Table.Dispatch(*StageCtrl, 185, Body); }
  // The stage controller makes a connection of its own: it comes first, so
  // that the requests stay in the test's.
  struct StageFirst {
    StageFirst() { StageCtrl = std::make_unique<Twb_StageCtrl>(); }
    ~StageFirst() { StageCtrl.reset(); }
  } Stage;
  ReceiveTable Table;
  ScopedRequestBuilder Requests;
};

TEST_F(MasterMessages, TheTeachingListOpensTheStudyWindowWhileAMasterWasPicked) {
  const std::string list = Hex("0C E9 03 50 00 4E 1F 64 00");
  Receive(list);
  EXPECT_FALSE(StudyWugon);
  CommandForm->FMasterPickPending = 1;
  Receive(list);
  ASSERT_TRUE(StudyWugon);
  EXPECT_EQ(StudyWugon->FMode, 1);
  EXPECT_EQ(StudyWugon->FMasterName, "Ann");
  EXPECT_EQ(StudyWugon->FTeachIds, (std::vector<int32_t>{1001, 8015}));
  EXPECT_EQ(StudyWugon->FTeachMaxLevels, (std::vector<int32_t>{80, 100}));
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("24 05 02")});
  Receive(Hex("1E E9 03 01 00 0A 00 00 00 63 00 50 00"));
  EXPECT_EQ(StudyWugon->FOwnIds, std::vector<int32_t>{1001});
  EXPECT_EQ(OwnRole->FLearnPoints, 99);
  EXPECT_EQ(OwnRole->FJing, 80);
}

TEST_F(MasterMessages, AStudyStepWithoutAWindowIsIgnored) {
  Receive(Hex("1E E9 03 01 00 0A 00 00 00 63 00 50 00"));
  EXPECT_EQ(OwnRole->FLearnPoints, 0);
}

// The team messages 42-45 and 47: the own character 1 and players 2 to 4
// are on the map, player 5 only in the player directory.
class TeamMessages : public ::testing::Test {
protected:
  void SetUp() override {
    InstallGameSeams();
    RegisterAllHandlers(Table);
    MakeChatWindow();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PartyManager = std::make_unique<Twb_PartyManager>();
    GroupManager = std::make_unique<Twb_GroupManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    for (int32_t id = 1; id <= 5; ++id) {
      PlayerManager->GetPlayer(PlayerManager->Add(id))->SetName("P" + std::to_string(id));
      if (id <= 4) wb_Mans->AddMan(id);
    }
    wb_Mans->MyRole = wb_Mans->FindMan(1);
  }
  void TearDown() override {
    wb_Mans.reset();
    GroupManager.reset();
    PartyManager.reset();
    PlayerManager.reset();
    FreeChatWindow();
  }
  void Receive(uint8_t Code, const std::string& Body) { Table.Dispatch(*StageCtrl, Code, Body); }
  void Found(int32_t Leader, uint16_t Party, const std::string& Name) {
    Receive(42, BodyBuilder().I32(Leader).U16(Party).Bytes(Name).Text());
  }
  void Join(int32_t Player, int32_t Leader) {
    Receive(47, BodyBuilder().U8(1).I32(Player).I32(Leader).Text());
  }
  static int16_t PartyOf(int32_t Id) {
    return PlayerManager->GetPlayer(PlayerManager->IndexOf(Id))->FPartyId;
  }
  static const Twb_Party* Party(uint16_t Id) {
    return PartyManager->GetParty(PartyManager->IndexOf(Id));
  }
  std::string LastNotice() const {
    return QueuedNotices().empty() ? std::string() : QueuedNotices().back().Text;
  }
  struct StageFirst {
    StageFirst() { StageCtrl = std::make_unique<Twb_StageCtrl>(); }
    ~StageFirst() { StageCtrl.reset(); }
  } Stage;
  ReceiveTable Table;
  ScopedRequestBuilder Requests;
};

TEST_F(TeamMessages, FoundingAndJoiningFillThePartyAndTheOwnTeam) {
  Found(1, 9, GB("队"));
  ASSERT_TRUE(Party(9));
  EXPECT_EQ(Party(9)->FLeaderId, 1);
  EXPECT_EQ(Party(9)->FName, GB("队"));
  EXPECT_EQ(PartyOf(1), 9);
  ASSERT_TRUE(GroupManager->FindGroup(1));
  Join(2, 1);
  EXPECT_EQ(PartyOf(2), 9);
  EXPECT_EQ(Party(9)->FMemberCount, 1);
  EXPECT_EQ(TeamMembers(*GroupManager->FindGroup(1)), std::vector<int32_t>{2});
  EXPECT_EQ(LastNotice(), "P2" + GB(" 加入你方队伍"));
  // A player off the map joins the party, not the team on the map.
  Join(5, 1);
  EXPECT_EQ(Party(9)->FMemberCount, 2);
  EXPECT_EQ(TeamMembers(*GroupManager->FindGroup(1)), std::vector<int32_t>{2});
  // A join for a player without a record changes nothing.
  Join(77, 1);
  EXPECT_EQ(Party(9)->FMemberCount, 2);
  // The own character joining another team is told so.
  Found(3, 4, "T");
  Join(1, 3);
  EXPECT_EQ(LastNotice(), GB("你已经加入队伍"));
  EXPECT_EQ(PartyOf(1), 4);
  // A refusal is told only to the leader who invited.
  const size_t notices = QueuedNotices().size();
  Receive(47, BodyBuilder().U8(2).I32(4).I32(3).Text());
  EXPECT_EQ(QueuedNotices().size(), notices);
  Receive(47, BodyBuilder().U8(2).I32(4).I32(1).Text());
  EXPECT_EQ(LastNotice(), "P4" + GB(" 拒绝加入你的队伍"));
}

// A second founding by the same leader replaces his team on the map: one
// team of that key, and dissolving it leaves none behind.
TEST_F(TeamMessages, FoundingAgainReplacesTheLeadersTeam) {
  Found(2, 9, "T");
  Join(3, 2);
  Found(2, 9, "U");
  EXPECT_EQ(GroupManager->FCount, 1);
  ASSERT_TRUE(GroupManager->FindGroup(2));
  EXPECT_EQ(GroupManager->FindGroup(2)->FName, "U");
  EXPECT_EQ(wb_Mans->FindMan(3)->FGroup, nullptr);
  Receive(43, BodyBuilder().I32(2).Text());
  EXPECT_EQ(GroupManager->FCount, 0);
  EXPECT_FALSE(GroupManager->FindGroup(2));
}

TEST_F(TeamMessages, LeavingExpellingAndDissolvingClearTheLinks) {
  Found(2, 9, "T");
  for (int32_t id : {1, 3, 4}) Join(id, 2);
  Receive(44, BodyBuilder().I32(3).Text());
  EXPECT_EQ(PartyOf(3), 0);
  EXPECT_EQ(TeamMembers(*GroupManager->FindGroup(2)), (std::vector<int32_t>{1, 4}));
  Receive(45, BodyBuilder().I32(1).Text());
  EXPECT_EQ(LastNotice(), GB("你已经离开队伍"));
  EXPECT_EQ(Party(9)->FMemberCount, 1);
  EXPECT_EQ(PartyOf(1), 0);
  // The leader leaving removes the party and every member's party id.
  Receive(45, BodyBuilder().I32(2).Text());
  EXPECT_FALSE(Party(9));
  EXPECT_EQ(PartyOf(2), 0);
  EXPECT_EQ(PartyOf(4), 0);
  // Expelling the own character tells him; dissolving removes the team.
  Found(3, 7, "U");
  Join(1, 3);
  Receive(44, BodyBuilder().I32(1).Text());
  EXPECT_EQ(LastNotice(), GB("你已被踢出队伍"));
  Receive(43, BodyBuilder().I32(3).Text());
  EXPECT_FALSE(Party(7));
  EXPECT_FALSE(GroupManager->FindGroup(3));
  EXPECT_EQ(PartyOf(3), 0);
}

// A team leader's invitation is asked with his team's name; the answer goes
// back through the command menu. An inviter out of reach is refused at
// once, a busy scene only tells, a man who leads no team is not asked.
TEST_F(TeamMessages, ALeadersInvitationIsAskedAndAnswered) {
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  CommandForm = std::make_unique<Twb_CommandForm>();
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  Found(2, 9, GB("天龙"));
  Receive(46, BodyBuilder().I32(2).Text());
  EXPECT_EQ(OKCancelForm->FPrompt, GB("天龙") + GB("小队队长") + "P2" + GB(" 想邀你加入队伍，接受吗？"));
  EXPECT_GE(OKCancelForm->FLeft, 150);
  EXPECT_LT(OKCancelForm->FLeft, 500);
  EXPECT_GE(OKCancelForm->FTop, 100);
  EXPECT_LT(OKCancelForm->FTop, 300);
  OKCancelForm->OKClick();
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("2D 01 02 00 00 00")});
  // Not a leader: no question.
  OKCancelForm->FPrompt.clear();
  Receive(46, BodyBuilder().I32(3).Text());
  EXPECT_EQ(OKCancelForm->FPrompt, "");
  SceneCtrl->FEffectBusy = 1;
  Receive(46, BodyBuilder().I32(2).Text());
  EXPECT_EQ(LastNotice(), "P2" + GB("邀你加入队伍失败"));
  EXPECT_EQ(OKCancelForm->FPrompt, "");
  // Far out of reach: refused at once.
  wb_Mans->FindMan(4)->FPosX = 100000;
  Receive(46, BodyBuilder().I32(4).Text());
  EXPECT_EQ(Requests.Queued(), (std::vector<std::string>{Hex("2D 01 02 00 00 00"), Hex("2D 00 04 00 00 00")}));
  SceneCtrl.reset();
  CommandForm.reset();
  OKCancelForm.reset();
  MenuHandler.reset();
}

// The organisation and sect messages: players 1 and 2 in the directory.
class DirectoryMessages : public ::testing::Test {
protected:
  void SetUp() override {
    InstallGameSeams();
    RegisterAllHandlers(Table);
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    OrgManager = std::make_unique<Twb_OrgManager>();
    FactionManager = std::make_unique<Twb_FactionManager>();
    for (int32_t id = 1; id <= 2; ++id) PlayerManager->Add(id);
  }
  void TearDown() override {
    FactionManager.reset();
    OrgManager.reset();
    PlayerManager.reset();
  }
  void Receive(uint8_t Code, const std::string& Body) { Table.Dispatch(*StageCtrl, Code, Body); }
  static Twb_Player& Player(int32_t Id) { return *PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)); }
  struct StageFirst {
    StageFirst() { StageCtrl = std::make_unique<Twb_StageCtrl>(); }
    ~StageFirst() { StageCtrl.reset(); }
  } Stage;
  ReceiveTable Table;
};

// Another organisation's proposals are asked with its name and answered
// through the command menu with their kind (the alliance, sub-code 8, is
// kind 4); the divorce request and the devotion question only for a player
// of the directory.
TEST_F(DirectoryMessages, ProposalsAndTheSpousesQuestionsAreAskedAndAnswered) {
  ScopedRequestBuilder requests;
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  CommandForm = std::make_unique<Twb_CommandForm>();
  Receive(173, BodyBuilder().U8(2).Bytes("Foe").Text());
  EXPECT_EQ(OKCancelForm->FPrompt, "Foe" + GB("向我方求援，是否接受？"));
  EXPECT_EQ(CommandForm->FDiplomacyOrgName, "Foe");
  Receive(173, BodyBuilder().U8(8).Bytes("Ally").Text());
  EXPECT_EQ(OKCancelForm->FPrompt, "Ally" + GB("向我方要求结盟，是否接受？"));
  OKCancelForm->CancelClick();
  EXPECT_EQ(requests.Queued(), std::vector<std::string>{Hex("89 04 02") + "Ally"});
  Player(2).SetName("Wife");
  OKCancelForm->FPrompt.clear();
  Receive(174, BodyBuilder().U8(11).I32(9).Text());  // not in the directory
  EXPECT_EQ(OKCancelForm->FPrompt, "");
  Receive(174, BodyBuilder().U8(11).I32(2).Text());
  EXPECT_EQ(OKCancelForm->FPrompt, "Wife" + GB("提出离婚的要求，你答应吗？"));
  OKCancelForm->OKClick();
  EXPECT_EQ(requests.Queued().back(), Hex("8A 0C 02 00 00 00 01"));
  Receive(174, BodyBuilder().U8(17).I32(2).Text());
  EXPECT_EQ(OKCancelForm->FPrompt, GB("你是否肯为了爱你眼前的人而死？"));
  CommandForm.reset();
  OKCancelForm.reset();
  MenuHandler.reset();
}

TEST_F(DirectoryMessages, OrganisationsAreFoundedMergedAndDissolved) {
  Receive(79, BodyBuilder().I32(1).U16(5).Bytes(GB("测试帮")).Text());
  Receive(79, BodyBuilder().I32(2).U16(6).Bytes("Six").Text());
  const Twb_Organization* five = OrgManager->GetOrg(OrgManager->IndexOf(5));
  ASSERT_TRUE(five);
  EXPECT_EQ(five->FName, GB("测试帮"));
  EXPECT_EQ(five->GetRankOf(1), 1);
  EXPECT_EQ(Player(1).FOrgId, 5);
  Receive(47, BodyBuilder().U8(3).U16(5).Text());
  EXPECT_EQ(OrgManager->FTopOrgId, 5);
  // Organisation 6 merges into 5.
  Receive(173, BodyBuilder().U8(17).U16(5).U16(6).Text());
  EXPECT_EQ(OrgManager->IndexOf(6), -1);
  EXPECT_EQ(Player(2).FOrgId, 5);
  Receive(133, BodyBuilder().I32(1).U16(5).Bytes("bye").Text());
  EXPECT_EQ(OrgManager->IndexOf(5), -1);
  EXPECT_EQ(Player(1).FOrgId, 0);
  // A full directory founds nothing, but a record of that id takes the name.
  OrgManager->Add(7);
  while (OrgManager->FUsed < Twb_OrgManager::kCapacity) OrgManager->Add(8);
  Receive(79, BodyBuilder().I32(2).U16(7).Bytes("Seven").Text());
  EXPECT_EQ(OrgManager->GetName(OrgManager->IndexOf(7)), "Seven");
}

TEST_F(DirectoryMessages, SectsAreFoundedLeftAndDissolved) {
  Receive(191, BodyBuilder().U8(1).I32(1).U16(120).U8(3).Bytes(GB("测试派")).Text());
  EXPECT_EQ(FactionManager->GetMaster(120), 1);
  EXPECT_EQ(Player(1).FSectId, 120);
  EXPECT_EQ(Player(1).GetSectName(), GB("测试派"));
  // Reason 1: the master goes, the sect stays; reason 6 also clears his sect.
  Receive(191, BodyBuilder().U8(21).U16(120).U8(1).Text());
  EXPECT_EQ(FactionManager->GetMaster(120), 0);
  EXPECT_EQ(Player(1).FSectId, 120);
  FactionManager->GetFaction(FactionManager->IndexOf(120))->FMasterId = 1;
  Receive(191, BodyBuilder().U8(21).U16(120).U8(6).Text());
  EXPECT_EQ(Player(1).FSectId, 0);
  EXPECT_GE(FactionManager->IndexOf(120), 0);
  Player(2).FSectId = 120;
  Receive(191, BodyBuilder().U8(21).U16(120).U8(2).Text());
  EXPECT_EQ(FactionManager->IndexOf(120), -1);
  EXPECT_EQ(Player(2).FSectId, 0);
}

TEST_F(DirectoryMessages, TheSectContestAndThePostHolders) {
  Receive(47, BodyBuilder().U8(6).U8(1).Text());
  EXPECT_EQ(FactionManager->FContestOpen, 1);
  Receive(47, BodyBuilder().U8(6).U8(3).Text());
  EXPECT_EQ(FactionManager->FContestOpen, 1);
  Receive(47, BodyBuilder().U8(6).U8(2).Text());
  EXPECT_EQ(FactionManager->FContestOpen, 0);
  Receive(47, BodyBuilder().U8(7).U8(1).U16(19).Text());
  Receive(47, BodyBuilder().U8(7).U8(1).U16(20).Text());  // not a contest sect
  EXPECT_EQ(FactionManager->FContestSects[4].Flag, 1);
  Receive(47, BodyBuilder().U8(7).U8(2).U16(19).Text());
  EXPECT_EQ(FactionManager->FContestSects[4].Flag, 0);
  Receive(47, BodyBuilder().U8(5).U8(1).U8(102).U8(1).I32(2).Text());
  EXPECT_EQ(PlayerManager->FArtFirstId, 2);
}
