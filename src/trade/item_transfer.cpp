/*
 * Tells whether an activatable item is switched on, by reducing its durability and charges to one
 * state number, and shows the refusal notice itself.
 */
#include "trade/item_transfer.h"

#include "chat/notice.h"
#include "platform/gb_text.h"

namespace {

constexpr int32_t NotSwitchedOn = 1000;

// The activation state of an activatable item, -1 for any other item.
int32_t ActivationState(uint16_t ItemId, uint16_t Durability, uint8_t Charges) {
  switch (ItemId) {
    case 11178: case 12179: case 13103: case 14093: case 15117:
    case 18118: case 23053: case 24045: case 24086:
      // The state runs from 0 to 1023, and durability 2 with charges 255 gives 767.
      return (Durability & 3) * 256 + Charges;
    case 26098: case 26099:
      return Durability;
    default:
      return -1;
  }
}

}  // namespace

bool CheckItemActivated(uint16_t ItemId, uint16_t Durability, uint8_t Charges) {
  const int32_t state = ActivationState(ItemId, Durability, Charges);
  if (state < 0 || state == NotSwitchedOn) return false;
  Notice(GB("该物品已启用，无法执行此动作"));
  return true;
}
