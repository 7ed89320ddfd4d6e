#include "trade/bonus_window.h"

#include "items/wb_itemform.h"
#include "platform/gb_text.h"
#include "ui/wb_dialogs.h"

std::unique_ptr<TDorv_Bonus> Dorv_Bonus;

TDorv_Bonus::TDorv_Bonus() { SetBounds(300, 200, 200, 120); }

void TDorv_Bonus::Open(int32_t Mode, const std::string& Text) {
  FMode = Mode;
  FText = Text;
  if (MenuHandler) MenuHandler->ShowForm(this);
}

void TDorv_Bonus::ChooseShortcutBar() {
  if (MenuHandler) MenuHandler->HideForm(this);
  if (!ItemForm || !ItemForm->CanPutLastOnShortcut() || !TextInputForm) return;
  Twb_ItemForm* items = ItemForm.get();
  TextInputForm->ShowNumberInput(
      FText, 0, [items](bool OK, int32_t Count) { items->PutOnShortcutBar(OK, Count); },
      TDialogOwner(*items));
}
