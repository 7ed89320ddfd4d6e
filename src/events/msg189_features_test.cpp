// Message 189 through the receive table: the own character's skills and
// values, the confession board, the quiz question, the inner pill, the
// confession offer and the stalls of other characters on the map.
#include "events/msg189_features.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/Gorp_NormalForm.h"
#include "events/confession.h"
#include "testkit/slot_machine_window.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/ground_items.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/own_man.h"
#include "testkit/chat_window.h"
#include "testkit/request_builder_fixture.h"
#include "ui/gorp_unit.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"

namespace {

// The byte helpers build bodies by hand. char(V) keeps the low eight bits, so B(243) is the byte
// 0xF3.
std::string B(int V) { return std::string(1, char(V)); }
// Low byte first: W(998) gives E6 03, because 998 = 3 * 256 + 230.
std::string W(int V) { return B(V & 0xFF) + B((V >> 8) & 0xFF); }
// Two words, the low one first. The shift is done on the unsigned value so that the sign bit is
// not smeared into the high word; I32(7001) gives 59 1B 00 00.
std::string I32(int32_t V) { return W(V & 0xFFFF) + W(int32_t(uint32_t(V) >> 16)); }

// The stage first: it makes a connection of its own, which the request
// builder then replaces, so that requests stay queued.
class Msg189 : public ::testing::Test {
protected:
  // The own character gets id 7, which the tests rely on: a body with id 7 passes IsOwnId and one
  // with id 8 does not. The handlers are registered afresh for each test, since FTable belongs to
  // the fixture.
  void SetUp() override {
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    FRequests = std::make_unique<ScopedRequestBuilder>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(7);
    MakeChatWindow();
    TickClock = 100000;
    RegisterAllHandlers(FTable);
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
    MenuHandler->AddForm(OKCancelForm.get());
  }
  // The quiz window goes first, while the menu handler that was given its raw pointer still
  // exists, and the queues are flushed on that live handler. These objects are globals, so
  // whatever stayed behind would be seen by the next test; TickClock returns to 0 for the same
  // reason.
  void TearDown() override {
    TGorp_NormalForm::Close();
    MenuHandler->FlushQueues();
    OKCancelForm.reset();
    MenuHandler.reset();
    HighLevelSkill.reset();
    ItemNpcManager.reset();
    GdItemManager.reset();
    CloseSlotMachine();
    wb_Mans.reset();
    OwnRole.reset();
    FreeChatWindow();
    FRequests.reset();
    StageCtrl.reset();
    TickClock = 0;
  }
  // Puts the sub-code in front, so byte 0 of a test's Body is byte 1 in the handlers. Going
  // through the table also reaches sub-codes such as 26 and 30, which HandleMsg189Features itself
  // ignores.
  void Receive(int Sub, const std::string& Body) { FTable.Dispatch(*StageCtrl, 189, B(Sub) + Body); }
  static Twb_Role& R() { return *OwnRole; }
  static std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    for (const auto& n : QueuedNotices()) texts.push_back(n.Text);
    return texts;
  }
  // An empty queue gives an empty text, so a missing notice fails the comparison instead of
  // calling back() on an empty container.
  static std::string LastNotice() { return QueuedNotices().empty() ? std::string() : QueuedNotices().back().Text; }
  std::vector<std::string> Sent() const { return FRequests->Queued(); }
  void ClearSent() { FRequests->Clear(); }

  std::unique_ptr<ScopedRequestBuilder> FRequests;
  ReceiveTable FTable;
};

TEST_F(Msg189, HighSkillsJingPracticeTierThreeAndBank) {
  // The nines mark entries that a message did not touch; 3 and 4 must still hold them after three
  // records.
  for (int i = 0; i < 5; ++i) R().FHighSkills[i] = THighSkillSlot{9, 9, 9, 9};
  // 4: three records change entries 0-2 and leave the rest.
  Receive(4, B(1) + B(2) + W(30) + I32(400) + B(1) + B(3) + W(31) + I32(401) + B(2) + B(4) + W(32) + I32(402));
  EXPECT_EQ(R().FHighSkills[2].Level, 32);
  EXPECT_EQ(R().FHighSkills[2].Value, 402);
  EXPECT_EQ(R().FHighSkills[3].Kind, 9);
  EXPECT_EQ(R().FHighSkills[4].Value, 9);

  // 8 for a skill not held: jing is still set and a practice below 40 stops.
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  HighLevelSkill->FPracticeTime = 5;
  // Kind 3 with id 3 matches none of the filled entries, so FindHighSkill finds no slot. Jing 39
  // is just under the floor of 40.
  Receive(8, B(3) + B(3) + B(7) + I32(70) + W(39));
  EXPECT_EQ(R().FJing, 39);
  EXPECT_EQ(HighLevelSkill->FPracticeTime, 0u);
  EXPECT_EQ(LastNotice(), GB("精不足 无法修炼"));
  // Entry 0 keeps level 30 from message 4: the level 7 just received had no slot to go to.
  EXPECT_EQ(R().FHighSkills[0].Level, 30);
  // Kind 1 with id 2 is entry 0, so level and experience are stored this time. The level is one
  // byte here but a word in message 4.
  Receive(8, B(1) + B(2) + B(7) + I32(70) + W(60));
  EXPECT_EQ(R().FHighSkills[0].Level, 7);
  EXPECT_EQ(R().FHighSkills[0].Value, 70);

  // 37: eleven records replace the third-tier skills; a short body changes nothing.
  std::string eleven;
  // Record i carries level i + 1 and experience 100 * i, so the last one, at index 10, must read
  // 11 and 1000.
  for (int i = 0; i < 11; ++i) eleven += B(i + 1) + I32(100 * i);
  Receive(37, eleven);
  EXPECT_EQ(R().FTierThreeSkills[10].Level, 11);
  EXPECT_EQ(R().FTierThreeSkills[10].Exp, 1000);
  // 54 bytes where 55 are needed. The zero bytes would turn level 11 into 0 if records were stored
  // while being read.
  EXPECT_ANY_THROW(Receive(37, std::string(eleven.size() - 1, '\0')));
  EXPECT_EQ(R().FTierThreeSkills[10].Level, 11);

  Receive(71, B(1));
  EXPECT_EQ(R().FMoneyLocked, 1);
  ASSERT_FALSE(QueuedNotices().empty());
  EXPECT_EQ(QueuedNotices().back().Text, GB("钱庄已上锁"));
  // The bank lock passes 3 as the second argument of Notice, and it arrives here as the colour.
  EXPECT_EQ(QueuedNotices().back().Colour, 3);
  Receive(61, B(1));
  EXPECT_EQ(LastNotice(), GB("离线练功设定成功"));
  Receive(61, B(2));
  EXPECT_EQ(LastNotice(), GB("离线练功设定失败"));
}

TEST_F(Msg189, ConfessionBoardKeepsItsBoundsAndReversesTheList) {
  auto entry = [](char Tag) { return std::string(ConfessionListEntrySize, Tag); };
  // Sent as A, B, C and stored as C, B, A: the last entry received comes first.
  Receive(63, B(2) + entry('A') + entry('B') + entry('C'));
  EXPECT_EQ(ConfessionListCount, 3);
  EXPECT_EQ(ConfessionList[0].Bytes[0], 'C');
  EXPECT_EQ(ConfessionList[1].Bytes[0], 'B');
  EXPECT_EQ(ConfessionList[2].Bytes[0], 'A');
  // More entries than the list holds end the message and keep the list.
  EXPECT_ANY_THROW(Receive(63, B(2) + std::string(1001 * ConfessionListEntrySize, 'D')));
  EXPECT_EQ(ConfessionListCount, 3);
  EXPECT_EQ(ConfessionList[0].Bytes[0], 'C');
  Receive(63, B(1) + std::string(2 * ConfessionEntrySize, 'R'));
  EXPECT_EQ(ConfessionBoardCount, 2);
  // 101 entries are refused as a whole, so the count of 2 from the accepted message stands.
  EXPECT_ANY_THROW(Receive(63, B(1) + std::string(101 * ConfessionEntrySize, 'S')));
  EXPECT_EQ(ConfessionBoardCount, 2);
  Receive(63, B(3) + B(2));
  EXPECT_EQ(LastNotice(), GB("删除失败"));
}

TEST_F(Msg189, QuizQuestionCountsDownAndCloses) {
  Receive(66, W(5) + B(1) + "abc");
  ASSERT_TRUE(NormalForm);
  // This reference is good only while the window lives. The loop below lets the window close
  // itself, so from there on NormalForm is tested and used instead.
  TGorp_NormalForm& w = *NormalForm;
  EXPECT_EQ(w.FKind, 1);
  EXPECT_EQ(w.FTitleText.Text, GB("第5题"));
  EXPECT_EQ(w.FDoubleText.Text, GB("(奖励加倍)"));
  // The doubled mark must start at least 8 units per byte of the title to its right, so that the
  // two texts do not overlap.
  EXPECT_GT(w.FDoubleText.X, w.FTitleText.X + 8 * int32_t(w.FTitleText.Text.size()) - 1);
  EXPECT_EQ(w.FRewardText.Text, GB("名声:20 江湖历练:20"));
  EXPECT_EQ(w.FMainText.Text, "Q:abc");
  std::vector<std::string> shown;
  MenuHandler->FlushQueues();
  // Each step moves the clock by 501 and paints, which drives the countdown. The limit of 12 ends
  // the loop even if the window stays open, and the check after it then fails.
  for (int step = 0; step < 12 && NormalForm; ++step) {
    shown.push_back(NormalForm->FCountdownText.Text);
    TickClock += 501;
    NormalForm->PaintAndHitTest(*MenuHandler);
  }
  EXPECT_FALSE(NormalForm);
  // Equal neighbours are merged, so the test fixes the order of the labels but not how many paints
  // each one lasts.
  std::vector<std::string> seconds;
  for (const std::string& s : shown)
    if (seconds.empty() || seconds.back() != s) seconds.push_back(s);
  EXPECT_EQ(seconds, (std::vector<std::string>{GB("倒数5"), GB("倒数4"), GB("倒数3"), GB("倒数2"), GB("倒数1"), GB("倒数0")}));
  struct {
    int Number;
    const char* Reward;
  } rewards[] = {{26, "名声:100 江湖历练:100"}, {31, ""}, {0, ""}, {10, "名声:20 江湖历练:20"}, {30, "名声:200 江湖历练:200"}};
  // Numbers 0 and 31 lie just outside the rewarded range and give an empty text, while 30 still
  // pays 200.
  for (const auto& c : rewards) EXPECT_EQ(TGorp_NormalForm::QuizReward(c.Number), GB(c.Reward)) << c.Number;
}

TEST_F(Msg189, InnerPillRecordLevelsAndStrength) {
  // OnInnerPill copies sizeof FInnerPill bytes. Byte 4 is read back as Element, bytes 5 and 6 as
  // LevelValue with the low byte first, and byte 17 as Strength.
  std::string record(29, '\0');
  record[4] = 2;
  record[5] = char(0xE6), record[6] = 3;  // 998
  record[17] = 5;
  Receive(69, B(2) + record);
  EXPECT_EQ(InnerPill().Element, 2);
  EXPECT_EQ(InnerPill().LevelValue, 998);
  // 8: the level stored; beyond 242 it is 0.
  Receive(69, B(8) + B(1) + B(243));
  EXPECT_EQ(InnerPill().Strength, 0);
  EXPECT_EQ(LastNotice(), GB("强化成功"));
  Receive(69, B(8) + B(0) + B(7));
  // The strength is stored even though result 0 reports a failure.
  EXPECT_EQ(InnerPill().Strength, 7);
  // 3 without the window: the level only; with it shown, the effect too.
  Receive(69, B(3) + W(512));
  EXPECT_EQ(InnerPill().LevelValue, 512);
  EXPECT_EQ(InnerPill().EffectPercent, 0);
  NormalForm = std::make_unique<TGorp_NormalForm>(uint8_t(3));
  MenuHandler->AddForm(NormalForm.get());
  // Visibility matters: the handler derives the effect and refreshes the lines only when
  // NormalForm exists and is shown.
  NormalForm->SetVisible(true);
  Receive(69, B(3) + W(512));
  // Integer division: 512 / 100 = 5, then 5 * 6 + 5 = 35.
  EXPECT_EQ(InnerPill().EffectPercent, 35);
  ASSERT_EQ(NormalForm->FLines.size(), 4u);
  EXPECT_EQ(NormalForm->FLines[1].Text, GB("内丹等级:5级12%"));
  // The value needs both words: 4999000 = 76 * 65536 + 18264, with 18264 stored from byte 8 and 76
  // from byte 10.
  Receive(69, B(4) + I32(4999000));
  EXPECT_EQ(NormalForm->FLines[3].Text, GB("内丹值:4999000"));
  // An element outside 0-5 names nothing and shows no pill.
  record[4] = 9;
  Receive(69, B(2) + record);
  EXPECT_EQ(NormalForm->FLines[0].Text, GB("内丹属性:"));
  EXPECT_TRUE(NormalForm->FItemImages[0]->FEmpty);
  // 6: a conversion asks for the pill data again.
  ClearSent();
  Receive(69, B(6) + B(1));
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\x31\xAF\x02", 3)}));
}

TEST_F(Msg189, ConfessionOfferOnlyFromACharacterOnTheMap) {
  PutOwnMan(100);
  // Nobody with id 7001 is on the map yet, so the handler returns before it answers or shows a
  // notice.
  Receive(73, I32(7001));
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Notices().empty());
  wb_Mans->AddMan(7001);
  // The highest value that is still refused, as the handler asks only above 1199.
  StageCtrl->FOnlineTime = 1199;
  Receive(73, I32(7001));
  // The refusal ends with the id 7001 as 59 1B 00 00. The explicit length keeps the zero bytes, at
  // which a plain literal would stop.
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\x31\xB3\x02\x02\x59\x1B\x00\x00", 8)}));
  EXPECT_EQ(LastNotice(), GB("上线时数不足"));
}

TEST_F(Msg189, SlotMachineBonusAndCouponNotices) {
  OpenSlotMachine();
  // 37915 is above 32767, so the prize must stay unsigned on its way to the window.
  Receive(72, W(37915));
  EXPECT_EQ(SlotMachinePendingBonus(), 37915);
  EXPECT_EQ(LastNotice(), GB("恭喜获得\"拉霸加码送\"一次机会"));
  // 68 for another character is ignored; kind 2's result follows its text.
  const std::string kind2 = I32(1) + W(2) + B(3) + "xyz" + I32(4) + I32(5);
  Receive(68, B(2) + I32(8) + kind2 + B(1));
  EXPECT_EQ(LastNotice(), GB("恭喜获得\"拉霸加码送\"一次机会"));
  // The result's place depends on the text length: with "xyz" it is byte 13 + 3 + 8 = 24 of the
  // body. Id 7 is the own character.
  Receive(68, B(2) + I32(7) + kind2 + B(2));
  EXPECT_EQ(LastNotice(), GB(" 验证码错误！ 请至寻珍坊手机WAP网页进行确认。"));
}

// 26: a character not on the map has his record passed over; a line count
// of 0 keeps the old lines; the sign colour follows the stall kind.
TEST_F(Msg189, PortableStallsOfCharactersOnTheMap) {
  PutOwnMan(100);
  Twb_Man& seller = *wb_Mans->GetMan(wb_Mans->AddMan(7001));
  // One record of variable length: two pairs of slot and word, then the counted lines, each after
  // its length byte. The slots 1 and 2 are the ones looked up below.
  auto record = [](int32_t Id, int Kind, const std::vector<std::string>& Lines) {
    std::string r = I32(Id) + B(Kind) + B(0) + B(2) + B(1) + W(2001) + B(2) + W(2002) + B(int(Lines.size()));
    for (const std::string& l : Lines) r += B(int(l.size())) + l;
    return r;
  };
  GdItemManager = std::make_unique<Twb_GdItemManager>();
  // The absent character's record comes first, so the seller's is read correctly only if the
  // skipped one is consumed to its exact end.
  Receive(26, record(9999, 1, {"gone"}) + record(7001, 3, {"good", "cheap"}));
  // 30: the ware of slot 1 is sold off the ground, slot 2's stays.
  EXPECT_GE(GdItemManager->FindStallItem(7001, 1), 0);
  Receive(30, I32(7001) + B(1));
  EXPECT_EQ(GdItemManager->FindStallItem(7001, 1), -1);
  EXPECT_GE(GdItemManager->FindStallItem(7001, 2), 0);
  ASSERT_TRUE(ItemNpcManager);
  EXPECT_GE(ItemNpcManager->IndexOf(7001, StallKind), 0);
  EXPECT_EQ(seller.FEffectFlags & 8, 8);
  EXPECT_EQ(seller.FStallSign.Colour, 44384);
  EXPECT_EQ(seller.FStallSign.Lines[1], "cheap");
  Receive(27, I32(7001));
  EXPECT_EQ(ItemNpcManager->IndexOf(7001, StallKind), -1);
  EXPECT_EQ(seller.FEffectFlags & 8, 0);
  Receive(26, record(7001, 3, {"good", std::string(19, 'c') + GB("中")}));
  EXPECT_EQ(seller.FStallSign.Lines[1], std::string(19, 'c')) << "a character is never cut in two";
  Receive(27, I32(7001));
  Receive(26, record(7001, 10, {}));
  EXPECT_EQ(seller.FStallSign.LineCount, 0);
  // The old text is still in the array although LineCount is 0; the count alone says how many
  // lines are current.
  EXPECT_EQ(seller.FStallSign.Lines[0], "good");
  EXPECT_EQ(seller.FStallSign.Colour, 63488);
  // A kind outside 1-10 ends the message.
  Receive(26, record(7001, 11, {"new"}) + record(7001, 1, {"new"}));
  // The second record is valid by itself, yet "good" remains, so nothing after the bad kind was
  // applied.
  EXPECT_EQ(seller.FStallSign.Lines[0], "good");
}

// 46: a rental stall's adverts keep at most 50 bytes, cut at a character.
TEST_F(Msg189, RentalStallAdvertsAreCutAtACharacter) {
  PutOwnMan(100);
  const std::string advert = std::string(49, 'a') + GB("中");
  // The length byte counts bytes, not characters. With 49 letters and one multi-byte character the
  // advert exceeds 50, and the cut must fall back to 49.
  Receive(46, I32(7002) + I32(300) + I32(400) + B(2) + B(0) + B(0) + B(2) + B(2) + "hi" +
                  B(int(advert.size())) + advert + B(1) + "k");
  ASSERT_TRUE(ItemNpcManager);
  const TDorv_ItemNpc* stall = ItemNpcManager->GetItem(ItemNpcManager->IndexOf(7002, StallKind));
  ASSERT_TRUE(stall);
  EXPECT_EQ(stall->Adverts[0], "hi");
  EXPECT_EQ(stall->Adverts[1], std::string(49, 'a')) << "a character is never cut in two";
}

}  // namespace
