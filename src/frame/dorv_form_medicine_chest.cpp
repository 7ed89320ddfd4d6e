// The medicine box's list of the shared list window (255/103): herbs taken
// out one at a time or by a number asked for, and the hovered herb's panel.
// The box itself changes only when the server answers the take request.
#include <algorithm>
#include <string>

#include "frame/dorv_form.h"
#include "items/wb_iteminfo.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "ui/wb_dialogs.h"

namespace {

// The activity request that takes herbs out of the medicine box.
constexpr uint8_t HerbTakeRequest = 153;
// The herb's name column of the list's rows.
constexpr size_t HerbNameBytes = 12;
// The hovered herb's panel, from the window's corner.
constexpr int32_t HerbInfoLeft = 440, HerbInfoTop = 200;

// How many of the herb the box holds; 0 without an entry.
int32_t HerbsInChest(uint16_t Code) {
  return OwnRole ? std::max(0, OwnRole->GetChestCount(Code)) : 0;
}

void SendHerbTake(uint16_t Code, int32_t Count) {
  if (MsgSender) MsgSender->SendActivityCommand(HerbTakeRequest, WordToLEBytes2(Code) + WordToLEBytes2(Count));
}

}  // namespace

void TDorv_Form::TakeOneHerb(int32_t Row) {
  if (!HoldsRow(Row, RowValues.size())) return;
  const uint16_t code = uint16_t(RowValues[size_t(Row - 1)]);
  const int32_t count = HerbsInChest(code);
  if (count < 1) return;
  if (count == 1) RemoveRow(Row - 1);
  else Rows[size_t(Row - 1)] = PadRight(ItemName(code), HerbNameBytes) + "x " + std::to_string(count - 1);
  SendHerbTake(code, 1);
}

void TDorv_Form::AskHerbCount(int32_t Row) {
  if (!HoldsRow(Row, RowValues.size()) || !TextInputForm) return;
  const int32_t code = RowValues[size_t(Row - 1)];
  const int32_t count = HerbsInChest(uint16_t(code));
  if (count < 1) return;
  const std::string name = ItemName(uint16_t(code));
  HoverHighlight = 0;
  TextInputForm->ShowNumberInput(
      GB("请输入要提领「") + name + GB("」的数量") + "(1.." + std::to_string(count) + ")", 0,
      [this, Row, code](bool OK, int32_t Value) { TakeHerbCount(OK, Value, Row, code); }, TDialogOwner(*this));
}

void TDorv_Form::TakeHerbCount(bool OK, int32_t Value, int32_t Row, int32_t Code) {
  HoverHighlight = 1;
  // The box as it is now: the server may have answered meanwhile.
  const int32_t held = HerbsInChest(uint16_t(Code));
  const int32_t n = std::min(Value, held);
  if (OK && n > 0 && RowStillHolds(Row, Code)) {
    if (n == held) RemoveRow(Row - 1);
    else Rows[size_t(Row - 1)] = PadRight(ItemName(uint16_t(Code)), HerbNameBytes) + "X" + std::to_string(held - n);
    SendHerbTake(uint16_t(Code), n);
  }
  RetakeModal();
}

void TDorv_Form::ShowHerbInfo(int32_t Row) {
  if (Row < 0 || size_t(Row) >= RowValues.size() || !ItemInfoForm) return;
  if (ItemInfoForm->FVisible && Row == HoverRow) return;
  const uint16_t code = uint16_t(RowValues[size_t(Row)]);
  ItemInfoForm->ShowItemInfo(code, 0, ItemRow(code).FullCharges, FLeft + HerbInfoLeft,
                             FTop + HerbInfoTop, -1);
}
