// Message 151's lotto sub-codes through the receive table: purchases, draw
// state and draws, ticket lists, claims and the prize-item multipliers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "chat/wb_noteform.h"
#include "frame/wb_controlform.h"
#include "games/luck/lotteries.h"
#include "games/luck/lotto_draw.h"
#include "games/luck/lotto_window.h"
#include "games/luck/prize_choice.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/lotto_bodies.h"
#include "testkit/own_role_fixture.h"
#include "testkit/toolkit_harness.h"
#include "testkit/wire_frames.h"
#include "ui/b_listbox.h"

namespace {

class LottoMessages : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    // The stage made its own connection: the requests are read there.
    MsgSender = std::make_unique<Twb_MsgSender>(*Commute);
    RegisterAllHandlers(FTable);
    GameSet = std::make_unique<Twb_GameSet>();
  }
  void TearDown() override {
    TB_LotteryAnim::Close();
    for (Twb_GrBasic* w : {static_cast<Twb_GrBasic*>(B_Num_Gift_Form.get()), static_cast<Twb_GrBasic*>(Zov_Lotto2.get())})
      if (w) MenuHandler->RemoveForm(w);
    H.Tick();
    B_Num_Gift_Form.reset();
    Zov_Lotto2.reset();
    B_SelectNumForm.reset();
    B_SelectNumPop.reset();
    ControlForm.reset();
    GameSet.reset();
    OwnRoleFixture::TearDown();
  }
  void Receive(const std::string& Hexes) { ReceiveBody(Hex(Hexes.c_str())); }
  void ReceiveBody(const std::string& Body) { FTable.Dispatch(FStage, 151, Body); }
  // The chat history's lines of the lotto's line kind, their wrapped
  // rows joined again.
  static std::vector<std::string> LottoLines() {
    std::vector<std::string> lines;
    int32_t line = -1;
    for (int32_t i = 0; i < NoteForm->RowCount(); ++i) {
      const TNoteRow& row = NoteForm->Row(i);
      if (row.Info.Kind != 12) continue;
      if (row.Info.RawIndex == line)
        lines.back() += row.Text.substr(4);  // a continuation row, indented
      else
        lines.push_back(row.Text);
      line = row.Info.RawIndex;
    }
    return lines;
  }
  ToolkitHarness H;
  ReceiveTable FTable;
  Twb_StageCtrl FStage;
};

}  // namespace

TEST_F(LottoMessages, PurchasesMakeTheWindowHiddenAndApplyTheMoney) {
  Receive("1F 01 00 40 42 0F 00 01 02 03 04 05");  // the group cut short: dropped
  EXPECT_FALSE(B_SelectNumForm);
  ReceiveBody(LottoPurchaseBody(31, 1, 1000000, {{1, 2, 3, 4, 5, 6}}));
  ASSERT_TRUE(B_SelectNumForm);
  EXPECT_FALSE(B_SelectNumForm->FVisible);
  EXPECT_EQ(B_SelectNumForm->FOwnPickCount, 1);
  EXPECT_EQ(R().FMoney, 1000000u);
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("购买玩家选号成功"), GB("您的玩家选号已有1组")}));
  ASSERT_EQ(B_SelectNumForm->FPreview->FCount, 1);
  EXPECT_EQ(B_SelectNumForm->FPreview->GetItem(0).Text, "01 ,02 ,03 ,04 ,05 ,06");
  EXPECT_EQ(B_SelectNumForm->FCountLabel->FCaption, "1");

  // 32: exactly eight bytes give both notices and no group; a trailing
  // piece under six bytes is no group.
  Receive("20 03 00 10 27 00 00 AA BB");
  EXPECT_EQ(B_SelectNumForm->FComputerPickCount, 3);
  EXPECT_EQ(R().FMoney, 10000u);
  EXPECT_EQ(LastNotice(), GB("您的电脑选号已有3组"));
  EXPECT_EQ(B_SelectNumForm->FPreview->FCount, 1);
  ReceiveBody(LottoPurchaseBody(32, 4, 10000, {{7, 8, 9, 10, 11, 12}}) + Hex("0D 0E 0F"));
  ASSERT_EQ(B_SelectNumForm->FPreview->FCount, 2);
  EXPECT_EQ(B_SelectNumForm->FPreview->GetItem(1).Text, "07 ,08 ,09 ,10 ,11 ,12");

  // 33-35: the result's notice, the money whatever the result.
  struct Case {
    const char* Body;
    const char* Notice;
    uint32_t Money;
  };
  for (const Case& c : {Case{"21 02 64 00 00 00", "购买连碰包牌失败", 100}, Case{"22 01 65 00 00 00", "购买聪明包牌成功", 101},
                        Case{"23 02 66 00 00 00", "购买组合包牌失败", 102}, Case{"23 03 67 00 00 00", nullptr, 103}}) {
    const size_t before = Notices().size();
    Receive(c.Body);
    EXPECT_EQ(R().FMoney, c.Money);
    if (c.Notice) {
      EXPECT_EQ(LastNotice(), GB(c.Notice));
    }
    else
      EXPECT_EQ(Notices().size(), before);
  }
}

TEST_F(LottoMessages, DrawStateAndNothingElse) {
  Receive("25 01 0A 00");
  ASSERT_TRUE(B_SelectNumForm);
  EXPECT_EQ(B_SelectNumForm->FCurrentDraw, 10);
  Receive("25 05 01");
  EXPECT_EQ(B_SelectNumForm->FSalesClosed, 1);
  Receive("25 05 02");
  EXPECT_EQ(B_SelectNumForm->FSalesClosed, 1);
  Receive("25 05 00");
  EXPECT_EQ(B_SelectNumForm->FSalesClosed, 0);
  for (const char* body : {"25 03 02 11", "2B 01 02", "32 01 02", "25 00"}) Receive(body);
  EXPECT_EQ(B_SelectNumForm->FCurrentDraw, 10);
  EXPECT_EQ(B_SelectNumForm->FSalesClosed, 0);
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(LottoLines().empty());
  Receive("25 02 0B 00");
  EXPECT_EQ(LottoLines(), std::vector<std::string>{GB("乐透讯息:第11期乐透彩即将开奖")});
  Receive("28 0B 00");
  EXPECT_EQ(LastNotice(), GB("第11期的奖已经兑过了"));
}

TEST_F(LottoMessages, TheDrawOfTheCurrentDrawClosesSales) {
  Receive("25 01 0A 00");
  B_SelectNumForm->Show();
  TB_Num_Gift_Form::Open();
  ClearSent();
  // Another draw: only its result.
  Receive("25 04 09 00 01 0C 17 22 2D 31 05");
  EXPECT_TRUE(B_SelectNumForm->FVisible);
  EXPECT_EQ(B_SelectNumForm->FSalesClosed, 0);
  EXPECT_TRUE(B_Num_Gift_Form);
  EXPECT_EQ(LottoLines(), (std::vector<std::string>{GB("乐透讯息:第9期乐透彩开奖结果"),
                                                      "1,12,23,34,45,49," + GB("特别号:") + "5"}));
  EXPECT_TRUE(Sent().empty());
  ReceiveBody(LottoDrawBody(10, {1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(B_SelectNumForm->FSalesClosed, 1);
  // The number window's hide waits for the window manager's next flush.
  MenuHandler->FlushQueues();
  EXPECT_FALSE(B_SelectNumForm->FVisible);
  EXPECT_FALSE(B_Num_Gift_Form);
}

// The results window a ticket list made hidden holds no effect: the draw
// of the current draw leaves the running effect alone. Shown, it ends it.
TEST_F(LottoMessages, TheDrawEndsTheEffectOnlyOfAShownResultsWindow) {
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  Receive("25 01 0A 00");
  Receive("26 0A 00 01 01 00 01 02 03 04 05 06");
  ASSERT_TRUE(B_Num_Gift_Form);
  ASSERT_FALSE(B_Num_Gift_Form->FVisible);
  SceneCtrl->AddEffect(TEffectSource{TEffectSource::Npc, 7});
  ReceiveBody(LottoDrawBody(10, {1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(SceneCtrl->FEffects.size(), 1u);
  H.Tick();

  Receive("25 01 0B 00");
  TB_Num_Gift_Form::Open();
  B_Num_Gift_Form->Show();
  ReceiveBody(LottoDrawBody(11, {1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(SceneCtrl->FEffects.empty());
  H.Tick();
  SceneCtrl.reset();
}

// With the animated draws on and no battle the draw is animated and its
// tickets asked for; in a battle, or with the option off, the chat lines.
TEST_F(LottoMessages, AnimatedDrawsAndTheTicketLists) {
  GameSet->FAnimatedEffects = 1;
  Receive("25 04 0A 00 01 02 03 04 05 06 07");
  ASSERT_TRUE(B_LotteryAnim);
  EXPECT_TRUE(B_LotteryAnim->FVisible);
  EXPECT_EQ(B_LotteryAnim->FDrawNo, 10);
  EXPECT_EQ(B_LotteryAnim->FResult, (TLottoDrawResult{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A2 1B 0A 00")});
  EXPECT_TRUE(LottoLines().empty());
  Receive("26 0A 00 01 01 00 01 02 03 04 05 06");
  ASSERT_TRUE(B_DataForm);
  EXPECT_EQ(B_DataForm->FList->GetItem(1).Text, "01,02,03,04,05,06");
  EXPECT_FALSE(B_Num_Gift_Form);
  TB_LotteryAnim::Close();
  Receive("26 0A 00 01 01 00 01 02 03 04 05 06");
  ASSERT_TRUE(B_Num_Gift_Form);
  EXPECT_FALSE(B_Num_Gift_Form->FVisible);
  EXPECT_EQ(B_Num_Gift_Form->FList->GetItem(1).Text, "01,02,03,04,05,06");

  ClearSent();
  DZ_Fight = std::make_unique<TDZ_Fight>();
  Receive("25 04 0A 00 01 02 03 04 05 06 07");
  DZ_Fight.reset();
  GameSet->FAnimatedEffects = 0;
  Receive("25 04 0A 00 01 02 03 04 05 06 07");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LottoLines().size(), 4u);
}

// The own prize counts of several ticket lists add up, and stay what a
// count holds however large the server's counts are.
TEST_F(LottoMessages, OwnPrizeCountsAddUpWithinTheirRange) {
  const std::string list = Hex("26 0A 00 01 01 00 01 02 03 04 05 06");
  ReceiveBody(list + LottoPrizeCounts({0, 0, 0, 0, 0, 0, 4294967280u, 0}));
  ReceiveBody(list + LottoPrizeCounts({0, 0, 0, 0, 0, 0, 32, 1}));
  ASSERT_TRUE(B_Num_Gift_Form);
  EXPECT_EQ(B_Num_Gift_Form->FOwnPrizeCounts[6], 4294967295u);
  EXPECT_EQ(B_Num_Gift_Form->FOwnPrizeCounts[7], 1u);
}

TEST_F(LottoMessages, ClaimsAndPrizeMultipliers) {
  // 66 bytes of two claims, then a trailing piece shorter than a claim.
  ReceiveBody(LottoClaimsBody({1, 5}) + Hex("03 00 00"));
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("自选号码兑奖成功"), GB("组合包牌兑奖成功")}));

  ControlForm = std::make_unique<Twb_ControlForm>();
  ReceiveBody(LottoMultipliersBody({1, 2, -1, 4}));
  EXPECT_EQ(ControlForm->FLottoPrizeCounts[0], 1);
  EXPECT_EQ(ControlForm->FLottoPrizeCounts[1], 2);
  EXPECT_EQ(ControlForm->FLottoPrizeCounts[2], 0);
  EXPECT_FALSE(Zov_Lotto2);
  ReceiveBody(LottoMultipliersBody({1, 2, 3, 4}));
  EXPECT_EQ(ControlForm->FLottoPrizeCounts[3], 4);
  ASSERT_TRUE(Zov_Lotto2);
  EXPECT_EQ(MenuHandler->FModalForm, Zov_Lotto2.get());
}
