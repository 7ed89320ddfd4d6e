#include "travel/carts.h"

#include "role/wb_role.h"

std::unique_ptr<TDorv_CartManager> CartManager;

void TDorv_Cart::MapPress(int32_t, int32_t) {
  const bool hasCart = OwnRole && OwnRole->FCartId != 0;
  if (!hasCart || OwnRole->FDrivesCart || FKind == 1) Board();
}
