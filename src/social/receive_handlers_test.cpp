// Message 185 sub-codes 12 and 30: the player master's teaching list opens the
// study window, one study step feeds it. The organisation and sect messages
// fill their directories.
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
#include "testkit/org_bodies.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "testkit/own_man.h"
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

TEST_F(DirectoryMessages, OrganisationsAreFoundedMergedAndDissolved) {
  Receive(79, OrgBodies::OrgNamed(1, 5, GB("测试帮")));
  Receive(79, OrgBodies::OrgNamed(2, 6, "Six"));
  const Twb_Organization* five = OrgManager->GetOrg(OrgManager->IndexOf(5));
  ASSERT_TRUE(five);
  EXPECT_EQ(five->FName, GB("测试帮"));
  EXPECT_EQ(five->GetRankOf(1), 1);
  EXPECT_EQ(Player(1).FOrgId, 5);
  Receive(47, OrgBodies::TopOrg(5));
  EXPECT_EQ(OrgManager->FTopOrgId, 5);
  // Organisation 6 merges into 5.
  Receive(173, OrgBodies::OrgsMerged(5, 6));
  EXPECT_EQ(OrgManager->IndexOf(6), -1);
  EXPECT_EQ(Player(2).FOrgId, 5);
  Receive(133, OrgBodies::OrgNamed(1, 5, "bye"));
  EXPECT_EQ(OrgManager->IndexOf(5), -1);
  EXPECT_EQ(Player(1).FOrgId, 0);
  // A full directory founds nothing, but a record of that id takes the name.
  OrgManager->Add(7);
  while (OrgManager->FUsed < Twb_OrgManager::kCapacity) OrgManager->Add(8);
  Receive(79, OrgBodies::OrgNamed(2, 7, "Seven"));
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
  Receive(47, OrgBodies::SectContest(1));
  EXPECT_EQ(FactionManager->FContestOpen, 1);
  Receive(47, OrgBodies::SectContest(3));
  EXPECT_EQ(FactionManager->FContestOpen, 1);
  Receive(47, OrgBodies::SectContest(2));
  EXPECT_EQ(FactionManager->FContestOpen, 0);
  Receive(47, OrgBodies::SectSwitch(1, 19));
  Receive(47, OrgBodies::SectSwitch(1, 20));  // not a contest sect
  EXPECT_EQ(FactionManager->FContestSects[4].Flag, 1);
  Receive(47, OrgBodies::SectSwitch(2, 19));
  EXPECT_EQ(FactionManager->FContestSects[4].Flag, 0);
  Receive(47, OrgBodies::PostHolders({{102, {2}}}));
  EXPECT_EQ(PlayerManager->FArtFirstId, 2);
}

// The divorce request and the devotion question are asked only for a player
// of the directory, and answered through the command menu.
TEST_F(DirectoryMessages, TheSpousesQuestionsAreAskedAndAnswered) {
  ScopedRequestBuilder requests;
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  CommandForm = std::make_unique<Twb_CommandForm>();
  Player(2).SetName("Wife");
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
