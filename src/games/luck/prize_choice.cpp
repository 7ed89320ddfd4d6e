/*
 * Lets the player pick prizes in two modal windows and sends the picks through MsgSender. Open
 * makes the window if its global pointer is empty, refills the rows and shows it; Submit checks
 * that every group is full, turns the picked rows into item codes or row numbers, sends them and
 * closes. A pick is known only by its row index, so the order in which rows are filled must match
 * the order in which Submit reads them.
 */
#include "games/luck/prize_choice.h"

#include <array>
#include <string>
#include <vector>

#include "chat/notice.h"
#include "frame/wb_controlform.h"
#include "games/luck/lotteries.h"
#include "games/luck/lotto_texts.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "skills/rules/skill_helpers.h"
#include "ui/b_combo.h"

std::unique_ptr<TZov_Laba_Select2> Zov_Laba_Select2;
std::unique_ptr<TZov_Lotto2> Zov_Lotto2;

namespace {

// Left column, middle column, right column; the right column of the lotto
// menu split into an upper and a lower half.
constexpr TChoiceGroupPlace ColumnA{164, 60, 368, 78, 350, 18, 150, 80, 14, 172, 85, 0, 166, 114};
constexpr TChoiceGroupPlace ColumnB{364, 60, 368, 78, 350, 218, 350, 80, 14, 372, 85, 0, 366, 114};
constexpr TChoiceGroupPlace ColumnC{564, 60, 368, 78, 350, 418, 550, 80, 14, 572, 85, 0, 566, 114};
// The half columns have 6 row places instead of 14 and show only the top 120 rows of the track
// picture.
constexpr TChoiceGroupPlace UpperC{564, 60, 198, 78, 180, 418, 550, 80, 6, 572, 85, 120, 566, 114};
constexpr TChoiceGroupPlace LowerC{564, 230, 368, 248, 350, 418, 550, 250, 6, 572, 255, 120, 566, 284};

const std::vector<uint16_t> PrizesA{34130, 34150, 34190, 34110, 34210, 34170, 34361, 34381,
                                    34401, 34421, 34441, 34461, 34362, 34382, 34402, 34422,
                                    34442, 34462, 34363, 34383, 34403, 34423, 34443, 34463};
const std::vector<uint16_t> PrizesB{34350, 34310, 34330, 34230, 34270, 34290, 34250,
                                    28292, 28286, 28296, 28303, 28308, 28307, 28301};
// The twenty codes from 45421 on come five at a time.
constexpr uint16_t FiveFirst = 45421, FiveLast = 45440;
// Gives 10 + 20 + 2 = 32 rows, with the run of twenty at rows 10 to 29.
std::vector<uint16_t> PrizesCList() {
  std::vector<uint16_t> codes{58181, 28170, 28205, 28168, 58383, 31081, 28202, 28291, 28172, 44015};
  for (uint16_t code = FiveFirst; code <= FiveLast; ++code) codes.push_back(code);
  codes.push_back(28285);
  codes.push_back(28173);
  return codes;
}
const std::vector<uint16_t> PrizesC = PrizesCList();
const std::vector<uint16_t>* const LabaGroups[3] = {&PrizesA, &PrizesB, &PrizesC};
constexpr int32_t LabaLimits[3] = {1, 3, 5};
// Ring cells per pick. With the limits above this makes 1*1 + 3*2 + 5*3 = 22, which must stay
// equal to Cells, or the deal in Submit no longer fits.
constexpr int32_t LabaWeights[3] = {1, 2, 3};

std::string Head(const std::string& Name, size_t Rows, int32_t Picks) {
  return Name + " (" + std::to_string(Rows) + GB("选") + std::to_string(Picks) + ")";
}

template <class T>
T& MadeOnce(std::unique_ptr<T>& Window) {
  if (!Window) {
    Window = std::make_unique<T>();
    if (MenuHandler) MenuHandler->AddForm(Window.get());
  }
  return *Window;
}

}  // namespace

TZov_Laba_Select2::TZov_Laba_Select2() : TChoiceListForm(GB("请挑选各组物品")) {
  AddGroup(ColumnA, LabaLimits[0], Head(GB("A:组奖品"), PrizesA.size(), LabaLimits[0]));
  AddGroup(ColumnB, LabaLimits[1], Head(GB("B:组奖品"), PrizesB.size(), LabaLimits[1]));
  AddGroup(ColumnC, LabaLimits[2], Head(GB("C:组奖品"), PrizesC.size(), LabaLimits[2]));
}

void TZov_Laba_Select2::Open() {
  TZov_Laba_Select2& window = MadeOnce(Zov_Laba_Select2);
  for (size_t g = 0; g < 3; ++g) {
    std::vector<std::string> texts;
    for (uint16_t code : *LabaGroups[g])
      texts.push_back(ItemName(code) + (code >= FiveFirst && code <= FiveLast ? "X5" : ""));
    window.SetRows(g, std::move(texts));
  }
  window.ShowModal();
}

void TZov_Laba_Select2::Close() {
  // release() empties the global before Dispose takes the window, so a second Close does nothing
  // and the next Open makes a new one.
  if (Zov_Laba_Select2.get() == this) Dispose(Zov_Laba_Select2.release());
}

std::string TZov_Laba_Select2::Refusal(size_t Group) const {
  static const char* const Texts[3] = {"A:组选项上限已满", "B:组选项上限已满", "C:组选项上限已满"};
  return GB(Texts[Group < 3 ? Group : 2]);
}

void TZov_Laba_Select2::Submit() {
  // Each group refuses picks past its limit, so a total of nine means all three are full and cells
  // gets exactly 22 entries.
  if (PickCount() != LabaLimits[0] + LabaLimits[1] + LabaLimits[2]) return Notice("尚未完成,各组选项");
  std::vector<uint16_t> picks, cells;
  for (size_t g = 0; g < 3; ++g)
    for (int32_t row : Picked(g)) {
      const uint16_t code = (*LabaGroups[g])[size_t(row)];
      picks.push_back(code);
      for (int32_t k = 0; k < LabaWeights[g]; ++k) cells.push_back(code);
    }
  std::string order;
  RandomPermutationText(uint8_t(Cells), 1, order);
  if (OwnRole) {
    for (int16_t& value : OwnRole->FGameValues) value = 0;
    for (size_t m = 0; m < size_t(Cells) && 2 * m + 2 <= order.size(); ++m) {
      // The order text holds two digits per cell, counted from 1: "07" takes cells[6].
      const int32_t entry = std::stoi(order.substr(2 * m, 2));
      // Codes above 32767 turn negative here (34190 is stored as -31346); readers must cast back
      // to uint16_t.
      OwnRole->FGameValues[m] = int16_t(cells[size_t(entry - 1)]);
    }
  }
  if (MsgSender) MsgSender->SendPrizePicks(picks);
  Close();
}

TZov_Lotto2::TZov_Lotto2() : TChoiceListForm(GB("乐透兑换选单")) {
  AddGroup(ColumnA, 1, Head(LottoTierName(0), 3, 1));
  AddGroup(ColumnB, 1, Head(LottoTierName(1), 3, 1));
  AddGroup(UpperC, 1, Head(LottoTierName(2), 3, 1));
  // The row counts in these heads are fixed numbers and must match the lists Open fills in.
  AddGroup(LowerC, 1, Head(GB("四奖"), 2, 1));
}

void TZov_Lotto2::Open() {
  TZov_Lotto2& window = MadeOnce(Zov_Lotto2);
  // Without a control form the counts stay 0 and the rows read "X0".
  int32_t counts[4] = {};
  if (ControlForm)
    for (size_t t = 0; t < 4; ++t) counts[t] = ControlForm->FLottoPrizeCounts[t];
  auto counted = [&counts](uint16_t Code, size_t Tier) {
    return ItemName(Code) + "X" + std::to_string(counts[Tier]);
  };
  window.SetRows(0, {ItemName(58513) + "X2", counted(31081, 0), counted(37158, 0)});
  window.SetRows(1, {ItemName(37151) + "X10", counted(31081, 1), counted(37158, 1)});
  window.SetRows(2, {ItemName(28205) + "X10", counted(31081, 2), counted(37158, 2)});
  // This tier has no fixed-count row, so its row 0 is the item found at row 1 in the others.
  window.SetRows(3, {counted(31081, 3), counted(37158, 3)});
  window.ShowModal();
}

void TZov_Lotto2::Close() {
  if (Zov_Lotto2.get() == this) Dispose(Zov_Lotto2.release());
}

std::string TZov_Lotto2::Refusal(size_t Group) const { return LottoTierName(Group) + GB(":选项上限已满"); }

void TZov_Lotto2::Submit() {
  if (PickCount() != 4) return Notice("尚未完成,各组选项");
  // The draw and the claim kind come from the results window; a draw that
  // freed it leaves nothing to claim for.
  if (!B_Num_Gift_Form) return;
  const std::string text = B_Num_Gift_Form->FDrawCombo->GetText();
  // At most five digits keeps stoi from overflowing; 70000 still passes and is stopped by the
  // 65535 check. Both leave the menu open.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return;
  const int32_t draw = std::stoi(text);
  if (draw > 65535) return;
  std::array<uint8_t, 4> rows{};
  // front() relies on the four-pick check above, with one pick allowed per tier. Rows are sent
  // counted from 1: picks 1, 0, 2, 0 go out as 2, 1, 3, 1.
  for (size_t t = 0; t < 4; ++t) rows[t] = uint8_t(Picked(t).front() + 1);
  if (MsgSender) MsgSender->SendLottoClaim(uint16_t(draw), B_Num_Gift_Form->FClaimKind, rows);
  Close();
}
