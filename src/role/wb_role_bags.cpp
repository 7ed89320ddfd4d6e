// Bag queries, counts and load of the own character, the statuses shown on
// the own man, and the recovery step.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/wb_range.h"
#include "items/wb_itemform.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/role_helpers.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "skills/advanced/HighLevelSkill.h"
#include "shell/tables/job_item_groups.h"
#include "ui/wb_cursor.h"
#include "world/wb_man.h"

namespace {

// Answers questions about the own character's bags and equipment, edits pieces there, and runs the
// periodic recovery of its pools. Bags are numbered from 1 while FBagTop and FBagItemCount are
// indexed from 0, and scans stop at FBagTop, skipping places whose ItemId is 0. The low seven bits
// of State hold a piece's state; the top bit is a separate mark, so tests mask with 0x7F. Removing
// a piece leaves a hole until CompactBags closes it and moves the shortcut links along.
// RecoveryStep changes hunger, thirst, pools and statuses, then has UpdateManStateFlags copy the
// statuses to the own man.
bool UsableState(int State) { return State < 16 || State == 20 || State == 21; }

// The list is built by including the .def file with LISTED_BAG_ITEM expanding to a bare element.
// The closing 0 also keeps the array from being empty when the .def file adds nothing.
constexpr uint16_t ListedBagItems[] = {
#define LISTED_BAG_ITEM(Code) Code,
#include "role/listed_bag_items.def"
#undef LISTED_BAG_ITEM
    0};  // 0 ends the list

// The closing 0 is skipped, so an empty place with code 0 can't match it.
bool IsListedBagItem(uint16_t Code) {
  for (const uint16_t listed : ListedBagItems)
    if (listed != 0 && listed == Code) return true;
  return false;
}

}  // namespace

// Counts pieces in a usable state plus the filled equipment slots. A nonzero LeaveOutBag5 ends the
// scan at bag 4. Unlike CountItemsButBag5, a piece in a state such as 19 is left out.
int32_t Twb_Role::CountUsedSlots(uint8_t LeaveOutBag5) const {
  int32_t used = 0;
  for (int bag = 1; bag <= (LeaveOutBag5 ? 4 : 5); ++bag) {
    const TBagSlot* slots = GetBag(bag);
    for (int place = 0; place < FBagTop[bag - 1]; ++place)
      used += slots[place].ItemId != 0 && UsableState(slots[place].State & 0x7F);
  }
  for (int slot = 1; slot <= EquipSlots; ++slot) used += FEquipment[slot].ItemId != 0;
  return used;
}

// Reads the kept counters instead of scanning, so the state of a piece plays no part. Code that
// adds or removes pieces has to keep FBagItemCount in step, or this total drifts from the bags.
int32_t Twb_Role::CountItemsButBag5() const {
  int32_t n = 0;
  for (int bag = 1; bag <= 4; ++bag) n += FBagItemCount[bag - 1];
  // Worn pieces are counted from the slots themselves; slot 0 is not read.
  for (int slot = 1; slot <= EquipSlots; ++slot) n += FEquipment[slot].ItemId != 0;
  return n;
}

int32_t Twb_Role::CountAllItems() const { return CountItemsButBag5() + FBagItemCount[4]; }

namespace {

// The free pieces of a bag that Accept takes: state 0, in bag 3 also 4.
template <typename Accept>
int32_t CountFree(const Twb_Role& Role, uint16_t Code, Accept Accepted) {
  const int bag = Twb_Role::BagOfItem(Code);
  // Bag 5 and codes without a bag answer 0 here. GetItemCharges is the query for bag 5.
  if (bag < 1 || bag > 4) return 0;
  const TBagSlot* slots = Role.GetBag(bag);
  int32_t n = 0;
  for (int place = 0; place < Role.FBagTop[bag - 1]; ++place) {
    const TBagSlot& slot = slots[place];
    const int state = slot.State & 0x7F;
    // Codes run above 32767, so ItemId is compared as unsigned 16 bits; held in a signed field,
    // 45010 would read as -20526 and fail to match.
    if (slot.ItemId == 0 || uint16_t(slot.ItemId) != Code) continue;
    if ((state == 0 || (bag == 3 && state == 4)) && Accepted(slot)) ++n;
  }
  return n;
}

}  // namespace

int32_t Twb_Role::CountFreeItem(uint16_t Code) const {
  return CountFree(*this, Code, [](const TBagSlot&) { return true; });
}

// Durability and charges must both match exactly, so pieces of one code with different wear are
// counted apart.
int32_t Twb_Role::CountFreeItemsLike(uint16_t Code, uint16_t Durability, uint8_t Charges) const {
  return CountFree(*this, Code, [&](const TBagSlot& Slot) {
    return Slot.Durability == Durability && Slot.Charges == Charges;
  });
}

int32_t Twb_Role::CountFreeItemsWithCharges(uint16_t Code, uint8_t Charges) const {
  return CountFree(*this, Code, [&](const TBagSlot& Slot) { return Slot.Charges == Charges; });
}

// The first matching piece decides. A result of 0 can mean no such piece, a piece with no charges
// left, or a code that doesn't belong to bag 5.
int32_t Twb_Role::GetItemCharges(uint16_t Code) const {
  if (BagOfItem(Code) != 5) return 0;
  for (int place = 0; place < FBagTop[4]; ++place)
    if (FBag5[place].ItemId != 0 && uint16_t(FBag5[place].ItemId) == Code) return FBag5[place].Charges;
  return 0;
}

// Bags are searched from 1 to 5 and places upward, so with several listed pieces the lowest bag
// wins. The state of the piece is not looked at.
uint16_t Twb_Role::FindListedBagItem() const {
  for (int bag = 1; bag <= BagCount; ++bag) {
    const TBagSlot* slots = GetBag(bag);
    for (int place = 0; place < FBagTop[bag - 1]; ++place) {
      const uint16_t code = uint16_t(slots[place].ItemId);
      if (code != 0 && IsListedBagItem(code)) return code;
    }
  }
  return 0;
}

// Bag 3 is searched before bag 5 and the first match gives the answer: 0 little worn, 1 half worn,
// 2 nearly used up, -1 when neither bag has the piece.
int32_t Twb_Role::GetItemWearLevel(uint16_t Code) const {
  for (int bag : {3, 5}) {
    const TBagSlot* slots = GetBag(bag);
    for (int place = 0; place < FBagTop[bag - 1]; ++place) {
      if (slots[place].ItemId == 0 || uint16_t(slots[place].ItemId) != Code) continue;
      const int full = ItemRow(Code).FullCharges;
      // An item without a full count cannot wear.
      if (full == 0) return 0;
      // The cast makes this a fraction instead of an integer division. With a full count of 50, 34
      // charges give 0.68 and level 0, 17 give 0.34 and level 1, 16 give 0.32 and level 2.
      const double share = double(slots[place].Charges) / full;
      return share > 0.66 ? 0 : share > 0.33 ? 1 : 2;
    }
  }
  return -1;
}

namespace {

// The code of the first piece of Bag that Matches when it has charges left,
// 0 when it has none; -1 when the bag holds no such piece.
template <typename Test>
int32_t FirstPieceIn(const Twb_Role& Role, int Bag, Test Matches) {
  const TBagSlot* slots = Role.GetBag(Bag);
  for (int place = 0; place < Role.FBagTop[Bag - 1]; ++place) {
    const uint16_t code = uint16_t(slots[place].ItemId);
    // The first match ends the search even when it is out of charges, so a charged piece further
    // on is not found.
    if (slots[place].ItemId != 0 && Matches(code)) return slots[place].Charges ? code : 0;
  }
  return -1;
}

// The pieces of one group of the delivery jobs' items.
auto InJobGroup(TJobItemGroup Group) {
  // Group is captured by value because the returned test outlives this call.
  return [Group](uint16_t Code) { return JobItemGroup(Code) == Group; };
}

}  // namespace

// The delivery jobs' escort goods in bag 3 (47161 among them, unlike the
// bag rules' IsEscortGoods), else their employer-protection pieces in bag 5.
uint16_t Twb_Role::FindBodyguardItem() const {
  int32_t code = FirstPieceIn(*this, 3, InJobGroup(TJobItemGroup::EscortGoods));
  // Bag 5 is tried only on -1, when bag 3 has no such piece. An escort piece without charges gives
  // 0, which ends the search and is returned as nothing found.
  if (code < 0) code = FirstPieceIn(*this, 5, InJobGroup(TJobItemGroup::Protection));
  return uint16_t(code < 0 ? 0 : code);
}

uint16_t Twb_Role::FindMercenaryItem() const {
  const int32_t code = FirstPieceIn(*this, 3, [](uint16_t Code) { return InRange(Code, 43001, 43010); });
  // Callers get 0 both for no piece and for a piece without charges; the cast alone would turn -1
  // into 65535.
  return uint16_t(code < 0 ? 0 : code);
}

uint16_t Twb_Role::FindPetItem() const {
  const int32_t code = FirstPieceIn(*this, 5, [](uint16_t Code) { return InRange(Code, 52001, 52019); });
  return uint16_t(code < 0 ? 0 : code);
}

// The items don't follow the order of the kinds, so a table is needed: kind 52008 is index 7 and
// gives 20511. A new kind needs the table and the range check extended together.
int32_t Twb_Role::GetPetItemOfKind(int32_t PetKind) {
  static constexpr int32_t Items[19] = {20504, 20502, 20500, 20501, 20503, 20505, 20506,
                                        20511, 20507, 20508, 20509, 20510, 20512, 20513,
                                        20514, 20515, 20516, 20517, 20518};
  if (PetKind < 52001 || PetKind > 52019) return -1;
  return Items[PetKind - 52001];
}

// Checks gender, art level and basic skill in turn; a requirement of 0 in the item table means no
// limit. The first one that fails decides.
bool Twb_Role::MeetsItemRequirements(uint16_t Code) const {
  const TItemRecord& item = ItemRow(Code);
  if (item.ReqGender != 0 && item.ReqGender != FGender) return false;
  if (item.ReqArt != 0) {
    const int art = FindArt(item.ReqArt);
    if (art >= 0 && FArts[art].Level < item.ReqArtLevel) return false;
  }
  // The requirement packs two numbers: the last digit is the kind of test and the two digits
  // before it the skill. So 81 compares the level of skill 8 with the minimum, and 82 compares its
  // experience.
  const int32_t rule = item.ReqBasicSkill;
  // A negative rule would give negative remainders and so a negative skill index below.
  if (rule < 0) throw ERangeError("negative skill requirement");
  const int32_t kind = rule % 10;
  if (rule == 0 || (kind != 1 && kind != 2)) return true;
  const int32_t skill = rule / 10 % 100;
  // Two digits can name a skill up to 99, so the index is checked before the array is read.
  if (skill >= BasicSkillCount) throw ERangeError("skill requirement out of range");
  if (kind == 1) return FBasicSkills[skill].Level >= item.ReqBasicSkillMin;
  return FBasicSkills[skill].Exp >= int32_t(item.ReqBasicSkillMin);
}

// Clears the top bit and leaves the state below it alone: 148 becomes 20, and a piece in state 20
// stays linked to its shortcut.
void Twb_Role::ClearStorePriceMarks() {
  for (int bag = 1; bag <= BagCount; ++bag) {
    TBagSlot* slots = GetBag(bag);
    for (int place = 0; place < FBagTop[bag - 1]; ++place)
      if (slots[place].ItemId != 0) slots[place].State &= 0x7F;
  }
}

// A Change of 0 or more adds pieces with full charges and the given Durability. A negative one
// removes up to that many pieces of Code, whatever their durability or charges.
void Twb_Role::AdjustItemCount(uint16_t Code, int32_t Change, uint16_t Durability) {
  if (Change >= 0) {
    AddItems(Code, Durability, ItemRow(Code).FullCharges, 0, Change);
    return;
  }
  const int bag = BagOfItem(Code);
  TBagSlot* slots = GetBag(bag);
  if (!slots) return;
  // Negated in 64 bits, because the lowest 32-bit value has no positive counterpart in 32 bits.
  int64_t left = -int64_t(Change);
  int32_t removed = 0;
  for (int place = 0; place < FBagTop[bag - 1] && left > 0; ++place) {
    TBagSlot& slot = slots[place];
    const int state = slot.State & 0x7F;
    if (slot.ItemId == 0 || uint16_t(slot.ItemId) != Code || (state != 0 && state != 20)) continue;
    // State 20 marks a piece that a shortcut shows, so its entry is emptied before the piece goes.
    // The break gives up one entry per piece, so an equal piece elsewhere keeps its own.
    if (state == 20)
      for (TShortcutSlot& entry : FShortcuts)
        if (SameEntry(entry, Code, slot.Durability, slot.Charges)) {
          entry.ItemId = 0;
          break;
        }
    slot.ItemId = 0;
    --left;
    ++removed;
  }
  // Pieces in state 21 are taken only when the first pass did not find enough, and never from bag
  // 5.
  for (int place = 0; bag <= 4 && place < FBagTop[bag - 1] && left > 0; ++place) {
    TBagSlot& slot = slots[place];
    if (slot.ItemId == 0 || uint16_t(slot.ItemId) != Code || (slot.State & 0x7F) != 21) continue;
    slot.ItemId = 0;
    slot.State = 0;
    --left;
    ++removed;
  }
  // The counters drop by what was really removed: asking for 5 when 3 are there takes off 3.
  // FBagTop stays as it is, since the holes are closed later by CompactBags.
  FBagItemCount[bag - 1] -= removed;
  FItemCount -= removed;
}

bool Twb_Role::AddPickedUpItem(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  return AddItem(Code, Durability, Charges, 3);
}

// Pieces have no identity of their own here, so code, durability and OldCharges together pick one.
// OldCharges must be the count before the change, or nothing matches.
void Twb_Role::SetPieceCharges(uint16_t Code, uint16_t Durability, uint8_t NewCharges,
                               uint8_t OldCharges) {
  // The held work tool is a copy of a bag piece, so its count is updated too; otherwise the next
  // work command would name a piece that no longer matches.
  if (FWorkTool == Code && uint16_t(FWorkToolDurability) == Durability && FWorkToolCharges == OldCharges)
    FWorkToolCharges = NewCharges;
  TBagSlot* piece[3] = {};  // the first match in state 4, 20 and 0
  for (int place = 0; place < FBagTop[2]; ++place) {
    TBagSlot& slot = FBag3[place];
    if (!SamePiece(slot, Code, Durability, OldCharges)) continue;
    const int state = slot.State & 0x7F;
    const int which = state == 4 ? 0 : state == 20 ? 1 : state == 0 ? 2 : -1;
    if (which >= 0 && !piece[which]) piece[which] = &slot;
  }
  // Just one piece changes, even when several are equal. A piece in state 4 goes first, then one
  // on a shortcut, then a free one.
  if (piece[0]) {
    piece[0]->Charges = NewCharges;
    // Returns the piece to state 0 but keeps the top bit, which ClearStorePriceMarks manages.
    piece[0]->State &= 0x80;
  } else if (piece[1]) {
    piece[1]->Charges = NewCharges;
    // A shortcut entry finds its piece by charges as well, so the copy has to change together with
    // the piece.
    SetShortcutCharges(Code, Durability, NewCharges, OldCharges);
  } else if (piece[2]) {
    piece[2]->Charges = NewCharges;
  }
}

// Changes just the entry the cursor names as in use, so another entry with the same values keeps
// its count.
void Twb_Role::SetShortcutCharges(uint16_t Code, uint16_t Durability, uint8_t NewCharges,
                                  uint8_t OldCharges) {
  const uint8_t inUse = MouseCursor ? MouseCursor->FShortcutSlot : 255;
  if (inUse >= ShortcutSlots) return;
  TShortcutSlot& entry = FShortcuts[inUse];
  if (!entry.Linked || !SameEntry(entry, Code, Durability, OldCharges)) return;
  entry.Charges = NewCharges;
  // The bar is a copy of the shown page, so the saved page gets the same count. Pages are numbered
  // from 1, and a number out of range leaves the saved pages alone.
  if (GameSet && GameSet->FShortcutPage >= 1 && GameSet->FShortcutPage <= Twb_GameSet::ShortcutPageCount)
    GameSet->FShortcutPages[GameSet->FShortcutPage - 1][inUse].Charges = NewCharges;
}

// Equipment slot 6 is tried before the bags, and the first match ends the call, so one piece
// changes even when others are equal. The state of a bag piece is not checked.
void Twb_Role::SetPieceDurability(uint16_t Code, uint16_t Durability, uint16_t NewDurability,
                                  uint8_t Charges) {
  TEquipSlot& weapon = FEquipment[6];
  if (weapon.ItemId != 0 && uint16_t(weapon.ItemId) == Code && weapon.Durability == Durability &&
      weapon.Charges == Charges) {
    weapon.Durability = NewDurability;
    return;
  }
  const int bag = BagOfItem(Code);
  TBagSlot* slots = GetBag(bag);
  if (!slots) return;
  for (int place = 0; place < FBagTop[bag - 1]; ++place)
    if (SamePiece(slots[place], Code, Durability, Charges)) {
      slots[place].Durability = NewDurability;
      return;
    }
}

// Copies the piece at the linked place of bag 3 into the entry, whatever the entry held before,
// and puts that piece in state 20, the state that AdjustItemCount and CompactBags take as linked.
void Twb_Role::RefreshShortcut(uint8_t Slot) {
  if (Slot >= ShortcutSlots) return;
  TShortcutSlot& entry = FShortcuts[Slot];
  // Bag3Slot indexes FBag3 directly, so a link beyond the bag must stop here.
  if (!entry.Linked || entry.Bag3Slot >= BagPlaces) return;
  TBagSlot& piece = FBag3[entry.Bag3Slot];
  entry.ItemId = piece.ItemId;
  entry.Durability = int16_t(piece.Durability);
  entry.Charges = piece.Charges;
  entry.Set = 1;
  piece.State = 20;
}

void Twb_Role::GetNearbyPoint(uint16_t& X, uint16_t& Y) const {
  const Twb_Man* own = OwnMan();
  // Worked out in signed 32 bits so that a point left of the map shows up as negative. Narrowed at
  // once, -3 would become 65533.
  const int32_t x = (own ? own->GetX() : 0) + Random(20) - 10;
  const int32_t y = (own ? own->GetY() : 0) + Random(20) - 10;
  // Near the map's left or top edge the point stays on the map.
  X = uint16_t(std::clamp(x, 0, 65535));
  Y = uint16_t(std::clamp(y, 0, 65535));
}

// Starts from 5 per point of strength and 3 per point of constitution; strength 100 and
// constitution 50 give 650 before the additions.
uint16_t Twb_Role::GetMaxLoad() const {
  int64_t load = int64_t(FStrength) * 5 + int64_t(FConstitution) * 3;
  // Each of the three codes adds 100 at most once, because the break leaves the scan of places and
  // goes on to the next code. All three together give 300.
  for (uint16_t code : {40331, 40515, 37387})
    for (int place = 0; place < FBagTop[2]; ++place) {
      const TBagSlot& slot = FBag3[place];
      if (slot.ItemId == 0 || uint16_t(slot.ItemId) != code) continue;
      const int state = slot.State & 0x7F;
      // States 1 to 15 give no bonus. This differs from UsableState, which accepts them.
      if (state == 0 || state > 15) {
        load += 100;
        break;
      }
    }
  // The integer division comes before the doubling, so the bonus grows by 2 every 12 levels:
  // levels 13 to 24 give 2, levels 25 to 36 give 4.
  if (GetSectId() == 15 && FSectSkillLevel >= 13) load += (FSectSkillLevel - 13) / 12 * 2 + 2;
  if (FCurPet >= 1 && FCurPet <= 5) load += FPets[FCurPet].Kind == 52008 ? 20 : 10;
  load += FLoadBonus;
  // A capacity beyond 16 bits is held at the top.
  return uint16_t(load > 65535 ? 65535 : load);
}

// Adds the weight of pieces in a usable state and of everything worn. A piece being dropped, in
// state 19, already weighs nothing here.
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

// Bag chooses the rule: bag 3 goes by the code ranges, any other number by the job table.
bool Twb_Role::IsEscortGoods(int Bag, uint16_t Code) {
  if (Bag == 3)
    return (Code >= 47037 && Code <= 47072) || (Code >= 47085 && Code <= 47090) ||
           (Code >= 47115 && Code <= 47138) || (Code >= 47147 && Code <= 47160);
  return JobItemGroup(Code) == TJobItemGroup::Protection;
}

// Charges and state don't matter here, so a used-up piece still counts, unlike in
// FindBodyguardItem.
bool Twb_Role::HasEscortGoods() const {
  for (int bag : {3, 5}) {
    const TBagSlot* slots = GetBag(bag);
    for (int place = 0; place < FBagTop[bag - 1]; ++place)
      if (slots[place].ItemId != 0 && IsEscortGoods(bag, uint16_t(slots[place].ItemId))) return true;
  }
  return false;
}

// Uses the same state test as the load bonus in GetMaxLoad: 0 or above 15.
bool Twb_Role::HasUsableItem40333() const {
  for (int place = 0; place < FBagTop[2]; ++place) {
    const TBagSlot& slot = FBag3[place];
    const int state = slot.State & 0x7F;
    if (uint16_t(slot.ItemId) == 40333 && (state == 0 || state > 15)) return true;
  }
  return false;
}

// Moves pieces down over the holes and keeps their order. With places 0, 2 and 3 filled, 2 moves
// to 1, 3 moves to 2, and the top becomes 3.
void Twb_Role::CompactBags() {
  for (int bag = 1; bag <= BagCount; ++bag) {
    TBagSlot* slots = GetBag(bag);
    int kept = 0;
    for (int place = 0; place < FBagTop[bag - 1]; ++place) {
      if (slots[place].ItemId == 0) continue;
      // A piece already in its place must be skipped, because the clearing below would wipe it.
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

// OldPlace is part of the match, so of two equal pieces the right link moves. Within one bag's
// pass pieces only move down and OldPlace only rises, so a link already moved isn't caught again.
void Twb_Role::MoveShortcutLink(const TBagSlot& Piece, int OldPlace, int NewPlace) {
  if (!GameSet) return;
  // Every saved page keeps its links; the bar shown is a copy of the page
  // shown, so it follows whenever that page was among those changed.
  bool shownPageChanged = false;
  for (int page = 1; page <= Twb_GameSet::ShortcutPageCount; ++page)
    for (TShortcutSlot& entry : GameSet->FShortcutPages[page - 1])
      if (entry.ItemId == Piece.ItemId && uint16_t(entry.Durability) == Piece.Durability &&
          entry.Charges == Piece.Charges && entry.Bag3Slot == OldPlace) {
        entry.Bag3Slot = uint16_t(NewPlace);
        if (GameSet->FShortcutPage == page) shownPageChanged = true;
      }
  if (!shownPageChanged) return;
  for (TShortcutSlot& slot : FShortcuts)
    if (slot.ItemId == Piece.ItemId && uint16_t(slot.Durability) == Piece.Durability &&
        slot.Charges == Piece.Charges && slot.Bag3Slot == OldPlace)
      slot.Bag3Slot = uint16_t(NewPlace);
}

void Twb_Role::ClearAllItems() {
  // Clears every place and not just those below FBagTop, so no old piece can reappear when the top
  // grows again.
  for (int bag = 1; bag <= BagCount; ++bag)
    for (int place = 0; place < BagPlaces; ++place) GetBag(bag)[place] = TBagSlot{};
  FItemCount = 0;
  for (int bag = 0; bag < BagCount; ++bag) FBagItemCount[bag] = FBagTop[bag] = 0;
  for (TShortcutSlot& slot : FShortcuts) slot = TShortcutSlot{};
  for (TEquipSlot& slot : FEquipment) slot = TEquipSlot{};
}

// Goes through the whole bar without stopping, so each entry with these values loses a charge. An
// entry at 3 goes to 2.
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

// Lets at most five actions through per window. A window starts with the first call that comes
// more than 1000 ticks after the last start; refused calls neither count nor extend it.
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

// The first of the two codes in place order decides when both are in bag 5.
uint8_t Twb_Role::GetSideMark() const {
  for (int place = 0; place < FBagTop[4]; ++place) {
    const uint16_t code = uint16_t(FBag5[place].ItemId);
    if (FBag5[place].ItemId == 0) continue;
    if (code == 50060) return 1;
    if (code == 50521) return 2;
  }
  return 0;
}

// The strict comparison lets the lower index win a tie. The tens come from the skill and the rest
// from its level: skill 3 at level 57 gives 35, at 100 or more 40. Skill 4 starts at 41, because
// levels below 10 give 0, so the two can't be confused.
uint8_t Twb_Role::GetCraftBadge() const {
  int best = 0;
  for (int i = 1; i < LifeSkillCount; ++i)
    if (FLifeSkills[i].Level > FLifeSkills[best].Level) best = i;
  const int level = FLifeSkills[best].Level;
  if (level < 10) return 0;
  return uint8_t(best * 10 + (level < 100 ? level : 100) / 10);
}

// Fills the four pools and ends every status but 17. The marks on the own man follow at the next
// UpdateManStateFlags.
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
  // A status that ended takes its shown mark off the own man; a mark the
  // server turned on stays while the status lasts.
  static constexpr int Shown[9] = {21, 22, 23, 24, 25, 26, 27, 15, 19};
  for (int k = 0; k < 9; ++k)
    if (!on(Shown[k])) own->FShownStates[k] = 0;
  // The byte is rebuilt from zero on each call, so a bit whose statuses have ended drops out by
  // itself.
  uint8_t flags = 0;
  if (on(5)) flags |= 1;
  if (on(9) || on(3) || on(6)) flags |= 2;
  if (on(7)) flags |= 4;
  if (on(4)) flags |= 8;
  if (on(1)) flags |= 16;
  if (on(8)) flags |= 32;
  if (FGuardSmoke) flags |= 64;
  // One bit covers the rest of 11 to 20. Statuses 15 and 19 are left out and have marks of their
  // own above; 17 sets no bit.
  for (int i = 11; i <= 20; ++i)
    if (i != 15 && i != 17 && i != 19 && on(i)) flags |= 128;
  own->FStateFlags = flags;
  // The low six bits belong to others and are kept; just the top two are set anew.
  uint8_t kind = own->FKindFlags & 0x3F;
  if (on(2)) kind |= 64;
  if (on(10)) kind |= 128;
  own->FKindFlags = kind;
  // Status 10 bars the bags: the open inventory closes and forgets the piece
  // its quick menu was offering.
  if (on(10) && ItemForm && ItemForm->FVisible) {
    ItemForm->SetVisible(false);
    ItemForm->FLastDblClickId = 0;
    ItemForm->FQuickId = 0;
    ItemForm->FQuickDurability = 0;
    ItemForm->FQuickCharges = 0;
  }
}

namespace {

// The regeneration factor of a pool whose sect is PoolSect.
double SectFactor(uint16_t Sect, uint16_t PoolSect, uint8_t SectSkillLevel) {
  if (Sect != PoolSect || SectSkillLevel < 10) return 1.0;
  // The integer division gives one percent per full ten levels: level 57 gives 1.05.
  return 1.0 + double(SectSkillLevel / 10) / 100;
}

template <typename T>
void Regenerate(T& Pool, T Max, double Factor, int Divisor, bool AtLeastOne) {
  if (Pool >= Max) return;
  // The gain is about three tenths of the maximum, shared out by Divisor. A maximum of 1000 with
  // factor 1.05 and divisor 2 gives 3150 / 20 = 157.
  int64_t gain = int64_t(std::nearbyint(double(Max) * 3 * Factor)) / (10 * Divisor);
  // The division can give 0, as with a maximum of 3, and such a pool would never refill without
  // this floor.
  if (AtLeastOne && gain < 1) gain = 1;
  const int64_t missing = int64_t(Max) - int64_t(Pool);
  if (gain > missing) gain = missing;
  Pool = T(int64_t(Pool) + gain);
}

}  // namespace

// Amounts of 0 or less do nothing, so callers can pass a raw status value. The comparison is made
// in 64 bits before narrowing, and qi stops at 0.
void Twb_Role::LowerQi(int64_t Amount) {
  if (Amount <= 0) return;
  FQi = Amount >= FQi ? 0 : int32_t(FQi - Amount);
}

// The order matters: the right to regenerate is settled first, then hunger and thirst fall, the
// pools refill, the statuses take their qi, and status 9 fades last.
void Twb_Role::RecoveryStep() {
  if (FThirstKeptFull) FThirst = 100;
  // Taken before the loss below, so a satiety of 3 still allows recovery in this step; it then
  // falls to 0 and blocks the next one.
  bool regenerate = FSatiety != 0 && FThirst != 0;
  // A fourth follower (the carrier of provisions) keeps hunger and thirst
  // where they are.
  const Twb_Man* own = OwnMan();
  if (FBattleExpLow > 100 && !(own && own->FFollower4)) {
    const bool satietyHeld = HighLevelSkill && HighLevelSkill->FBreadFlag == 1;
    const bool thirstHeld = HighLevelSkill && HighLevelSkill->FWaterFlag == 1;
    // The test keeps the unsigned byte from wrapping: 6 becomes 2, while 4 or less becomes 0.
    if (!satietyHeld) FSatiety = FSatiety > 4 ? uint8_t(FSatiety - 4) : 0;
    if (!thirstHeld) FThirst = FThirst > 4 ? uint8_t(FThirst - 4) : 0;
  }
  // Filled again because the step above may have taken 4 off.
  if (FThirstKeptFull) FThirst = 100;
  if (FFedKeptFull) FSatiety = FThirst = 100;
  FAttr51 = 0;
  // Any of these statuses stops all four pools. Status 7 merely halves the gain, and status 4
  // holds back neili alone.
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
  // Status 5 stores its loss as a negative number: -30 costs 30 qi, and a positive value is
  // ignored by LowerQi.
  if (FStates[5] != 0) LowerQi(-int64_t(FStates[5]));
  // These statuses cost their own value in qi. Statuses 13 and 14 are left out because they are
  // combined further down.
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
  // Fades by 20 a step and stops at 0: 50, 30, 10, 0.
  FStates[9] = FStates[9] < 20 ? 0 : int16_t(FStates[9] - 20);
  // Runs last so that the own man's flags show status 9 as it stands after fading.
  if (own) UpdateManStateFlags();
}

// Without an own man the point is left untouched and false is returned, where GetNearbyPoint falls
// back to 0. The result is not held to the map, so it can be negative.
bool Twb_Role::RandomDropPoint(int32_t& X, int32_t& Y) {
  const Twb_Man* own = OwnMan();
  if (!own) return false;
  X = own->GetX() + Random(20) - 10;
  Y = own->GetY() + Random(20) - 10;
  return true;
}
