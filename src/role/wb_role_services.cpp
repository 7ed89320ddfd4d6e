// What the NPC services read of the own character: the mercenary and pet
// places, the special-skill points.
#include "role/wb_role.h"

int32_t Twb_Role::GetMercenaryKind() const {
  return FCurMercenary >= 1 && FCurMercenary <= 4 ? FMercenaryKinds[FCurMercenary] : 0;
}

bool Twb_Role::IsMercenaryListFull() const {
  for (int place = 1; place <= 4; ++place)
    if (FMercenaryKinds[place] == 0) return false;
  return true;
}

bool Twb_Role::IsPetListFull() const {
  for (int place = 1; place <= 5; ++place)
    if (!FPets[place].InUse) return false;
  return true;
}

int32_t Twb_Role::GetUsedSpecialPoints() const {
  int32_t sum = 0;
  for (const uint8_t points : FResistPoints) sum += points;
  return sum;
}
