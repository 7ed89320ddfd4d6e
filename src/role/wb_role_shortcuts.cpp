// The shortcut bar of the own character and its fifty saved pages: the bag
// pieces shown on the bar are held in state 20, and the bar, the pages and
// those marks are kept in step as pieces are put up, moved, used or removed.
#include <utility>

#include "frame/wb_controlform.h"
#include "items/wb_itemform.h"
#include "role/role_helpers.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "ui/wb_cursor.h"

namespace {

// Pages are numbered from 1 to PageCount throughout, and 0 stands for no page; only SavedEntry
// turns a page number into an array row, so page 1 is row 0.
constexpr int PageCount = Twb_GameSet::ShortcutPageCount;

// A number outside the range, or no GameSet yet, gives 0. SavedEntry answers 0 with null, so a
// save made then is dropped.
uint16_t CurrentPage() {
  return GameSet && GameSet->FShortcutPage >= 1 && GameSet->FShortcutPage <= PageCount
             ? GameSet->FShortcutPage
             : 0;
}

TShortcutSlot* SavedEntry(int Page, int Slot) {
  if (!GameSet || Page < 1 || Page > PageCount || Slot < 0 || Slot >= Twb_Role::ShortcutSlots)
    return nullptr;
  return &GameSet->FShortcutPages[Page - 1][Slot];
}

// The pieces matched on the pages by id, durability and charges alone.
bool MatchedWithoutSlot(uint16_t Id) {
  return Id == 16013 || Id == 16016 || Id == 16017 || Id == 16020 || Id == 58216;
}

void SaveBar() {
  if (ControlForm) ControlForm->SaveShortcutPage();
}

// The page number has to be set before the load, because LoadShortcutPage is given none. Nothing
// is saved here: a caller that wants to keep changes on the bar runs SaveBar first.
void ShowPage(int Page) {
  if (!GameSet) return;
  GameSet->FShortcutPage = uint16_t(Page);
  if (ControlForm) ControlForm->LoadShortcutPage();
}

void NextPage() {
  if (ControlForm) ControlForm->NextShortcutPage();
}

// Writes what a bar slot holds into the saved entry of the current page
// (the linked byte stays the page's own).
void SaveSlot(const TShortcutSlot& Slot, int Index) {
  TShortcutSlot* saved = SavedEntry(CurrentPage(), Index);
  if (!saved) return;
  saved->ItemId = Slot.ItemId;
  saved->Durability = Slot.Durability;
  saved->Charges = Slot.Charges;
  saved->Set = Slot.Set;
  saved->Bag3Slot = Slot.Bag3Slot;
  saved->Page = Slot.Page;
}

}  // namespace

int Twb_Role::FirstEmptyShortcut() const {
  for (int k = 0; k < ShortcutSlots; ++k)
    if (FShortcuts[k].ItemId == 0) return k;
  return -1;
}

// Returns the bar slot used, or -1 when the place is empty or out of range or no page has room.
// Bag 5 is turned away by the test against 4. The search may leave another page showing than the
// one the caller saw.
int Twb_Role::AddToShortcutBar(int Bag, int Place) {
  const TBagSlot* slots = GetBag(Bag);
  if (!slots || Bag > 4 || Place < 0 || Place >= BagPlaces || slots[Place].ItemId == 0) return -1;
  int k = FirstEmptyShortcut();
  // Each turn moves to another page; fifty turns have seen every page.
  for (int turn = 0; k < 0 && turn <= PageCount; ++turn) {
    // Pages before the last are stepped through one by one; from the last page, or with no valid
    // page, the search jumps straight to a page whose saved entries have a gap.
    if (CurrentPage() != 0 && CurrentPage() < PageCount) {
      NextPage();
    } else {
      int page = 0, slot = 0;
      if (!FindFreeSavedSlot(page, slot)) return -1;
      ShowPage(page);
    }
    k = FirstEmptyShortcut();
  }
  if (k < 0) return -1;
  TBagSlot& piece = GetBag(Bag)[Place];
  const uint16_t id = uint16_t(piece.ItemId);
  int row = 0;
  // A linked entry names one exact bag-3 place, so ClearShortcut can free that piece directly and
  // not search by id, durability and charges.
  const bool linked = Bag == 3 && ((GetItemRecord(id, row).Kind == 35 && id != 45005) || id == 48005);
  FShortcuts[k] = TShortcutSlot{piece.ItemId, int16_t(piece.Durability), piece.Charges, 1,
                                uint16_t(Place), uint8_t(linked), uint8_t(CurrentPage())};
  // Writing the whole byte also drops bit 7, which ClearShortcut needs gone to know the linked
  // piece by State == 20.
  piece.State = 20;
  SaveSlot(FShortcuts[k], k);
  return k;
}

void Twb_Role::SetShortcut(int Slot, int Bag, int Place) {
  TBagSlot* slots = GetBag(Bag);
  if (Slot < 0 || Slot >= ShortcutSlots || !slots || Bag > 4 || Place < 0 || Place >= BagPlaces)
    return;
  TShortcutSlot& entry = FShortcuts[Slot];
  // The old piece must be released before the entry is overwritten, as it is looked up by the id,
  // durability and charges still held there.
  if (entry.ItemId != 0) ReleaseItem(uint16_t(entry.ItemId), uint16_t(entry.Durability), entry.Charges, 20);
  TBagSlot& piece = slots[Place];
  const uint16_t id = uint16_t(piece.ItemId);
  int row = 0;
  entry.ItemId = piece.ItemId;
  entry.Durability = int16_t(piece.Durability);
  entry.Charges = piece.Charges;
  entry.Set = 1;
  entry.Page = uint8_t(CurrentPage());
  entry.Linked = 0;
  if (Bag == 3 && GetItemRecord(id, row).Kind == 35 && id != 45005) {
    entry.Linked = 1;
    entry.Bag3Slot = uint16_t(Place);
  } else if (Bag == 3 && id == 48036) {
    entry.Linked = 1;
    if (TShortcutSlot* saved = SavedEntry(CurrentPage(), Slot)) saved->Bag3Slot = uint16_t(Place);
  }
  piece.State = 20;
  if (TShortcutSlot* saved = SavedEntry(CurrentPage(), Slot)) {
    saved->ItemId = entry.ItemId;
    saved->Durability = entry.Durability;
    saved->Charges = entry.Charges;
    saved->Set = entry.Set;
    saved->Page = entry.Page;
  }
}

// Empties a bar slot and gives its piece back to the bag. The saved page is left alone;
// ClearSavedShortcutEntry covers both. When the bar then passes the IsShortcutBarEmpty test the
// next page is shown, so the current page may differ after the call.
void Twb_Role::ClearShortcut(int Entry) {
  if (Entry < 0 || Entry >= ShortcutSlots) return;
  TShortcutSlot& slot = FShortcuts[Entry];
  const uint16_t id = uint16_t(slot.ItemId);
  slot.ItemId = 0;
  // A store-priced piece (bit 7 set) is not taken as the linked one.
  if (slot.Linked && slot.Bag3Slot < BagPlaces && FBag3[slot.Bag3Slot].State == 20)
    FBag3[slot.Bag3Slot].State = 0;
  else if (id != 0)
    ReleaseItem(id, uint16_t(slot.Durability), slot.Charges, 20);
  slot.Linked = 0;
  slot.Bag3Slot = 0;
  if (IsShortcutBarEmpty()) NextPage();
}

// Unlike ClearShortcut this releases nothing: the bag piece keeps state 20, and no page change
// follows.
void Twb_Role::WipeShortcut(int Entry) {
  if (Entry < 0 || Entry >= ShortcutSlots) return;
  FShortcuts[Entry] = TShortcutSlot{};
}

// Keeps Linked, Bag3Slot and Page, which WipeShortcut resets, and likewise leaves the bag piece's
// state as it is.
void Twb_Role::BlankShortcut(int Entry) {
  if (Entry < 0 || Entry >= ShortcutSlots) return;
  TShortcutSlot& slot = FShortcuts[Entry];
  slot.ItemId = 0;
  slot.Durability = 0;
  slot.Charges = 0;
  slot.Set = 0;
}

void Twb_Role::RefreshShortcutIfBusy(uint8_t Slot) {
  if (Slot >= ShortcutSlots) return;
  const TShortcutSlot& entry = FShortcuts[Slot];
  if (!entry.Linked || entry.Bag3Slot >= BagPlaces) return;
  const uint8_t state = FBag3[entry.Bag3Slot].State & 0x7F;
  if (state == 4 || state == 17) RefreshShortcut(Slot);
}

void Twb_Role::ClearShortcutOnShownPage(uint8_t Slot) {
  if (Slot >= ShortcutSlots || CurrentPage() == 0) return;
  if (FShortcuts[Slot].Page == CurrentPage()) BlankShortcut(Slot);
}

void Twb_Role::SwapShortcuts(int A, int B) {
  if (A < 0 || A >= ShortcutSlots || B < 0 || B >= ShortcutSlots) return;
  if (FShortcuts[A].Linked && MouseCursor &&
      (MouseCursor->FShortcutSlot == A || MouseCursor->FShortcutSlot == B))
    MouseCursor->CancelMode();
  std::swap(FShortcuts[A], FShortcuts[B]);
  FShortcuts[A].Page = FShortcuts[B].Page = uint8_t(CurrentPage());
}

bool Twb_Role::IsShortcutBarEmpty() const {
  for (const TShortcutSlot& slot : FShortcuts)
    if (slot.ItemId != 0 || slot.Durability != 0 || slot.Bag3Slot != 0 || slot.Linked != 0) return false;
  return true;
}

void Twb_Role::UnlinkShortcutItem(uint16_t Id, uint16_t Durability, uint8_t Charges, int Place) {
  // -1 covers two cases with nothing left to do: no saved entry matched, or it lay on another page
  // and ClearSavedShortcut already showed that page and cleared its bar slot. A page number means
  // the shown page, whose bar slot is still to be cleared.
  if (ClearSavedShortcut(Id, Durability, Charges, Place) == -1) return;
  for (int k = 0; k < ShortcutSlots; ++k) {
    const TShortcutSlot& slot = FShortcuts[k];
    if (!SameEntry(slot, Id, Durability, Charges)) continue;
    const bool shows = MatchedWithoutSlot(Id) || Id == 48036 ||
                       (Id >= 45001 && Id <= 45999 && slot.Linked && slot.Bag3Slot == Place) ||
                       (Id >= 54001 && Id <= 54009 && slot.Bag3Slot == Place);
    if (!shows) continue;
    ClearShortcut(k);
    return;
  }
}

void Twb_Role::ClearShortcutForPiece(uint16_t ItemCode, uint16_t Durability, int SlotIndex, uint8_t Charges) {
  for (int k = 0; k < ShortcutSlots; ++k) {
    const TShortcutSlot& slot = FShortcuts[k];
    if (!SameEntry(slot, ItemCode, Durability, Charges)) continue;
    if (slot.Linked && slot.Bag3Slot != SlotIndex) continue;
    ClearShortcut(k);
    return;
  }
}

int Twb_Role::ClearSavedShortcut(uint16_t Id, uint16_t Durability, uint8_t Charges, int Place) {
  for (int page = 1; page <= PageCount; ++page)
    for (int k = 0; k < ShortcutSlots; ++k) {
      TShortcutSlot& saved = *SavedEntry(page, k);
      if (!SameEntry(saved, Id, Durability, Charges)) continue;
      if (!MatchedWithoutSlot(Id) && saved.Bag3Slot != Place) continue;
      const bool switched = page != CurrentPage();
      if (switched) {
        // The bar is saved before the page changes, or edits not yet on its page would be lost
        // when the other page loads.
        SaveBar();
        ShowPage(page);
        ClearShortcut(k);
      }
      saved = TShortcutSlot{};
      return switched ? -1 : page;
    }
  return -1;
}

// Looks at the saved pages, not the bar, lowest page first; Page and Slot stay untouched when it
// returns false.
bool Twb_Role::FindFreeSavedSlot(int& Page, int& Slot) const {
  for (int page = 1; page <= PageCount; ++page)
    for (int k = 0; k < ShortcutSlots; ++k) {
      const TShortcutSlot* saved = SavedEntry(page, k);
      if (saved && saved->ItemId == 0) {
        Page = page;
        Slot = k;
        return true;
      }
    }
  return false;
}

void Twb_Role::ClearSavedShortcutEntry(int Page, int Slot) {
  TShortcutSlot* saved = SavedEntry(Page, Slot);
  if (!saved) return;
  const TShortcutSlot old = *saved;
  FLastClearedPage = old.Page;
  *saved = TShortcutSlot{0, 0, 0, 0, 0, old.Linked, 0};
  // On the shown page the release runs through the bar slot; elsewhere the bar shows other pieces,
  // so the piece is released directly.
  if (Page == CurrentPage())
    ClearShortcut(Slot);
  else if (old.ItemId != 0)
    ReleaseItem(uint16_t(old.ItemId), uint16_t(old.Durability), old.Charges, 20);
}

// Takes off up to Count entries in page order; with Count 2 and matches on pages 3, 7 and 9, the
// one on page 9 stays.
void Twb_Role::RemoveFromShortcutPages(int16_t ItemId, int Count) {
  if (!GameSet || ItemId == 0 || Count <= 0) return;
  SaveBar();
  // Of an item of special kind 1 only the piece selected in the item window
  // counts.
  const bool selectedOnly = GetSpecialItemKind(uint16_t(ItemId)) == 1;
  int removed = 0;
  for (int page = 1; page <= PageCount; ++page) {
    ShowPage(page);
    if (MouseCursor) MouseCursor->FShortcutSlot = 255;
    for (int k = 0; k < ShortcutSlots; ++k) {
      const TShortcutSlot& entry = *SavedEntry(page, k);
      if (entry.ItemId != ItemId) continue;
      if (selectedOnly && !(ItemForm && ItemForm->FQuickId == uint16_t(ItemId) &&
                            ItemForm->FQuickDurability == entry.Durability &&
                            ItemForm->FQuickCharges == entry.Charges))
        continue;
      ClearSavedShortcutEntry(page, k);
      if (++removed == Count) {
        // Clearing may have moved on to the next page when the bar became empty, so the page of
        // the last removal is shown again.
        ShowPage(page);
        return;
      }
    }
  }
}

bool Twb_Role::FindShortcutItemSlot(uint16_t Id, uint16_t Durability, uint8_t Charges, int& Bag,
                                    int& Place) const {
  for (int bag = 1; bag <= 4; ++bag) {
    const TBagSlot* slots = GetBag(bag);
    for (int place = 0; place < FBagTop[bag - 1]; ++place) {
      // Removed pieces leave holes below the top, so an empty place is passed over and does not
      // end the search.
      const TBagSlot& slot = slots[place];
      if (slot.ItemId != 0 && uint16_t(slot.ItemId) == Id && slot.Durability == Durability &&
          slot.Charges == Charges && (slot.State & 0x7F) == 20) {
        Bag = bag;
        Place = place;
        return true;
      }
    }
  }
  return false;
}
