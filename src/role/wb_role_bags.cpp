// Bag queries, counts and load of the own character, the statuses shown on
// the own man, and the recovery step.
#include <cmath>

#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/item_table.h"
#include "shell/wb_gameset.h"
#include "skills/advanced/HighLevelSkill.h"
#include "world/wb_man.h"

namespace {

Twb_Man* OwnMan() { return wb_Mans ? wb_Mans->MyRole : nullptr; }

const TItemRecord& ItemRow(uint16_t Code) {
  int row = 0;
  return GetItemRecord(Code, row);
}

bool UsableState(int State) { return State < 16 || State == 20 || State == 21; }

bool IsEscortGoods(int Bag, uint16_t Code) {
  if (Bag == 3)
    return (Code >= 47037 && Code <= 47072) || (Code >= 47085 && Code <= 47090) ||
           (Code >= 47115 && Code <= 47138) || (Code >= 47147 && Code <= 47160);
  return (Code >= 51019 && Code <= 51054) || (Code >= 51204 && Code <= 51209) ||
         (Code >= 51283 && Code <= 51320) || Code == 51501;
}

}  // namespace

uint16_t Twb_Role::GetMaxLoad() const {
  int64_t load = int64_t(FStrength) * 5 + int64_t(FConstitution) * 3;
  for (uint16_t code : {40331, 40515, 37387})
    for (int place = 0; place < FBagTop[2]; ++place) {
      const TBagSlot& slot = FBag3[place];
      if (slot.ItemId == 0 || uint16_t(slot.ItemId) != code) continue;
      const int state = slot.State & 0x7F;
      if (state == 0 || state > 15) {
        load += 100;
        break;
      }
    }
  if (GetSectId() == 15 && FSectSkillLevel >= 13) load += (FSectSkillLevel - 13) / 12 * 2 + 2;
  if (FCurPet >= 1 && FCurPet <= 5) load += FPets[FCurPet].Kind == 52008 ? 20 : 10;
  load += FLoadBonus;
  // A capacity beyond 16 bits is held at the top.
  return uint16_t(load > 65535 ? 65535 : load);
}

int32_t Twb_Role::GetLoad() const {
  int32_t load = 0;
  for (int bag = 1; bag <= BagCount; ++bag) {
    const TBagSlot* slots = GetBag(bag);
    for (int place = 0; place < FBagTop[bag - 1]; ++place)
      if (slots[place].ItemId != 0 && UsableState(slots[place].State & 0x7F))
        load += ItemRow(uint16_t(slots[place].ItemId)).Weight;
  }
  for (int slot = 1; slot <= EquipSlots; ++slot)
    if (FEquipment[slot].ItemId != 0) load += ItemRow(uint16_t(FEquipment[slot].ItemId)).Weight;
  return load;
}

bool Twb_Role::HasEscortGoods() const {
  for (int bag : {3, 5}) {
    const TBagSlot* slots = GetBag(bag);
    for (int place = 0; place < FBagTop[bag - 1]; ++place)
      if (slots[place].ItemId != 0 && IsEscortGoods(bag, uint16_t(slots[place].ItemId))) return true;
  }
  return false;
}

bool Twb_Role::HasUsableItem40333() const {
  for (int place = 0; place < FBagTop[2]; ++place) {
    const TBagSlot& slot = FBag3[place];
    const int state = slot.State & 0x7F;
    if (uint16_t(slot.ItemId) == 40333 && (state == 0 || state > 15)) return true;
  }
  return false;
}

void Twb_Role::CompactBags() {
  for (int bag = 1; bag <= BagCount; ++bag) {
    TBagSlot* slots = GetBag(bag);
    int kept = 0;
    for (int place = 0; place < FBagTop[bag - 1]; ++place) {
      if (slots[place].ItemId == 0) continue;
      if (place != kept) {
        slots[kept] = slots[place];
        slots[place] = TBagSlot{};
        if ((bag == 1 || bag == 3) && slots[kept].State == 20) MoveShortcutLink(slots[kept], place, kept);
      }
      ++kept;
    }
    FBagTop[bag - 1] = kept;
  }
}

void Twb_Role::MoveShortcutLink(const TBagSlot& Piece, int OldPlace, int NewPlace) {
  if (!GameSet) return;
  int changedPage = 0;
  TShortcutSlot* changedEntry = nullptr;
  for (int page = 1; page <= Twb_GameSet::ShortcutPageCount; ++page)
    for (TShortcutSlot& entry : GameSet->FShortcutPages[page - 1])
      if (entry.ItemId == Piece.ItemId && uint16_t(entry.Durability) == Piece.Durability &&
          entry.Charges == Piece.Charges && entry.Bag3Slot == OldPlace) {
        entry.Bag3Slot = uint16_t(NewPlace);
        changedPage = page;
        changedEntry = &entry;
      }
  if (!changedEntry || GameSet->FShortcutPage != changedPage) return;
  for (TShortcutSlot& slot : FShortcuts)
    if (slot.ItemId == Piece.ItemId && uint16_t(slot.Durability) == Piece.Durability &&
        slot.Charges == Piece.Charges && slot.Bag3Slot == OldPlace)
      slot.Bag3Slot = uint16_t(NewPlace);
}

void Twb_Role::ClearAllItems() {
  for (int bag = 1; bag <= BagCount; ++bag)
    for (int place = 0; place < BagPlaces; ++place) GetBag(bag)[place] = TBagSlot{};
  FItemCount = 0;
  for (int bag = 0; bag < BagCount; ++bag) FBagItemCount[bag] = FBagTop[bag] = 0;
  for (TShortcutSlot& slot : FShortcuts) slot = TShortcutSlot{};
  for (TEquipSlot& slot : FEquipment) slot = TEquipSlot{};
}

void Twb_Role::ConsumeShortcutEntry(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  for (TShortcutSlot& slot : FShortcuts) {
    if (slot.ItemId == 0 || uint16_t(slot.ItemId) != Code || uint16_t(slot.Durability) != Durability ||
        slot.Charges != Charges)
      continue;
    // A charge count cannot go below 0: an entry at 0 is emptied like one at 1.
    if (slot.Charges <= 1)
      slot = TShortcutSlot{};
    else
      --slot.Charges;
  }
}

bool Twb_Role::ThrottleAction() {
  if (TickClock - FThrottleStart > 1000) {
    FThrottleStart = TickClock;
    FThrottleCount = 1;
    return true;
  }
  if (FThrottleCount >= 5) return false;
  ++FThrottleCount;
  return true;
}

uint8_t Twb_Role::GetSideMark() const {
  for (int place = 0; place < FBagTop[4]; ++place) {
    const uint16_t code = uint16_t(FBag5[place].ItemId);
    if (FBag5[place].ItemId == 0) continue;
    if (code == 50060) return 1;
    if (code == 50521) return 2;
  }
  return 0;
}

uint8_t Twb_Role::GetCraftBadge() const {
  int best = 0;
  for (int i = 1; i < LifeSkillCount; ++i)
    if (FLifeSkills[i].Level > FLifeSkills[best].Level) best = i;
  const int level = FLifeSkills[best].Level;
  if (level < 10) return 0;
  return uint8_t(best * 10 + (level < 100 ? level : 100) / 10);
}

void Twb_Role::RestorePools() {
  FShen = FMaxShen;
  FQi = FMaxQi;
  FJing = FMaxJing;
  FNeili = FMaxNeili;
  for (int i = 0; i < StateCount; ++i)
    if (i != 17) FStates[i] = 0;
}

void Twb_Role::UpdateManStateFlags() {
  Twb_Man* own = OwnMan();
  if (!own) return;
  const auto on = [this](int i) { return FStates[i] != 0; };
  uint8_t flags = 0;
  if (on(5)) flags |= 1;
  if (on(9) || on(3) || on(6)) flags |= 2;
  if (on(7)) flags |= 4;
  if (on(4)) flags |= 8;
  if (on(1)) flags |= 16;
  if (on(8)) flags |= 32;
  if (FGuardSmoke) flags |= 64;
  for (int i = 11; i <= 20; ++i)
    if (i != 15 && i != 17 && i != 19 && on(i)) flags |= 128;
  own->FStateFlags = flags;
  uint8_t kind = own->FKindFlags & 0x3F;
  if (on(2)) kind |= 64;
  if (on(10)) kind |= 128;
  own->FKindFlags = kind;
}

namespace {

// The regeneration factor of a pool whose sect is PoolSect.
double SectFactor(uint16_t Sect, uint16_t PoolSect, uint8_t SectSkillLevel) {
  if (Sect != PoolSect || SectSkillLevel < 10) return 1.0;
  return 1.0 + double(SectSkillLevel / 10) / 100;
}

template <typename T>
void Regenerate(T& Pool, T Max, double Factor, int Divisor, bool AtLeastOne) {
  if (Pool >= Max) return;
  int64_t gain = int64_t(std::nearbyint(double(Max) * 3 * Factor)) / (10 * Divisor);
  if (AtLeastOne && gain < 1) gain = 1;
  const int64_t missing = int64_t(Max) - int64_t(Pool);
  if (gain > missing) gain = missing;
  Pool = T(int64_t(Pool) + gain);
}

}  // namespace

void Twb_Role::LowerQi(int64_t Amount) {
  if (Amount <= 0) return;
  FQi = Amount >= FQi ? 0 : int32_t(FQi - Amount);
}

void Twb_Role::RecoveryStep() {
  if (FThirstKeptFull) FThirst = 100;
  bool regenerate = FSatiety != 0 && FThirst != 0;
  // The own man's fourth follower is not kept on the own man yet: none.
  if (FBattleExpLow > 100) {
    const bool satietyHeld = HighLevelSkill && HighLevelSkill->FSatietySuspended == 1;
    const bool thirstHeld = HighLevelSkill && HighLevelSkill->FThirstSuspended == 1;
    if (!satietyHeld) FSatiety = FSatiety > 4 ? uint8_t(FSatiety - 4) : 0;
    if (!thirstHeld) FThirst = FThirst > 4 ? uint8_t(FThirst - 4) : 0;
  }
  if (FThirstKeptFull) FThirst = 100;
  if (FFedKeptFull) FSatiety = FThirst = 100;
  FAttr51 = 0;
  for (int i : {2, 3, 5, 8, 9})
    if (FStates[i] != 0) regenerate = false;
  for (int i = 11; i <= 27; ++i)
    if (FStates[i] != 0) regenerate = false;
  const int divisor = FStates[7] != 0 ? 2 : 1;
  const uint16_t sect = GetSectId();
  if (regenerate) {
    Regenerate(FJing, FMaxJing, SectFactor(sect, 26, FSectSkillLevel), divisor, false);
    Regenerate(FQi, FMaxQi, SectFactor(sect, 12, FSectSkillLevel), divisor, false);
    Regenerate(FShen, FMaxShen, SectFactor(sect, 26, FSectSkillLevel), divisor, false);
    if (FStates[4] == 0 && FStates[9] == 0)
      Regenerate(FNeili, FMaxNeili, SectFactor(sect, 23, FSectSkillLevel), 1, true);
  }
  if (FStates[2] != 0) LowerQi(FMaxQi / 10);
  if (FStates[5] != 0) LowerQi(-int64_t(FStates[5]));
  for (int i = 11; i <= 27; ++i)
    if (i != 13 && i != 14 && i != 17 && i != 19) LowerQi(FStates[i]);
  if (FStates[8] != 0) LowerQi(FMaxQi / 10);
  if (FStates[14] != 0) {
    // The product needs 64 bits.
    const int64_t divisor8 = FBasicSkills[8].Level / 10 + 1 + FConstitution / 8;
    int64_t loss = int64_t(FStates[14]) * -int64_t(FStates[13]) / divisor8;
    if (loss < 1) loss = 1;
    LowerQi(loss);
  }
  FStates[9] = FStates[9] < 20 ? 0 : int16_t(FStates[9] - 20);
  if (OwnMan()) UpdateManStateFlags();
}
