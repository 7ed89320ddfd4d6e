#include "role/wb_role.h"

std::unique_ptr<Twb_Role> OwnRole;
std::unique_ptr<TEffectManager> EffectManager;

bool Twb_Role::HasWaistBagItems() const {
  for (uint16_t code : FWaistBag)
    if (code != 0) return true;
  return false;
}
