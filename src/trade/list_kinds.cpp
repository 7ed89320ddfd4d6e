// The trade's windows a list's row opens: the pet merchant scroll's goods
// (kind 11, row 5) make the shop whose list the scroll then asks for, and
// the storage box's storing (kind 25, row 2) opens the storage window.
#include <memory>

#include "trade/bank.h"
#include "trade/shop.h"
#include "ui/server_lists.h"
#include "ui/wb_menu_type.h"

void Trade::RegisterListKinds(TListKindTable& Table) {
  Table.Register(11, 5, "pet goods shop", [] { MirtStore = std::make_unique<TMirt_Store>(); });
  Table.Register(25, 2, "storage window", [] {
    if (!Zov_SaveStuffForm) {
      Zov_SaveStuffForm = std::make_unique<Tzov_SaveStuffForm>();
      if (MenuHandler) MenuHandler->AddForm(Zov_SaveStuffForm.get());
    }
    Zov_SaveStuffForm->Open(0);
  });
}
