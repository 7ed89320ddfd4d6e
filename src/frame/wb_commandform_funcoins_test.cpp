// The fun-coin exchange menu: the rows padded to the subtitle, the most the
// coins, places and load allow (a price of 0 sets no coin limit), and the
// answer's checks and request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "frame/wb_commandform_fixture.h"
#include "platform/gb_text.h"
#include "shell/tables/item_table.h"
#include "shell/tables/role_sync_info.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "ui/wb_dialogs.h"

namespace {

using Strings = std::vector<std::string>;

class FunCoins : public CommandMenu {
protected:
  FunCoins() : FKinds{{40001, 20}, {40002, 20}} {
    ExchangeList = {{40001, 100}, {40002, 0}};
    OwnRole->FFunCoins = 250;
  }
  ~FunCoins() override {
    ExchangeList.clear();
    Dorv_Form.reset();
  }
  // Fills the bags with Count used places of item 40001.
  void UsePlaces(int32_t Count) {
    for (int32_t i = 0; i < Count; ++i) OwnRole->AddItem(40001, 0, 0, 0);
  }
  ScopedItemKinds FKinds;
};

TEST_F(FunCoins, ARowIsTheNameBlanksUpToTwentyFourBytesAndThePrice) {
  EXPECT_EQ(Twb_CommandForm::PrizeRowText(std::string(20, 'n'), 5), std::string(20, 'n') + "   5");
  EXPECT_EQ(Twb_CommandForm::PrizeRowText(std::string(23, 'n'), 100), std::string(23, 'n') + "100");
  M().ShowFunCoinExchange();
  ASSERT_TRUE(Dorv_Form);
  EXPECT_EQ(Dorv_Form->Rows, (Strings{"item40001" + std::string(12, ' ') + "100",
                                        "item40002" + std::string(14, ' ') + "0"}));
  EXPECT_EQ(Dorv_Form->Header.size(), 24u);
}

TEST_F(FunCoins, TheMostIsLimitedByCoinsAndPlacesAndAPriceOfZeroDividesNothing) {
  M().OnPrizeChosen(1);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要兑换的数量1..2"));
  TextInputForm->CancelClick();
  M().OnPrizeChosen(2);  // weightless and free: only the places limit it
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要兑换的数量1..400"));
  TextInputForm->CancelClick();
  UsePlaces(399);
  M().OnPrizeChosen(1);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要兑换的数量1..1"));
  TextInputForm->CancelClick();
  UsePlaces(1);
  M().OnPrizeChosen(1);
  EXPECT_EQ(TakeNotices(), Strings{GB("空间或负重不足")});
  OwnRole->FFunCoins = 99;
  M().OnPrizeChosen(1);
  EXPECT_EQ(TakeNotices(), Strings{GB("兑换点数不足")});
}

TEST_F(FunCoins, TheAnswerChecksTheCountThePriceAndTheItem) {
  M().OnPrizeCountAnswer(true, 2, 1);
  EXPECT_EQ(TakeRequests(), Strings{Hex("31 C5 01 00 02 00")});
  M().OnPrizeCountAnswer(true, 3, 1);
  M().OnPrizeCountAnswer(true, 0, 1);
  M().OnPrizeCountAnswer(true, 1, 3);
  M().OnPrizeCountAnswer(false, 1, 1);
  EXPECT_EQ(TakeNotices(), (Strings{GB("兑换点数不足"), GB("物品信息有误"), GB("物品信息有误")}));
  ExchangeList.push_back({40999, 1});  // no item-table row
  M().OnPrizeCountAnswer(true, 1, 3);
  EXPECT_EQ(TakeNotices(), Strings{GB("物品信息有误")});
  EXPECT_TRUE(TakeRequests().empty());
}

}  // namespace
