// Using, dropping, equipping and sorting the own character's bag pieces.
#include <string>
#include <utility>

#include "battle/DZ_Fight_Unit.h"
#include "chat/wb_noteform.h"
#include "items/wb_itemform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/ground_items.h"
#include "scene/wb_scene.h"
#include "shell/item_table.h"
#include "trade/item_transfer.h"
#include "ui/wb_cursor.h"
#include "world/wb_man.h"

namespace {

// Drops the text when there is no note form.
void Notice(const char* Utf8) {
  if (NoteForm) NoteForm->AddNotice(GB(Utf8), 0);
}

const TItemRecord& ItemRow(uint16_t Code) {
  int row = 0;
  return GetItemRecord(Code, row);
}

// The piece of a slot of bags 1-4, null outside them.
TBagSlot* SlotOf(Twb_Role& Role, int Bag, int Place) {
  if (Bag < 1 || Bag > 4 || Place < 0 || Place >= Twb_Role::BagPlaces) return nullptr;
  return &Role.GetBag(Bag)[Place];
}

// Replaces the low seven bits and keeps bit 7: a state of 0x84 given 19 becomes 0x93. Value has to
// stay below 0x80, or it would set bit 7 itself.
void SetLowState(TBagSlot& Slot, uint8_t Value) { Slot.State = uint8_t((Slot.State & 0x80) | Value); }

// Transfer classes whose pieces never leave the bags.
bool IsUndroppableClass(uint8_t Class) {
  return Class == 4 || Class == 5 || Class == 8 || Class == 9 || Class == 12;
}

constexpr uint16_t kWaistPack = 40943;

}  // namespace

// The two slots of the bag sort change places: an empty or busy first slot
// goes behind, and a smaller second code comes forward.
bool BagSortNeedsSwap(uint16_t First, uint16_t Second, uint8_t FirstState) {
  // Equal codes stay where they are. 500 before 300 swaps, while 300 before an empty slot does
  // not, so empties drift to the end.
  return First == 0 || FirstState == 17 || (Second != 0 && Second < First);
}

// Kind picks the bag: 1 and 5 mean bag 1, 3 and 7 bag 3, 4 and 8 bag 4; another kind ends the
// call. Target travels to the server for kind 7 and is sent as 0 otherwise.
void Twb_Role::UseSlotItem(int Kind, int Place, int32_t Target) {
  if (FStates[9] > 30) {
    Notice("昏迷中......");
    return;
  }
  int bag = 0;
  switch (Kind) {
    case 1: case 5: bag = 1; break;
    case 3: case 7: bag = 3; break;
    case 4: case 8: bag = 4; break;
    default: return;
  }
  TBagSlot* slot = SlotOf(*this, bag, Place);
  if (!slot) return;
  if (Kind == 1 || Kind == 4) slot->State |= 17;
  if (Kind == 5 || Kind == 8) slot->State = 255;
  if (MsgSender)
    MsgSender->SendUseItem(slot->ItemId, slot->Durability, slot->Charges, 1, Kind == 7 ? Target : 0);
}

// Runs every refusal first, then marks the slot, lays the piece on the ground and tells the
// server. The slot keeps its item id here; the mark alone shows that the drop is under way.
void Twb_Role::DropSlotItem(int Bag, int Place) {
  if (Commute && Commute->FContestMode) {
    Notice("比赛中无法丢弃物品");
    return;
  }
  TBagSlot* slot = SlotOf(*this, Bag, Place);
  if (!slot || slot->ItemId == 0) return;
  // With bit 7 masked off, states 0 and 4 may be dropped. A piece already marked 19 by an earlier
  // call fails this test, so a repeated drop sends no second request.
  const uint8_t state = slot->State & 0x7F;
  if (state != 0 && state != 4) return;
  const uint16_t code = uint16_t(slot->ItemId);
  if (Bag == 3 && code == kWaistPack) {
    // Pieces still in the waist bag would be left without their pack, so it has to be emptied
    // first.
    if (HasWaistBagItems()) {
      Notice("请先卸下霹雳腰包上的东西");
      return;
    }
    if (ItemForm) ItemForm->ApplyLayout(2);
  }
  if (IsUndroppableClass(ItemRow(code).UseType)) {
    Notice("此物品无法丢弃");
    return;
  }
  if (CheckItemActivated(code, slot->Durability, slot->Charges)) return;
  SetLowState(*slot, 19);
  uint16_t x = 0, y = 0;
  // One point serves both the local ground item and the message, so the two name the same place.
  GetNearbyPoint(x, y);
  if (GdItemManager) GdItemManager->AddOwnedItem(code, slot->Durability, x, y, slot->Charges, -1, 16);
  if (MsgSender) MsgSender->SendDropItem(slot->ItemId, slot->Durability, slot->Charges, x, y);
}

// Puts a bag piece on and moves the worn one into the bag slot it leaves. The local change is made
// at once, and state 18 marks the new piece as a change still in progress.
void Twb_Role::Equip(int Slot, int Bag, int Place) {
  const uint32_t now = TickClock;
  if (now - FLastItemActionTick < 500) return;
  // Stored before the remaining checks, so a refused attempt also starts the 500-tick wait.
  // PutIntoWaistBag reads and sets the same field, and the two actions therefore hold each other
  // back.
  FLastItemActionTick = now;
  if (Bag != 1 && Bag != 2) return;
  TBagSlot* piece = SlotOf(*this, Bag, Place);
  if (!piece || Slot < 1 || Slot > EquipSlots) return;
  if ((piece->State & 0x7F) != 0 || piece->ItemId == 0) return;
  const uint16_t code = uint16_t(piece->ItemId);
  // The item's own row names its equipment slot; a piece meant for slot 6 is turned away from slot
  // 5.
  if (ItemRow(code).EquipSlot != Slot) return;
  if (!MeetsItemRequirements(code)) {
    Notice("条件不足，无法装备");
    return;
  }
  TEquipSlot& worn = FEquipment[Slot];
  if (worn.ItemId != 0) {
    // A worn piece still in state 18 can't be replaced yet. The unequip message goes out before
    // the equip message, so the slot is vacated first.
    if ((worn.State & 0x7F) == 18) return;
    if (MsgSender) MsgSender->SendUnequip(uint8_t(Slot));
  }
  if (MsgSender) MsgSender->SendEquip(uint8_t(Slot), piece->ItemId, piece->Durability, piece->Charges);
  // A copy, because the next statement overwrites the worn slot and the old values are still
  // needed for the bag.
  const TEquipSlot old = worn;
  worn = TEquipSlot{piece->ItemId, piece->Durability, piece->Charges, 18};
  // In an exchange the old piece fills the same bag slot and the counts stay as they are. They
  // fall by one when the equipment slot was empty.
  if (old.ItemId != 0) {
    *piece = TBagSlot{old.ItemId, old.Durability, old.Charges, 1, 2, piece->StorePrice};
  } else {
    *piece = TBagSlot{};
    --FBagItemCount[Bag - 1];
    --FItemCount;
  }
}

// Sorts by exchange, comparing each slot with those behind it. Codes 0, 500, 300 become 500, 0,
// 300, then 300, 0, 500, then 300, 500, 0. Whole slots move, so durability, charges and state stay
// with their piece.
void Twb_Role::SortBags() {
  for (int bag = 1; bag <= 4; ++bag) {
    TBagSlot* slots = GetBag(bag);
    const int n = FBagTop[bag - 1];
    for (int i = 0; i + 1 < n; ++i)
      for (int j = i + 1; j < n; ++j)
        if (BagSortNeedsSwap(uint16_t(slots[i].ItemId), uint16_t(slots[j].ItemId), slots[i].State))
          std::swap(slots[i], slots[j]);
  }
}

namespace {

// The maps where a summon token works, as inclusive ranges.
constexpr std::pair<int32_t, int32_t> kSummonMaps[] = {
    {1000, 1000}, {1300, 1306}, {2000, 2000}, {2800, 2803}, {3000, 3000}, {3300, 3305},
    {4000, 4000}, {5000, 5000}, {6000, 6000}, {6460, 6462}, {7000, 7000}, {8000, 8000},
    {8100, 8106}, {9000, 9000}, {9151, 9151}, {9350, 9352}, {10701, 10704}, {17108, 17108}};

}  // namespace

bool Twb_Role::CanUseSummonItem() const {
  const int32_t map = SceneCtrl ? SceneCtrl->FMapNo : 0;
  bool allowed = false;
  // Both ends count: map 1306 is allowed, 1307 is not. Without a scene the map is 0, which lies in
  // none of the ranges.
  for (const auto& range : kSummonMaps) allowed |= map >= range.first && map <= range.second;
  if (!allowed) {
    Notice("此场景无法使用此物品");
    return false;
  }
  if (FCartId != 0) {
    Notice("坐马车时无法使用此物品");
    return false;
  }
  if (FBoatId != 0) {
    Notice("坐船时无法使用此物品");
    return false;
  }
  const Twb_Man* own = OwnMan();
  // A group id equal to the own id marks the leader, who is refused during a fight; other members
  // are refused at once.
  if (own && own->FGroupId != 0) {
    if (own->FGroupId != own->FId) {
      Notice("队员无法使用此物品");
      return false;
    }
    if (DZ_Fight) {
      Notice("战斗中无法使用此物品");
      return false;
    }
  }
  return true;
}

void Twb_Role::StudyManual(uint16_t, uint16_t, uint8_t) {
  ++FManualStudies;
  if (MouseCursor) MouseCursor->FStudyTick = TickClock;
}
