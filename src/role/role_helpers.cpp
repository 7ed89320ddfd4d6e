#include "role/role_helpers.h"

#include <algorithm>

#include "battle/DZ_Fight_Unit.h"
#include "role/wb_role.h"

bool SamePiece(const TBagSlot& Slot, uint16_t Code, uint16_t Durability, uint8_t Charges) {
  return Slot.ItemId != 0 && uint16_t(Slot.ItemId) == Code && Slot.Durability == Durability &&
         Slot.Charges == Charges;
}

bool SameEntry(const TShortcutSlot& Entry, uint16_t Code, uint16_t Durability, uint8_t Charges) {
  return Entry.ItemId != 0 && uint16_t(Entry.ItemId) == Code &&
         uint16_t(Entry.Durability) == Durability && Entry.Charges == Charges;
}

bool InBattle() { return DZ_Fight != nullptr; }
