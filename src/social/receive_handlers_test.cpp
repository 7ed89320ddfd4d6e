// The master and apprentice messages of 185 (teaching lists, offers, results,
// conditions, the own master and apprentices) and 119 and 145; the
// organisation and sect messages fill their directories.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/windows/StudyWugon.h"
#include "social/family/teaching_view.h"
#include "social/family/teaching_window.h"
#include "ui/wb_scroll.h"
#include "testkit/chat_window.h"
#include "testkit/org_bodies.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/teaching_fixture.h"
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

// The one-argument Receive sends message 185 and hides the base fixture's, so a test that sends
// another code, such as 119 or 145, has to name TeachingFixture::Receive.
class MasterMessages : public TeachingFixture {
protected:
  void SetUp() override {
    TeachingFixture::SetUp();
    OwnRole->FMasterName = "Ann";
    Dorv_Form = std::make_unique<TDorv_Form>();
  }
  void TearDown() override {
    Dorv_Form.reset();
    // The handlers make this window, not SetUp, so it has to be dropped here or the next test
    // would start with it open.
    StudyWugon.reset();
    TeachingFixture::TearDown();
  }
  void Receive(const std::string& Body) { TeachingFixture::Receive(185, Body); }
};

TEST_F(MasterMessages, TheTeachingListOpensTheStudyWindowWhileAMasterWasPicked) {
  // After the subcode 0C come pairs of low-byte-first words, an art and its highest level: E9 03
  // is 1001 and 50 00 is 80.
  const std::string list = Hex("0C E9 03 50 00 4E 1F 64 00");
  // The flag is what sends the list to the study window; without it the same message fills the own
  // teaching list.
  CommandForm->FStudyPending = 1;
  Receive(list);
  ASSERT_TRUE(StudyWugon);
  EXPECT_EQ(StudyWugon->FMode, 1);
  EXPECT_EQ(StudyWugon->FMasterName, "Ann");
  EXPECT_EQ(StudyWugon->FTeachIds, (std::vector<int32_t>{1001, 8015}));
  EXPECT_EQ(StudyWugon->FTeachMaxLevels, (std::vector<int32_t>{80, 100}));
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("24 05 02")});
  // Subcode 1E reports a study step for art 1001; its last two words, 63 00 and 50 00, are the
  // FLearnPoints of 99 and the FJing of 80 checked below.
  Receive(Hex("1E E9 03 01 00 0A 00 00 00 63 00 50 00"));
  EXPECT_EQ(StudyWugon->FOwnIds, std::vector<int32_t>{1001});
  EXPECT_EQ(OwnRole->FLearnPoints, 99);
  EXPECT_EQ(OwnRole->FJing, 80);
}

TEST_F(MasterMessages, AStudyStepWithoutAWindowIsIgnored) {
  Receive(Hex("1E E9 03 01 00 0A 00 00 00 63 00 50 00"));
  EXPECT_EQ(OwnRole->FLearnPoints, 0);
}

// A sect trainee studying with his master skips the strong self-created arts.
TEST_F(MasterMessages, ATraineeIsNotOfferedStrongSelfCreatedArts) {
  FactionManager->FOwnTrainee = 1;
  // The strengths have to come first, because the teaching list is filtered against them. 32 and
  // 31 lie on either side of the limit, so 10001 is dropped and only the level 40 of 10002 is
  // left.
  Receive(MasterBodies::SelfArtPowers({{10001, 32}, {10002, 31}}));
  CommandForm->FStudyPending = 1;
  Receive(MasterBodies::TeachingList({{10001, 50}, {10002, 40}}));
  ASSERT_TRUE(StudyWugon);
  EXPECT_EQ(StudyWugon->FTeachMaxLevels, std::vector<int32_t>{40});
}

TEST_F(MasterMessages, TheOwnListAndTheViewedListAreKeptApart) {
  // The own list: no pairs still counts as loaded.
  Receive(MasterBodies::TeachingList({}));
  EXPECT_EQ(KFManager->FTeachCount, 0);
  EXPECT_EQ(KFManager->FTeachLoaded, 1);
  ASSERT_TRUE(TeachingWindow);
  Receive(MasterBodies::TeachingList({{TeachArts::Weak, 30}, {8001, 20}}));
  EXPECT_EQ(KFManager->FTeachCount, 2);
  EXPECT_EQ(KFManager->FTeachList[1].Saved.Name.Text(), GB("基本刀法"));
  // While an offer's view is open only the view's list is filled; a shorter
  // list leaves nothing of the longer one behind.
  CommandForm->FMasterOfferPending = 1;
  Receive(MasterBodies::TeachingList({{1002, 9}, {1003, 8}}));
  ASSERT_TRUE(TeachingView);
  EXPECT_EQ(TeachingView->FLeftBar->FItemCount, 2);
  Receive(MasterBodies::TeachingList({{1004, 7}}));
  EXPECT_EQ(KFManager->FMasterTeachList[0].Work.Code, 1004);
  // 1003 stood here after the two-entry list, so a 0 proves that the slot was wiped and not just
  // left out of a count.
  EXPECT_EQ(KFManager->FMasterTeachList[1].Work.Code, 0);
  EXPECT_EQ(KFManager->FTeachCount, 2);
  EXPECT_EQ(KFManager->FTeachList[0].Work.Code, TeachArts::Weak);
}

TEST_F(MasterMessages, AnOfferBringsTheViewWithItsTraitsAndIntroduction) {
  // Subcode 17 from player 7 marks an offer as pending, which steers the teaching list below into
  // the view.
  Receive(MasterBodies::WithId(17, 7));
  EXPECT_EQ(CommandForm->FMasterOfferPending, 1);
  EXPECT_EQ(StageCtrl->FOfferingMasterName, "Ann");
  CommandForm->FTargetPlayerId = 7;
  Receive(MasterBodies::TeachingList({{TeachArts::Weak, 30}}));
  // Each trait travels with 100 added, which lets a byte carry negative values: 100 is 0, 0 is
  // -100 and 90 is -10.
  Receive(BodyBuilder().U8(28).U8(100).U8(0).U8(90).Text());
  EXPECT_EQ(StageCtrl->FSectTraitsLoaded, 1);
  EXPECT_EQ(StageCtrl->FSectTraits[0], 0);
  EXPECT_EQ(StageCtrl->FSectTraits[1], -100);
  EXPECT_EQ(StageCtrl->FSectTraits[2], -10);
  Receive(BodyBuilder().U8(15).Bytes("about me").Text());
  ASSERT_TRUE(TeachingView);
  EXPECT_EQ(TeachingView->FIntro, "about me");
  EXPECT_EQ(TeachingView->FMasterName, "Ann");
  // Without a pending view the introduction is the own one.
  TeachingView->Accept();
  // Accept ended the pending offer, so the same subcode 15 now lands in KFManager and not in the
  // view.
  Receive(BodyBuilder().U8(15).Bytes("mine").Text());
  EXPECT_EQ(KFManager->FTeacherIntro.Text(), "mine");
}

TEST_F(MasterMessages, AnApprenticeRequestIsAskedForAKnownPlayerAndAnswered) {
  // Player 99 is not in the directory: the id is kept, but nothing is asked.
  Receive(MasterBodies::WithId(16, 99));
  EXPECT_EQ(StageCtrl->FMasterPartnerId, 99);
  EXPECT_EQ(OKCancelForm->FPrompt, "");
  Receive(MasterBodies::WithId(16, 8));
  EXPECT_EQ(OKCancelForm->FPrompt, "Bob" + GB("要拜你为师"));
  OKCancelForm->OKClick();
  // 99 is the message code in hex, not the player; after the subcode 10 comes id 8 in four bytes,
  // then 01 for yes.
  EXPECT_EQ(Requests.Queued().back(), Hex("99 10 08 00 00 00 01"));
}

// Each body starts with its subcode, and 16 and 17 carry nothing more. In 15 02 the 2 is the
// number of letters and appears in the text; in the 2F rows a four-byte player id, 8 for Bob,
// stands before the result.
TEST_F(MasterMessages, ResultsAndLettersAreTold) {
  struct Case {
    std::string Body;
    std::string Notice;  // empty: none
  } cases[] = {
      {Hex("0D 01"), GB("对方愿意收你为徒")},
      {Hex("0D 06"), ""},
      {Hex("0E 05"), GB("你已经达到收徒上限")},
      {Hex("12 02"), GB("寄给该徒弟的警告函未达3封,开除徒弟失败")},
      {Hex("14 03"), GB("你今天已经寄过3封警告函了,寄发警告函失败")},
      {Hex("15 02"), GB("你的师父寄警告函给你  目前你已经收到2封警告函了")},
      {Hex("16"), GB("取消警告函成功")},
      {Hex("17"), GB("你的师父寄取消警告函给你")},
      {Hex("2F 08 00 00 00 01"), GB("开除") + "Bob" + GB("成功")},
      {Hex("2F 63 00 00 00 03"), GB("不是见习生")},
  };
  for (const Case& c : cases) {
    Receive(c.Body);
    // Each row is compared with its own notice alone, so Notices() has to empty the log as it
    // reads. The subcode is printed on failure to tell which row it was.
    EXPECT_EQ(Notices(), c.Notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Notice})
        << int(uint8_t(c.Body[0]));
  }
}

TEST_F(MasterMessages, ExpulsionCostsASectMemberAFifthOfEveryLevel) {
  OwnRole->FHasPlayerMaster = 7;
  OwnRole->FBasicSkills[0].Level = 100;
  // A level of 47 makes the rounding show: a fifth is 9 after dropping the fraction, and 47 - 9 =
  // 38, where 47 * 4 / 5 in whole numbers would give 37.
  OwnRole->FArts[0] = {0, 47, 0, 1002};
  Receive(Hex("13"));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你的师父已经把你开除了")});
  EXPECT_EQ(OwnRole->FHasPlayerMaster, 0);
  EXPECT_EQ(OwnRole->FMasterName, "");
  EXPECT_EQ(OwnRole->FBasicSkills[0].Level, 80);
  EXPECT_EQ(OwnRole->FArts[0].Level, 38);
  // A trainee keeps his levels.
  FactionManager->FOwnTrainee = 1;
  // FOwnTrainee is what spares the level: a second loss would have made it 64.
  Receive(Hex("13"));
  EXPECT_EQ(OwnRole->FBasicSkills[0].Level, 80);
}

TEST_F(MasterMessages, LearnConditionsReuseTheArtsRecordAndAFullTableStoresNothing) {
  Receive(MasterBodies::LearnConditions(1002, {{25, 8000000}, {3, 80}, {26, 1}}));
  // The second message names only condition 3, so 80 turns to 90 while the 8000000 of condition 25
  // stays from the first.
  Receive(MasterBodies::LearnConditions(1002, {{3, 90}}));
  EXPECT_EQ(KFManager->FLearnConditions[0].Values[3], 90);
  EXPECT_EQ(KFManager->FLearnConditions[0].Values[25], 8000000);
  EXPECT_EQ(KFManager->FLearnConditions[1].Code, 0);
  // Records 1 upward get codes that are neither 0 nor 1003, and record 0 holds 1002, so the next
  // art finds neither a free record nor one of its own.
  for (int32_t r = 1; r < TTeachBlock::ConditionRecords; ++r) KFManager->FLearnConditions[r].Code = uint16_t(3000 + r);
  Receive(MasterBodies::LearnConditions(1003, {{3, 70}}));
  EXPECT_EQ(KFManager->FLearnConditions[0].Values[3], 90);
}

TEST_F(MasterMessages, TheOwnMasterApprenticesAndSelfCreatedStrengths) {
  Receive(BodyBuilder().U8(25).I32(7).Bytes("MasterWithALongName").Text());
  EXPECT_EQ(OwnRole->FHasPlayerMaster, 7);
  EXPECT_EQ(OwnRole->FMasterName, "MasterWithALongN");
  // A name cut at 16 bytes keeps whole characters: one whose second byte
  // would be the 17th is left out.
  const std::string fifteen = std::string(15, 'a') + GB("师父");
  Receive(BodyBuilder().U8(25).I32(7).Bytes(fifteen).Text());
  EXPECT_EQ(OwnRole->FMasterName, std::string(15, 'a'));
  // A leftover in slot 2 that the new list has to overwrite with its third apprentice, player 10.
  OwnRole->FApprentices[2].PlayerId = 5;
  Receive(BodyBuilder().U8(26).I32(8).ByteText("Bob").I32(9).ByteText("Cy").I32(10).ByteText(fifteen).Text());
  EXPECT_EQ(OwnRole->FApprentices[1].PlayerId, 9);
  EXPECT_EQ(OwnRole->FApprentices[1].Name, "Cy");
  EXPECT_EQ(OwnRole->FApprentices[2].PlayerId, 10);
  EXPECT_EQ(OwnRole->FApprentices[2].Name, std::string(15, 'a'));
  EXPECT_EQ(OwnRole->FApprentices[3].PlayerId, 0);
  Receive(MasterBodies::SelfArtPowers({{10001, 20}, {10002, 35}}));
  // A new list replaces the old one whole: 10002 had 35 and now gives -1, the answer for an art
  // without a strength.
  Receive(MasterBodies::SelfArtPowers({{10003, 25}}));
  EXPECT_EQ(KFManager->SelfArtStrength(10003), 25);
  EXPECT_EQ(KFManager->SelfArtStrength(10002), -1);
}

TEST_F(MasterMessages, ItemsFromTheMasterAndMentorRecommendations) {
  TeachingFixture::Receive(119, MasterBodies::MasterItems({{58119, 0, 0, 1}, {58119, 0, 0, 1}}));
  EXPECT_EQ(Notices(), std::vector<std::string>(2, GB("你的师父寄警告函给你  ")));
  OwnRole->FAttr246 = 5;
  TeachingFixture::Receive(145, MasterBodies::MentorRecommended(1001, 8));
  EXPECT_EQ(OwnRole->FAttr246, 4);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("推荐") + "Bob" + GB("为优良导师")});
  // With the same id 1001 in both places nothing is taken off, so FAttr246 stays at 4.
  TeachingFixture::Receive(145, MasterBodies::MentorRecommended(1001, 1001));
  EXPECT_EQ(OwnRole->FAttr246, 4);
}

// 119 at its longest, into bags with room for two: each record stops at its
// first refused piece, and a warning letter is still told.
TEST_F(MasterMessages, ItemsFromTheMasterIntoFullBagsStopAtTheFirstRefusal) {
  // Leaves exactly two places free, so the first record of 255 pieces gets two in and is refused
  // at the third.
  for (int i = 0; i < Twb_Role::BagPlaces - 2; ++i) ASSERT_TRUE(OwnRole->AddItem(900, 0, 0, 0));
  // Tried piece by piece this would be 10000 * 255 = 2550000 attempts; stopping at a refusal makes
  // it 3 for the first record and 1 for each of the other 9999, 10002 in all.
  std::vector<MasterBodies::TBoxItem> records(10000, {101, 0, 0, 255});
  // Last in the list, so its notice shows that the refusals before it did not end the whole
  // message.
  records.push_back({58119, 0, 0, 1});
  TeachingFixture::Receive(119, MasterBodies::MasterItems(records));
  EXPECT_EQ(OwnRole->FItemCount, Twb_Role::BagPlaces);
  EXPECT_EQ(OwnRole->CountItem(101), 2);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你的师父寄警告函给你  ")});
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
  // The id has to be in the directory, as 1 and 2 are after SetUp, because the pointer is
  // dereferenced.
  static Twb_Player& Player(int32_t Id) { return *PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)); }
  // Declared before Table, so StageCtrl is made before it and goes after it, and already exists
  // when SetUp registers the handlers.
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
  // The loop above filled every place, so the name can only have gone into the record 7 that was
  // already there.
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
  // Reason 1 took the master away, so he is put back by hand to give reason 6 someone to clear.
  FactionManager->GetFaction(FactionManager->IndexOf(120))->FMasterId = 1;
  Receive(191, BodyBuilder().U8(21).U16(120).U8(6).Text());
  EXPECT_EQ(Player(1).FSectId, 0);
  EXPECT_GE(FactionManager->IndexOf(120), 0);
  // Player 1 has just lost his sect, so player 2 is put in to give the dissolution a member to
  // clear.
  Player(2).FSectId = 120;
  Receive(191, BodyBuilder().U8(21).U16(120).U8(2).Text());
  EXPECT_EQ(FactionManager->IndexOf(120), -1);
  EXPECT_EQ(Player(2).FSectId, 0);
}

TEST_F(DirectoryMessages, TheSectContestAndThePostHolders) {
  Receive(47, OrgBodies::SectContest(1));
  EXPECT_EQ(FactionManager->FContestOpen, 1);
  // 3 changes nothing: the contest that 1 opened stays open until 2 closes it.
  Receive(47, OrgBodies::SectContest(3));
  EXPECT_EQ(FactionManager->FContestOpen, 1);
  Receive(47, OrgBodies::SectContest(2));
  EXPECT_EQ(FactionManager->FContestOpen, 0);
  Receive(47, OrgBodies::SectSwitch(1, 19));
  Receive(47, OrgBodies::SectSwitch(1, 20));  // not a contest sect
  // Sect 19 has the fifth entry of the table; 1 switches its flag on and 2 switches it off.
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
  // Taken down in reverse order of creation, since TearDown does not reset these three, and while
  // the request builder above is still in scope.
  CommandForm.reset();
  OKCancelForm.reset();
  MenuHandler.reset();
}
