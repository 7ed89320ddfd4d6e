// The cabinet and the bookcase: their handlers and item windows.
#include "housing/home_storage.h"

#include <algorithm>
#include <string>

#include "chat/wb_noteform.h"
#include "housing/house_windows.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "text/ChineseCharactersConvert.h"
#include "items/item_transfer.h"
#include "ui/form_slot.h"
#include "ui/item_grid_game.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"

// Lets the player move items between the bags and two pieces of furniture, a cabinet and a
// bookcase for manuals. Making a handler opens its window and sends the opening request; closing
// disposes of both and sends the closing one. The handler holds the stored grid and its count,
// while the pictures keep no item of their own and ask for it again at each paint. A drop goes
// from picture to window to handler, which changes the grid at once and tells the server. The
// requests name the furniture piece held by the stage.
std::unique_ptr<ZOV_PlayerBoxItemForm> PlayerBoxItemForm;
std::unique_ptr<ZOV_PlayerBookItemForm> PlayerBookItemForm;

namespace {

void StorageNotice(const char* Utf8) {
  if (NoteForm) NoteForm->AddNotice(GB(Utf8), 0);
}

// Read afresh for each message, so a request names the piece the stage holds at that moment; 0
// without a stage.
uint8_t Furniture() { return StageCtrl ? StageCtrl->FStorageFurniture : 0; }

// The first free entry, row by row, column by column; false when full.
template <class Grid>
bool FirstFree(Grid& Items, int32_t& Column, int32_t& Row) {
  // A Code of 0 marks a free cell. When the grid is full, both outputs end one past the last
  // index, so they must not be used after a false result.
  for (Row = 0; Row < int32_t(Items.size()); ++Row)
    for (Column = 0; Column < int32_t(Items[0].size()); ++Column)
      if (Items[size_t(Row)][size_t(Column)].Code == 0) return true;
  return false;
}

// Fills the first free cell, raises the count and reports the item with message 7, without waiting
// for an answer. On a full grid it returns silently: nothing is counted or sent, and the caller
// gets no sign of it.
template <class Handle>
void Put(Handle& H, uint16_t Code, uint16_t Durability, uint8_t Charges) {
  int32_t c, r;
  if (!FirstFree(H.Items, c, r)) return;
  H.Items[size_t(r)][size_t(c)] = {Code, Durability, Charges};
  ++H.Count;
  if (MsgSender) MsgSender->SendHomeBoxItem(7, Furniture(), Code, Durability, Charges);
}

// The take request; the count falls only when the server confirms.
template <class Handle>
void Take(Handle& H, int32_t Column, int32_t Row) {
  if (Column < 0 || Column >= Handle::Columns || Row < 0 || Row >= Handle::Rows) return;
  THomeStoredItem& item = H.Items[size_t(Row)][size_t(Column)];
  // The item is a reference into the grid, so the request has to go out before the code is
  // cleared. Clearing Code is enough to empty the cell, whatever durability and charges remain in
  // it.
  if (MsgSender) MsgSender->SendHomeBoxItem(8, Furniture(), item.Code, item.Durability, item.Charges);
  item.Code = 0;
}

// The window goes before the handler whose items it shows, and the closing message is sent last.
// The call can come from a button of the very window being closed.
template <class Form, class Handle>
void CloseStorage(std::unique_ptr<Form>& Window, std::unique_ptr<Handle>& Handler) {
  if (Window) DisposeFormSlot(Window, Window.get());
  Handler.reset();
  if (MsgSender) MsgSender->SendHomeBoxPair2(0x0E, Furniture());
}

// The window is registered and made visible before message 6 goes out. Without a message sender it
// still opens, with no request made.
template <class Form>
void OpenWindow(std::unique_ptr<Form>& Window) {
  Form& form = MadeAndRegistered(Window);
  form.SetVisible(true);
  if (MsgSender) MsgSender->SendHomeBoxPair(6, Furniture());
}

}  // namespace

// The cabinet refuses these codes and the bookcase collects its candidates by them, so both follow
// a change here. The ranges have gaps: 56000, 57000 and 57700 are not manuals.
bool IsManualCode(uint16_t Code) {
  return (Code >= 33553 && Code <= 33557) || (Code >= 33624 && Code <= 33635) || (Code >= 56001 && Code <= 56999) ||
         (Code >= 57001 && Code <= 57699) || (Code >= 57701 && Code <= 57999);
}

// --- The handlers -------------------------------------------------------------------

ZOV_PlayerBoxHandle::ZOV_PlayerBoxHandle() {
  // This can run before PlayerBoxHandle points to the new object, which is why the pictures test
  // that pointer before they read a stored item.
  OpenWindow(PlayerBoxItemForm);
  PlayerBoxItemForm->UpdateBagRange();
}

// The window takes this as a plain function pointer. It works on the globals and uses no member
// after the handler is destroyed.
void ZOV_PlayerBoxHandle::CloseBox() { CloseStorage(PlayerBoxItemForm, PlayerBoxHandle); }

void ZOV_PlayerBoxHandle::PutItem(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  Put(*this, Code, Durability, Charges);
}

void ZOV_PlayerBoxHandle::TakeItem(int32_t Column, int32_t Row) { Take(*this, Column, Row); }

// Checks a bag slot against the cabinet's rules and stores a copy of its item. The bag itself is
// not changed here. The checks run in order and the first that applies ends the call, so an item
// gives at most one of these notices.
void ZOV_PlayerBoxHandle::StoreFromBag(int32_t Bag, int32_t Slot) {
  const TBagSlot* bag = OwnRole ? OwnRole->GetBag(Bag) : nullptr;
  if (!bag || Slot < 0 || Slot >= Twb_Role::BagPlaces) return;
  const TBagSlot& s = bag[Slot];
  const uint16_t code = uint16_t(s.ItemId);
  if (!CanTransferItem(code, 0)) return StorageNotice("此物品不可存放");
  if (Bag == 3 && (code == 48012 || code == 48013 || code == 48015)) return StorageNotice("此物品不可存放");
  // The waist bag itself can be stored once nothing is attached to it; otherwise its contents
  // would be left without their bag.
  if (Bag == 3 && code == 40943 && OwnRole->HasWaistBagItems()) return StorageNotice("请先卸下霹雳腰包上的东西");
  if (IsManualCode(code)) return StorageNotice("秘笈手札只能存放于书柜");
  if (CheckItemActivated(code, s.Durability, s.Charges)) return;
  // Count can exceed the number of filled cells, because a take empties its cell at once but does
  // not lower the count. A cell just emptied may therefore not be refilled yet.
  if (Count >= MaxCount) return;
  PutItem(code, s.Durability, s.Charges);
}

ZOV_PlayerBookHandle::ZOV_PlayerBookHandle() {
  // The candidates are gathered before the window opens, so they are ready for its first paint.
  FillCandidates();
  OpenWindow(PlayerBookItemForm);
}

void ZOV_PlayerBookHandle::CloseBox() { CloseStorage(PlayerBookItemForm, PlayerBookHandle); }

void ZOV_PlayerBookHandle::PutItem(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  Put(*this, Code, Durability, Charges);
}

void ZOV_PlayerBookHandle::TakeItem(int32_t Column, int32_t Row) { Take(*this, Column, Row); }

// Copies the first manuals found in bag 3, in slot order and without gaps: manuals in slots 4 and
// 9 become candidates 0 and 1. They are copies, so later changes to the bag don't show here.
void ZOV_PlayerBookHandle::FillCandidates() {
  Candidates.fill({});
  const TBagSlot* bag = OwnRole ? OwnRole->GetBag(3) : nullptr;
  if (!bag) return;
  // GetBag counts bags from 1 and FBagTop from 0, so index 2 is bag 3. The loop includes the slot
  // at this limit, so 514 allows 515 slots to be searched.
  const int32_t used = std::min<int32_t>(OwnRole->FBagTop[2], 514);
  size_t next = 0;
  for (int32_t i = 0; i <= used && next < Candidates.size(); ++i) {
    const uint16_t code = uint16_t(bag[i].ItemId);
    if (IsManualCode(code)) Candidates[next++] = {code, bag[i].Durability, bag[i].Charges};
  }
}

// The count is tested first because PutItem does not report a full grid and the candidate is
// cleared after it.
void ZOV_PlayerBookHandle::StoreCandidate(int32_t Index) {
  if (Index < 0 || Index >= MaxCandidates || Count >= MaxCount) return;
  THomeStoredItem& c = Candidates[size_t(Index)];
  if (c.Code == 0) return;
  PutItem(c.Code, c.Durability, c.Charges);
  c.Code = 0;
}

// Takes the first empty place and does not check that the code is a manual. When the places are
// full, the item is left out of the list.
void ZOV_PlayerBookHandle::AddCandidate(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  for (THomeStoredItem& c : Candidates)
    if (c.Code == 0) {
      c = {Code, Durability, Charges};
      return;
    }
}

// --- The pictures -------------------------------------------------------------------

THomeStorageImage::THomeStorageImage(Twb_GrBasic* Parent, int32_t ModeNo, int32_t ColumnNo, int32_t RowNo)
    : Twb_Image(Parent), Mode(ModeNo), Column(ColumnNo), Row(RowNo) {
  SetVisible(true);
}

// Works on one copy of the item for the whole paint. An empty cell is marked as such, and a
// picture being dragged is not drawn in its place.
void THomeStorageImage::Paint() {
  const THomeStoredItem item = Shown();
  SetEmpty(item.Code == 0);
  FPicture = item.Code;
  if (item.Code == 0 || FDragging) return;
  const TPoint origin = ParentOrigin();
  DrawItemIcon(item.Code, origin.X + FLeft, origin.Y + FTop);
  // The item information waits until the pointer has rested for 400 on the tick clock. Clearing
  // the flag makes one hover ask for it a single time, not at each following paint.
  if (Hovering && TickClock.Due(HoverStart, 400)) {
    Hovering = false;
    if (ItemGridGame)
      ItemGridGame->ShowItemInfo(item.Code, item.Durability, -1, origin.X + FLeft, origin.Y + FTop, item.Charges);
  }
}

void THomeStorageImage::MouseEnter() {
  // Repeated calls during the wait must not restart the clock, or the information would never
  // appear.
  if (Hovering) return;
  HoverStart = TickClock;
  Hovering = true;
}

void THomeStorageImage::MouseLeave() {
  Hovering = false;
  if (ItemGridGame) ItemGridGame->HideItemInfo();
}

// Mode 1 shows the stored grid scrolled by StoredTop, and the other mode the bag chosen by the
// tab. A place outside the grid or bag, or an unusable slot, gives an empty item, so the picture
// draws nothing.
THomeStoredItem ZOV_PlayerBoxItemImage::Shown() const {
  const auto* window = dynamic_cast<const ZOV_PlayerBoxItemForm*>(FParent);
  if (!window) return {};
  if (Mode == 1) {
    const int32_t row = window->StoredTop + Row;
    if (!PlayerBoxHandle || row < 0 || row >= ZOV_PlayerBoxHandle::Rows) return {};
    return PlayerBoxHandle->Items[size_t(row)][size_t(Column)];
  }
  const int32_t tab = window->FTag, slot = window->BagSlot(Column, Row);
  const TBagSlot* bag = OwnRole ? OwnRole->GetBag(tab) : nullptr;
  if (!bag || slot < 0 || slot >= Twb_Role::BagPlaces || bag[slot].ItemId == 0 || !OwnRole->IsSlotUsable(tab, slot))
    return {};
  return {uint16_t(bag[slot].ItemId), bag[slot].Durability, bag[slot].Charges};
}

// Mode 0 shows candidates, two to a row: row 2, column 1 is candidate 5. Other pictures show the
// stored grid, taken from its top row if the parent is not the bookcase window.
THomeStoredItem ZOV_PlayerBookItemImage::Shown() const {
  if (!PlayerBookHandle) return {};
  if (Mode == 0) return PlayerBookHandle->Candidates[size_t(std::clamp(Row * 2 + Column, 0, 5))];
  const auto* window = dynamic_cast<const ZOV_PlayerBookItemForm*>(FParent);
  const int32_t row = (window ? window->StoredTop : 0) + Row;
  if (row < 0 || row >= ZOV_PlayerBookHandle::Rows) return {};
  return PlayerBookHandle->Items[size_t(row)][size_t(Column)];
}

// --- The windows ----------------------------------------------------------------------

THomeStorageForm::THomeStorageForm(const TLayout& L, void (*Close)()) : FTitle(L.Title), FTitleX(L.TitleX), FHintY(L.HintY) {
  SetBounds(L.Left, L.Top, L.Width, L.Height);
  FPicture = MenuPictureNumber(L.Picture);
  auto button = [this, Close](const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
    auto* b = new Twb_Button(this);
    b->FPicture = MenuPictureNumber(Picture);
    b->SetBounds(X, Y, W, H);
    b->OnMouseDown = Close;
    return b;
  };
  // Both labelled buttons and the corner button run the same Close; they differ in picture and
  // place.
  button("pad020", L.Button1X, L.ButtonsY, 74, 32);
  button("pad021", L.Button2X, L.ButtonsY, 74, 32);
  button("cls002", L.CloseX, 30, 16, 16);
  FStoredBar = NewHouseScrollBar(this, L.BarX, L.BarY);
  FStoredBar->OnChange = [this] { StoredTop = FStoredBar->FPosition; };
  // SetCapacity moves the stored bar, so it has to come after the bar is made. Size 1 starts the
  // window without scrolling.
  SetCapacity(1);
  SetVisible(true);
}

// The window shows four rows at a time. Size 2 lets the top row go up to 4, which shows rows 4 to
// 7; other sizes stay at row 0. The grid and the bar both return to the top, so they agree.
void THomeStorageForm::SetCapacity(uint8_t Size) {
  StoredTop = 0;
  FStoredBar->SetParams(0, Size == 2 ? 4 : 0, 0);
}

void THomeStorageForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(2, FLeft + FTitleX, FTop + 50, 0, 31, 0, 300, 20, GB(FTitle), true);
  DrawControlText(0, FLeft + 58, FTop + FHintY, 0, 0xFFE0, 0, 300, 20, GB("请点选欲存放或提领的物品"), true);
}

ZOV_PlayerBoxItemForm::ZOV_PlayerBoxItemForm()
    : THomeStorageForm({100, 30, 619, 418, "home15", "杂 物 柜", 270, 366, 332, 169, 377, 570, 540, 120},
                       ZOV_PlayerBoxHandle::CloseBox) {
  const bool simplified = IsSimplifiedChinese(false);
  for (int32_t i = 1; i <= 4; ++i) {
    auto* tab = new Twb_TabButton(this);
    tab->FPicture = MenuPictureNumber("tab00" + std::to_string(i) + (simplified ? "s" : ""));
    // The tabs are 56 wide but stand 50 apart, so neighbours overlap by 6 pixels.
    tab->SetBounds(23 + 50 * i, 100, 56, 20);
    tab->FTag = i;
    tab->OnMouseDown = [this] { SelectTab(FTag); };
    FTabs[i - 1] = tab;
  }
  // A picture keeps its place in the visible grid, not an item or slot number. Scrolling or
  // changing the tab thus changes what it shows without moving or remaking it.
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) {
      auto* bagSide = new ZOV_PlayerBoxItemImage(this, 0, c, r);
      bagSide->SetBounds(79 + 40 * c, 126 + 40 * r, 36, 36);
      auto* storedSide = new ZOV_PlayerBoxItemImage(this, 1, c, r);
      storedSide->SetBounds(335 + 40 * c, 124 + 40 * r, 36, 36);
      for (ZOV_PlayerBoxItemImage* picture : {bagSide, storedSide})
        picture->OnDragDrop = [this](Twb_GrBasic* Sender, const THoveredRef&) { ItemDropped(Sender); };
    }
  FBagBar = NewHouseScrollBar(this, 284, 120);
  FBagBar->OnChange = [this] { BagTop[FTag] = FBagBar->FPosition; };
  // This has to come last: it marks the tabs and sets the bag bar, and both must exist by then.
  SelectTab(1);
}

void ZOV_PlayerBoxItemForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // The window claims the pointer before its children are handled; doing it afterwards would
  // overwrite a claim made by a picture or button.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildrenTabsFirst(Handler, FTabs);
}

void ZOV_PlayerBoxItemForm::SelectTab(int32_t Tab) {
  // The clamp keeps FTag a valid index for BagTop and BagMaxTop, which are counted from 1 like the
  // bags.
  FTag = std::clamp(Tab, 1, 4);
  for (Twb_TabButton* tab : FTabs) tab->SetSelected(tab->FTag == FTag);
  UpdateBagRange();
}

void ZOV_PlayerBoxItemForm::UpdateBagRange() {
  for (int32_t b = 1; b <= 4; ++b) {
    const int32_t used = OwnRole ? OwnRole->FBagTop[b - 1] : 0;
    // Rounds up to rows of five and lets the last of them scroll to the top. A bag top of 23 gives
    // (23 + 4) / 5 - 1 = 4, so the grid can start at slot 20. A bag top of 0 would give -1, which
    // is raised to 0.
    BagMaxTop[b] = std::max(0, (used + 4) / 5 - 1);
  }
  // The bar clamps the shown bag's top row, and the grid follows the bar.
  BagTop[FTag] = std::min(BagTop[FTag], BagMaxTop[FTag]);
  FBagBar->SetParams(0, BagMaxTop[FTag], BagTop[FTag]);
}

// With top row 4, the picture in row 1, column 2 stands for slot (4 + 1) * 5 + 2 = 27.
int32_t ZOV_PlayerBoxItemForm::BagSlot(int32_t Column, int32_t Row) const { return (BagTop[FTag] + Row) * 5 + Column; }

// The target of the drop is not looked at. The side of the picture that sent the event decides: a
// bag picture stores its item, a stored one takes it back, provided the count is not 0.
void ZOV_PlayerBoxItemForm::ItemDropped(Twb_GrBasic* Sender) {
  const auto* picture = dynamic_cast<const ZOV_PlayerBoxItemImage*>(Sender);
  if (!picture || !PlayerBoxHandle) return;
  if (picture->Mode == 0) return PlayerBoxHandle->StoreFromBag(FTag, BagSlot(picture->Column, picture->Row));
  if (PlayerBoxHandle->Count >= 1) PlayerBoxHandle->TakeItem(picture->Column, StoredTop + picture->Row);
}

ZOV_PlayerBookItemForm::ZOV_PlayerBookItemForm()
    : THomeStorageForm({150, 40, 527, 401, "home14", "书   柜", 240, 352, 308, 227, 344, 476, 411, 98},
                       ZOV_PlayerBookHandle::CloseBox) {
  auto drop = [this](Twb_GrBasic* Sender, const THoveredRef&) { ItemDropped(Sender); };
  // Three rows of two make the six candidate places. Their order, row times 2 plus column, must
  // match the index used in Shown and ItemDropped.
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 2; ++c) {
      auto* candidate = new ZOV_PlayerBookItemImage(this, 0, c, r);
      candidate->SetBounds(94 + 40 * c, 100 + 40 * r, 36, 36);
      candidate->OnDragDrop = drop;
    }
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) {
      auto* stored = new ZOV_PlayerBookItemImage(this, 1, c, r);
      stored->SetBounds(202 + 41 * c, 100 + 40 * r, 36, 36);
      stored->OnDragDrop = drop;
    }
}

// Works like the cabinet's drop, but the left side passes a candidate index instead of a bag slot,
// and that index does not scroll.
void ZOV_PlayerBookItemForm::ItemDropped(Twb_GrBasic* Sender) {
  const auto* picture = dynamic_cast<const ZOV_PlayerBookItemImage*>(Sender);
  if (!picture || !PlayerBookHandle) return;
  if (picture->Mode == 0) return PlayerBookHandle->StoreCandidate(picture->Row * 2 + picture->Column);
  if (PlayerBookHandle->Count >= 1) PlayerBookHandle->TakeItem(picture->Column, StoredTop + picture->Row);
}
