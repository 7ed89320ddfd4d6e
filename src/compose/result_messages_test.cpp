// Message 26: the fixed notices and the state each answer changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Fight_Unit_type.h"
#include "scene/talk_form.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "social/services/result_messages.h"
#include "testkit/chat_window.h"
#include "testkit/service_bodies.h"
#include "testkit/social_service_fixture.h"
#include "testkit/wire_frames.h"
#include "tools/assistant/plug_in.h"
#include "trade/shop.h"
#include "text/ChineseCharactersConvert.h"
#include "trade/jobs.h"

namespace {

// Each test sends a message 26 body, an answer code byte with optional data after it, through the
// inherited Receive, then compares the queued notices and the changed game state with fixed
// expectations. The windows, handles and battle involved are globals, so a test creates just the
// ones its answer acts on before sending it. Several tests send the same code twice, because the
// effect depends on what the first answer left behind.
class ResultMessages : public SocialServiceFixture {
protected:
  // These globals outlive a test object, so they are released here, before the base fixture tears
  // down, and the next test starts without them.
  void TearDown() override {
    VW_BodyGaurdHandle.reset();
    VW_PostOfficeHandle.reset();
    TalkForm.reset();
    Form3.reset();
    MirtStore.reset();
    SocialServiceFixture::TearDown();
  }
  void Result(uint8_t Sub, const std::string& Rest = "") { Receive(26, std::string(1, char(Sub)) + Rest); }
};

TEST_F(ResultMessages, NoticesByAnswer) {
  const struct {
    uint8_t Sub;
    std::string Rest;
    // Expected notices in order. An empty list means the answer must stay silent, even with "x"
    // behind its code.
    std::vector<std::string> Shown;
  } cases[] = {
      {3, "Tiger", {GB("信件已成功寄给：") + "Tiger"}},
      {8, "Tiger", {GB("寄件失败,查无以下玩家：") + "Tiger"}},
      {28, "", {GB("钱不够")}},
      {61, "", {GB("玩家救出成功，该玩家将会传送至") + RescueKeeperName() + GB("处")}},
      {80, "", {TraderSaleLimit()}},
      {100, "free text", {"free text"}},
      {103, "", {GB("刊登失败")}},
      // Answers without a notice.
      {6, "x", {}}, {13, "x", {}}, {30, "x", {}}, {45, "x", {}}, {81, "x", {}}, {99, "x", {}},
      {101, "x", {}}, {107, "x", {}}, {255, "x", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Sub));
    // Without this, notices left by the previous row would count towards this one.
    QueuedNotices().clear();
    Result(c.Sub, c.Rest);
    EXPECT_EQ(Notices(), c.Shown);
  }
}

TEST_F(ResultMessages, AnEscortRobberyMarksTheBattleOnly) {
  EXPECT_NO_THROW(Result(101));
  DZ_Fight = std::make_unique<TDZ_Fight>();
  Result(101);
  EXPECT_EQ(DZ_Fight->FEscortBattle, 1);
  // TearDown above does not release the battle, so the test does it itself.
  DZ_Fight.reset();
}

TEST_F(ResultMessages, EscortAnswersFreeTheEscortFirst) {
  TalkForm = std::make_unique<Twb_TalkForm>();
  TalkForm->FVisible = true;
  VW_BodyGaurdHandle = std::make_unique<TVW_BodyGaurdHandle>(1);
  VW_PostOfficeHandle = std::make_unique<TVW_PostOfficeHandle>();
  Result(11);
  EXPECT_FALSE(VW_BodyGaurdHandle);
  EXPECT_TRUE(VW_PostOfficeHandle);
  EXPECT_FALSE(TalkForm->FVisible);
  // The same code again: with the bodyguard handle already gone, it now frees the post office
  // handle.
  Result(11);
  EXPECT_FALSE(VW_PostOfficeHandle);
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("您送错地方了"), GB("您送错地方了")}));
  // 12 leaves the dialogue open; 17 hides it.
  TalkForm->FVisible = true;
  VW_BodyGaurdHandle = std::make_unique<TVW_BodyGaurdHandle>(1);
  Result(12);
  EXPECT_FALSE(VW_BodyGaurdHandle);
  EXPECT_TRUE(TalkForm->FVisible);
  Result(17);
  EXPECT_FALSE(TalkForm->FVisible);
}

TEST_F(ResultMessages, EscortGoodsLeaveTheBags) {
  Item(30001, 20);
  Put(3, 0, 30001, 50, 2);
  Put(3, 1, 30001, 50, 2);
  Put(3, 2, 30001, 50, 2);
  Put(3, 3, 30001, 49, 2);
  // Shorter than its seven bytes: nothing removed, nothing shown.
  const std::string goods = ServiceBodies::EscortGoodsResult(2, 30001, 50, 2);
  Receive(26, goods.substr(0, 6));
  // Put numbers bags from 1, while the counters are indexed from 0, so index 2 is bag 3.
  EXPECT_EQ(OwnRole->FBagItemCount[2], 4);
  EXPECT_TRUE(Notices().empty());
  Receive(26, goods);
  EXPECT_EQ(OwnRole->FBag3[0].ItemId, 0);
  EXPECT_EQ(OwnRole->FBag3[1].ItemId, 0);
  // Slots 0 to 2 all match the goods, but removal stops after two pieces. Slot 3 differs by its 49
  // and would not match anyway.
  EXPECT_EQ(OwnRole->FBag3[2].ItemId, 30001);
  EXPECT_EQ(OwnRole->FBag3[3].ItemId, 30001);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("托镖成功")});
}

TEST_F(ResultMessages, ExpiredTicketsLeaveBagThreeOnly) {
  constexpr uint16_t ticket = 40322;
  // Neighbouring slots and gaps together show that the removal neither skips the slot after a hit
  // nor ends at a hole.
  for (int slot : {0, 1, 4, 6}) Put(3, slot, ticket);
  Put(3, 2, 30001);
  Put(1, 0, ticket);
  Result(58);
  for (int slot : {0, 1, 4, 6}) EXPECT_EQ(OwnRole->FBag3[slot].ItemId, 0) << slot;
  EXPECT_EQ(OwnRole->FBag3[2].ItemId, 30001);
  EXPECT_EQ(OwnRole->FBagItemCount[2], 1);
  // 40322 exceeds the signed 16-bit range, so the slot holds it as 40322 - 65536 = -25214 and the
  // expectation needs the same cast.
  EXPECT_EQ(OwnRole->FBag1[0].ItemId, int16_t(ticket));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("字花已过期")});
}

TEST_F(ResultMessages, TheWeddingHallFeeNeverGoesBelowZero) {
  OwnRole->FMoney = 150;
  Result(79);
  // The fee is 200, as 500 falling to 300 shows below; 150 cannot cover it and stops at 0.
  EXPECT_EQ(OwnRole->FMoney, 0u);
  OwnRole->FMoney = 500;
  Result(79);
  EXPECT_EQ(OwnRole->FMoney, 300u);
}

TEST_F(ResultMessages, AutomaticCompoundingCountsAndStops) {
  Form3 = std::make_unique<TForm3>();
  // Before the assistant compounded anything: only the notice.
  Result(104, "ok");
  EXPECT_EQ(Form3->FCompoundSuccesses, 0);
  EXPECT_EQ(Form3->lbl10.Text, ToDisplayText(GB("成功：0")));
  EXPECT_EQ(Notices(), std::vector<std::string>{"ok"});
  // A nonzero item code makes 104 count: two answers take the total from 0 to 2 and rewrite the
  // label.
  Form3->FCompoundItem = 49009;
  Result(104, "ok");
  Result(104, "ok");
  EXPECT_EQ(Form3->FCompoundSuccesses, 2);
  EXPECT_EQ(Form3->lbl10.Text, ToDisplayText(GB("成功：") + "2"));
  for (uint8_t sub : {41, 68, 105, 106}) {
    SCOPED_TRACE(int(sub));
    // Checked again on every round, so each code has to clear the box by itself.
    Form3->chk1.Checked = true;
    Result(sub, "x");
    EXPECT_FALSE(Form3->chk1.Checked);
  }
}

TEST_F(ResultMessages, AFullBagFreesTheShop) {
  MirtStore = std::make_unique<TMirt_Store>();
  Result(39);
  EXPECT_EQ(MirtStore->FReady, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("空间或负重不足")});
}

}  // namespace
