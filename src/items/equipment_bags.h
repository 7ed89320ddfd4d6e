#pragma once
// The walk over the own character's equipment pieces the item windows
// list: bag 1 and then bag 2, each up to its used length.
#include <algorithm>
#include <cstdint>

#include "role/wb_role.h"
#include "shell/tables/item_table.h"

// Calls Fn(bag, piece, row) for every piece of bag 1 and then bag 2.
template <typename Visit>
void ForEachEquipmentPiece(Visit&& Fn) {
  if (!OwnRole) return;
  for (int bag = 1; bag <= 2; ++bag) {
    const TBagSlot* slots = OwnRole->GetBag(bag);
    const int32_t top = std::min<int32_t>(OwnRole->FBagTop[bag - 1], Twb_Role::BagPlaces);
    for (int32_t i = 0; slots && i < top; ++i) {
      const uint16_t code = uint16_t(slots[i].ItemId);
      if (code == 0) continue;
      int row = 0;
      Fn(bag, slots[i], GetItemRecord(code, row));
    }
  }
}
