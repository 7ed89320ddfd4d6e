// The stored-item lists of the shared list window: the strongbox's
// withdrawal list (185/36), whose rows open the strongbox's code window,
// and the storage box (169/177), whose rows take pieces out at once. A
// left click takes one piece, a right click asks how many; the list stays
// open behind the questions and gets the modal state back after a refusal.
#include <cstdio>
#include <string>

#include "chat/notice.h"
#include "frame/dorv_form.h"
#include "items/wb_iteminfo.h"
#include "net/request_codes.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "trade/bank.h"
#include "ui/wb_dialogs.h"

namespace {

// Items the bags hold at most, outside bag 5 and in all.
constexpr int32_t CarriedItemLimit = 300;
// The colour of the notice that the bags are full.
constexpr int BagsFullColour = 2;

using TStoredItemRecord = Twb_StageCtrl::TStoredItemRecord;

// Entry Row (1-based) of a stored list; nullptr outside it.
TStoredItemRecord* EntryOf(std::vector<TStoredItemRecord>& List, int32_t Row) {
  if (Row < 1 || size_t(Row) > List.size()) return nullptr;
  return &List[size_t(Row - 1)];
}

std::string AskTakeCount(const TStoredItemRecord& Entry) {
  return GB("您将提领") + Entry.Name + GB("  请输入数量 1..") + std::to_string(Entry.Count);
}

std::string NotThatMany(const TStoredItemRecord& Entry) {
  return GB("您没有那么多 ") + Entry.Name + GB(" 请重新输入");
}

// The load after Count more pieces of Entry's item would exceed what the own
// character carries.
bool TooHeavy(const TStoredItemRecord& Entry, int32_t Count) {
  const int64_t load = int64_t(OwnRole->GetLoad()) + int64_t(Count) * ItemRow(Entry.Code).Weight;
  return load > int64_t(OwnRole->GetMaxLoad());
}

// The strongbox's code window, made and registered once, in Mode.
void OpenStrongBox(uint8_t Mode) {
  if (!Pelk_ApplyStrongBox) {
    Pelk_ApplyStrongBox = std::make_unique<Tpelk_ApplyStrongBox>();
    if (MenuHandler) MenuHandler->AddForm(Pelk_ApplyStrongBox.get());
  }
  Pelk_ApplyStrongBox->Open(Mode);
}

}  // namespace

std::string StoredItemLine(const std::string& Name, uint16_t Count) {
  char line[64];
  std::snprintf(line, sizeof line, "%-24s", Name.substr(0, 20).c_str());
  return line + GB("x ") + std::to_string(Count);
}

void TDorv_Form::StrongboxTakeChoice(int32_t Row) {
  if (!StageCtrl) return;
  const int32_t entry = StageCtrl->WithdrawEntryOfRow(Row);
  if (!EntryOf(StageCtrl->FWithdrawList, entry)) return;
  OpenStrongBox(1);
  StageCtrl->StoredRow = entry;
  HoverHighlight = 0;
}

void TDorv_Form::StrongboxTakeAmount(int32_t Row) {
  if (!StageCtrl || !TextInputForm) return;
  const int32_t entry = StageCtrl->WithdrawEntryOfRow(Row);
  const TStoredItemRecord* e = EntryOf(StageCtrl->FWithdrawList, entry);
  if (!e) return;
  TextInputForm->ShowNumberInput(
      AskTakeCount(*e), 0, [this](bool OK, int32_t Value) { StrongboxAmountAnswer(OK, Value); },
      TDialogOwner(*this));
  StageCtrl->StoredRow = entry;
  HoverHighlight = 0;
}

void TDorv_Form::StrongboxAmountAnswer(bool OK, int32_t Amount) {
  if (!StageCtrl) return;
  StageCtrl->StoredAmount = Amount;
  const TStoredItemRecord* e = EntryOf(StageCtrl->FWithdrawList, StageCtrl->StoredRow);
  if (!OK || Amount <= 0 || !e) {
    HoverHighlight = 1;
    return RetakeModal();
  }
  if (Amount > e->Count) {
    Notice(NotThatMany(*e));
    HoverHighlight = 1;
    return RetakeModal();
  }
  OpenStrongBox(2);
}

void TDorv_Form::SendBoxTake(const std::string& Amount) {
  const TStoredItemRecord* e = StageCtrl ? EntryOf(StageCtrl->FStoredItems, StageCtrl->BoxRow) : nullptr;
  if (!e || !MsgSender) return;
  MsgSender->SendItemListChoice(Request::StoredItemTake, std::string(1, char(uint8_t(ListTag))) +
                                                             WordToLEBytes2(e->Code) +
                                                             WordToLEBytes2(e->Durability) +
                                                             char(e->Charges) + Amount);
}

void TDorv_Form::BoxTakeOne(int32_t Row) {
  if (!StageCtrl || !OwnRole) return;
  const TStoredItemRecord* e = EntryOf(StageCtrl->FStoredItems, Row);
  if (!e || e->Count == 0) return;
  if (OwnRole->CountItemsButBag5() > CarriedItemLimit) {
    Notice("空间或负重不足");
  } else if (OwnRole->CountAllItems() + 1 > CarriedItemLimit) {
    return Notice("空间不足", BagsFullColour);
  } else if (TooHeavy(*e, 1)) {
    Notice("空间或负重不足");
  } else {
    StageCtrl->BoxRow = Row;
    SendBoxTake(std::string(1, char(1)));
  }
  HoverHighlight = 1;
}

void TDorv_Form::BoxTakeAmount(int32_t Row) {
  if (!StageCtrl || !TextInputForm) return;
  const TStoredItemRecord* e = EntryOf(StageCtrl->FStoredItems, Row);
  if (!e) return;
  StageCtrl->BoxRow = Row;
  TextInputForm->ShowNumberInput(
      AskTakeCount(*e), 0, [this](bool OK, int32_t Value) { BoxAmountAnswer(OK, Value); }, TDialogOwner(*this));
  HoverHighlight = 0;
}

// Cancel and a quantity below 1 are looked at before the bags, so that
// neither shows a notice about space; every refusal hands the list the
// modal state back so that another row can be chosen.
void TDorv_Form::BoxAmountAnswer(bool OK, int32_t Amount) {
  HoverHighlight = 1;
  if (!StageCtrl || !OwnRole) return;
  const TStoredItemRecord* e = EntryOf(StageCtrl->FStoredItems, StageCtrl->BoxRow);
  if (!OK || Amount <= 0 || !e) return RetakeModal();
  if (OwnRole->CountItemsButBag5() > CarriedItemLimit) {
    Notice("空间或负重不足");
    return RetakeModal();
  }
  if (int64_t(OwnRole->CountAllItems()) + Amount > CarriedItemLimit) {
    Notice("空间不足", BagsFullColour);
    return RetakeModal();
  }
  if (TooHeavy(*e, Amount)) {
    Notice("空间或负重不足");
    return RetakeModal();
  }
  if (Amount > e->Count) {
    Notice(NotThatMany(*e));
    return RetakeModal();
  }
  SendBoxTake(WordToLEBytes2(uint16_t(Amount)));
  // The box stays open for the next row.
  RetakeModal();
}

void TDorv_Form::StoredItemHover(int32_t Row) {
  if (Row < 0 || size_t(Row) >= RowValues.size() || !ItemInfoForm) return;
  if (ItemInfoForm->FVisible && Row == HoverRow) return;
  const uint16_t code = uint16_t(RowValues[size_t(Row)]);
  const bool logistics =
      Title == GB("物流中心所有物品") || Title == GB("请选择欲存放物品") || Title == GB("请选择欲提领物品");
  if (logistics) return ItemInfoForm->ShowItemInfo(code, 0, ItemRow(code).FullCharges, FLeft - 100, FTop, -1);
  const TStoredItemRecord* e = StageCtrl ? EntryOf(StageCtrl->FStoredItems, Row + 1) : nullptr;
  if (!e) return;
  ItemInfoForm->ShowItemInfo(code, e->Durability, e->Charges, FLeft - 100, FTop, -1);
}
