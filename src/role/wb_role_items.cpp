// The item operations of the own character's bags: removing, releasing and
// overwriting pieces, the store-price marks, and settling the pick-ups and
// drops that wait for the server.
#include "role/role_helpers.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"

namespace {

// Bag pieces whose removal from the bar also clears their shortcut entry.
bool UnlinkedOnRemoval(int Bag, uint16_t Id, bool With48036) {
  if (Bag == 1) return Id == 16013 || Id == 16016 || Id == 16017 || Id == 16020;
  if (Bag != 3) return false;
  // RemoveItem counts 48036 among these pieces, RemoveItems does not.
  return (With48036 && Id == 48036) || (Id >= 45001 && Id <= 45999) || (Id >= 54001 && Id <= 54010);
}

}  // namespace

// Shared by RemoveItem and RemoveItems. Removes up to Count pieces that agree in id, durability,
// charges and state, and returns how many it found. The state is compared without the store-price
// bit, so State must come in already masked.
int Twb_Role::RemoveMatching(uint16_t Id, uint16_t Durability, uint8_t Charges, uint8_t State,
                             int Count, bool With48036) {
  const int bag = BagOfItem(Id);
  TBagSlot* slots = GetBag(bag);
  int removed = 0;
  // The test of slots comes first, so an item without a bag ends the loop before bag - 1 is used
  // as an index.
  for (int place = 0; slots && place < FBagTop[bag - 1] && removed < Count; ++place) {
    TBagSlot& slot = slots[place];
    if (!SamePiece(slot, Id, Durability, Charges) || (slot.State & 0x7F) != State) continue;
    // Emptying ItemId is enough to free the place; the other fields keep stale values.
    slot.ItemId = 0;
    --FBagItemCount[bag - 1];
    --FItemCount;
    ++removed;
    if (State == 20 && UnlinkedOnRemoval(bag, Id, With48036))
      UnlinkShortcutItem(Id, Durability, Charges, place);
  }
  return removed;
}

// Returns true when one piece was removed. For a special item of kind 1 that carries the value
// 1000, whole or packed as in SettleEquip, a pending worn slot replaces the State asked for with
// 18.
bool Twb_Role::RemoveItem(uint16_t Id, uint16_t Durability, uint8_t Charges, uint8_t State) {
  uint8_t state = State & 0x7F;
  // A gun whose loading is pending is the piece in the equipment change.
  if (GetSpecialItemKind(Id) == 1 &&
      (Durability == 1000 || (Durability != 3 && (Durability & 3) * 256 + Charges == 1000)))
    for (int slot = 1; slot <= EquipSlots; ++slot)
      if ((FEquipment[slot].State & 0x7F) == 18) state = 18;
  return RemoveMatching(Id, Durability, Charges, state, 1, true) == 1;
}

// Takes the State as given, without the gun rule of RemoveItem, and does not report how many
// pieces were found.
void Twb_Role::RemoveItems(uint16_t Id, uint16_t Durability, uint8_t Charges, uint8_t State, int Count) {
  RemoveMatching(Id, Durability, Charges, State & 0x7F, Count, false);
}

// Looser than RemoveItems: durability and charges are ignored, and shortcut entries are left
// untouched.
void Twb_Role::RemoveItemsInState(uint16_t Id, uint8_t State, int Count) {
  const int bag = BagOfItem(Id);
  TBagSlot* slots = GetBag(bag);
  int removed = 0;
  for (int place = 0; slots && place < FBagTop[bag - 1] && removed < Count; ++place) {
    TBagSlot& slot = slots[place];
    if (slot.ItemId == 0 || uint16_t(slot.ItemId) != Id || (slot.State & 0x7F) != (State & 0x7F)) continue;
    slot.ItemId = 0;
    --FBagItemCount[bag - 1];
    --FItemCount;
    ++removed;
  }
}

bool Twb_Role::ReleaseItem(uint16_t Id, uint16_t Durability, uint8_t Charges, uint8_t State) {
  const int bag = BagOfItem(Id);
  TBagSlot* slots = GetBag(bag);
  for (int place = 0; slots && place < FBagTop[bag - 1]; ++place) {
    TBagSlot& slot = slots[place];
    if (!SamePiece(slot, Id, Durability, Charges) || (slot.State & 0x7F) != (State & 0x7F)) continue;
    // Keeps the store-price mark and clears the rest, so 0x83 becomes 0x80.
    slot.State &= 0x80;
    return true;
  }
  return false;
}

// The counterpart of ReleaseItem: it marks the first free matching piece as busy and returns false
// when there is none.
bool Twb_Role::HoldItem(uint16_t Id, uint16_t Durability, uint8_t Charges, uint8_t State) {
  const int bag = BagOfItem(Id);
  TBagSlot* slots = GetBag(bag);
  for (int place = 0; slots && place < FBagTop[bag - 1]; ++place) {
    TBagSlot& slot = slots[place];
    if (!SamePiece(slot, Id, Durability, Charges) || (slot.State & 0x7F) != 0) continue;
    // The price mark survives here too: a priced free piece, 0x80, held with state 19 becomes
    // 0x93. State must stay below 128 so that it does not set the mark itself.
    slot.State = uint8_t((slot.State & 0x80) | State);
    return true;
  }
  return false;
}

void Twb_Role::DeleteSlotItem(int Bag, int Place) {
  if (Bag < 1 || Bag > 4 || Place < 0 || Place >= BagPlaces) return;
  TBagSlot& slot = GetBag(Bag)[Place];
  // A busy piece is left in place, because the answer it waits for still has to find it.
  if (slot.ItemId == 0 || (slot.State & 0x7F) != 0) return;
  slot.ItemId = 0;
  --FBagItemCount[Bag - 1];
  --FItemCount;
}

// Overwrites a place without looking at what it held. Id 0 empties it and lowers both counts,
// while another Id leaves the counts alone, so the place is expected to be occupied already.
void Twb_Role::SetSlotItem(int Bag, uint16_t Id, uint16_t Durability, uint8_t Charges, int Place) {
  if (Bag < 1 || Bag > 4 || Place < 0 || Place >= BagPlaces) return;
  TBagSlot& slot = GetBag(Bag)[Place];
  slot.ItemId = int16_t(Id);
  slot.Durability = Durability;
  slot.Charges = Charges;
  slot.Present = 1;
  if (Id == 0) {
    --FBagItemCount[Bag - 1];
    --FItemCount;
    slot.State = 0;
  } else {
    slot.State = 5;
  }
}

// Mask chooses the stores to go through and may combine them: 65 is 1 + 64, bag 1 and the worn
// slots. Bit 0 of Flags limits the removal to items of the own sect. The state of a piece is not
// considered, so busy ones go as well.
void Twb_Role::RemoveItemsByCategory(uint8_t Mask, uint8_t Category, uint8_t Flags) {
  const uint16_t sect = (Flags & 1) ? GetSectId() : 0;
  const auto matches = [&](int16_t Id) {
    if (Id == 0) return false;
    int row = 0;
    const TItemRecord& item = GetItemRecord(uint16_t(Id), row);
    return item.UseType == Category && (!(Flags & 1) || item.OwnerSect == sect);
  };
  // The fifth bag has bit 32 because 16 stands for the waist bag.
  static constexpr uint8_t BagBits[BagCount] = {1, 2, 4, 8, 32};
  for (int bag = 1; bag <= BagCount; ++bag) {
    if (!(Mask & BagBits[bag - 1])) continue;
    TBagSlot* slots = GetBag(bag);
    for (int place = 0; place < FBagTop[bag - 1]; ++place) {
      if (!matches(slots[place].ItemId)) continue;
      slots[place] = TBagSlot{};
      --FBagItemCount[bag - 1];
      --FItemCount;
    }
  }
  if (Mask & 16)
    for (TWaistBagSlot& place : FWaistBag)
      if (matches(place.ItemId)) place = TWaistBagSlot{};
  if (Mask & 64)
    for (int slot = 1; slot <= EquipSlots; ++slot)
      if (matches(FEquipment[slot].ItemId)) FEquipment[slot] = TEquipSlot{};
  if (Mask & 128)
    for (TShortcutSlot& entry : FShortcuts)
      if (matches(entry.ItemId)) entry = TShortcutSlot{};
}

// Every piece that matches gets the mark and the price, not just the first, since equal pieces
// cannot be told apart.
void Twb_Role::SetItemStorePrice(uint16_t Id, uint16_t Durability, uint8_t Charges, int32_t Price) {
  const int bag = BagOfItem(Id);
  TBagSlot* slots = GetBag(bag);
  for (int place = 0; slots && place < FBagTop[bag - 1]; ++place)
    if (SamePiece(slots[place], Id, Durability, Charges)) {
      slots[place].State |= 0x80;
      slots[place].StorePrice = Price;
    }
}

bool Twb_Role::IsSlotUsable(int Bag, int Place) const {
  if (Bag < 1 || Bag > 4 || Place < 0 || Place >= BagPlaces) return false;
  const TBagSlot& slot = GetBag(Bag)[Place];
  // States below 16, such as 2, 3 or 5, still count as usable; 18, 19 and 20 do not.
  return slot.ItemId != 0 && (slot.State & 0x7F) < 16 && !IsEscortGoods(Bag, uint16_t(slot.ItemId));
}

bool Twb_Role::IsSlotPriced(int Bag, int Place) const {
  if (Bag < 1 || Bag > 4 || Place < 0 || Place >= BagPlaces) return false;
  const TBagSlot& slot = GetBag(Bag)[Place];
  if (slot.ItemId == 0 || !(slot.State & 0x80) || (slot.State & 0x7F) >= 16) return false;
  int row = 0;
  // Bag 3 has one more condition, a Kind of at most 39; in the other bags the mark is enough.
  return Bag != 3 || GetItemRecord(uint16_t(slot.ItemId), row).Kind <= 39;
}

// A picked-up piece waits in the bag with state 3. It is freed when the server lets it stay and
// removed when not.
void Twb_Role::SettlePendingPickUp(uint16_t Id, uint16_t Durability, uint8_t Charges, bool Kept) {
  if (Kept)
    ReleaseItem(Id, Durability, Charges, 3);
  else
    RemoveItem(Id, Durability, Charges, 3);
}

// A piece being laid down waits with state 19. On failure it becomes free again; on success it is
// removed, and if none is waiting any more, a free equal piece goes instead.
void Twb_Role::SettlePendingPlace(uint16_t Id, uint16_t Durability, uint8_t Charges, bool Done) {
  if (!Done)
    ReleaseItem(Id, Durability, Charges, 19);
  else if (!RemoveItem(Id, Durability, Charges, 19))
    RemoveItem(Id, Durability, Charges, 0);
}
