/*
 * Keeps the own role's items in five bags, along with its arts, timers and map rules. An item's
 * kind decides its bag, numbered from 1, with 0 for none. FBagTop is the end of the used part of a
 * bag and may enclose empty places: AddItem fills the first of these before extending the end, and
 * the counting methods scan up to it.
 */
#include "role/wb_role.h"

std::unique_ptr<Twb_Role> OwnRole;

#include <algorithm>

#include "battle/DZ_Fight_Unit.h"
#include "engine/wb_graph.h"
#include "platform/record_bytes.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"

int Twb_Role::BagOfKind(uint8_t Kind) {
  if (IsBag1ItemKind(Kind)) return 1;
  if (IsBag2ItemKind(Kind)) return 2;
  if (IsBag3ItemKind(Kind)) return 3;
  if (IsBag4ItemKind(Kind)) return 4;
  if (IsBag5ItemKind(Kind)) return 5;
  return 0;
}

int Twb_Role::BagOfItem(uint16_t Code) {
  int row = 0;
  return BagOfKind(GetItemRecord(Code, row).Kind);
}

TBagSlot* Twb_Role::GetBag(int Bag) {
  switch (Bag) {
    case 1: return FBag1;
    case 2: return FBag2;
    case 3: return FBag3;
    case 4: return FBag4;
    case 5: return FBag5;
    default: return nullptr;
  }
}

// The cast is harmless because the other overload only returns an address and changes nothing.
const TBagSlot* Twb_Role::GetBag(int Bag) const { return const_cast<Twb_Role*>(this)->GetBag(Bag); }

int32_t Twb_Role::BagLength(int Bag) const {
  if (Bag < 1 || Bag > BagCount) return 0;
  return std::clamp(FBagTop[Bag - 1], 0, int32_t(BagPlaces));
}

bool Twb_Role::AddItem(uint16_t Id, uint16_t Durability, uint8_t Charges, uint8_t State) {
  // An item of special kind 1 is refused while a worn piece has state 18. Worn slots count from 1.
  if (GetSpecialItemKind(Id) == 1)
    for (int slot = 1; slot <= EquipSlots; ++slot)
      if (FEquipment[slot].State == 18) return false;
  // At most 514 pieces are carried before an addition.
  if (FItemCount >= BagPlaces) return false;
  const int bag = BagOfItem(Id);
  if (bag == 0) return false;
  TBagSlot* slots = GetBag(bag);
  int32_t& top = FBagTop[bag - 1];
  int place = 0;
  while (place < top && slots[place].ItemId != 0) ++place;
  if (place == BagPlaces) return false;
  if (place == top) ++top;
  // The id is stored signed, so 48012 becomes -17524; comparisons elsewhere cast it back to
  // uint16_t. The place keeps its earlier store price.
  slots[place] = TBagSlot{int16_t(Id), Durability, Charges, 1, State, slots[place].StorePrice};
  // The portable bank items open their service from the slot they lie in.
  if (bag == 3 && (Id == 48012 || Id == 48015) && wb_Mans && wb_Mans->MyRole)
    wb_Mans->MyRole->FBankItemSlot = place;
  ++FBagItemCount[bag - 1];
  ++FItemCount;
  // An addition to bag 5 leaves the last bag unchanged.
  if (bag <= 4) FLastAddBag = uint8_t(bag);
  return true;
}

// Stops at the first refusal, so the result can be less than Count; pieces already added stay.
int Twb_Role::AddItems(uint16_t Id, uint16_t Durability, uint8_t Charges, uint8_t State, int Count) {
  int added = 0;
  while (added < Count && AddItem(Id, Durability, Charges, State)) ++added;
  return added;
}

int Twb_Role::CountItem(uint16_t Id) const {
  const int bag = BagOfItem(Id);
  const TBagSlot* slots = GetBag(bag);
  // Bag 0 has no slots; returning here also avoids the index -1 into FBagTop.
  if (!slots) return 0;
  int n = 0;
  for (int place = 0; place < FBagTop[bag - 1]; ++place)
    n += slots[place].ItemId != 0 && uint16_t(slots[place].ItemId) == Id;
  return n;
}

int Twb_Role::CountShortcutItem(uint16_t Id) const {
  const int bag = BagOfItem(Id);
  if (bag < 1 || bag > 4) return 0;
  const TBagSlot* slots = GetBag(bag);
  // State is compared without its top bit, so 20 and 148 both count.
  int n = 0;
  for (int place = 0; place < FBagTop[bag - 1]; ++place)
    n += slots[place].ItemId != 0 && uint16_t(slots[place].ItemId) == Id &&
         (slots[place].State & 0x7F) == 20;
  return n;
}

int Twb_Role::FindArt(uint16_t Id) const {
  for (int i = 0; i < FArtCount && i < ArtCount; ++i)
    if (FArts[i].Id == Id) return i;
  return -1;
}

#include "world/wb_player.h"

// Without a manager or a record for this role the sect is 0.
uint16_t Twb_Role::GetSectId() const {
  if (!PlayerManager) return 0;
  const int index = PlayerManager->IndexOf(FId);
  const Twb_Player* player = index >= 0 ? PlayerManager->GetPlayer(index) : nullptr;
  return player ? player->FSectId : 0;
}


Twb_Role::Twb_Role() {
  FTimer1 = std::make_unique<KTime>();
  FTimer2 = std::make_unique<KTime>();
  FTimer3 = std::make_unique<KTime>();
  FTimer4 = std::make_unique<KTime>();
}

Twb_Role::~Twb_Role() { FreeTimers(); }

void Twb_Role::FreeTimers() {
  FTimer1.reset();
  // The pill is cleared only together with an existing timer, so a repeated call does not touch
  // it.
  if (FTimer2) {
    FTimer2.reset();
    FAutoTrainPill = 0;
  }
  FTimer3.reset();
}

bool Twb_Role::CanRememberMap(int32_t Map) const {
  if (Map == 1802 || Map == 6457 || (Map >= 1741 && Map <= 1743)) return false;
  // The range 15904-15949 is excluded except for 15934.
  return !(Map >= 15904 && Map <= 15949 && Map != 15934);
}

bool Twb_Role::HorseBarredFromMap(int32_t Map) const {
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!own || !own->FHorse) return false;
  // Whole thousands from 1000 to 9000 admit horses. Of the others only the ranges below do: 9351
  // is open, 9353 is barred.
  if (Map % 1000 == 0 && Map >= 1000 && Map <= 9000) return false;
  const bool open = Map == 9151 || (Map >= 9350 && Map <= 9352) || (Map >= 9801 && Map <= 9825) ||
                    (Map >= 9851 && Map <= 9854);
  return !open;
}
