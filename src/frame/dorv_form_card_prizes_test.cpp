// The card prize lists of the shared list window: the chosen prize's
// confirmation carries the list's tag, and the answer hands the card on
// without a request, keeping the card where the list says.
#include "frame/dorv_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "testkit/sect_bodies.h"
#include "ui/server_lists.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

class CardPrizes : public SectFixture {
protected:
  CardPrizes() {
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
    ServerListWindow = Dorv_Form.get();
  }
  ~CardPrizes() override {
    ServerListWindow = nullptr;
    MenuHandler->RemoveForm(Dorv_Form.get());
    Dorv_Form.reset();
  }
  TDorv_Form& W() { return *Dorv_Form; }
  // The list of List with card "C1" and password "P1", row Row chosen.
  void Choose(uint8_t List, int32_t Row) {
    W().Close();
    OpenServerListPopup(255, List, "C1@#@P1");
    ASSERT_TRUE(W().OnChoose);
    W().OnChoose(Row);
  }
  const std::vector<std::string> Card{"C1", "P1"};
};

TEST_F(CardPrizes, TheConfirmationNamesThePrizeUnderItsListsTag) {
  struct Case {
    uint8_t List;
    int32_t Row;
    int32_t Tag;
    const char* Prompt;
  };
  for (const Case& c : {Case{123, 3, 53, "确定选择「机敏丹」"}, Case{137, 2, 12, "确定选择「实战金牌 20面+50点数」"},
                        Case{134, 1, 76, "确定选择「储值点数」"}, Case{135, 1, 76, "确定选择「储值点数」"},
                        Case{118, 2, 42, "确定选择「记忆天书(空)3本+腊八粥1碗+全套七彩装备试用版1套+内力不减丹7颗」"},
                        Case{124, 9, 69, ""}}) {
    SCOPED_TRACE(int(c.List));
    Choose(c.List, c.Row);
    EXPECT_EQ(OKCancelForm->FAnswerTag, c.Tag);
    EXPECT_EQ(OKCancelForm->FPrompt, GB(c.Prompt));
    OKCancelForm->CancelClick();
    // Cancel keeps the card.
    EXPECT_EQ(W().RowTexts, Card);
  }
  EXPECT_TRUE(Sent().empty());
}

TEST_F(CardPrizes, TheAnswerSendsNothingAndKeepsTheCardOnlyWhereTheListSays) {
  for (const auto& [list, kept] : std::vector<std::pair<uint8_t, bool>>{{123, false}, {104, true}, {134, true}}) {
    SCOPED_TRACE(int(list));
    Choose(list, 1);
    OKCancelForm->OKClick();
    EXPECT_EQ(W().RowTexts, kept ? Card : std::vector<std::string>{});
  }
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
