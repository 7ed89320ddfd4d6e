/*
 * Answers whether a piece of an item may change hands or be stored, and frees pieces that were set
 * aside. The activation and transfer checks work from the values passed in and the item table,
 * while the other two read the own character's bags. Only ReleaseReservedItem changes a piece,
 * turning its state back to 0.
 */
#include "items/item_transfer.h"

#include <algorithm>

#include "chat/notice.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"

namespace {

// For the codes packed from two fields, 1000 is 3 * 256 + 232: low durability bits 3 and charges
// 232.
constexpr int32_t NotSwitchedOn = 1000;
// The state of a piece a selection window put aside.
constexpr uint8_t ReservedState = 21;
constexpr uint8_t UsableStateLimit = 16;
constexpr int32_t BagSlotLimit = 515;

// The activation state of an activatable item, -1 for any other item.
int32_t ActivationState(uint16_t ItemId, uint16_t Durability, uint8_t Charges) {
  switch (ItemId) {
    case 11178: case 12179: case 13103: case 14093: case 15117:
    case 18118: case 23053: case 24045: case 24086:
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

bool CanTransferItem(uint16_t ItemId, int32_t Mode) {
  const uint8_t transferClass = ItemRow(ItemId).UseType;
  switch (Mode) {
    case 0:
      // The modes differ in class 9 alone, which may be stored but not handed over.
      return transferClass != 4 && transferClass != 5 && transferClass != 8 && transferClass != 9 &&
             transferClass != 12;
    case 1: return transferClass != 4 && transferClass != 5 && transferClass != 8 && transferClass != 12;
    default: return true;
  }
}

int32_t ReleaseReservedItem(uint16_t ItemId, uint16_t Durability, uint8_t Charges) {
  const int bag = Twb_Role::BagOfItem(ItemId);
  if (!OwnRole || bag < 1 || bag > 4) return -1;
  TBagSlot* slots = OwnRole->GetBag(bag);
  // Clamped so that a bad top value cannot lead the scan outside the bag.
  const int32_t top = std::clamp(OwnRole->FBagTop[bag - 1], 0, Twb_Role::BagPlaces);
  for (int32_t place = 0; place < top; ++place) {
    TBagSlot& slot = slots[place];
    if (slot.State != ReservedState || slot.ItemId == 0 || uint16_t(slot.ItemId) != ItemId ||
        slot.Durability != Durability || slot.Charges != Charges)
      continue;
    slot.State = 0;
    return place;
  }
  return -1;
}

bool IsBagSlotUsable(int32_t Bag, int32_t Slot) {
  if (Bag < 1 || Bag > 4 || Slot < 0 || Slot >= BagSlotLimit || !OwnRole) return false;
  const TBagSlot& piece = OwnRole->GetBag(Bag)[Slot];
  // The mask drops the top bit of the state: 0x85 counts as 5 and is usable, while a reserved
  // piece in state 21 is not.
  if (piece.ItemId == 0 || (piece.State & 0x7F) >= UsableStateLimit) return false;
  return !(Bag == 3 && Twb_Role::IsEscortGoods(3, uint16_t(piece.ItemId)));
}
