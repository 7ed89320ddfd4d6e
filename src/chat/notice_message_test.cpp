/*
 * Feeds whole message bodies through Recv and checks where they end up: ticker texts, message
 * window rows, effect and ranking state, the countdown dialog and the bytes queued for sending.
 * Notices() and Queued() hand over what has gathered since their last call, so a bare call to
 * either empties the queue before the step under test. Bodies come from shared builders or are
 * spelled out byte by byte where the layout itself matters. The final test stands apart from the
 * fixture because it fills and releases the text table itself.
 */
#include "chat/notice_message.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>

#include "chat/notice_texts.h"
#include "chat/wb_noteform.h"
#include "testkit/notice_message_fixture.h"
#include "frame/wb_commandform.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/effect_manager.h"
#include "role/wb_role.h"
#include "shell/tables/effect_tables.h"
#include "shell/tables/item_table.h"
#include "shell/tables/role_sync_info.h"
#include "shell/wb_stage.h"
#include "testkit/notice_bodies.h"
#include "testkit/own_man.h"
#include "testkit/stage_fixture.h"
#include "testkit/temp_folder.h"
#include "testkit/world_bodies.h"
#include "net/wb_commute.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

using namespace NoticeBodies;

namespace {

// Expected texts are written in UTF-8 and converted here, because the ticker holds GB bytes.
std::vector<std::string> GBs(std::initializer_list<const char*> Utf8Texts) {
  std::vector<std::string> out;
  for (const char* t : Utf8Texts) out.push_back(GB(t));
  return out;
}

TEST_F(NoticeMessage, TableNoticesShowTheirTextOrNothing) {
  struct Case {
    std::string Body;
    std::vector<std::string> Shown;
  };
  const Case cases[] = {
      {TableNotice(300), GBs({"已达领取次数上限"})},
      {TableNotice(1), GBs({"门派生死场马上开始，请玩家做好准备"})},
      {TableNotice(12), GBs({"您累计线上时间已满3小时,请您下线休息,做适当身体活动您已经进入疲劳游戏时间,"
                             "您的游戏收益将降为正常值的50%,为了您的健康,请尽快下线休息做适当身体活动,"
                             "合理安排学习生活"})},
      {TableNotice(25), GBs({"[自修加倍活动]进行中..."})},
      {TableNotice(100), GBs({"5秒内不受伤害"})},
      {TableNotice(132), GBs({"药效还在,效用持续中"})},
      {TableNotice(150), GBs({"人数已满,请明日在使用此指令"})},
      {TableNotice(200), GBs({"队伍人数必须为3人方可开战!"})},
      {TableNotice(250), GBs({"时间只剩下30分钟!请把握时间"})},
      {TableNotice(275), GBs({"祝福大家佳节快乐好礼相送"})},
      {TableNotice(313), GBs({"所需物品不足"})},
      {TableNotice(0), {}},
      {TableNotice(15), {}},
      {TableNotice(314), {}},
      {TableNotice(315), {}},
      {TableNotice(20, {{Medicine, ""}}), {GB("金创药") + GB("药效还在,效用持续中")}},
      // An unknown item and id 21 queue an empty notice.
      {TableNotice(20, {{12345, ""}}), {""}},
      {TableNotice(21, {{Medicine, ""}}), {""}},
  };
  // Each case compares the whole queue, so a stray notice from one body would fail the case that
  // let it through. The body size is printed to tell the cases apart.
  for (const Case& c : cases) {
    Recv(c.Body);
    EXPECT_EQ(Notices(), c.Shown) << c.Body.size();
  }
}

TEST_F(NoticeMessage, ParametersAreKeptUntilTheNextNoticeAndASixthEndsTheHandler) {
  Recv(TableNotice(300, {{5, "a"}, {6, "b"}}));
  EXPECT_EQ(NoticeParams[1].Value, 6);
  EXPECT_EQ(NoticeParams[1].Text, "b");
  // Drops the text of the first notice, so the emptiness check below is about the six-pair message
  // alone.
  Notices();
  const std::vector<Param> six = {{1, "p"}, {2, "q"}, {3, "r"}, {4, "s"}, {5, "t"}, {6, "u"}};
  // Five pairs are stored before the range error, which is why slot 4 holds 5. The error leaves
  // the handler before the text of id 300 is looked up, so nothing is queued.
  Recv(TableNotice(300, six));
  EXPECT_EQ(NoticeParams[4].Value, 5);
  EXPECT_TRUE(Notices().empty());
  // A parameter with its top bit set ends it too; the next message is handled.
  Recv(TableNotice(300, {{0x80000000u, ""}}));
  EXPECT_TRUE(Notices().empty());
  Recv(TableNotice(300));
  EXPECT_EQ(Notices(), GBs({"已达领取次数上限"}));
  // A count above five ends the handler however few pairs follow: five pairs
  // under a count of 6 are kept, a count of 255 over an empty rest keeps none.
  const std::vector<Param> five(six.begin(), six.begin() + 5);
  std::string countSix = TableNotice(300, five);
  // Byte 0 is the sub-code, bytes 1 and 2 the id and byte 3 the count, so this claims six pairs
  // over a body that holds five.
  countSix[3] = 6;
  Recv(countSix);
  EXPECT_EQ(NoticeParams[4].Value, 5);
  EXPECT_EQ(NoticeParams[4].Text, "t");
  EXPECT_TRUE(Notices().empty());
  // The parameters are cleared before any pair is read, so slot 0 goes from 1 back to 0 although
  // the message fails.
  Recv("\x05" + U16(300) + "\xFF");
  EXPECT_EQ(NoticeParams[0].Value, 0);
  EXPECT_TRUE(Notices().empty());
  // The same holds for the numbered system messages.
  const int32_t lines = NoteForm->StoredLineCount();
  std::string systemSix = TableSystemMessage(3, 1, five);
  // A system message has a kind byte between sub-code and id, which moves the count from byte 3 to
  // byte 4.
  systemSix[4] = 6;
  Recv(systemSix);
  // The first four bytes are sub-code, kind and id; the real count is replaced by 255 with nothing
  // behind it.
  Recv(TableSystemMessage(3, 1).substr(0, 4) + "\xFF");
  EXPECT_EQ(NoticeParams[0].Value, 0);
  EXPECT_EQ(NoteForm->StoredLineCount(), lines);
}

TEST_F(NoticeMessage, TableSystemMessagesGoThroughTheSystemMessageKinds) {
  Recv(TableSystemMessage(3, 1));
  ASSERT_GT(NoteForm->StoredLineCount(), 0);
  EXPECT_EQ(NoteForm->LastStoredLine(), GB("系统讯息: 门派生死场马上开始，请玩家做好准备"));
  // Kind 6 lines are stored in NoteForm2, not in NoteForm as kind 3 is, so its rows are counted to
  // prove that the next two messages add none.
  const int32_t rows = NoteForm2->RowCount();
  Recv(TableSystemMessage(4, 1));  // kind 4 carries no text: ignored
  Recv(TableSystemMessage(6, 0));  // empty text: nothing
  EXPECT_EQ(NoteForm2->RowCount(), rows);
  Recv(TableSystemMessage(6, 22, {{9999, ""}}));  // unknown sect
  ASSERT_EQ(NoteForm2->RowCount(), rows + 1);  // "<>" + 18 bytes fits one row
  EXPECT_EQ(NoteForm2->Row(rows).Text, "<>" + GB("取得门派生死场胜利"));
  EXPECT_EQ(NoteForm2->Row(rows).Info.Kind, 22);
}

// UseRefused takes a code, an effect id and an item code, and the wording depends on which of the
// last two is set: 0x80 with an item says it cannot be used, with an effect that adding it failed,
// and with neither shows nothing. For code 27 the last number is the hours needed instead.
TEST_F(NoticeMessage, EffectAnswers) {
  struct Case {
    std::string Body;
    std::vector<std::string> Shown;
  };
  const Case cases[] = {
      {std::string("\x02\x01\x01", 3) + U32(0), GBs({"效果添加失败"})},
      {std::string("\x02\x01\x02", 3) + U32(0), GBs({"条件不足,无法添加效果"})},
      {std::string("\x02\x01\x04", 3) + U32(Strength), {GB("神力") + GB("效果内无法使用")}},
      {std::string("\x02\x01\x04", 3) + U32(99), GBs({"效果内无法使用"})},
      {std::string("\x02\x01\x05", 3) + U32(Medicine), {"<" + GB("金创药") + ">" + GB("物品已使用")}},
      {std::string("\x02\x01\x05", 3) + U32(0), {}},
      {std::string("\x02\x01\x06", 3) + U32(0), {}},
      // The code's low byte, signed: 0x01FF is -1.
      {UseRefused(0x01FF, 0, Medicine), {"[" + GB("金创药") + "]" + GB("已使用")}},
      {UseRefused(0xFF, Strength, 0), {"[" + GB("神力") + "]" + GB("已使用")}},
      {UseRefused(0xFF, 99, 0), GBs({"无法使用"})},
      {UseRefused(0xFE, 0, Medicine), {"[" + GB("金创药") + "]" + GB("使用期间，无法自修")}},
      {UseRefused(0x80, 0, Medicine), {GB("金创药") + GB("无法使用")}},
      {UseRefused(0x80, Strength, 0), {GB("神力") + GB("效果添加失败")}},
      {UseRefused(0x80, 0, 0), {}},
      {UseRefused(27, 0, 2), GBs({"上线时间不足，需要2小时"})},
      {UseRefused(28, 0, 0), GBs({"上线时间过高"})},
      {UseRefused(5, 0, 0), {}},
  };
  for (const Case& c : cases) {
    Recv(c.Body);
    EXPECT_EQ(Notices(), c.Shown) << int(uint8_t(c.Body[2])) << " / " << c.Body.size();
  }
  // An item code above 65535 is a range error: nothing is shown.
  Recv(UseRefused(0xFF, 0, 70000));
  EXPECT_TRUE(Notices().empty());
}

TEST_F(NoticeMessage, AddedAndExpiredEffectsReachTheEffectManager) {
  // Each entry is an effect id, a show mode and the time left in milliseconds; 3,723,000 is 1
  // hour, 2 minutes and 3 seconds. The second id has no table entry, so it gets the general
  // success text instead of its own.
  const std::string entries = AddedEffect(Strength, 0, 3'723'000) + AddedEffect(Strength + 1, 0, 0) +
                              AddedEffect(Strength, 2, 5000) + AddedEffect(Strength, 1, 0);
  Recv(EffectList(1, 4, entries));
  EXPECT_NE(EffectManager->FindEffect(Strength), nullptr);
  EXPECT_NE(EffectManager->FindEffect(Strength + 1), nullptr);  // unknown to the table
  const std::vector<std::string> shown = Notices();
  ASSERT_EQ(shown.size(), 3u);  // Show 2 with time left is silent
  // rfind from position 0 is a starts-with test: the wording before the time is checked, the time
  // itself is not.
  EXPECT_EQ(shown[0].rfind(GB("力量大增") + GB(",剩余时间为"), 0), 0u) << shown[0];
  EXPECT_EQ(shown[1], GB("效果添加成功"));
  EXPECT_EQ(shown[2], GB("力量大增"));

  // Three ids give two notices: 0 is passed over in silence, Strength is named, and the id unknown
  // to the table gets the bare text.
  Recv(EffectList(3, 3, U32(0) + U32(Strength) + U32(Strength + 1)));
  EXPECT_EQ(EffectManager->FindEffect(Strength), nullptr);
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("神力") + GB("效果到达使用时间"),
                                                 GB("效果到达使用时间")}));
  // A count over an empty or cut rest takes only whole entries.
  const int32_t running = EffectManager->GetCount();
  Recv(EffectList(1, 255, ""));
  // Strength expired above, so accepting this cut entry would raise the count and fail the check
  // below.
  Recv(EffectList(1, 2, AddedEffect(Strength, 0, 0).substr(0, 20)));
  EXPECT_EQ(EffectManager->GetCount(), running);
  EXPECT_TRUE(Notices().empty());

  // The flags are read as a signed number: 0xFFFFFFFE is -2.
  Recv(std::string("\x02\x04", 2) + U32(0xFFFFFFFEu));
  EXPECT_EQ(OwnRole->FEffectFlags, -2);
}

// A time left at either end of its 64-bit range counts down without leaving
// it: the one long past goes at the first second's tick, the other stays.
TEST_F(NoticeMessage, EffectTimesAtTheEndsOfTheirRangeCountDownWithinIt) {
  ScopedTestClock clock;
  // INT64_MIN less the 1000 ms of the tick does not fit in 64 bits, so a plain subtraction would
  // overflow on the first entry.
  Recv(EffectList(1, 2, AddedEffect(Strength, 2, INT64_MIN) + AddedEffect(Strength + 1, 2, INT64_MAX)));
  ASSERT_NE(EffectManager->FindEffect(Strength), nullptr);
  clock->Advance(1000);
  EffectManager->Tick();
  EXPECT_EQ(EffectManager->FindEffect(Strength), nullptr);
  ASSERT_NE(EffectManager->FindEffect(Strength + 1), nullptr);
  EXPECT_EQ(EffectManager->FindEffect(Strength + 1)->FParams.Remaining, INT64_MAX - 1000);
}

// The byte values probe the edges of the reason table: 2 and 15 are its first and last texts, 7 is
// a gap inside it and 16 is the first value past its end. The 3/1 case shows that the second
// sub-code byte matters too.
TEST_F(NoticeMessage, MoveRefusalsAndDailyRewards) {
  struct Case {
    uint8_t Sub, Second, Byte;
    std::vector<std::string> Shown;
  };
  const Case cases[] = {
      {3, 2, 2, GBs({"移动失败"})},          {3, 2, 3, GBs({"战斗中，不能移动"})},
      {3, 2, 7, {}},                         {3, 2, 15, GBs({"监狱中，不能移动"})},
      {3, 2, 16, {}},                        {3, 1, 3, {}},
      {4, 2, 0, GBs({"领取每日奖励成功"})}, {4, 2, 1, GBs({"领取每日奖励失败"})},
      {4, 2, 2, {}},                         {1, 2, 0, GBs({"还未到刷新时间"})},
  };
  for (const Case& c : cases) {
    // Adding single chars keeps a zero byte in the body, which a C string literal would end at.
    Recv(std::string(1, char(c.Sub)) + char(c.Second) + char(c.Byte));
    EXPECT_EQ(Notices(), c.Shown) << int(c.Sub) << "/" << int(c.Second) << " " << int(c.Byte);
  }
  Recv("");  // an empty body is sub-code 0
  EXPECT_TRUE(Notices().empty());
}

TEST_F(NoticeMessage, KillRankingsKeepWhatCameBeforeARangeError) {
  Recv(std::string("\x08\x01", 2) + U16(321));
  EXPECT_EQ(OwnRole->FKillScore, 321);
  // Rank 6 is outside the ranking and ends the message, yet ranks 1 and 2 were stored before it
  // was reached.
  Recv(KillRanking(3, {{1, 50, "Ann"}, {2, 40, "Bob"}, {6, 30, "Cat"}}));
  EXPECT_EQ(OwnRole->FKillRanking[1].Name, "Ann");
  EXPECT_EQ(OwnRole->FKillRanking[2].Kills, 40);
  // 65536 is one more than 16 bits hold. The error comes at the first entry, so Eve behind it is
  // not stored either.
  Recv(KillRanking(2, {{3, 65536, "Dan"}, {4, 1, "Eve"}}));
  EXPECT_EQ(OwnRole->FKillRanking[3].Name, "");
  EXPECT_EQ(OwnRole->FKillRanking[4].Name, "");
  // The count is 2. The first entry is rank 5, 7 kills, sect 12; the second gives rank 1 and 8
  // kills but stops before its sect, so it is not taken.
  Recv(std::string("\x08\x03\x02", 3) + "\x05" + U32(7) + "\x0C" + "\x01" + U32(8));
  EXPECT_EQ(OwnRole->FSectKillRanking[5].Sect, 12);
  EXPECT_EQ(OwnRole->FSectKillRanking[5].Kills, 7);
  EXPECT_EQ(OwnRole->FSectKillRanking[1].Kills, 0);  // its sect byte is missing
}

TEST_F(NoticeMessage, ASparInvitationCountsDownAndItsOkAnswers) {
  CommandForm->FSparKind = 1;  // left by an earlier team challenge
  // An unknown inviter ends the handler before the kind is reset, so the 1 set above must survive.
  Recv(SparInvite(9999));  // not in the directory
  EXPECT_FALSE(Dorv_OKCancelForm->FVisible);
  EXPECT_EQ(CommandForm->FSparKind, 1);
  Recv(SparInvite(2002));
  EXPECT_EQ(Stage->FSparInvitePending, 1);
  EXPECT_EQ(CommandForm->FSparKind, 0) << "a one-to-one invitation";
  ASSERT_TRUE(Dorv_OKCancelForm->FVisible);
  EXPECT_EQ(Dorv_OKCancelForm->FPrompt, "Ann" + GB("邀请你单人切磋") + GB("，需扣除一张比武帖"));
  EXPECT_EQ(Dorv_OKCancelForm->FStartCount, 60);
  EXPECT_EQ(Dorv_OKCancelForm->FOKButton->FLeft, 100);
  // Empties the send queue, so the last message below can only come from the click.
  Queued();
  Dorv_OKCancelForm->OKClick();
  const std::vector<std::string> sent = Queued();
  ASSERT_FALSE(sent.empty());
  // The answer carries the inviter's id, which the dialog kept as its tag, and a final 1 for OK.
  EXPECT_EQ(sent.back(), std::string("\xC1\x07\x02", 3) + U32(2002) + "\x01");
}

TEST_F(NoticeMessage, AMerchantLookIgnoresTheInvitation) {
  // The inviter 2002 is known, so it is the merchant check, not the failed lookup, that keeps the
  // dialog closed.
  wb_Mans->MyRole->SetLook(12);
  CommandForm->FSparKind = 1;
  Recv(SparInvite(2002));
  EXPECT_FALSE(Dorv_OKCancelForm->FVisible);
  EXPECT_EQ(Stage->FSparInvitePending, 0);
  EXPECT_EQ(CommandForm->FSparKind, 0) << "set before the merchant stop";
}

TEST_F(NoticeMessage, CardRechargeResultsGoToTheMessageBox) {
  Recv(CardRecharge(0, 100, "A1"));
  EXPECT_EQ(CloseMessageBox(), "卡片<A1>充值完成！共充值了100点");
  Recv(CardRecharge(4, 0, ""));
  EXPECT_EQ(CloseMessageBox(), "卡片资料错误，请重新输入");
  // A result code with no text opens no box, which reads back as an empty string.
  Recv(CardRecharge(9, 0, ""));
  EXPECT_EQ(CloseMessageBox(), "");
}

TEST(NoticeTexts, StartUpFillsTheTableAndTheEndReleasesItWithTheParameters) {
  // Starts from an empty table whatever ran before in the same process.
  DoneNoticeTexts();
  EXPECT_EQ(GetNoticeText(20), "");  // before start-up no notice shows
  InitNoticeTexts();
  // 0, 15, 101 and 314 are empty entries inside the table; 315 is the first id past its end and
  // 65535 the largest an id can be.
  for (uint32_t id : {0u, 15u, 101u, 314u, 315u, 1000u, 65535u})
    EXPECT_EQ(GetNoticeText(uint16_t(id)), "") << id;
  EXPECT_EQ(GetNoticeText(20), GB("药效还在,效用持续中"));
  EXPECT_EQ(GetNoticeText(21), GetNoticeText(20));
  EXPECT_EQ(GetNoticeText(132), GetNoticeText(20));
  EXPECT_EQ(GetNoticeText(275), GetNoticeText(278));
  EXPECT_NE(GetNoticeText(240).find("zz"), std::string::npos);
  EXPECT_EQ(GetNoticeText(300), GB("已达领取次数上限"));
  for (int id = 1; id < 314; ++id)
    if (id != 15 && id != 101) { EXPECT_FALSE(GetNoticeText(uint16_t(id)).empty()) << id; }
  // Set by hand so that the release has a parameter to clear.
  NoticeParams[2].Value = 7;
  DoneNoticeTexts();
  EXPECT_TRUE(NoticeTexts[20].empty());
  EXPECT_EQ(NoticeParams[2].Value, 0);
}

}  // namespace
