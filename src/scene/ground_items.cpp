/*
 * Holds the items and relics lying on the current map, puts those near the view into the map
 * control's draw list and lets the mouse carry them. Server news reaches the managers as add,
 * remove, confirm and refuse calls, and an object is matched by its identity, mostly with position
 * and state. A request of the own player marks the object as waiting, which hides it until the
 * answer removes it or makes it lie again. Both managers share the global MouseCursor, which holds
 * a bare pointer to the carried object, so that pointer has to be cleared before the object is
 * freed.
 */
#include "scene/ground_items.h"

#include "chat/notice.h"
#include "engine/hit_target.h"
#include "engine/wb_db.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/gush_items.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_player.h"

std::unique_ptr<Twb_GdItemManager> GdItemManager;
std::unique_ptr<Twb_BodyManager> BodyManager;

namespace {

// The view rectangle of a collect, by scene mode; false in modes that show
// no such objects. Right and bottom are exclusive.
struct TMargins {
  int32_t Left, Top, Right, Bottom;
};

// Widens the view origin into map coordinates. With the view at (1000, 2000) and ground margins
// {14, 14, 814, 554}, x runs from 986 to 1813 and y from 1986 to 2553. Out is left untouched when
// the result is false.
bool CollectRect(int32_t L, int32_t T, const TMargins& Ground, const TMargins& Other, TRect& Out) {
  const TSceneMode mode = SceneMode();
  const TMargins* m = nullptr;
  if (mode == TSceneMode::OpenMap)
    m = &Ground;
  else if (mode == TSceneMode::Town || mode == TSceneMode::HqMap ||
           mode == TSceneMode::HomeGrounds)
    m = &Other;
  if (!m) return false;
  Out = TRect{L - m->Left, T - m->Top, L + m->Right, T + m->Bottom};
  return true;
}

// A null cursor carries nothing, so a true answer also tells the caller that MouseCursor may be
// dereferenced.
bool CursorCarries(const TMapObject* Object) {
  return MouseCursor && MouseCursor->FCarrying && MouseCursor->FCarried == Object;
}

// The cursor lets go of what it carries without dropping it anywhere.
void ReleaseCarry() {
  // Needs a non-null MouseCursor; the callers test it first, directly or through CursorCarries.
  MouseCursor->SetDragging(false);
  MouseCursor->FCarried = nullptr;
}

// Someone else took what the mouse carries.
void TakeFromCursor(const TMapObject* Object) {
  // Must run while the object still exists, and the notice appears only if it was this object that
  // the mouse held.
  if (!CursorCarries(Object)) return;
  ReleaseCarry();
  Notice(GB("物品已被别人捡走"), 0);
}

// Releases the carry silently when the mouse carries one of the objects
// about to be freed, so the cursor never points at a freed object.
template <class Table>
void ReleaseCarryAmong(const Table& Items, int32_t HighWater) {
  // The cursor may be carrying something from outside this table; then the search below finds no
  // match and the carry goes on.
  if (!MouseCursor || !MouseCursor->FCarrying || !MouseCursor->FCarried) return;
  for (int32_t i = 0; i < HighWater; ++i)
    if (Items[size_t(i)] && Items[size_t(i)].get() == MouseCursor->FCarried) {
      ReleaseCarry();
      return;
    }
}

// Yields 0 while there is no own role, the same value an ownerless object carries as its FOwnerId.
int32_t OwnId() { return OwnRole ? OwnRole->FId : 0; }

// Ground items and relics stay where they are while the own character is
// unconscious, except in a battle.
bool RefusedWhileUnconscious() {
  // The limit is inclusive: at 30 handling is still allowed, at 31 it is refused with the notice,
  // and in battle the value does not matter.
  if (OwnUnconscious() <= 30 || SceneMode() == TSceneMode::Battle) return false;
  ShowRoutingNotice("昏迷中......");
  return true;
}

}  // namespace

// --- Ground items -------------------------------------------------------------

Twb_GdItemManager::Twb_GdItemManager() = default;

Twb_GdItemManager::~Twb_GdItemManager() = default;

Twb_GroundItem* Twb_GdItemManager::Place(std::unique_ptr<Twb_GroundItem> Item) {
  // Starts from the mark, which is the right slot when there are no holes below it.
  int32_t slot = FHighWater;
  // A count below the mark proves there is a hole, so the scan runs only then. With slots 0 to 9
  // used and slot 3 freed, the count is 9 and the mark 10; the scan stops at 3 and the mark stays
  // at 10.
  if (FCount != FHighWater) {
    slot = 0;
    while (slot < FHighWater && FItems[size_t(slot)]) ++slot;
  }
  // Reached with slot equal to Capacity only when every slot is taken; the rejected item is
  // destroyed together with the parameter.
  if (slot >= Capacity) return nullptr;
  if (slot == FHighWater) ++FHighWater;
  FItems[size_t(slot)] = std::move(Item);
  ++FCount;
  return FItems[size_t(slot)].get();
}

Twb_GroundItem* Twb_GdItemManager::AddOwnedItem(uint16_t ItemId, uint16_t Durability, uint16_t X,
                                                uint16_t Y, uint8_t Charges, int32_t OwnerId,
                                                uint8_t State) {
  auto item = std::make_unique<Twb_GroundItem>();
  item->FItemId = ItemId;
  item->FDurability = Durability;
  item->FX = X;
  item->FY = Y;
  item->FCharges = Charges;
  item->FOwnerId = OwnerId;
  item->FState = State;
  // Owner -1 is a marker and is not stored: it overrides the State passed in and leaves the item
  // with owner 0.
  if (OwnerId == -1) {
    item->FOwnerId = 0;
    item->FState = Twb_GroundItem::Placeholder;
  }
  return Place(std::move(item));
}

Twb_GroundItem* Twb_GdItemManager::AddItem(uint16_t ItemId, uint16_t Durability, uint16_t X,
                                           uint16_t Y, uint8_t Charges) {
  return AddOwnedItem(ItemId, Durability, X, Y, Charges, 0, Twb_GroundItem::Lying);
}

Twb_GroundItem* Twb_GdItemManager::AddDroppedItem(int32_t OwnerId, uint16_t ItemId,
                                                  uint16_t Durability, uint16_t X, uint16_t Y,
                                                  uint8_t Charges) {
  // Reusing the placeholder keeps the own drop from lying there twice, once as the local preview
  // and once as the server's item. The match needs the exact position as well as the identity.
  if (OwnerId == OwnId()) {
    const int32_t i = FindItem(ItemId, Durability, X, Y, Charges, Twb_GroundItem::Placeholder);
    if (i >= 0) {
      FItems[size_t(i)]->FState = Twb_GroundItem::Lying;
      return FItems[size_t(i)].get();
    }
  }
  return AddItem(ItemId, Durability, X, Y, Charges);
}

void Twb_GdItemManager::LowerHighWater() {
  while (FHighWater > 0 && !FItems[size_t(FHighWater - 1)]) --FHighWater;
}

void Twb_GdItemManager::FreeAt(int32_t Index) {
  // The slot must be occupied, or the count would drift from the table. The mark is left alone, so
  // callers lower it themselves once they have finished freeing.
  FItems[size_t(Index)].reset();
  --FCount;
}

void Twb_GdItemManager::ClearAll() {
  // The carry ends before the loop below frees anything, and without the notice RemoveAt would
  // give.
  if (MouseCursor && MouseCursor->FCarrying)
    for (int32_t i = 0; i < FHighWater; ++i)
      if (FItems[size_t(i)] && MouseCursor->FCarried == FItems[size_t(i)].get()) ReleaseCarry();
  // Stall goods belong to their stall, not to the map's item list: they stay
  // while stall places stand on the map.
  const bool stallsStand = ItemNpcManager && ItemNpcManager->IsLoaded(StallKind);
  // Empties slots without moving the survivors, so a stall item keeps its index. While stalls
  // stand, an item in state 21 is skipped, but one in state 20 is freed, because the comparison is
  // strict.
  for (int32_t i = 0; i < FHighWater; ++i) {
    Twb_GroundItem* item = FItems[size_t(i)].get();
    if (!item || (stallsStand && item->FState > Twb_GroundItem::StallGoodsState)) continue;
    // Settling reads the item's identity, so it has to come before FreeAt. The false tells the
    // role that the pending pick-up or drop did not happen.
    if (OwnRole) {
      if (item->FState == Twb_GroundItem::PickRequested)
        OwnRole->SettlePendingPickUp(item->FItemId, item->FDurability, item->FCharges, false);
      else if (item->FState == Twb_GroundItem::Placeholder)
        OwnRole->SettlePendingPlace(item->FItemId, item->FDurability, item->FCharges, false);
    }
    FreeAt(i);
  }
  LowerHighWater();
}

void Twb_GdItemManager::RemovePlaceholder(uint16_t ItemId, uint16_t Durability, uint8_t Charges) {
  // There is no position to compare, so of several equal placeholders the one in the lowest slot
  // goes.
  for (int32_t i = 0; i < FHighWater; ++i) {
    const Twb_GroundItem* item = FItems[size_t(i)].get();
    if (item && item->FState == Twb_GroundItem::Placeholder && item->FItemId == ItemId &&
        item->FDurability == Durability && item->FCharges == Charges) {
      RemoveAt(i);
      return;
    }
  }
}

void Twb_GdItemManager::RemoveAt(int32_t Index) {
  // Accepts the -1 of a failed search as well as an empty slot, which lets callers pass the result
  // of FindItem or FindStallItem straight in.
  if (Index < 0 || Index >= FHighWater || !FItems[size_t(Index)]) return;
  TakeFromCursor(FItems[size_t(Index)].get());
  FreeAt(Index);
  LowerHighWater();
}

void Twb_GdItemManager::RemoveOwnerItems(int32_t OwnerId, int32_t Slot) {
  if (Slot != -1) {
    // An unknown stall slot gives -1 here and nothing is removed.
    RemoveAt(FindStallItem(OwnerId, Slot));
    return;
  }
  // Frees the owner's items in one pass and lowers the mark once at the end. A carried item is let
  // go silently here, whereas the single-slot path above goes through RemoveAt and its notice.
  for (int32_t i = 0; i < FHighWater; ++i) {
    if (!FItems[size_t(i)] || FItems[size_t(i)]->FOwnerId != OwnerId) continue;
    if (CursorCarries(FItems[size_t(i)].get())) ReleaseCarry();
    FreeAt(i);
  }
  LowerHighWater();
}

void Twb_GdItemManager::RemoveTakenItem(int32_t, uint16_t ItemId, uint16_t Durability, uint16_t X,
                                        uint16_t Y, uint8_t Charges) {
  // A lying copy is preferred, so if an equal item lies at the same spot the own pending pick-up
  // survives.
  int32_t i = FindItem(ItemId, Durability, X, Y, Charges, Twb_GroundItem::Lying);
  if (i >= 0) {
    RemoveAt(i);
    return;
  }
  i = FindItem(ItemId, Durability, X, Y, Charges, Twb_GroundItem::PickRequested);
  if (i < 0) return;
  // The own request lost: the pending bag copy is settled as not obtained before the item leaves
  // the map.
  if (OwnRole) OwnRole->SettlePendingPickUp(ItemId, Durability, Charges, false);
  RemoveAt(i);
}

void Twb_GdItemManager::RemoveGroundItem(uint16_t ItemId, uint16_t Durability, uint16_t X,
                                         uint16_t Y, uint8_t Charges) {
  // Tests both states first because RemoveTakenItem returns nothing; only when neither matches is
  // the gush asked to release the item.
  if (FindItem(ItemId, Durability, X, Y, Charges, Twb_GroundItem::Lying) >= 0 ||
      FindItem(ItemId, Durability, X, Y, Charges, Twb_GroundItem::PickRequested) >= 0) {
    RemoveTakenItem(0, ItemId, Durability, X, Y, Charges);
    return;
  }
  if (GushItemMrg) GushItemMrg->ReleaseMatching(ItemId, Durability, X, Y, Charges);
}

void Twb_GdItemManager::ConfirmPickUp(uint16_t ItemId, uint16_t Durability, uint16_t X,
                                      uint16_t Y, uint8_t Charges) {
  // Only the map side is handled here: the pending copy in the bags is not touched, and an item
  // not in state PickRequested is ignored.
  RemoveAt(FindItem(ItemId, Durability, X, Y, Charges, Twb_GroundItem::PickRequested));
}

void Twb_GdItemManager::RefusePickUp(uint16_t ItemId, uint16_t Durability, uint16_t X, uint16_t Y,
                                     uint8_t Charges) {
  // Makes the item drawable and pressable again; the pending bag copy is not settled here.
  const int32_t i = FindItem(ItemId, Durability, X, Y, Charges, Twb_GroundItem::PickRequested);
  if (i >= 0) FItems[size_t(i)]->FState = Twb_GroundItem::Lying;
}

void Twb_GdItemManager::MarkPickRequested(Twb_GroundItem* Item) {
  // The state test makes a second call for the same item harmless: it would otherwise put another
  // pending copy into the bags.
  if (!Item || Item->FState != Twb_GroundItem::Lying) return;
  Item->FState = Twb_GroundItem::PickRequested;
  if (OwnRole) OwnRole->AddPickedUpItem(Item->FItemId, Item->FDurability, Item->FCharges);
}

void Twb_GdItemManager::BuyFromStall(int32_t OwnerId, uint8_t Slot) {
  // Own goods cannot be bought, so nothing is recorded or sent for them.
  if (OwnerId == OwnId()) return;
  if (OwnRole) {
    // Remembers which stall slot was asked about, even when there is no sender to carry the
    // request.
    OwnRole->FStallViewOwner = OwnerId;
    OwnRole->FStallViewSlot = Slot;
  }
  if (!MsgSender) return;
  std::string payload(5, '\0');
  // The owner id goes out lowest byte first: 0x01020304 becomes 04 03 02 01, followed by the slot
  // byte.
  for (int k = 0; k < 4; ++k) payload[size_t(k)] = char(uint32_t(OwnerId) >> (8 * k));
  payload[4] = char(Slot);
  MsgSender->SendStallCommand(47, payload);
}

void Twb_GdItemManager::CollectInView(int32_t ViewLeft, int32_t ViewTop) {
  TRect r;
  // The first margins apply to the open map, the second to town, headquarters and home grounds; in
  // other modes nothing is collected.
  if (!MapCtrl || !CollectRect(ViewLeft, ViewTop, {14, 14, 814, 554}, {18, 18, 818, 558}, r))
    return;
  for (int32_t i = 0; i < FHighWater; ++i) {
    Twb_GroundItem* item = FItems[size_t(i)].get();
    if (item && item->FState != Twb_GroundItem::PickRequested && r.Contains(item->FX, item->FY))
      MapCtrl->AddToDrawList(item, 0, item->FX, item->FY);
  }
}

int32_t Twb_GdItemManager::FindItem(uint16_t ItemId, uint16_t Durability, uint16_t X, uint16_t Y,
                                    uint8_t Charges, uint8_t State) const {
  for (int32_t i = 0; i < FHighWater; ++i) {
    const Twb_GroundItem* item = FItems[size_t(i)].get();
    if (item && item->FItemId == ItemId && item->FDurability == Durability &&
        item->FCharges == Charges && item->FX == X && item->FY == Y && item->FState == State)
      return i;
  }
  return -1;
}

int32_t Twb_GdItemManager::FindStallItem(int32_t OwnerId, int32_t Slot) const {
  for (int32_t i = 0; i < FHighWater; ++i) {
    const Twb_GroundItem* item = FItems[size_t(i)].get();
    // Stall slot 1 is looked up as state 21, so the state carries the slot and no separate field
    // is needed.
    if (item && item->FOwnerId == OwnerId && int32_t(item->FState) == Slot + Twb_GroundItem::StallGoodsState)
      return i;
  }
  return -1;
}

int32_t Twb_GdItemManager::IndexOf(const Twb_GroundItem* Item) const {
  // Without this test a null pointer would compare equal to the first empty slot and return its
  // index.
  if (!Item) return -1;
  for (int32_t i = 0; i < FHighWater; ++i)
    if (FItems[size_t(i)].get() == Item) return i;
  return -1;
}

Twb_GroundItem* Twb_GdItemManager::GetItem(int32_t Index) const {
  // Bounded by Capacity, not by the mark: slots at or above the mark are empty and give nullptr as
  // well.
  return Index >= 0 && Index < Capacity ? FItems[size_t(Index)].get() : nullptr;
}

// --- Relics -------------------------------------------------------------------

Twb_BodyManager::Twb_BodyManager() = default;

Twb_BodyManager::~Twb_BodyManager() = default;

std::string Twb_BodyManager::RelicLabel(int32_t OwnerId) {
  // Three cases: a known player gives the name plus suffix, an owner id not in the player list
  // gives the "someone" label, and id 0 the nameless one. AddRelic stores the result, so the name
  // is the one known at that moment.
  const int index = PlayerManager ? PlayerManager->IndexOf(OwnerId) : -1;
  if (index >= 0) return PlayerManager->GetPlayer(index)->GetName() + GB("的遗物");
  return OwnerId != 0 ? GB("某人的遗物") : GB("无名遗物");
}

Twb_Body* Twb_BodyManager::AddRelic(int32_t OwnerId, uint16_t RelicId, uint16_t Value, uint16_t X,
                                    uint16_t Y) {
  int32_t slot = FHighWater;
  // Same slot search as for ground items: the scan for a hole runs only when the count is below
  // the mark.
  if (FCount != FHighWater) {
    slot = 0;
    while (slot < FHighWater && FRelics[size_t(slot)]) ++slot;
  }
  // Checked before the relic is built, so a full table changes nothing.
  if (slot >= Capacity) return nullptr;
  auto relic = std::make_unique<Twb_Body>();
  relic->FOwnerId = OwnerId;
  relic->FRelicId = RelicId;
  relic->FValue = Value;
  relic->FX = X;
  relic->FY = Y;
  relic->FName = RelicLabel(OwnerId);
  if (slot == FHighWater) ++FHighWater;
  FRelics[size_t(slot)] = std::move(relic);
  ++FCount;
  return FRelics[size_t(slot)].get();
}

void Twb_BodyManager::FreeAt(int32_t Index) {
  FRelics[size_t(Index)].reset();
  --FCount;
}

void Twb_BodyManager::ClearAll() {
  // Has to precede the frees, since it compares the cursor's pointer with relics that still exist.
  ReleaseCarryAmong(FRelics, FHighWater);
  for (int32_t i = 0; i < FHighWater; ++i)
    if (FRelics[size_t(i)]) FreeAt(i);
  FCount = 0;
  FHighWater = 0;
}

void Twb_BodyManager::RemoveAt(int32_t Index) {
  if (Index < 0 || Index >= FHighWater || !FRelics[size_t(Index)]) return;
  // The relic is still alive here, as the comparison with the cursor and the notice come before
  // FreeAt.
  TakeFromCursor(FRelics[size_t(Index)].get());
  FreeAt(Index);
  while (FHighWater > 0 && !FRelics[size_t(FHighWater - 1)]) --FHighWater;
}

void Twb_BodyManager::RemoveRelic(uint16_t RelicId, uint16_t Value, uint16_t X, uint16_t Y) {
  // Looks for a relic lying free first, then for one whose claim is waiting; if both fail,
  // RemoveAt ignores the -1.
  int32_t i = FindRelic(RelicId, Value, X, Y, 0);
  if (i < 0) i = FindRelic(RelicId, Value, X, Y, 1);
  RemoveAt(i);
}

void Twb_BodyManager::RefuseClaim(uint16_t RelicId, uint16_t Value) {
  // The refusal names no position, so the first relic with this id and value is taken. Its owner
  // picks the notice: the own relic can only be too heavy, any other is not the player's to take.
  for (int32_t i = 0; i < FHighWater; ++i) {
    Twb_Body* relic = FRelics[size_t(i)].get();
    if (!relic || relic->FRelicId != RelicId || relic->FValue != Value) continue;
    relic->FState = 0;
    Notice(relic->FOwnerId == OwnId() ? GB("负重不足无法捡取") : GB("你无权捡取此遗物"));
    return;
  }
}

void Twb_BodyManager::MarkClaimRequested(Twb_Body* Relic) {
  if (Relic && Relic->FState == 0) Relic->FState = 1;
}

void Twb_BodyManager::CollectInView(int32_t ViewLeft, int32_t ViewTop) {
  TRect r;
  // Relics use wider margins than items: with the view at x 1000 on the open map they are
  // collected from 961 to 1838.
  if (!MapCtrl || !CollectRect(ViewLeft, ViewTop, {39, 15, 839, 555}, {53, 20, 853, 560}, r))
    return;
  for (int32_t i = 0; i < FHighWater; ++i) {
    Twb_Body* relic = FRelics[size_t(i)].get();
    if (relic && relic->FState != 1 && r.Contains(relic->FX, relic->FY))
      MapCtrl->AddToDrawList(relic, 0, relic->FX, relic->FY);
  }
}

int32_t Twb_BodyManager::FindRelic(uint16_t RelicId, uint16_t Value, uint16_t X, uint16_t Y,
                                   uint8_t State) const {
  for (int32_t i = 0; i < FHighWater; ++i) {
    const Twb_Body* relic = FRelics[size_t(i)].get();
    if (relic && relic->FRelicId == RelicId && relic->FValue == Value && relic->FX == X &&
        relic->FY == Y && relic->FState == State)
      return i;
  }
  return -1;
}

int32_t Twb_BodyManager::IndexOf(const Twb_Body* Relic) const {
  if (!Relic) return -1;
  for (int32_t i = 0; i < FHighWater; ++i)
    if (FRelics[size_t(i)].get() == Relic) return i;
  return -1;
}

// --- Presses and releases on the map ------------------------------------------

void Twb_GroundItem::MapPress(int32_t, int32_t) {
  if (!RefusedWhileUnconscious()) BeginDrag();
}

bool Twb_GroundItem::MapDrop(uint8_t, int32_t, int32_t) {
  // Mouse position and shift state are not used; the drop is judged by what the menu handler says
  // is hovered.
  EndDrag();
  return true;
}

// --- The relic's mouse and drawing --------------------------------------------

void Twb_Body::StartCarry() {
  // A relic whose claim is waiting cannot be picked up again, which prevents a second request for
  // it.
  if (FState != 0 || !MouseCursor) return;
  FCarried = 1;
  MouseCursor->SetDragging(true);
  MouseCursor->FCarried = this;
  // FValue is handed over with the picture item both here and in PaintOnMap, so the drag icon and
  // the ground picture are chosen from the same pair.
  if (ItemPicDB) ItemPicDB->SetDragIcon(PictureItem, FValue);
}

void Twb_Body::DropCarried() {
  // The carry ends first, whatever follows, so a drop anywhere else leaves the relic lying where
  // it was: FX and FY do not change during a carry.
  FCarried = 0;
  if (MouseCursor && MouseCursor->FCarried == this) ReleaseCarry();
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!own || !MenuHandler || MenuHandler->FHovered.MapObject() != own) return;
  // A claim uses the same message as an item pick-up, with the relic id and value in place of item
  // id and durability and 0 for the charges.
  if (MsgSender) MsgSender->SendPickUpItem(FRelicId, FValue, 0, FX, FY);
  if (BodyManager) BodyManager->MarkClaimRequested(this);
}

void Twb_Body::PaintOnMap(int32_t ViewLeft, int32_t ViewTop) {
  // A carried or waiting relic is skipped entirely, so it cannot be reported as hovered either.
  if (FCarried == 1 || FState == 1 || !ItemPicDB || !MenuHandler) return;
  const TSceneMode mode = SceneMode();
  // FX and FY are the centre; 18 pixels back gives the top left corner of the picture.
  const int32_t x = FX - 18 - ViewLeft, y = FY - 18 - ViewTop;
  const int32_t mx = MenuHandler->FMouseX, my = MenuHandler->FMouseY;
  bool missed;
  if (mode == TSceneMode::OpenMap)
    missed = ItemPicDB->DrawGroundItemSmall(mx, my, x, y, PictureItem, FValue, 0);
  else if (mode == TSceneMode::Town || mode == TSceneMode::HqMap ||
           mode == TSceneMode::HomeGrounds)
    missed = ItemPicDB->DrawGroundItem(mx, my, x, y, PictureItem, FValue, 0);
  else
    return;
  // Drawing doubles as the hit test: the relic is reported only when the mouse is on the picture,
  // and that is what a later press acts on.
  if (!missed) ReportHit(this);
}

void Twb_Body::PaintLabel() {
  if (!BackSurface || !MapCtrl || !ChineseRenderer) return;
  // Centred over the relic at 8 pixels a byte, pure green.
  const int32_t x = FX - MapCtrl->FViewLeft - 4 * int32_t(FName.size());
  // The label stands 8 pixels above the relic's centre. For its x, a label of 10 bytes is 80
  // pixels wide and starts 40 to the left.
  const int32_t y = FY - 8 - MapCtrl->FViewTop;
  ChineseRenderer->DrawText(x, y, 0, 2016, 0, 180, 18, FName, *BackSurface, true);
}

void Twb_Body::MapPress(int32_t, int32_t) {
  if (!RefusedWhileUnconscious()) StartCarry();
}

bool Twb_Body::MapDrop(uint8_t, int32_t, int32_t) {
  DropCarried();
  return true;
}
