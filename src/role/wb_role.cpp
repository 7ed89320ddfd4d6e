#include "role/wb_role.h"

std::unique_ptr<Twb_Role> OwnRole;
std::unique_ptr<TEffectManager> EffectManager;

bool Twb_Role::HasWaistBagItems() const {
  for (uint16_t code : FWaistBag)
    if (code != 0) return true;
  return false;
}

#include <algorithm>

#include "platform/record_bytes.h"
#include "shell/item_table.h"
#include "shell/wb_gameset.h"
#include "world/wb_man.h"

int Twb_Role::BagOfKind(uint8_t Kind) {
  if (Kind <= 9) return 0;
  if (Kind <= 17) return 1;
  if ((Kind >= 18 && Kind <= 33) || (Kind >= 35 && Kind <= 39) || Kind == 44 || Kind == 46 ||
      Kind == 47)
    return 2;
  if (Kind == 34 || Kind == 45) return 3;
  return -1;
}

namespace {
uint8_t ItemKind(uint16_t Code) {
  int row = 0;
  return GetItemRecord(Code, row).Kind;
}
}  // namespace

bool Twb_Role::AddItem(uint16_t Id, uint16_t Durability, uint8_t State, uint8_t Charges) {
  const int bag = BagOfKind(ItemKind(Id));
  if (bag < 0) return false;
  for (TBagSlot& slot : FBags[bag]) {
    if (slot.ItemId != 0) continue;
    slot = TBagSlot{int16_t(Id), Durability, Charges, 1, State};
    ++FBagItemCount[bag];
    return true;
  }
  return false;
}

bool Twb_Role::RemoveItem(uint16_t Id, int32_t Durability, int32_t State) {
  for (int bag = 0; bag < BagCount; ++bag)
    for (TBagSlot& slot : FBags[bag]) {
      if (slot.ItemId == 0 || uint16_t(slot.ItemId) != Id) continue;
      if (Durability >= 0 && slot.Durability != Durability) continue;
      if (State >= 0 && slot.State != State) continue;
      slot = TBagSlot{};
      if (FBagItemCount[bag] > 0) --FBagItemCount[bag];
      return true;
    }
  return false;
}

int Twb_Role::RemoveItemsInState(uint16_t Id, uint8_t State) {
  int removed = 0;
  while (RemoveItem(Id, -1, State)) ++removed;
  return removed;
}

int Twb_Role::CountItem(uint16_t Id) const {
  int n = 0;
  for (const auto& bag : FBags)
    for (const TBagSlot& slot : bag) n += slot.ItemId != 0 && uint16_t(slot.ItemId) == Id;
  return n;
}

int Twb_Role::CountShortcutItem(uint16_t Id) const {
  int n = 0;
  for (const auto& bag : FBags)
    for (const TBagSlot& slot : bag)
      n += slot.ItemId != 0 && uint16_t(slot.ItemId) == Id && slot.State == 20;
  return n;
}

void Twb_Role::AddToShortcutBar(int Bag, int Place) {
  if (Bag < 0 || Bag >= BagCount || Place < 0 || Place >= BagPlaces) return;
  FBags[Bag][Place].State = 20;
}

bool Twb_Role::LockForDrop(uint16_t Id) {
  for (int bag = 0; bag < BagCount; ++bag)
    for (int place = 0; place < BagPlaces; ++place) {
      TBagSlot& slot = FBags[bag][place];
      if (slot.ItemId != 0 && uint16_t(slot.ItemId) == Id && slot.State == 0) {
        slot.State = 3;
        FPendingBag = bag;
        FPendingPlace = place;
        return true;
      }
    }
  return false;
}

void Twb_Role::SettlePendingPlace() { SettlePendingDrop(false); }

void Twb_Role::SettlePendingDrop(bool Keep) {
  if (FPendingBag < 0) return;
  TBagSlot& slot = FBags[FPendingBag][FPendingPlace];
  if (slot.ItemId != 0 && slot.State == 3) {
    if (Keep) {
      slot.State = 0;
    } else {
      slot = TBagSlot{};
      if (FBagItemCount[FPendingBag] > 0) --FBagItemCount[FPendingBag];
    }
  }
  FPendingBag = FPendingPlace = -1;
}

void Twb_Role::SettlePendingPickUp(uint16_t Id, uint16_t Durability, uint8_t, bool Keep) {
  if (!Keep) {
    RemoveItem(Id, Durability, 3);
    return;
  }
  for (auto& bag : FBags)
    for (TBagSlot& slot : bag)
      if (slot.ItemId != 0 && uint16_t(slot.ItemId) == Id && slot.Durability == Durability &&
          slot.State == 3) {
        slot.State = 0;
        return;
      }
}

void Twb_Role::SetItemState(uint16_t Id, uint16_t Value, uint8_t C, uint8_t D) {
  if (D < 1 || D > 5) return;
  for (auto& bag : FBags)
    for (TBagSlot& slot : bag)
      if (slot.ItemId != 0 && uint16_t(slot.ItemId) == Id && slot.Durability == Value) {
        slot.Charges = C;
        return;
      }
}

int Twb_Role::FindArt(uint16_t Id) const {
  for (int i = 0; i < FArtCount && i < ArtCount; ++i)
    if (FArts[i].Id == Id) return i;
  return -1;
}

void Twb_Role::SetArtProgress(uint16_t Id, uint16_t Level, int32_t Exp) {
  const int index = FindArt(Id);
  if (index < 0) return;
  FArts[index].Level = Level;
  FArts[index].Exp = Exp;
}

void Twb_Role::CompactArts() {
  int kept = 0;
  for (int i = 0; i < ArtCount; ++i)
    if (FArts[i].Id != 0) FArts[kept++] = FArts[i];
  for (int i = kept; i < ArtCount; ++i) FArts[i] = TLearnedArt{};
  FArtCount = uint8_t(kept);
}

void Twb_Role::ScaleSkillLevels(int Num, int Den) {
  if (Den == 0) return;
  for (TLearnedArt& art : FArts) art.Level = uint16_t(art.Level * Num / Den);
  for (TBasicArt& art : FBasic) art.Level = uint16_t(art.Level * Num / Den);
  for (TLifeSkill& skill : FLife) skill.Level = uint8_t(skill.Level * Num / Den);
}

void Twb_Role::ReadEnterState(const std::string& Record) {
  FLastRecord = Record;
  RecordReader r(Record);
  const size_t n = r.U16();
  for (size_t i = 0; i < n && r.Has(5); ++i) {
    const uint16_t code = r.U16();
    const uint16_t durability = r.U16();
    const uint8_t charges = r.U8();
    if (code != 0) AddItem(code, durability, 0, charges);
  }
}

#include "world/wb_player.h"

uint16_t Twb_Role::GetSectId() const {
  if (!PlayerManager) return 0;
  const int index = PlayerManager->IndexOf(FId);
  const Twb_Player* player = index >= 0 ? PlayerManager->GetPlayer(index) : nullptr;
  return player ? player->FSectId : 0;
}

void Twb_Role::UpdateAttribute(uint8_t Code, int64_t Value) {
  FAttributes[Code] = Value;
  switch (Code) {
    case 30: FStrength = uint8_t(Value); break;
    case 31: FCourage = uint8_t(Value); break;
    case 32: FInsight = uint8_t(Value); break;
    case 33: FFortune = uint8_t(Value); break;
    case 34: FComposure = uint8_t(Value); break;
    case 35: FAgility = uint8_t(Value); break;
    case 36: FConstitution = uint8_t(Value); break;
    case 37: FCastrated = uint8_t(Value); break;
    case 41: FAttackLevel = int32_t(Value); break;
    case 42: FDefenceLevel = int32_t(Value); break;
    case 43: FBattleExpLow = uint32_t(Value); break;
    case 55: FEvilAura = int32_t(Value); break;
    case 56: FPkValue = uint8_t(Value); break;
    case 61: FFame = uint32_t(Value); break;
    case 64: FGender = uint8_t(Value); break;
    case 68: FWorldExp = uint32_t(Value); break;
    case 69: FGoodEvil = int16_t(Value); break;
    case 73: FSectSkillLevel = uint8_t(Value); break;
    case 80: FArtTendency = int16_t(Value); break;
    case 170: FReadingLevel = uint16_t(Value); break;
    case 172: FTradeLevel = uint16_t(Value); break;
    default: break;
  }
}

void Twb_Role::RemoveFromShortcutPages(int16_t ItemId, int Count) {
  if (!GameSet || ItemId == 0) return;
  for (auto& page : GameSet->FShortcutPages)
    for (TShortcutSlot& entry : page) {
      if (Count <= 0) return;
      if (entry.ItemId != ItemId) continue;
      entry = TShortcutSlot{};
      --Count;
    }
}

bool Twb_Role::HorseBarredFromMap(int32_t Map) const {
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!own || !own->FHorseId) return false;
  if (Map % 1000 == 0 && Map >= 1000 && Map <= 9000) return false;
  const bool open = Map == 9151 || (Map >= 9350 && Map <= 9352) || (Map >= 9801 && Map <= 9825) ||
                    (Map >= 9851 && Map <= 9854);
  return !open;
}
