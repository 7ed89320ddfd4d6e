// The item-use rows of the housing: the house tax item.
#include <utility>

#include "frame/wb_commandform.h"
#include "housing/home_handle.h"
#include "items/item_use_table.h"
#include "net/wb_msgsender.h"

void Housing::RegisterItemUses(TItemUseTable& Table) {
  TItemUse tax;
  tax.Name = "house tax item";
  tax.Owner = "housing";
  tax.First = tax.Last = 63063;
  tax.Stage = TItemUseStage::FeatureWindows;
  // The tax menu of the own houses, paid with the item.
  tax.Inventory = [](const TInventoryUse&) {
    if (CommandForm) CommandForm->FTaxByItem = 1;
    if (MsgSender) MsgSender->RequestHouseInfo();
    if (HomeHandle) HomeHandle->FTaxMenuPending = 1;
    return true;
  };
  Table.Register(std::move(tax));
}
