// The sect rows of message 191: founding and its votes, posts, the status
// answer (merge check or member window), dissolution, and the sub-codes
// that are no sect's. (Founding and dissolution in the directories are
// tested with the folder's other directory messages.)
#include "social/sect/receive_handlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "social/sect/my_faction_feature.h"
#include "social/sect/my_faction_form.h"
#include "social/sect/my_faction_member.h"
#include "testkit/own_man.h"
#include "testkit/sect_bodies.h"
#include "testkit/wire_frames.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

using SectMessages = SectFixture;

// The founder, sect number, mode byte and name arrive in one body. When the founder is the own
// player, the handler pays, sets the sect on the player's record and creates the feature window.
TEST_F(SectMessages, TheOwnFoundingCostsFiveMillionAndOpensTheFeatures) {
  // The price stops at zero and does not refuse: 4,000,000 minus 5,000,000 leaves 0, and 6,000,000
  // leaves 1,000,000. FMoney is unsigned, so a plain subtraction in the first case would wrap to a
  // huge sum.
  const std::pair<uint32_t, uint32_t> moneys[] = {{4000000, 0}, {6000000, 1000000}};
  for (const auto& [before, after] : moneys) {
    OwnRole->FMoney = before;
    // An open window survives a founding, so it is dropped here to make the second round build a
    // new one.
    Dorv_MyFactionFeature.reset();
    Receive(191, Sect191(1, BodyBuilder().I32(OwnId).U16(121).U8(7).Bytes(GB("白虎")).Text()));
    EXPECT_EQ(OwnRole->FMoney, after);
    EXPECT_TRUE(TakeNotices().empty());
    ASSERT_TRUE(Dorv_MyFactionFeature);
    EXPECT_EQ(Dorv_MyFactionFeature->FPoints, 10);
    EXPECT_EQ(Dorv_MyFactionFeature->FValues[1], 20);
  }
  EXPECT_EQ(wb_Mans->MyRole->FPlayer->FSectId, 121);
  // An open window is left as it is.
  Dorv_MyFactionFeature->AddPoint(1);
  Receive(191, Sect191(1, BodyBuilder().I32(OwnId).U16(122).U8(3).Bytes("X").Text()));
  // AddPoint(1) took the 10 points to 9. A window rebuilt for mode 3 would not keep that spent
  // point.
  EXPECT_EQ(Dorv_MyFactionFeature->FPoints, 9);
  // Another founder is congratulated; a mode outside the table opens empty.
  Receive(191, Sect191(1, BodyBuilder().I32(2).U16(123).U8(0).Bytes(GB("玄武")).Text()));
  EXPECT_EQ(LastNotice(), GB("恭贺P2创立了「玄武」门派"));
}

TEST_F(SectMessages, TheNameIsAskedFromTenVotesWithAnEightByteLimit) {
  // The vote count is a 16-bit number, low byte first: 09 00 is 9, one short of the limit, and 0A
  // 00 is 10.
  Receive(191, Sect191(39, Hex("09 00")));
  EXPECT_EQ(LastNotice(), GB("同意你的票数不足，无法创派"));
  EXPECT_FALSE(TextInputForm->FVisible);
  Receive(191, Sect191(39, Hex("0A 00")));
  EXPECT_EQ(LastNotice(), GB("同意你的票数有10票，恭喜你可以创派了"));
  EXPECT_EQ(TextInputForm->FEditor->FMaxLength, 8);
  TextInputForm->FEditor->SetText("ABCD");
  TextInputForm->OKClick();
  // The input form is shared, so OK must restore the usual 16 bytes or the next text asked for
  // would be cut at 8.
  EXPECT_EQ(TextInputForm->FEditor->FMaxLength, 16);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A1 01") + "ABCD"});
}

TEST_F(SectMessages, AnUnansweredSupportQuestionCountsAsCancel) {
  TickClock = 5000;
  Receive(191, Sect191(38, Hex("02 00 00 00")));
  // The question waits in a queue and is not visible until the queues are flushed.
  MenuHandler->FlushQueues();
  ASSERT_TRUE(Dorv_OKCancelForm->FVisible);
  EXPECT_EQ(Dorv_OKCancelForm->FShowCount, 1);
  TickClock = 5000 + 60001;
  // The timeout is noticed while painting, here at 65001, which is 60001 ms after the question.
  // The reply carries founder 2 as four bytes and then answer 2, cancel.
  Dorv_OKCancelForm->PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A1 20 02 00 00 00 02")});
  // A founder the directory does not hold asks nothing.
  Receive(191, Sect191(38, Hex("09 00 00 00")));
  MenuHandler->FlushQueues();
  // The answer tag holds the founder's id, so a tag of 9 would mean that the unknown founder's
  // question had been shown.
  EXPECT_NE(Dorv_OKCancelForm->FAnswerTag, 9);
}

TEST_F(SectMessages, VotesAndPostsAreTold) {
  Receive(191, Sect191(40, Hex("02 00 00 00 03 00")));
  EXPECT_EQ(LastNotice(), GB("P2目前累积票数：3"));
  Receive(191, Sect191(41, Hex("03 00 00 00 01 04 00")));
  EXPECT_EQ(LastNotice(), GB("P3同意你创派，目前累积票数：4"));
  Receive(191, Sect191(5, Hex("02 00 00 00 02 01")));
  EXPECT_EQ(LastNotice(), GB("P2被授权使用指令「门派发信_"));
  // A command outside 1-4 ends the message.
  Receive(191, Sect191(5, Hex("02 00 00 00 05 01")));
  EXPECT_TRUE(TakeNotices().empty());
}

TEST_F(SectMessages, ThreeHolderIdsSetTheFirstThreePosts) {
  for (int32_t id = 1; id <= 4; ++id) JoinSect(id, Sect);
  Twb_Faction& sect = *FactionManager->GetFaction(FactionManager->IndexOf(Sect));
  // Every post starts with holder 4, so the five posts the message does not cover show whether
  // they were touched.
  for (int32_t& id : sect.FOfficerIds) id = 4;
  Receive(191, Sect191(46, BodyBuilder().I32(1).I32(2).I32(3).Text()));
  EXPECT_EQ(std::vector<int32_t>(std::begin(sect.FOfficerIds), std::end(sect.FOfficerIds)),
            (std::vector<int32_t>{1, 2, 3, 4, 4, 4, 4, 4}));
  // A negative id stops the list; the ids before it stay.
  EXPECT_ANY_THROW(Receive(191, Sect191(46, BodyBuilder().I32(4).I32(-1).I32(4).Text())));
  EXPECT_EQ(sect.FOfficerIds[0], 4);
  // Post 0 took the 4 read before the -1. Post 2 still has 3 from the first message, because the
  // last id was not reached.
  EXPECT_EQ(sect.FOfficerIds[2], 3);
}

TEST_F(SectMessages, TheMergeCheckNeedsHalfTheMembers) {
  JoinSect(OwnId, Sect);
  struct TCase {
    uint16_t Votes, Members, State;
    const char* Notice;
    const char* Request;
  };
  // Half is enough: 5 of 10 passes and 4 of 10 fails. An empty sect is refused although 0 is half
  // of 0, and without a merge state even 9 of 10 votes do not count.
  const std::vector<TCase> cases = {
      {5, 10, 1, "并派审核中...", "9E 3D"},
      {4, 10, 1, "同意票未达半数 无法并派", ""},
      {0, 0, 1, "同意票未达半数 无法并派", ""},
      {9, 10, 0, "无并派状态", ""},
  };
  for (const TCase& c : cases) {
    // The answers with merge state 1 close the menu, so the next round has to open it again.
    if (!Dorv_MyFactionForm) CommandForm->OpenSectMenu();
    // This command asks for the status and makes the answer count as a merge check. Without it the
    // same sub-code 7 opens the member window, as the next test shows.
    Dorv_MyFactionForm->RunCommand(113);
    EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A1 09")});
    TSectStatusFields status;
    status.MergeVotes = c.Votes;
    status.Members = c.Members;
    status.MergeState = c.State;
    Receive(191, Sect191(7, SectStatusRecord(status)));
    EXPECT_EQ(LastNotice(), GB(c.Notice)) << c.Votes << "/" << c.Members;
    EXPECT_EQ(Sent(), *c.Request ? std::vector<std::string>{Hex(c.Request)} : std::vector<std::string>{});
    EXPECT_EQ(bool(Dorv_MyFactionForm), c.State == 0);
    EXPECT_FALSE(Dorv_MyFactionMember);
  }
}

TEST_F(SectMessages, TheStatusOpensTheMemberWindowInTheMastersMode) {
  JoinSect(OwnId, Sect);
  CommandForm->FSectMenuPage = 1;
  const std::string data = SectMemberData({}, {}, {{"P2", "", 1}});
  Receive(191, Sect191(7, data));
  ASSERT_TRUE(Dorv_MyFactionMember);
  EXPECT_EQ(Dorv_MyFactionMember->FMode, 1);
  // Not refreshed while open.
  Receive(191, Sect191(7, SectMemberData({}, {}, {})));
  // The second answer lists no members, so a refresh would have left 0 here.
  EXPECT_EQ(Dorv_MyFactionMember->FMembers.size(), 1u);
  Dorv_MyFactionMember->Close();
  // From the member page, or for another member, the view mode.
  CommandForm->FSectMenuPage = 3;
  Receive(191, Sect191(7, data));
  ASSERT_TRUE(Dorv_MyFactionMember);
  EXPECT_EQ(Dorv_MyFactionMember->FMode, 2);
}

TEST_F(SectMessages, ADissolvedSectLeavesTheDirectoryAndItsMembers) {
  FactionManager->AddSect(3, 130, "Other");
  JoinSect(OwnId, Sect);
  JoinSect(3, 130);
  // The body is the sect number, low byte first, and a reason: 82 00 is sect 130. Its end is
  // silent because the own player belongs to another sect.
  Receive(191, Sect191(21, Hex("82 00 02")));
  EXPECT_EQ(FactionManager->IndexOf(130), -1);
  EXPECT_EQ(PlayerRecord(3).FSectId, 0);
  EXPECT_EQ(wb_Mans->MyRole->FPlayer->FSectId, Sect);
  EXPECT_TRUE(TakeNotices().empty());
  // Reason 1 reports the master's removal and keeps the sect; reason 2 dissolves it and clears the
  // own membership.
  Receive(191, Sect191(21, Hex("78 00 01")));
  EXPECT_EQ(LastNotice(), GB("掌门人被罢免成功"));
  EXPECT_EQ(wb_Mans->MyRole->FPlayer->FSectId, Sect);
  Receive(191, Sect191(21, Hex("78 00 02")));
  EXPECT_EQ(LastNotice(), GB("门派被解散，因为门派缴不出钱"));
  EXPECT_EQ(wb_Mans->MyRole->FPlayer->FSectId, 0);
}

TEST_F(SectMessages, SubCodesOfNoSectChangeNothing) {
  JoinSect(OwnId, Sect);
  for (const uint8_t sub : {0, 9, 52, 55, 60, 88, 89, 104, 255}) {
    EXPECT_EQ(Table.Below(191)->Entry(sub).Name, "Ignored") << int(sub);
    // The body has the layout of a founding by the own player, so a sub-code wrongly routed to
    // that handler would open the feature window.
    Receive(191, Sect191(sub, BodyBuilder().I32(OwnId).U16(Sect).U8(7).Bytes("x").Text()));
  }
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(Dorv_MyFactionMember);
  EXPECT_FALSE(Dorv_MyFactionFeature);
  EXPECT_EQ(FactionManager->GetMaster(Sect), OwnId);
}

TEST_F(SectMessages, ExpelledMembersLoseTheirSectUpToAFaultyRecord) {
  JoinSect(2, Sect);
  JoinSect(3, Sect);
  EXPECT_ANY_THROW(
      Receive(191, Sect191(45, BodyBuilder().I32(2).ByteText("P2").I32(3).U8(9).Bytes("P3").Text())));
  // Records are applied one by one as they are read. The second claims a 9-byte name but holds 2
  // bytes, so reading it throws before player 3 is changed, while player 2 stays expelled.
  EXPECT_EQ(PlayerRecord(2).FSectId, 0);
  EXPECT_EQ(PlayerRecord(3).FSectId, Sect);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("P2已经被门派开除")});
}
