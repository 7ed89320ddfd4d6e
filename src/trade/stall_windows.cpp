#include "trade/stall_windows.h"

#include "role/wb_role_records.h"

#include "net/wb_msgsender.h"

std::unique_ptr<TB_StallInOutItemForm> B_StallInOutItemForm;
std::unique_ptr<TK_StallInOutItemForm> K_StallInOutItemForm;
std::unique_ptr<TB_SetItemPriceForm> B_SetItemPriceForm;
std::unique_ptr<TB_InputPriceForm> B_InputPriceForm;
std::unique_ptr<TB_StallTradeForm> B_StallTradeForm;
std::unique_ptr<TB_SetHawkString> B_SetHawkString;

namespace {

// Unregistering gives up the modal state with the window; it is freed at the
// next flush, as it may be closing from one of its own operations.
template <typename Window>
void CloseStallWindow(std::unique_ptr<Window>& Global) {
  if (!Global) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(Global.release());
  else
    Global.reset();
}

}  // namespace

void TB_StallInOutItemForm::Close() { CloseStallWindow(B_StallInOutItemForm); }
void TK_StallInOutItemForm::Close() { CloseStallWindow(K_StallInOutItemForm); }
void TB_SetItemPriceForm::Close() { CloseStallWindow(B_SetItemPriceForm); }
void TB_InputPriceForm::Close() { CloseStallWindow(B_InputPriceForm); }
void TB_StallTradeForm::Close() { CloseStallWindow(B_StallTradeForm); }

std::vector<TStallPriceRow> StallPriceList;

int FindStallPriceRow(int16_t ItemId, int16_t Durability) {
  for (size_t i = 0; i < StallPriceList.size(); ++i)
    if (StallPriceList[i].ItemId == ItemId && StallPriceList[i].Durability == Durability)
      return int(i);
  return -1;
}

bool StallEntryHasPrice(const TPortableStallEntry& Entry) {
  return Entry.Price1 != 0 || Entry.Price2 != 0 || Entry.Price3 != 0;
}
