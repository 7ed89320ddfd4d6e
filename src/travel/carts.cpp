#include "travel/carts.h"

#include "net/wb_netcommon.h"
#include "role/wb_role.h"
#include "world/wb_man.h"

std::unique_ptr<TDorv_CartManager> CartManager;

void TDorv_Cart::MapPress(int32_t, int32_t) {
  const bool hasCart = OwnRole && OwnRole->FCartId != 0;
  if (!hasCart || OwnRole->FDrivesCart || FKind == 1) Click();
}

int32_t TDorv_CartManager::IndexOfCart(int32_t Id) const {
  for (size_t i = 0; i < FCarts.size(); ++i)
    if (FCarts[i].Id == Id) return int32_t(i);
  return -1;
}

int32_t TDorv_CartManager::GetPassenger(int32_t Slot, int32_t Seat) const {
  if (Slot < 0 || size_t(Slot) >= FCarts.size() || Seat < 1 || Seat > 20) return 0;
  return FCarts[size_t(Slot)].Passengers[Seat];
}

std::string TDorv_CartManager::BuildPassengerIds() const {
  std::string ids;
  const int32_t slot = OwnRole ? IndexOfCart(OwnRole->FCartId) : -1;
  for (int32_t seat = 1; slot >= 0 && seat <= 20; ++seat) {
    const int32_t id = GetPassenger(slot, seat);
    if (id != 0 && id != OwnRole->FId && wb_Mans && wb_Mans->FindMan(id)) ids += IntToLEBytes4(id);
  }
  return char(ids.size() / 4) + ids;
}
