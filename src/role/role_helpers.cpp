/*
 * Answers small shared questions about item slots, a running battle and status names, without
 * changing the state it looks at.
 */
#include "role/role_helpers.h"

#include <algorithm>

#include "battle/DZ_Fight_Unit.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"

bool SamePiece(const TBagSlot& Slot, uint16_t Code, uint16_t Durability, uint8_t Charges) {
  // The test for 0 keeps an empty slot from matching a Code of 0.
  return Slot.ItemId != 0 && uint16_t(Slot.ItemId) == Code && Slot.Durability == Durability &&
         Slot.Charges == Charges;
}

bool SameEntry(const TShortcutSlot& Entry, uint16_t Code, uint16_t Durability, uint8_t Charges) {
  return Entry.ItemId != 0 && uint16_t(Entry.ItemId) == Code &&
         uint16_t(Entry.Durability) == Durability && Entry.Charges == Charges;
}

bool InBattle() { return DZ_Fight != nullptr; }

const std::string& StatusName(int32_t Number) {
  // The position in the .def list decides the index, as the macro ignores its Number; the empty
  // first element makes value 1 land on Names[1].
  static const std::string Names[28] = {
      std::string(),
#define STATUS_NAME(Number, Name) GB(Name),
#include "role/status_names.def"
#undef STATUS_NAME
  };
  static const std::string None;
  return Number >= 1 && Number <= 27 ? Names[Number] : None;
}
