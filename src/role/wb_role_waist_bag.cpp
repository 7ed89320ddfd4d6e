// The waist bag (seven places the server keeps) and the medicine chest of
// the own character.
#include <string>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/role_helpers.h"
#include "role/wb_role.h"
#include "shell/tables/fame_purchase.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "items/item_transfer.h"

namespace {

// [item id:2][durability:2][charges:1], little-endian.
std::string PiecePayload(uint16_t Id, uint16_t Durability, uint8_t Charges) {
  // Built from a list of characters, so zero bytes stay in the string. Id 300, durability 5 and
  // one charge give 2C 01 05 00 01.
  return std::string{char(Id & 0xFF), char(Id >> 8), char(Durability & 0xFF), char(Durability >> 8),
                     char(Charges)};
}

// The callers use sub-code 14 to put a piece in and 15 to take one out.
void SendWaistExchange(uint8_t SubCode, uint16_t Id, uint16_t Durability, uint8_t Charges) {
  if (MsgSender) MsgSender->SendActivityCommand(SubCode, PiecePayload(Id, Durability, Charges));
}

bool IsUniformItem(uint16_t Id) { return Id >= 58404 && Id <= 58406; }

// Bound pieces (the item row's transfer class, the use-type byte) and the
// waist pack itself stay out of the waist bag; the uniform always goes in.
bool MayGoIntoWaistBag(uint16_t Id) {
  // Tested first, so the uniform passes whatever its row says about its class.
  if (IsUniformItem(Id)) return true;
  const uint8_t transferClass = ItemRow(Id).UseType;
  return Id != 40943 && transferClass != 4 && transferClass != 8 && transferClass != 12;
}

// The scene's rule against taking Id out of the waist bag; empty when none.
std::string SceneRefusal(uint16_t Id) {
  // Without a scene the map is 0 and no rule applies. The text comes back unconverted; the caller
  // passes it through GB.
  const int map = SceneCtrl ? SceneCtrl->FMapNo : 0;
  if ((map == 1744 || map == 1755) && IsUniformItem(Id)) return "特殊场景,请装备统一装备";
  if (map >= 1706 && map <= 1721 && IsUniformItem(Id)) return "特殊场景,不能取出此物品";
  if ((map == 1750 || map == 1751) && (ItemRow(Id).Kind == 18 || IsFamePurchaseItem(Id)))
    return "特殊场景不能使用此物品";
  return {};
}

const char* const kOverloaded = "负重超载，无法拿霹雳腰包上的东西";

}  // namespace

// Added in 64 bits, so the sum can't overflow. Reaching the limit exactly is allowed: with a
// maximum of 100 and a load of 90, a weight of 10 fits and 11 does not.
bool Twb_Role::OverLoadWith(uint16_t Id) const {
  return int64_t(GetLoad()) + ItemRow(Id).Weight > GetMaxLoad();
}

// All refusals come before the message, so a refused piece stays in its place and the server hears
// nothing.
void Twb_Role::TakeFromWaistBag(int Place) {
  if (Place < 0 || Place >= WaistBagPlaces) return;
  TWaistBagSlot& place = FWaistBag[Place];
  // State 22 is what PutIntoWaistBag gives a newly stored piece; it can't be taken out until
  // ReleaseWaistPlace clears that mark.
  if (place.ItemId == 0 || place.State == 22) return;
  const uint16_t id = uint16_t(place.ItemId);
  const std::string refusal = SceneRefusal(id);
  if (!refusal.empty()) return Notice(GB(refusal.c_str()));
  if (OverLoadWith(id)) return Notice(GB(kOverloaded));
  // 299 used slots still pass, 300 do not.
  if (CountUsedSlots(0) >= 300) return Notice(GB("空间不足，无法拿霹雳腰包上的东西"));
  SendWaistExchange(15, id, place.Durability, place.Charges);
  // Clearing the id empties the place. Durability and charges are left in it, since the next line
  // still reads them.
  place.ItemId = 0;
  AddItem(id, place.Durability, place.Charges, 5);
}

// Stores a free bag piece and, when the place is taken, brings the old piece back to the bags in
// the same call.
void Twb_Role::PutIntoWaistBag(int Place, int Bag, int Slot) {
  if (Place < 0 || Place >= WaistBagPlaces || Bag < 1 || Bag > 4 || Slot < 0 || Slot >= BagPlaces) return;
  if (TickClock - FLastItemActionTick < 500) return;
  // Taken before the piece is checked, so an attempt with an unsuitable piece also uses up the
  // wait shared with Equip.
  FLastItemActionTick = TickClock;
  TBagSlot& piece = GetBag(Bag)[Slot];
  const uint16_t id = uint16_t(piece.ItemId);
  if (piece.ItemId == 0 || (piece.State & 0x7F) != 0) return;
  if (CheckItemActivated(id, piece.Durability, piece.Charges)) return;
  if (!MayGoIntoWaistBag(id)) return Notice(GB("此物品不可存放"));
  TWaistBagSlot& place = FWaistBag[Place];
  if (place.State == 22) return;
  // Copied because the place is overwritten before the old piece is added to the bags.
  const TWaistBagSlot out = place;
  if (out.ItemId != 0) {
    if (OverLoadWith(uint16_t(out.ItemId))) return Notice(GB(kOverloaded));
    // The old piece is sent out ahead of the new one going in, so the place is free at each step.
    SendWaistExchange(15, uint16_t(out.ItemId), out.Durability, out.Charges);
  }
  SendWaistExchange(14, id, piece.Durability, piece.Charges);
  place = TWaistBagSlot{piece.ItemId, piece.Durability, piece.Charges, 22, uint8_t(Bag)};
  // Id 0 empties the bag slot. This comes before the old piece is added, so the stored piece is
  // never still in its slot by then.
  SetSlotItem(Bag, 0, 0, 0, Slot);
  if (out.ItemId != 0) AddItem(uint16_t(out.ItemId), out.Durability, out.Charges, 5);
}

// Overwrites whatever the place held; the bag number noted with the piece comes from FLastAddBag.
void Twb_Role::SetWaistPlace(uint16_t Id, uint16_t Durability, uint8_t Charges, uint8_t State, int Place) {
  if (Place < 0 || Place >= WaistBagPlaces) return;
  FWaistBag[Place] = TWaistBagSlot{int16_t(Id), Durability, Charges, State, FLastAddBag};
}

// Frees one place per call. Two identical pieces waiting in state 22 need two calls, and the one
// in the lower place goes first.
void Twb_Role::ReleaseWaistPlace(uint16_t Id, uint16_t Durability, uint8_t Charges) {
  for (TWaistBagSlot& place : FWaistBag)
    if (place.ItemId != 0 && uint16_t(place.ItemId) == Id && place.Durability == Durability &&
        place.Charges == Charges && (place.State & 0x7F) == 22) {
      place.State = 0;
      return;
    }
}

// State 5 is the one in which the waist bag methods hand a piece to AddItem.
void Twb_Role::ReleaseSwappedItem(uint16_t Id, uint16_t Durability, uint8_t Charges) {
  ReleaseItem(Id, Durability, Charges, 5);
}

// A piece still in state 22 counts too. DropSlotItem relies on this before it lets the pack go.
bool Twb_Role::HasWaistBagItems() const {
  for (const TWaistBagSlot& place : FWaistBag)
    if (place.ItemId != 0) return true;
  return false;
}

int Twb_Role::FindChestEntry(uint16_t Id) const {
  // Empty entries hold id 0, so a search for 0 would otherwise find a free entry and report it as
  // a medicine.
  if (Id == 0) return -1;
  for (int i = 0; i < ChestEntries; ++i)
    if (uint16_t(FMedicineChest[i].ItemId) == Id) return i;
  return -1;
}

void Twb_Role::AddToChest(uint16_t Id, uint16_t Count) {
  if (Id == 0) return;
  int entry = FindChestEntry(Id);
  // Skipped when the id already has an entry; otherwise it ends at the first free one. The new
  // entry starts at 0, so the addition below serves both cases.
  for (int i = 0; entry < 0 && i < ChestEntries; ++i)
    if (FMedicineChest[i].ItemId == 0) {
      entry = i;
      FMedicineChest[i] = TChestEntry{int16_t(Id), 0};
    }
  if (entry < 0) return;  // all 65 entries taken: the addition is lost
  // A count beyond 16 bits is held at the top.
  const uint32_t sum = uint32_t(FMedicineChest[entry].Count) + Count;
  FMedicineChest[entry].Count = uint16_t(sum > 65535 ? 65535 : sum);
}

void Twb_Role::TakeFromChest(uint16_t Id, uint16_t Count) {
  const int entry = FindChestEntry(Id);
  if (entry < 0) return;
  // Taking the whole count or more frees the entry: 10 from 10, or 12 from 10, clears it for
  // another id instead of leaving a count of 0.
  if (Count < FMedicineChest[entry].Count)
    FMedicineChest[entry].Count = uint16_t(FMedicineChest[entry].Count - Count);
  else
    FMedicineChest[entry] = TChestEntry{};
}

bool Twb_Role::IsChestEmpty() const {
  for (const TChestEntry& entry : FMedicineChest)
    if (entry.ItemId != 0) return false;
  return true;
}

// -1 means there is no entry, which keeps it apart from an entry whose count is 0.
int32_t Twb_Role::GetChestCount(uint16_t Id) const {
  const int entry = FindChestEntry(Id);
  return entry < 0 ? -1 : FMedicineChest[entry].Count;
}

void Twb_Role::ClearChest() {
  for (TChestEntry& entry : FMedicineChest) entry = TChestEntry{};
}
