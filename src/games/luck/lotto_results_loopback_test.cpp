// The lotto's results, draw and prize choice end to end: the headless stage
// plays the gateway scenario "lotto_results" after the world entry on the
// sample scene. The lottery keeper, pressed where the map draws him, opens
// the results window through his second row, which offers the last draws; a
// query lists a ticket, the winners and the pool; a claim goes through the
// choice dialog and the exchange menu. The draw is animated ball by ball and
// a press ends it with the chat lines. The keeper's third row opens the slot
// machine's prize choice, which sends the nine picks. The gateway checks
// every request byte for byte; frames are written under the build folder.
#include <gtest/gtest.h>

#include <string>

#include "chat/wb_noteform.h"
#include "games/luck/lotteries.h"
#include "games/luck/lotto_draw.h"
#include "games/luck/lotto_window.h"
#include "games/luck/prize_choice.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/npc_scene_loopback.h"
#include "ui/b_combo.h"
#include "ui/b_listbox.h"
#include "ui/wb_menu_controls.h"

namespace {

// The lottery keeper of the sample scene and his rows.
constexpr int32_t ResultsRow = 2, PrizeChoiceRow = 3;

class LottoResultsLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    UseSampleScripts();
    UseSampleItems();  // the prizes' names
    GameSet = std::make_unique<Twb_GameSet>();  // animated draws, as by default
  }
  void TearDown() override {
    TB_LotteryAnim::Close();
    B_Num_Gift_Form.reset();
    Zov_Lotto2.reset();
    Zov_Laba_Select2.reset();
    B_SelectNumForm.reset();
    B_SelectNumPop.reset();
    NpcSceneLoopback::TearDown();
  }
  static const TB_Num_Gift_Form& W() { return *B_Num_Gift_Form; }
  static bool Listed(const std::string& Gb) {
    if (!B_Num_Gift_Form) return false;
    for (int64_t i = 0; i < W().FList->FCount; ++i)
      if (W().FList->GetItem(int32_t(i)).Text == Gb) return true;
    return false;
  }
  void PressRow(const TChoiceListForm& Window, size_t Group, int32_t Row) {
    const TChoiceListForm::TGroup& g = Window.FGroups[Group];
    Press(Window.FLeft + g.Place.RowLeft + 5,
          Window.FTop + g.Place.FirstRowY + TChoiceListForm::RowPitch * (Row - g.Scroll.FTopRow) + 5);
  }
  // The lotto lines the chat shows (a wrapped line counts once).
  static int32_t LottoLines() {
    int32_t lines = 0, line = -1;
    for (int32_t i = 0; i < NoteForm->RowCount(); ++i) {
      const TNoteRow& row = NoteForm->Row(i);
      if (row.Info.Kind != 12 || row.Info.RawIndex == line) continue;
      ++lines;
      line = row.Info.RawIndex;
    }
    return lines;
  }
  // Frames on the test clock until the ball Index has landed.
  void UntilBall(size_t Index) {
    for (int frame = 0; frame < 2000 && B_LotteryAnim->FShown[Index] == 0; ++frame) {
      Later(20);
      Frame();
    }
  }
};

TEST_F(LottoResultsLoopback, ResultsDrawAndPrizeChoice) {
  GatewayProcess gateway(GatewayScenario("lotto_results"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return B_SelectNumForm && B_SelectNumForm->FCurrentDraw == 10; })) << gateway.Output();

  // The results window: draws 7 to 10, the results of 7 to 9 asked for.
  ASSERT_TRUE(AskNpc(LotteryKeeper, ResultsRow));
  ASSERT_TRUE(RunUntil([] { return B_Num_Gift_Form && W().FVisible; })) << gateway.Output();
  ASSERT_EQ(MenuHandler->FModalForm, B_Num_Gift_Form.get());
  ASSERT_TRUE(RunUntil([] { return W().FDrawResults.size() == 3 && W().FDrawResults[2][6] == 7; }))
      << gateway.Output();
  W().FDrawCombo->SetText("9");
  Later(300);
  PressMiddle(*W().FQueryButton);
  ASSERT_TRUE(RunUntil([] { return Listed(GB("由Hero获得1组_")) && Listed(GB("本期乐透总彩金分布:")); }))
      << gateway.Output();
  EXPECT_TRUE(Listed("03,12,25,31,40,49"));
  EXPECT_EQ(W().FOwnPrizeCounts[6], 1u);
  WriteFrame("lotto_results_list.png");

  // A claim of all kinds for draw 9: the choice dialog, then the exchange
  // menu with one pick a tier.
  Later(300);
  PressMiddle(*W().FClaimButton);
  ASSERT_TRUE(ChooseForm && ChooseForm->FVisible);
  ChooseForm->FCombo->SetText(GB("全部兑换"));
  PressMiddle(*ChooseForm->FOKButton);
  MenuHandler->FlushQueues();
  ASSERT_TRUE(Zov_Lotto2 && Zov_Lotto2->FVisible);
  EXPECT_EQ(W().FClaimKind, 6);
  PressRow(*Zov_Lotto2, 0, 0);
  PressRow(*Zov_Lotto2, 1, 1);
  PressRow(*Zov_Lotto2, 2, 2);
  PressRow(*Zov_Lotto2, 3, 0);
  WriteFrame("lotto_exchange_menu.png");
  PressMiddle(*Zov_Lotto2->FConfirmButton);
  ASSERT_TRUE(RunUntil([] { return B_LotteryAnim && B_LotteryAnim->FVisible; })) << gateway.Output();
  EXPECT_TRUE(Noticed("自选号码兑奖成功"));
  EXPECT_FALSE(Zov_Lotto2);
  EXPECT_FALSE(B_Num_Gift_Form);  // the draw of the current draw closed it

  // The draw: the balls land one after another in the drawn order.
  ASSERT_TRUE(RunUntil([] { return B_DataForm && B_DataForm->FList->FCount > 1; })) << gateway.Output();
  UntilBall(2);
  EXPECT_EQ(B_LotteryAnim->FShown, (TLottoDrawResult{3, 12, 25, 0, 0, 0, 0}));
  WriteFrame("lotto_draw_three_balls.png");
  UntilBall(6);
  EXPECT_EQ(B_LotteryAnim->FShown, (TLottoDrawResult{3, 12, 25, 31, 40, 49, 7}));
  WriteFrame("lotto_draw_all_balls.png");
  EXPECT_EQ(LottoLines(), 0);
  PressMiddle(*B_LotteryAnim);
  EXPECT_FALSE(B_LotteryAnim);
  EXPECT_FALSE(B_DataForm);
  EXPECT_EQ(LottoLines(), 2);
  MenuHandler->FlushQueues();

  // The slot machine's prize choice: one of A, three of B, five of C.
  ASSERT_TRUE(RunUntil([] { return StageCtrl->FOnlineTime >= 1200; })) << gateway.Output();
  ASSERT_TRUE(AskNpc(LotteryKeeper, PrizeChoiceRow));
  ASSERT_TRUE(RunUntil([] { return Zov_Laba_Select2 && Zov_Laba_Select2->FVisible; })) << gateway.Output();
  TZov_Laba_Select2& choice = *Zov_Laba_Select2;
  PressRow(choice, 0, 2);
  for (int32_t row : {0, 5, 13}) PressRow(choice, 1, row);
  for (int32_t row : {0, 1, 2, 3, 4}) PressRow(choice, 2, row);
  WriteFrame("lotto_prize_choice.png");
  PressMiddle(*choice.FConfirmButton);
  EXPECT_FALSE(Zov_Laba_Select2);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

}  // namespace
