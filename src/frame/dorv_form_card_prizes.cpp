// The stored-value card's prize lists of the shared list window (255/104,
// 109, 115, 118, 119, 122-137): the chosen prize is confirmed, then handed
// with the card's number and password (RowTexts 0 and 1) to the top-up
// request. The tag bases of the lists overlap, so each answer knows its
// list.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "frame/dorv_form.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "ui/wb_dialogs.h"

namespace {

struct TCardPrizeList {
  uint8_t List;
  int32_t Base;
  std::vector<const char*> Texts;
};

#define CARD_PRIZES(List, Base, ...) {List, Base, {__VA_ARGS__}},
const std::vector<TCardPrizeList> CardPrizeLists = {
#include "frame/card_prizes.def"
};
#undef CARD_PRIZES

const TCardPrizeList* CardPrizeList(uint8_t List) {
  for (const TCardPrizeList& list : CardPrizeLists)
    if (list.List == List) return &list;
  return nullptr;
}

// The lists of one prize, the stored points, whatever the row.
bool PointsOnlyList(uint8_t List) { return List == 134 || List == 135; }
constexpr int32_t PointsOnlyTag = 76;
// List 118 gives its chosen prize together with three fixed items.
constexpr uint8_t ThreeItemsList = 118;
constexpr const char* ThreeItemsText = "记忆天书(空)3本+腊八粥1碗+全套七彩装备试用版1套+";

}  // namespace

void TDorv_Form::ChoosePrize(uint8_t List, int32_t Row) {
  const TCardPrizeList* list = CardPrizeList(List);
  if (!list || !OKCancelForm) return;
  std::string question;
  int32_t tag = PointsOnlyTag;
  if (PointsOnlyList(List)) {
    question = GB("确定选择「储值点数」");
  } else {
    tag = list->Base + Row;
    // A row outside the table asks an empty question.
    if (Row >= 1 && size_t(Row) <= list->Texts.size())
      question = GB("确定选择「") + (List == ThreeItemsList ? GB(ThreeItemsText) : std::string()) +
                 GB(list->Texts[size_t(Row - 1)]) + GB("」");
  }
  OKCancelForm->ShowConfirm(tag, question, [this, List](bool OK, int32_t Tag) { ConfirmPrize(List, OK, Tag); },
                            TDialogOwner(*this));
}

void TDorv_Form::ConfirmPrize(uint8_t List, bool OK, int32_t Tag) {
  const TCardPrizeList* list = CardPrizeList(List);
  if (!OK || !list) return;
  const int32_t prize = PointsOnlyList(List) ? 0 : Tag - list->Base;
  const auto text = [this](size_t I) { return I < RowTexts.size() ? RowTexts[I] : std::string(); };
  if (MsgSender) MsgSender->SendCardTopUp(text(0), text(1), uint8_t(prize));
  // The card of these lists stays for another choice.
  if (List != 104 && !PointsOnlyList(List)) RowTexts.clear();
}
