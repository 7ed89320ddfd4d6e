// The logistics-centre lists of message 188: the bank's goods to put into
// the own logistics centre, another player's logistics centre to take
// from, and the players who let the player into theirs.
#include <string>

#include "chat/notice.h"
#include "frame/dorv_form.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/advanced/PracticeSKillForm.h"
#include "ui/wb_dialogs.h"

namespace {

// Item categories the logistics centre does not take.
bool KeptOutOfLogistics(uint16_t Code) {
  const uint8_t category = ItemRow(Code).UseType;
  return category == 9 || category == 12;
}

void AskMoveQuantity(const Tpelk_HighLevelSkill::TStorageEntry& Goods, void (*Answer)(bool, int32_t)) {
  if (!TextInputForm) return;
  TextInputForm->ShowNumberInput(GB("您将存入") + Goods.Name + GB("  请输入数量 1..") + std::to_string(Goods.Count), 0,
                                 Answer);
}

}  // namespace

// While a quantity is asked the rows neither light nor show their piece
// behind the number input.
void TDorv_Form::LogisticsDepositAmount(int32_t Row) {
  if (!StageCtrl || !HighLevelSkill) return;
  const auto& goods = HighLevelSkill->FBankItems;
  if (Row < 1 || size_t(Row) > goods.size()) return;
  const Tpelk_HighLevelSkill::TStorageEntry& g = goods[size_t(Row - 1)];
  if (KeptOutOfLogistics(g.ItemCode)) return Notice("此物品不能放入物流中心");
  StageCtrl->StoredRow = Row;
  HoverHighlight = 0;
  AskMoveQuantity(g, PorterDepositAmountEntered);
}

void TDorv_Form::LogisticsWithdrawAmount(int32_t Row) {
  if (!StageCtrl || !HighLevelSkill) return;
  const auto& goods = HighLevelSkill->FOtherLogisticsItems;
  if (Row < 1 || size_t(Row) > goods.size()) return;
  StageCtrl->StoredRow = Row;
  HoverHighlight = 0;
  AskMoveQuantity(goods[size_t(Row - 1)], PorterDepositForAmountEntered);
}

void TDorv_Form::AccessGiverChoice(int32_t Row) {
  ListTag3 = Row;
  SetBounds(300, 200, 194, 133);
  BackPicture = "add009";
  Title = GB("请选择");
  LargeTitle = 1;
  TitleColor = 1397;
  TitleTop = 22;
  RowColor = 31;
  OnChoose = [this](int32_t Choice) { AccessGiverAction(Choice); };
  AddLine(GB("领取物品"));
  AddLine(GB("删除授权人"));
  ShowList(1);
  SetLineHeight(26);
  SetTextTop(66);
}

void TDorv_Form::AccessGiverAction(int32_t Row) {
  if (!HighLevelSkill || !MsgSender) return;
  const std::vector<std::string>& givers = HighLevelSkill->FAuthorisers;
  if (ListTag3 < 1 || size_t(ListTag3) > givers.size()) return;
  const std::string& name = givers[size_t(ListTag3 - 1)];
  if (Row == 1) MsgSender->SendFamily9E2D(name);
  if (Row == 2) MsgSender->SendFamily9E49(name);
}
