// The luck games' item-use rows: the treasure box key 37509 of the box
// slot machine; and what the item code asks of them: the slot machine of a
// use-class-1 item, the online slot machine's prize values in the item
// panel, the lottery ticket and the treasure pictures.
#include <memory>
#include <string>

#include "games/luck/TVW_Lottery_Unit.h"
#include "games/luck/slot_machine.h"
#include "games/luck/treasure_pictures.h"
#include "items/item_list_popup.h"
#include "items/item_use_table.h"
#include "role/wb_role.h"
#include "ui/wb_menu_type.h"

namespace {

// 37509: the treasure box list; the box slot machine keeps the key's slot.
bool UseTreasureBoxKey(const TInventoryUse& P) {
  OwnRole->FTreasureKey = 37509;
  OpenItemListPopup(0, 44, std::string());
  if (WJD_Laba) WJD_Laba->FBoxSlot = P.Slot;
  P.Hide();
  return true;
}

void OpenItemSlotMachine(uint16_t Code) {
  if (!Dorv_Laba) {
    Dorv_Laba = std::make_unique<TDorv_Laba>();
    if (MenuHandler) MenuHandler->AddForm(Dorv_Laba.get());
    Dorv_Laba->Open(Code);
  }
  if (MenuHandler) MenuHandler->ShowForm(Dorv_Laba.get());
}

}  // namespace

void Games::RegisterItemUses(TItemUseTable& Table) {
  TItemUse key;
  key.Name = "treasure box key";
  key.Owner = "games/luck";
  key.First = key.Last = 37509;
  key.Stage = TItemUseStage::FeatureWindows;
  key.Inventory = UseTreasureBoxKey;
  Table.Register(std::move(key));
  Table.Hooks.OpenSlotMachine = OpenItemSlotMachine;
  Table.Hooks.SlotMachineShown = [] { return QN_Online_Laba != nullptr; };
  Table.Hooks.CarriesLotteryTicket = CarriesLotteryTicket;
  Table.Hooks.OpenTreasurePictures = [](int32_t Mode) { TreasurePictures().Open(Mode); };
}
