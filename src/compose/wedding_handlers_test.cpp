// The wedding messages of code 174 that act without a window of their own:
// the booking answer and its deposit, marriage, refusal, divorce, names, the
// fireworks, the introducer bonus and the sub-codes that do nothing.
#include "social/family/wedding_handlers.h"

#include <gtest/gtest.h>

#include "frame/wb_commandform.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/wb_mapctrl.h"
#include "shell/wb_game.h"
#include "social/family/wedding_booking.h"
#include "social/family/wedding_gifts.h"
#include "testkit/wedding_bodies.h"
#include "testkit/wedding_fixture.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "trade/bonus.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"

namespace {

using Texts = std::vector<std::string>;

// Feeds hand-built message bodies to a small world and checks what each one leaves behind:
// notices, fields of the own role, windows and the show on the map. The first byte of a body is
// the sub-code, and its data follows. TakeNotices empties the queue, so each comparison also
// proves that nothing else was reported since the last one.
class WeddingMessages : public ::testing::Test {
protected:
  WeddingWorld W;
};

}  // namespace

TEST_F(WeddingMessages, ABookingConfirmedTakesTheDepositOnceAndOpensTheGifts) {
  OwnRole->FMoney = 5000;
  // The second byte is the answer, 0 for refused and 1 for confirmed. Money is first compared
  // after both answers: 5000 - 2000 = 3000 shows that the refusal took nothing, since a second
  // deduction would leave 1000.
  W.Receive(Hex("02 00 00"));
  EXPECT_EQ(W.TakeNotices(), Texts{GB("预约失败")});
  W.Receive(Hex("02 01 00"));
  EXPECT_EQ(W.TakeNotices(),
            (Texts{GB("预约成功"), GB("请提供三样礼品给婚礼当天的来宾抽奖(身上有喜帖才能抽奖)")}));
  EXPECT_EQ(OwnRole->FMoney, 3000u);
  ASSERT_TRUE(Dorv_WedGift);
  EXPECT_EQ(Dorv_WedGift->FMode, 1);
  W.Receive(Hex("02 01 00"));  // the gift window is open
  EXPECT_EQ(W.TakeNotices(), Texts{GB("预约成功")});
  EXPECT_EQ(OwnRole->FMoney, 3000u);
}

TEST_F(WeddingMessages, ABookingConfirmedAfterAListWithTheOwnNameTakesNothing) {
  OwnRole->FMoney = 5000;
  W.Receive(BookingListBody(0, {{6, "Me", {}}}));
  // The list window is closed before the answer comes, so the result cannot depend on it still
  // being open.
  Dorv_BookWedding->Close();
  W.Receive(Hex("02 01 00"));
  EXPECT_EQ(W.TakeNotices(), Texts{GB("预约成功")});
  EXPECT_EQ(OwnRole->FMoney, 5000u);
  EXPECT_FALSE(Dorv_WedGift);
}

// The deposit of 2000 exceeds the 1500 at hand. Unsigned subtraction would turn the missing 500
// into a huge balance, so the result has to stop at 0.
TEST_F(WeddingMessages, TheDepositNeverWrapsBelowZero) {
  OwnRole->FMoney = 1500;
  W.Receive(Hex("02 01 00"));
  EXPECT_EQ(OwnRole->FMoney, 0u);
}

TEST_F(WeddingMessages, TheGiftResultsHaveTheirNotices) {
  const char* const texts[] = {"设定抽奖礼品成功", "设定抽奖礼品失败", "没预约", "婚礼已经结束"};
  for (uint8_t r = 1; r <= 4; ++r) {
    W.Receive(BodyBuilder().U8(3).U8(r).Text());
    EXPECT_EQ(W.TakeNotices(), Texts{GB(texts[r - 1])});
  }
  W.Receive(Hex("03 05"));
  EXPECT_EQ(W.TakeNotices(), Texts{});
}

TEST_F(WeddingMessages, AMarriageOffTheMapHasFireworksAndNoDecoration) {
  // One unknown player is enough to stop the message: no show starts, and the exact list compared
  // below proves that no notice was queued for it.
  W.Receive(BodyBuilder().U8(6).I32(WeddingWorld::OwnId).I32(99).Text());  // 99 unknown
  EXPECT_EQ(MapCtrl->FShowOn, 0);
  W.AddPlayer(8, "Ann", false);
  // A step left from a show in progress; the marriage has to rewind it to 0.
  MapCtrl->FShowStep = 40;
  W.Receive(BodyBuilder().U8(6).I32(WeddingWorld::LinId).I32(8).Text());
  EXPECT_EQ(W.TakeNotices(), Texts{GB("恭喜") + "Lin" + GB("与") + "Ann" + GB("结婚")});
  EXPECT_EQ(MapCtrl->FShowOn, 1);
  EXPECT_EQ(MapCtrl->FShowStep, 0);
  EXPECT_EQ(MapCtrl->FPresetFirst, 1);
  EXPECT_EQ(MapCtrl->FCelebrationOn, 0);
}

TEST_F(WeddingMessages, AWeddingPetOnTheMapDecoratesIt) {
  W.AddPlayer(8, "Ann", true);
  // 52015 and 52016 are neighbours, so the pair pins down the pet number that counts; the message
  // itself is the same both times.
  W.GivePet(8, 52015);
  W.Receive(BodyBuilder().U8(6).I32(WeddingWorld::LinId).I32(8).Text());
  EXPECT_EQ(MapCtrl->FCelebrationOn, 0);
  W.GivePet(8, 52016);
  W.Receive(BodyBuilder().U8(6).I32(WeddingWorld::LinId).I32(8).Text());
  EXPECT_EQ(MapCtrl->FCelebrationOn, 1);
}

TEST_F(WeddingMessages, ARefusalNamesBothAndKeepsTheRestOfTheText) {
  W.AddPlayer(8, "Ann", false);
  // Whatever follows the two ids is free text and ends the notice.
  W.Receive(BodyBuilder().U8(7).I32(WeddingWorld::LinId).I32(8).Bytes("why").Text());
  EXPECT_EQ(W.TakeNotices(), Texts{"Lin" + GB("与") + "Ann" + GB("拒绝结成连理，") + "why"});
  W.Receive(BodyBuilder().U8(8).I32(WeddingWorld::LinId).U16(1).U16(2).Text());
  EXPECT_EQ(W.TakeNotices(), Texts{"Lin" + GB("寄喜帖给你")});
}

TEST_F(WeddingMessages, ADivorceAgreedEmptiesTheSpouseNameEvenForUnknownPlayers) {
  OwnRole->FSpouseName = "Lin";
  W.Receive(BodyBuilder().U8(12).I32(98).I32(99).U8(1).Text());
  EXPECT_EQ(OwnRole->FSpouseName, "");
  EXPECT_EQ(W.TakeNotices(), Texts{});
  W.Receive(BodyBuilder().U8(12).I32(WeddingWorld::OwnId).I32(WeddingWorld::LinId).U8(2).Text());
  EXPECT_EQ(W.TakeNotices(), Texts{GB("不同意离婚")});
  // Set again because the agreed divorce emptied it. The body below lacks the answer byte and the
  // name must survive, so reading has to finish before anything is changed.
  OwnRole->FSpouseName = "Lin";
  // A cut body is a range error, which the drain drops whole.
  EXPECT_ANY_THROW(W.Receive(BodyBuilder().U8(12).I32(WeddingWorld::OwnId).I32(WeddingWorld::LinId).Text()));
  EXPECT_EQ(OwnRole->FSpouseName, "Lin");
}

TEST_F(WeddingMessages, BlankNamesKeepTheTextAndClearTheIds) {
  OwnRole->FSpouseId = 7;
  OwnRole->FPartnerId = 7;
  // 0E carries the spouse's name and 0F the partner's. Three spaces are stored as they are but
  // count as no name for the id, which drops from 7 to 0, while Lin leaves the partner's 7 alone.
  W.Receive(Hex("0E 20 20 20"));
  EXPECT_EQ(OwnRole->FSpouseName, "   ");
  EXPECT_EQ(OwnRole->FSpouseId, 0);
  W.Receive(Hex("0F") + "Lin");
  EXPECT_EQ(OwnRole->FPartnerName, "Lin");
  EXPECT_EQ(OwnRole->FPartnerId, 7);
  W.Receive(Hex("0F") + std::string(20, 'x'));
  EXPECT_EQ(OwnRole->FPartnerName, std::string(16, 'x'));
}

TEST_F(WeddingMessages, TheShortShowRunsTheLastTenSteps) {
  W.Receive(Hex("0D"));
  EXPECT_EQ(MapCtrl->FShowStep, 65);
  EXPECT_EQ(MapCtrl->FShowOn, 1);
}

TEST_F(WeddingMessages, TheIntroducerBonusGoesToTheHistoryOrTellsTheOwnRefusal) {
  // Result 2 is told only when the first id is the own one; the same refusal for Lin stays silent.
  W.Receive(BodyBuilder().U8(18).U8(2).I32(WeddingWorld::OwnId).I32(99).Text());
  EXPECT_EQ(W.TakeNotices(), Texts{GB("你不是新玩家或尚未储值或已推荐过")});
  W.Receive(BodyBuilder().U8(18).U8(2).I32(WeddingWorld::LinId).I32(99).Text());
  EXPECT_EQ(W.TakeNotices(), Texts{});
  W.Receive(BodyBuilder().U8(19).U8(1).U16(12).Text());
  EXPECT_EQ(W.TakeNotices(), (Texts{GB("兑换成功，剩余红利点数：") + "12",
                                    GB("玩家可至灯笼中的装备，点选”其它”查看及核对物品")}));
  W.Receive(BodyBuilder().U8(19).U8(0).U16(3).Text());
  EXPECT_EQ(W.TakeNotices(), Texts{GB("红利点数不足，剩余红利点数：") + "3"});
}

TEST_F(WeddingMessages, TheIntroducerAccountInputIsPresetByTheEditionFlag) {
  HeadlessApp app;
  Form1 = std::make_unique<TForm1>(app, std::vector<std::string>{});
  Form1->FEditionFlag3 = 1;
  W.Receive(Hex("14"));
  ASSERT_TRUE(Dorv_Bonus);
  W.H.Tick();
  EXPECT_FALSE(Dorv_Bonus->FVisible);
  EXPECT_FALSE(MenuHandler->FModal);  // the input is not modal
  EXPECT_EQ(TextInputForm->FEditor->FText, "SC");
  W.Receive(Hex("14"));  // the bonus window exists
  TextInputForm->FEditor->SetText("SC1234");
  TextInputForm->FOKButton->MouseDown(0, 0, 0);
  // Form1 is global but was given the local app, so it is released before app leaves scope.
  Form1.reset();
}

TEST_F(WeddingMessages, SubCodesOutsideTheTableDoNothing) {
  for (const char* body : {"00", "16", "FF"}) {
    W.Receive(Hex(body));
    EXPECT_EQ(W.TakeNotices(), Texts{}) << body;
    EXPECT_EQ(W.TakeRequests(), Texts{}) << body;
  }
}
