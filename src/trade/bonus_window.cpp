/*
 * Runs the bonus window's quick-menu choice and the checks on the introducer's account. Open
 * stores the mode and text before showing the form, and ChooseShortcutBar later passes that text
 * to the number input. Both introducer answers end in Close, which gives up the global that owns
 * the window, so no member may be used after it.
 */
#include "trade/bonus_window.h"

#include <algorithm>
#include <cctype>

#include "chat/notice.h"
#include "items/wb_itemform.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "ui/form_slot.h"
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

void TDorv_Bonus::Close() { DisposeFormSlot(Dorv_Bonus, this); }

void TDorv_Bonus::AccountEntered(bool OK, const std::string& Text) {
  if (OK) {
    static const char* const Prefixes[] = {"HK", "TD", "SH", "SC", "JF"};
    std::string prefix = Text.substr(0, 2);
    for (char& c : prefix) c = char(std::toupper(uint8_t(c)));
    // Filled from ten-byte text alone, so the std::stoll below gets exactly eight digits and
    // cannot overflow. "hk00001234" gives the prefix "HK" and the id 1234.
    const std::string number = Text.size() == 10 ? Text.substr(2) : std::string();
    const bool digits = !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
    const bool known = std::find(std::begin(Prefixes), std::end(Prefixes), prefix) != std::end(Prefixes);
    if (Text.size() != 10)
      Notice("请填完整十码");
    else if (!digits || !known)
      Notice("请正确输入帐号");
    else if (OwnRole && std::stoll(number) == OwnRole->FId)
      Notice("介绍人不能是自己");
  }
  Close();
}

void TDorv_Bonus::NameEntered(bool, const std::string&) { Close(); }
