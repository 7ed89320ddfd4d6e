// The pets' window a list's row opens: the pet merchant scroll's hire (kind
// 11, row 1) opens the pet shop.
#include <memory>

#include "pets/pet_shop_windows.h"
#include "ui/server_lists.h"
#include "ui/wb_menu_type.h"

void Pets::RegisterListKinds(TListKindTable& Table) {
  Table.Register(11, 1, "pet shop", [] {
    if (!Tul_PetStoreForm) {
      Tul_PetStoreForm = std::make_unique<Ttul_PetStoreForm>();
      if (MenuHandler) MenuHandler->AddForm(Tul_PetStoreForm.get());
    }
    Tul_PetStoreForm->Open();
  });
}
