// The equipment rules of the own character: putting pieces on and taking
// them off under the battle and tournament rules, settling the server's
// answers, the fixed item lists and the sect rules for martial arts.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "battle/DZ_Fight_Unit.h"
#include "battle/battle_ids.h"
#include "chat/notice.h"
#include "engine/wb_range.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/role_helpers.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/tables/sect_constants.h"
#include "skills/advanced/HighLevelSkill.h"
#include "world/wb_man.h"

namespace {

// Both ends belong to the run, so {14909, 14911} covers three codes.
struct CodeRun {
  uint16_t First, Last;
};

bool InRuns(uint16_t Code, std::initializer_list<CodeRun> Runs) {
  return std::any_of(Runs.begin(), Runs.end(),
                     [Code](const CodeRun& R) { return Code >= R.First && Code <= R.Last; });
}

// Held in the low seven bits of a worn slot's State from the moment Equip sends a put-on until
// SettleEquip or ReturnPendingEquipment answers it. Equip, Unequip and TakeOffEquippedItem leave
// such a slot alone.
constexpr uint8_t kPending = 18;
constexpr uint32_t kItemActionGap = 500;

// The order matters: kHandWeapons takes the first entries as a prefix, so inserting a code near
// the front changes what RemoveHandWeapons and order 12 delete. RemoveSectWeapons passes the
// length 13 as a literal that has to follow this table.
const int32_t kSectWeapons[13] = {11128, 12122, 13062, 14050, 15073, 18057, 20047,
                                  22055, 23032, 24026, 25045, 26062, 27123};
// The first six sect weapons are held in the hand.
constexpr int kHandWeapons = 6;

// One nonzero flag is enough, and without a battle object the answer is false.
bool ElementalEffectOn() {
  return DZ_Fight && std::any_of(std::begin(DZ_Fight->FElementalEffects),
                                 std::end(DZ_Fight->FElementalEffects),
                                 [](uint8_t Flag) { return Flag != 0; });
}
bool ClayDollOn() { return DZ_Fight && DZ_Fight->FClayDollEffect != 0; }
// The weapon class of the art being created, kept by the command menu.
int32_t CreatedArtWeaponClass() { return CommandForm ? CommandForm->FArtWeaponClass : 0; }

bool IsElementalWeapon(uint16_t Code) {
  return InRuns(Code, {{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099},
                       {15119, 15123}, {15901, 15906}, {18120, 18124}});
}

bool IsContestSect(int32_t Sect) { return InList(Sect, {10, 15, 19, 23, 32, 36}); }

// Runs after a slot has settled, so that a piece still waiting for its answer does not trigger a
// new sum. Without HighLevelSkill it does nothing.
void RecomputeBonuses() {
  if (!HighLevelSkill) return;
  HighLevelSkill->SumEquipBonuses();
  HighLevelSkill->SumIceBonuses();
}

// Role slots 1, 3 and 6 are shown on the own man.
void ClearShownSlot(uint8_t Slot) {
  if (Twb_Man* man = OwnMan())
    if (Slot == 1 || Slot == 3 || Slot == 6) man->ClearEquipment(Slot);
}

}  // namespace

// Row 0 means the code has no entry. The -1 given then differs from every valid slot, so Equip and
// TakeOffEquippedItem turn an unknown code away without a check of their own.
int GetItemEquipSlot(uint16_t Code) {
  const uint16_t row = GetItemRow(Code);
  if (row == 0) return -1;
  return ItemTable[row].EquipSlot;
}

bool Twb_Role::IsSectWeapon(int32_t ItemId) {
  return std::find(std::begin(kSectWeapons), std::end(kSectWeapons), ItemId) !=
         std::end(kSectWeapons);
}

bool Twb_Role::IsBulletGun(int32_t ItemId) { return ItemId >= 14901 && ItemId <= 14908; }

// The shot count sits in bits 2 to 7 of the durability, and the shift binds before the mask.
// 0x0104 gives 65 & 63 = 1 shot, while 0x0103 gives 64 & 63 = 0.
int32_t Twb_Role::LoadedShots(uint16_t Durability) { return Durability >> 2 & 63; }

bool Twb_Role::IsTournamentBannedListItem(int32_t ItemId) {
  return InList(ItemId, {12020, 11025, 12021, 14013, 15016, 12044, 11024, 12023, 27003, 18031,
                         13061, 11197, 11198, 18136, 18137, 12170, 11173, 12172, 14090, 15114,
                         12174, 11175, 12176, 27172, 18111, 13100, 11195, 11196, 18134, 18135,
                         12169, 11172, 12171, 14089, 15113, 12173, 11174, 12175, 27171, 18110,
                         13099, 11193, 11194, 18132, 18133, 14830, 15830, 12844, 18836, 12845,
                         12846, 11835, 27845, 13830, 11836, 11837, 11838, 18837, 18838, 12847});
}

bool Twb_Role::IsTournamentBannedItem(int32_t ItemId) {
  // Has to come before the narrowing to 16 bits below, otherwise 80446 would wrap to 14910 and
  // count as banned.
  if (ItemId <= 0 || ItemId > 65535) return false;
  if (IsTournamentBannedListItem(ItemId)) return true;
  const uint16_t code = uint16_t(ItemId);
  if (InList(ItemId, {11023, 11176, 12176, 12177, 13017, 13101, 14091, 15115, 18070, 18071, 20048,
                      20085, 20827, 22056, 22093, 23020, 23033, 24027, 24028, 25046, 25082,
                      26827, 27124, 27125, 27173}) ||
      InRuns(code, {{14909, 14911}, {18112, 18116}, {58404, 58406}}))
    return true;
  // Every sect's own items, not only the first of each list.
  for (const auto& list : SectItemLists)
    if (std::find(list.begin(), list.end(), code) != list.end()) return true;
  return false;
}

// A character of a contest sect may put on only sect weapons, though any of the thirteen will do,
// not just the one of the own sect. Other sects are not limited here.
bool Twb_Role::IsSectContestBanned(int32_t ItemId) const {
  return IsContestSect(GetSectId()) && !IsSectWeapon(ItemId);
}

// Counts the worn slots whose item stands in the chosen row and wants seven of them; six matches
// give n = 6, which is not enough. Slots are counted, not distinct pieces, and a pending piece
// counts as worn. A Suit other than 1 or 2 is refused before it can index the table.
bool Twb_Role::WearsFullSuit(int32_t Suit) const {
  static const int32_t suits[2][7] = {{20056, 22065, 23042, 24039, 25054, 26069, 27133},
                                      {20083, 22092, 23044, 24041, 25081, 26096, 27170}};
  if (Suit != 1 && Suit != 2) return false;
  const int32_t* suit = suits[Suit - 1];
  int n = 0;
  for (int slot = 1; slot <= EquipSlots; ++slot)
    n += FEquipment[slot].ItemId != 0 && std::find(suit, suit + 7, FEquipment[slot].ItemId) != suit + 7;
  return n > 6;
}

// The change is made locally at once and marked pending; SettleEquip confirms it later, or
// ReturnPendingEquipment undoes it. Nothing is sent or moved until the last check has passed, so a
// refusal leaves bags and slots as they were.
void Twb_Role::Equip(uint8_t Slot, int Bag, int Place) {
  // The unsigned difference stays right when the tick counter wraps around.
  if (uint32_t(TickClock - FLastItemActionTick) < kItemActionGap) return;
  // Set before the other checks, so a refused call also starts the gap and holds back the next
  // one.
  FLastItemActionTick = TickClock;
  if ((Bag != 1 && Bag != 2) || Slot < 1 || Slot > EquipSlots || Place < 0 || Place >= BagPlaces)
    return;
  TBagSlot& piece = GetBag(Bag)[Place];
  const uint16_t id = uint16_t(piece.ItemId);
  if (IsBulletGun(id) && LoadedShots(piece.Durability) == 0) return Notice("这把枪尚未装填子弹 无法装备");
  if (Bag == 1 && ElementalEffectOn()) return Notice("属性武器效果尚未结束,无法卸下此装备");
  if (ClayDollOn()) return Notice("绝学泥偶效用仍在,不得使用此指令");
  // Nonzero low bits mean that the piece is already part of another exchange. The top bit is the
  // store-price mark and does not block the change.
  if ((piece.State & 0x7F) != 0) return;
  // The thousands of an item code are its weapon class: 11180 / 1000 is 11, so that piece goes on
  // only while an art of class 11 is being created.
  if (Slot == 6 && BattleKind() == 9 && id / 1000 != CreatedArtWeaponClass())
    return Notice("自创武功时只能换同性质武器");
  const bool banned = IsTournamentBannedItem(id);
  if (banned && (BattleKind() == 6 || BattleKind() == 18 || SceneMap() == 64 || SceneMap() == 1744))
    return Notice("武林大会中无法使用此装备");
  // In a sect contest the tournament list binds every sect, and IsSectContestBanned adds its
  // stricter rule for the contest sects.
  if ((banned || IsSectContestBanned(id)) && BattleKind() == 10)
    return Notice("门派竞技中无法使用此装备");
  if (GetItemEquipSlot(id) != Slot) return;
  if (!MeetsItemRequirements(id)) return Notice("条件不足，无法装备");

  // This has to be a copy, because the slot is overwritten before the old piece is written into
  // the bag.
  const TEquipSlot old = FEquipment[Slot];
  if (old.ItemId != 0) {
    // Leaves before the first message, so an unanswered put-on is never overlaid by a second one.
    if ((old.State & 0x7F) == kPending) return;
    if (MsgSender) MsgSender->SendUnequip(Slot);
  }
  if (MsgSender) MsgSender->SendEquip(Slot, int16_t(id), piece.Durability, piece.Charges);
  // Codes above 32767 turn negative as int16_t, 58404 for example becoming -7132. Comparisons with
  // an unsigned id therefore cast ItemId back to uint16_t first.
  FEquipment[Slot] = TEquipSlot{int16_t(id), piece.Durability, piece.Charges, kPending};
  if (old.ItemId != 0) {
    // The old piece takes the place the new one has just left, so the item counts stay the same.
    // State 2 is what SettleUnequip looks for when the take-off is confirmed.
    piece = TBagSlot{old.ItemId, old.Durability, old.Charges, 1, 2, piece.StorePrice};
  } else {
    piece.ItemId = 0;
    piece.State = 0;
    if (FBagItemCount[Bag - 1] > 0) --FBagItemCount[Bag - 1];
    if (FItemCount > 0) --FItemCount;
  }
  if (InBattle() && Slot == 6) DZ_Fight->BuildSkillCommandLists();
}

// Has no time gap, unlike Equip. The piece enters the bag with state 2 and stays busy there until
// SettleUnequip frees it.
void Twb_Role::Unequip(uint8_t Slot) {
  if (Slot < 1 || Slot > EquipSlots) return;
  TEquipSlot& piece = FEquipment[Slot];
  if (IsElementalWeapon(uint16_t(piece.ItemId)) && ElementalEffectOn())
    return Notice("属性武器效果尚未结束,无法卸下此装备");
  if (ClayDollOn()) return Notice("绝学泥偶效用仍在,不得使用此指令");
  if (piece.ItemId == 0 || (piece.State & 0x7F) == kPending) return;
  if (BattleKind() == 10 && IsContestSect(GetSectId()) && Slot != 6)
    return Notice("门派竞技中无法卸下此装备");
  // Only an art of class 18 may be created with the weapon slot empty. Without the command menu
  // the class reads as 0, so the weapon stays on.
  if (Slot == 6 && BattleKind() == 9 && CreatedArtWeaponClass() != 18)
    return Notice("自创武功时不能卸下武器");
  // The piece goes to the bags first: when they cannot take it nothing is
  // sent and the piece stays worn, so it is never lost.
  if (!AddItem(uint16_t(piece.ItemId), piece.Durability, piece.Charges, 2)) return;
  if (MsgSender) MsgSender->SendUnequip(Slot);
  // Only ItemId is cleared and the other fields keep their old values, so an empty slot must be
  // recognised by ItemId alone.
  piece.ItemId = 0;
  if (InBattle() && Slot == 6) DZ_Fight->BuildSkillCommandLists();
}

// The server's answer is accepted only when it names the piece that is in the slot.
void Twb_Role::SettleEquip(uint8_t Slot, uint16_t Id, uint16_t Durability, uint8_t Charges) {
  if (Slot < 1 || Slot > EquipSlots) return;
  TEquipSlot& slot = FEquipment[Slot];
  if (uint16_t(slot.ItemId) == Id && slot.Durability == Durability && slot.Charges == Charges) {
    slot.State = 0;
    RecomputeBonuses();
  }
  // A special item of kind 1 can carry the value 1000 instead of its real load, either as the
  // whole durability or packed into the low two durability bits and the charges: durability 7 with
  // charges 232 gives 3 * 256 + 232 = 1000. Such a piece cannot match the answer exactly, so it
  // takes over the server's values here. Durability 3 is kept out of the packed form.
  if (uint16_t(slot.ItemId) == Id && GetSpecialItemKind(Id) == 1 &&
      (slot.Durability == 1000 ||
       (slot.Durability != 3 && (slot.Durability & 3) * 256 + slot.Charges == 1000))) {
    slot.Durability = Durability;
    slot.Charges = Charges;
    slot.State = 0;
  }
}

// Undoes a put-on that Equip left pending. Id, durability and charges must all match, and one call
// returns one piece, which is free in the bag at once with state 0.
void Twb_Role::ReturnPendingEquipment(uint16_t Id, uint16_t Durability, uint8_t Charges) {
  for (int s = 1; s <= EquipSlots; ++s) {
    TEquipSlot& slot = FEquipment[s];
    if ((slot.State & 0x7F) != kPending || uint16_t(slot.ItemId) != Id ||
        slot.Durability != Durability || slot.Charges != Charges)
      continue;
    slot = TEquipSlot{};
    AddItem(Id, Durability, Charges, 0);
    return;
  }
}

// Puts the piece on without checks, message or waiting, then removes one free copy from the bags.
// What the slot held before is overwritten, not moved to a bag.
void Twb_Role::ForceEquip(uint16_t Id, uint16_t Durability, uint8_t Slot, uint8_t Charges) {
  if (Slot < 1 || Slot > EquipSlots) return;
  FEquipment[Slot] = TEquipSlot{int16_t(Id), Durability, Charges, 0};
  RemoveItem(Id, Durability, Charges, 0);
}

// The answer names a slot, not an item, so the first piece in state 2 that fits the slot is taken
// as the one meant, bag 1 before bag 2. The bonuses are summed again even when no such piece is
// found.
void Twb_Role::SettleUnequip(uint8_t Slot) {
  for (int bag = 1; bag <= 2; ++bag) {
    TBagSlot* slots = GetBag(bag);
    for (int place = 0; place < FBagTop[bag - 1]; ++place) {
      TBagSlot& piece = slots[place];
      if (piece.ItemId == 0 || (piece.State & 0x7F) != 2 ||
          GetItemEquipSlot(uint16_t(piece.ItemId)) != Slot)
        continue;
      piece.State = 0;
      RecomputeBonuses();
      return;
    }
  }
  RecomputeBonuses();
}

// Sends nothing and adds the piece with state 0, since an order needs no confirmation. The slot
// number is not checked here; the callers have to pass a valid one.
void Twb_Role::TakeOffSlot(uint8_t Slot) {
  TEquipSlot& piece = FEquipment[Slot];
  if (piece.ItemId != 0) AddItem(uint16_t(piece.ItemId), piece.Durability, piece.Charges, 0);
  piece = TEquipSlot{};
}

void Twb_Role::ApplyUnequipOrder(uint8_t Order) {
  if (Order == 10) {
    for (uint8_t s = 1; s <= EquipSlots; ++s)
      if (s != 5 && s != 6) TakeOffSlot(s);
    if (Twb_Man* man = OwnMan()) man->ClearAllEquipment();
  } else if (Order == 11) {
    RemoveSectWeapons();
  } else if (Order == 12) {
    if (std::find(kSectWeapons, kSectWeapons + kHandWeapons, FEquipment[6].ItemId) !=
        kSectWeapons + kHandWeapons) {
      TakeOffSlot(6);
      ClearShownSlot(6);
    }
    // Has to follow TakeOffSlot: the weapon taken off a moment ago now lies in the bag and is
    // deleted with the rest. In the reverse order it would be left there.
    RemoveHandWeapons();
  } else if (Order == 13) {
    TakeOffSlot(6);
    ClearShownSlot(6);
  } else if (Order >= 21 && Order <= 29) {
    // Orders 21 to 29 stand for slots 1 to 9, so 23 takes off slot 3.
    const uint8_t slot = uint8_t(Order - 20);
    TakeOffSlot(slot);
    ClearShownSlot(slot);
  }
}

// Finds the slot through the item table and insists on the exact piece. No bag copy is made,
// unlike in Unequip; true tells the caller that the piece has left the slot.
bool Twb_Role::TakeOffEquippedItem(uint16_t Id, uint16_t Durability, uint8_t Charges) {
  const int s = GetItemEquipSlot(Id);
  if (s < 1 || s > EquipSlots) return false;
  TEquipSlot& slot = FEquipment[s];
  if (uint16_t(slot.ItemId) != Id || slot.Durability != Durability || slot.Charges != Charges ||
      (slot.State & 0x7F) == kPending)
    return false;
  if (MsgSender) MsgSender->SendUnequip(uint8_t(s));
  slot.ItemId = 0;
  return true;
}

// Deletes matching pieces whatever their state, busy ones included, and returns how many went. Bag
// must be a valid bag number, as it is used for indexing unchecked.
int Twb_Role::DeleteBagPieces(int Bag, const int32_t* Codes, int Count) {
  TBagSlot* slots = GetBag(Bag);
  int deleted = 0;
  for (int place = 0; place < FBagTop[Bag - 1]; ++place) {
    TBagSlot& piece = slots[place];
    if (piece.ItemId == 0 || std::find(Codes, Codes + Count, piece.ItemId) == Codes + Count)
      continue;
    // Comes before the slot is cleared, because the shortcut entry is looked up by the piece's own
    // values.
    if ((piece.State & 0x7F) == 20)
      UnlinkShortcutItem(uint16_t(piece.ItemId), piece.Durability, piece.Charges, place);
    piece = TBagSlot{};
    ++deleted;
  }
  FBagItemCount[Bag - 1] = std::max(0, FBagItemCount[Bag - 1] - deleted);
  FItemCount = std::max(0, FItemCount - deleted);
  return deleted;
}

void Twb_Role::RemoveHandWeapons() { DeleteBagPieces(1, kSectWeapons, kHandWeapons); }

// Worn sect weapons are wiped in place and never pass through a bag, so none can reappear there.
void Twb_Role::RemoveSectWeapons() {
  DeleteBagPieces(2, kSectWeapons, 13);
  DeleteBagPieces(1, kSectWeapons, 13);
  for (int s = 1; s <= EquipSlots; ++s)
    if (IsSectWeapon(FEquipment[s].ItemId)) FEquipment[s] = TEquipSlot{};
}

// The hundreds of an art id are its sect: 1905 belongs to sect 19. Art 0, no art at all, is
// allowed to everyone.
bool Twb_Role::IsArtAllowedForSect(int32_t ArtId) const {
  const int32_t sect = GetSectId();
  const int32_t artSect = ArtId / 100;
  // Must stand first, because the rules below would limit these same sects to their own arts.
  if (BattleKind() == 10 && InList(sect, {10, 11, 23})) return true;
  if (InList(sect, {10, 11, 19})) return ArtId == 0 || artSect == sect;
  if (InList(sect, {12, 15, 26, 32})) {
    if (ArtId == 0 || artSect == sect) return true;
    return !InList(ArtId, {3831, 3832, 3833, 3839, 3868}) &&
           !InList(artSect, {10, 11, 12, 15, 19, 23, 25, 26, 32, 33, 36});
  }
  if (sect == 23) return ArtId == 0 || artSect == sect || ArtId == 3800;
  return true;
}

// Asks the server to empty the entries that the sect may not use, by selecting art 0 for them.
// FReadiedArts itself is not changed here.
void Twb_Role::CheckReadiedArtsForSect() {
  const int32_t sect = GetSectId();
  auto unready = [](int Entry) {
    if (MsgSender) MsgSender->SendSelectMartialArt(uint8_t(Entry), 0);
  };
  if (sect == 19) {
    for (int e = 0; e < ReadiedArtCount; ++e)
      if (FReadiedArts[e] != 0 && FReadiedArts[e] / 100 != sect) unready(e);
    return;
  }
  if (!InList(sect, {12, 15, 26, 32})) return;
  for (int e = 0; e < ReadiedArtCount; ++e) {
    const int32_t art = FReadiedArts[e];
    if (art == 0 || art / 100 == sect) continue;
    if (InList(art, {3831, 3832, 3833, 3839, 3868})) {
      unready(e);
      return;
    }
    if (InList(art / 100, {10, 11, 12, 15, 19, 23, 25, 26, 32, 33, 36})) unready(e);
  }
}
