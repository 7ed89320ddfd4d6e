// The lotto results window: the draws it offers and the results it asks
// for, the ticket lists it shows, the draw result with its winners, the
// prize pool with the own shares, and the claim that leads to the prize
// choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_controlform.h"
#include "games/luck/lotteries.h"
#include "games/luck/lotto_window.h"
#include "games/luck/prize_choice.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "shell/wb_stage.h"
#include "testkit/le_fields.h"
#include "testkit/lotto_bodies.h"
#include "testkit/own_role_fixture.h"
#include "testkit/toolkit_harness.h"
#include "testkit/wire_frames.h"
#include "ui/b_combo.h"
#include "ui/b_listbox.h"

namespace {

using Rows = std::vector<std::string>;

class LottoResults : public OwnRoleFixture {
protected:
  void TearDown() override {
    if (B_Num_Gift_Form) B_Num_Gift_Form->Close();
    if (Zov_Lotto2) Zov_Lotto2->Close();
    TB_ChooseForm::Release();
    H.Tick();
    B_SelectNumForm.reset();
    B_SelectNumPop.reset();
    ControlForm.reset();
    StageCtrl.reset();
    OwnRoleFixture::TearDown();
  }
  // The results window over the lotto state of draw Current.
  TB_Num_Gift_Form& Open(uint16_t Current, uint8_t SalesClosed = 0) {
    TB_SelectNumForm::Open();
    B_SelectNumForm->FCurrentDraw = Current;
    B_SelectNumForm->FSalesClosed = SalesClosed;
    TB_Num_Gift_Form::Open();
    return W();
  }
  static TB_Num_Gift_Form& W() { return *B_Num_Gift_Form; }
  static Rows Choices() {
    Rows choices;
    for (int32_t i = 0; i < int32_t(W().FDrawCombo->FList->FItems.size()); ++i) {
      std::string text;
      W().FDrawCombo->GetItem(i, text);
      choices.push_back(text);
    }
    return choices;
  }
  static Rows List(int64_t From = 0) {
    Rows rows;
    for (int64_t i = From; i < W().FList->FCount; ++i) rows.push_back(W().FList->GetItem(int32_t(i)).Text);
    return rows;
  }
  void Query(const std::string& Draw) {
    W().FDrawCombo->SetText(Draw);
    W().QueryClick();
  }
  ToolkitHarness H;
};

// A 49-byte full-wheel ticket, a 53-byte smart-wheel ticket and a 98-byte
// combination ticket of the given numbers.
std::string FullWheel(const std::vector<int>& Numbers) {
  std::string t(49, '\0');
  for (size_t i = 0; i < Numbers.size(); ++i) t[i] = char(Numbers[i]);
  return t;
}
std::string SmartWheel(const std::vector<int>& Priority, int Usable) {
  std::string t(53, '\0');
  for (size_t i = 0; i < Priority.size(); ++i) t[i] = char(Priority[i]);
  for (int i = 0; i < Usable; ++i) t[5 + size_t(i)] = char(i + 1);
  return t;
}

TEST_F(LottoResults, TheDrawsOfferedAndTheResultsAskedFor) {
  struct Case {
    uint16_t Current;
    uint8_t Closed;
    Rows Choices;
    size_t Results;
    std::vector<std::string> Sent;
  } cases[] = {
      {10, 0, {"7", "8", "9", "10"}, 3, {Hex("A2 1A 07 00 09 00")}},
      {10, 1, {"7", "8", "9", "10"}, 4, {Hex("A2 1A 07 00 0A 00")}},
      {2, 0, {"1", "2"}, 1, {Hex("A2 1A 01 00 01 00")}},
      {0, 0, {"1"}, 0, {}},
  };
  for (const Case& c : cases) {
    ClearSent();
    Open(c.Current, c.Closed);
    EXPECT_EQ(Choices(), c.Choices) << c.Current;
    EXPECT_EQ(W().FDrawResults.size(), c.Results) << c.Current;
    EXPECT_EQ(W().FDrawStats.size(), c.Results) << c.Current;
    EXPECT_EQ(Sent(), c.Sent) << c.Current;
    W().Close();
    H.Tick();
  }
}

// The result of a queried draw lists its numbers, its first-tier winners
// between the totals and the other tiers; the open draw has none to list
// but still asks for tickets and the pool.
TEST_F(LottoResults, QueriesAndTheDrawResult) {
  Open(10);
  std::string records = Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 3, 12, 25, 31, 40, 49, 7});
  records += LottoPrizeCounts() + LottoPrizeCounts() + LottoPrizeCounts({0, 0, 0, 40, 30, 20, 3, 10});
  W().SetDrawResults(2, records);  // not the three of the list
  EXPECT_EQ(W().FDrawResults[2], (TLottoDrawResult{}));
  W().SetDrawResults(3, records);
  EXPECT_EQ(W().FDrawResults[2], (TLottoDrawResult{3, 12, 25, 31, 40, 49, 7}));

  Query("11");
  EXPECT_EQ(LastNotice(), GB("请选择期数"));
  ClearSent();
  Query("9");
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("A2 1B 09 00"), Hex("A2 1D 09 00")}));
  W().AddTicketList(6, 0, LottoWinnersPayload({{"Ann", 1}, {"Bob", 1}, {"Cy", 1}}));
  EXPECT_EQ(List(), (Rows{GB("第9期的开奖号码："), "03,12,25,31,40,49," + GB("特别号:") + "07", "",
                          GB("第9期所有玩家中奖总组数："), GB("头奖：共3组_"), GB("由Ann获得1组_"),
                          GB("由Bob获得1组_"), GB("由Cy获得1组_"), GB("二奖：共10组_"), GB("三奖：共20组_"),
                          GB("四奖：共30组_"), GB("普奖：共40组_"), ""}));

  ClearSent();
  Query("10");
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("A2 1B 0A 00"), Hex("A2 1D 0A 00")}));
  W().AddTicketList(6, 0, LottoWinnersPayload({{"Ann", 1}}));
  EXPECT_TRUE(List().empty());
}

// A name length byte above 16 takes the 16 name bytes only: the count and
// the next record are read where they are.
TEST_F(LottoResults, AWinnerNameLongerThanItsPlace) {
  std::string payload = LottoWinnersPayload({{"ABCDEFGHIJKLMNOP", 5}, {"Next", 2}});
  payload[0] = char(200);
  const TLottoWinner first = ReadWinner(payload, 0), second = ReadWinner(payload, 19);
  EXPECT_EQ(first.Name, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(first.Count, 5);
  EXPECT_EQ(second.Name, "Next");
  EXPECT_EQ(second.Count, 2);
}

TEST_F(LottoResults, TicketRows) {
  struct Case {
    const char* Name;
    uint8_t Kind;
    uint16_t Count;
    std::string Payload;
    Rows Expected;
  } cases[] = {
      {"own picks", 1, 2, Bytes({3, 12, 25, 31, 40, 49, 1, 2, 3, 4, 5, 6}) + LottoPrizeCounts({0, 0, 0, 1, 0, 0, 0, 0}),
       {GB("您所购买的玩家选号共有2组_"), "03,12,25,31,40,49", "01,02,03,04,05,06", GB("您所购买的玩家选号中奖情形："),
        GB("头奖 x0"), GB("二奖 x0"), GB("三奖 x0"), GB("四奖 x0"), GB("普奖 x1"), ""}},
      {"full wheel", 3, 1, FullWheel({7, 12, 23}),
       {GB("您所购买的连碰包牌共有1组_"), GB("第1组有3个数字："), "07,12,23", ""}},
      {"full wheel of ten", 3, 1, FullWheel({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
       {GB("您所购买的连碰包牌共有1组_"), GB("第1组有10个数字："), "01,02,03,04,05,06,07,08,", "09,10", ""}},
      {"smart wheel of 9", 4, 1, SmartWheel({20}, 9),
       {GB("您所购买的聪明包牌共有1组_"), GB("第1组号码："), GB("优先使用的号码数：1"), "20",
        GB("其他可使用的号码数：9"), "01,02,03,04,05,06,07,08,09", "", ""}},
      {"smart wheel of 17", 4, 1, SmartWheel({}, 17),
       {GB("您所购买的聪明包牌共有1组_"), GB("第1组号码："), GB("优先使用的号码数：0"), GB("其他可使用的号码数：17"),
        "01,02,03,04,05,06,07,08,09,", "10,11,12,13,14,15,16,17", "", ""}},
      {"a short payload ends after the last whole ticket", 1, 3, Bytes({1, 2, 3, 4, 5, 6, 7, 8}),
       {GB("您所购买的玩家选号共有3组_"), "01,02,03,04,05,06"}},
  };
  Open(10);
  for (const Case& c : cases) {
    W().FList->Clear();
    W().AddTicketList(c.Kind, c.Count, c.Payload);
    EXPECT_EQ(List(), c.Expected) << c.Name;
  }
  // A combination ticket: its use count, both groups.
  W().FList->Clear();
  std::string combination(98, '\0');
  combination[0] = 2;
  for (int i = 0; i < 3; ++i) combination[2 + size_t(i)] = char(i + 1);
  combination[50] = 40;
  W().AddTicketList(5, 1, combination);
  EXPECT_EQ(List(), (Rows{GB("您所购买的组合包牌共有1组_"), GB("第1组号码："), GB("第一组数字数:3个:"),
                          GB("第一组数字使用数:2"), "01,02,03", GB("第二组数字数:1个:"), "40", "", ""}));
}

// A smart wheel of all 48 usable numbers shows all of them.
TEST_F(LottoResults, ASmartWheelOf48) {
  Open(10);
  W().AddTicketList(4, 1, SmartWheel({49}, 48));
  const Rows rows = List();
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows[5], "01,02,03,04,05,06,07,08,09,");
  EXPECT_EQ(rows[10], "42,43,44,45,46,47,48");
}

// The prize blocks of all kinds add up until the next query; the pool
// shares the tier's pool among its winning groups.
TEST_F(LottoResults, OwnPrizesAndThePool) {
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  MsgSender = std::make_unique<Twb_MsgSender>(*Commute);  // the stage made its own connection
  Open(10, 1);
  Query("9");
  for (uint8_t kind = 1; kind <= 5; ++kind)
    W().AddTicketList(kind, 0, LottoPrizeCounts());  // no tickets: no block read
  EXPECT_EQ(W().FOwnPrizeCounts, TLottoPrizeCounts{});
  W().AddTicketList(1, 1, Bytes({1, 2, 3, 4, 5, 6}) + LottoPrizeCounts({0, 0, 0, 3, 0, 0, 1, 0}));
  W().AddTicketList(3, 1, FullWheel({1, 2, 3, 4, 5, 6, 7}) + LottoPrizeCounts({0, 0, 0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(W().FOwnPrizeCounts, (TLottoPrizeCounts{0, 0, 0, 3, 0, 0, 2, 0}));

  const int64_t before = W().FList->FCount;
  W().ShowPrizePool(9, LottoPoolBytes(0, {1000000, 500, 0, 0}, {3, 0, 0, 0}));
  EXPECT_EQ(List(before), (Rows{GB("本期乐透总彩金分布:"), GB("头奖:1000000元"), GB("二奖:500元"), GB("三奖:0元"),
                                GB("四奖:0元"), "", GB("您各奖所中的数量："), GB("头奖："),
                                W().FList->GetItem(int32_t(before + 8)).Text, "", GB("普奖："), GB("6000元"), ""}));
  EXPECT_NE(W().FList->GetItem(int32_t(before + 8)).Text.find("666666"), std::string::npos);

  const int64_t pools = W().FList->FCount;
  W().ShowPrizePool(9, LottoPoolBytes(700, {1, 2, 3, 4}, {1, 1, 1, 1}));
  EXPECT_EQ(List(pools), (Rows{GB("总奖金：700"), GB("上期累积奖金如下："), GB("头奖：共：1"), GB("二奖：共：2"),
                               GB("三奖：共：3"), GB("四奖：共：4")}));

  // A pool beyond any real amount: the share stops at the largest amount.
  const int64_t huge = W().FList->FCount;
  W().ShowPrizePool(9, LottoPoolBytes(0, {INT64_MAX, 0, 0, 0}, {1, 0, 0, 0}));
  EXPECT_NE(W().FList->GetItem(int32_t(huge + 8)).Text.find(std::to_string(INT64_MAX)), std::string::npos);

  // The special draw's set lists the share on a row of its own.
  StageCtrl->FLottoDraw = 9;
  const int64_t special = W().FList->FCount;
  W().ShowPrizePool(9, LottoPoolBytes(0, {1000000, 0, 0, 0}, {3, 0, 0, 0}));
  EXPECT_EQ(W().FList->GetItem(int32_t(special + 9)).Text, GB("666666元"));

  Query("9");
  EXPECT_EQ(W().FOwnPrizeCounts, TLottoPrizeCounts{});
  EXPECT_TRUE(List().empty());
}

TEST_F(LottoResults, Claims) {
  ControlForm = std::make_unique<Twb_ControlForm>();
  Open(10);
  W().ClaimClick();
  EXPECT_EQ(LastNotice(), GB("请选择期数"));
  W().FDrawCombo->SetText("10");
  W().ClaimClick();
  EXPECT_EQ(LastNotice(), GB("本期尚未开奖"));
  EXPECT_FALSE(ChooseForm && ChooseForm->FVisible);

  W().FDrawCombo->SetText("9");
  W().ClaimClick();
  ASSERT_TRUE(ChooseForm && ChooseForm->FVisible);
  EXPECT_EQ(MenuHandler->FModalForm, ChooseForm.get());
  ChooseForm->FCombo->SetText("?");
  ChooseForm->OK();
  EXPECT_EQ(LastNotice(), GB("请选择选项"));
  EXPECT_FALSE(Zov_Lotto2);

  W().ClaimClick();
  ChooseForm->FCombo->SetText(GB("仅兑换连碰包牌"));
  ChooseForm->OK();
  EXPECT_EQ(W().FClaimKind, 3);
  ASSERT_TRUE(Zov_Lotto2);
  EXPECT_EQ(MenuHandler->FModalForm, Zov_Lotto2.get());
}

}  // namespace
