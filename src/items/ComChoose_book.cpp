// Reading an art book with or without the essential oil.
#include <cstdint>

#include "frame/wb_commandform.h"
#include "items/ComChoose.h"
#include "items/wb_itemform.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "ui/gorp_unit.h"
#include "ui/wb_dialogs.h"

namespace {

constexpr int32_t kEssentialOil = 28408;
constexpr int kUseBook = 7;

}  // namespace

void ConfirmArtBookOil(bool OK, int32_t) {
  if (!OKCancelForm || !ItemForm || !OwnRole) return;
  Twb_OKCancelForm& dialog = *OKCancelForm;
  int row = 0;
  const int32_t art = GetItemRecord(dialog.FBookCode, row).TaughtArt;
  if (OK) dialog.FLearnPointWaiver = 1;
  if (!ItemForm->CheckArtManual(art)) {
    dialog.FLearnPointWaiver = 0;
    return;
  }
  // The book may have left the bag while the question was open: nothing to use.
  const int32_t place = FindBagItemIndex(int16_t(dialog.FBookCode));
  if (place < 0) return;
  OwnRole->UseSlotItem(kUseBook, place, OK ? kEssentialOil : 0);
  if (CommandForm) {
    CommandForm->FUseItemCode = int16_t(dialog.FBookCode);
    CommandForm->FUseItemDurability = dialog.FBookDurability;
    CommandForm->FUseItemCharges = dialog.FBookCharges;
  }
}
