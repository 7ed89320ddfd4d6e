#include "travel/carts.h"

#include "role/wb_role.h"

std::unique_ptr<TDorv_CartManager> CartManager;

void TDorv_Cart::MapPress(int32_t, int32_t) {
  const bool hasCart = OwnRole && OwnRole->FCartId != 0;
  if (!hasCart || OwnRole->FDrivesCart || FKind == 1) Board();
}

int32_t TDorv_CartManager::IndexOfCart(int32_t Id) const {
  for (size_t i = 0; i < FCarts.size(); ++i)
    if (FCarts[i].Id == Id) return int32_t(i);
  return -1;
}

int32_t TDorv_CartManager::GetPassengerId(int32_t Slot, int32_t Seat) const {
  if (Slot < 0 || size_t(Slot) >= FCarts.size() || Seat < 1 || Seat > 20) return 0;
  return FCarts[size_t(Slot)].Passengers[Seat];
}

std::vector<int32_t> TDorv_CartManager::OtherPassengers(int32_t CartId, int32_t OwnId) const {
  std::vector<int32_t> ids;
  const int32_t slot = IndexOfCart(CartId);
  for (int32_t seat = 1; slot >= 0 && seat <= 20; ++seat) {
    const int32_t id = GetPassengerId(slot, seat);
    if (id != 0 && id != OwnId) ids.push_back(id);
  }
  return ids;
}
