// The item grid and its cells.
#include "ui/dorv_grid.h"

#include <utility>

#include "platform/tick_clock.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/item_grid_game.h"
#include "ui/wb_scroll.h"

// May be null: bags then stay unfilled, item kinds read as -1, and AddItem adds nothing.
TItemGridGame* ItemGridGame = nullptr;

namespace {

// The mask drops the top bit of the state, so 128 counts as 0 and is drawn, while 17 is not. Page
// counts from 0 here, and page 2 also leaves out the codes from HiddenFirst to HiddenLast.
bool Drawable(const TGridItemEntry& E, int32_t Page) {
  if (E.Code == 0 || E.Shown != 1 || (E.State & 0x7F) >= 16) return false;
  return Page != 2 || E.Code < TGridLayout::HiddenFirst || E.Code > TGridLayout::HiddenLast;
}

// Shown 3 holds back a bag place whose state is neither free (0) nor 128.
uint8_t ShownOfState(uint8_t State) { return State != 0 && State != 128 ? 3 : 1; }

bool InCodes(uint16_t Code, std::initializer_list<uint16_t> Codes) {
  for (uint16_t c : Codes)
    if (c == Code) return true;
  return false;
}

// Without a game the kind is -1, which equals none of the kinds compared below.
int SpecialKind(uint16_t Code) { return ItemGridGame ? ItemGridGame->SpecialItemKind(Code) : -1; }

// Whether the inlay window's Filter offers Code on page 1..4.
bool InlayKeeps(int32_t Filter, int32_t Page, uint16_t Code) {
  // Page counts from 1 here. Filter 2, for example, keeps items of kind 2 on pages 1 and 2, three
  // listed codes on page 3 and nothing on page 4. An unknown filter keeps nothing.
  switch (Filter) {
    case 1:
      if (Page <= 2) return SpecialKind(Code) == 1;
      return Page == 4 && Code >= 61901 && Code <= 61921;
    case 2:
      if (Page <= 2) return SpecialKind(Code) == 2;
      return Page == 3 && InCodes(Code, {37297, 37298, 37305});
    case 3:
      if (Page <= 2) return ItemGridGame && ItemGridGame->HasInlayAttribute(Code);
      return Page == 4 && SpecialKind(Code) == 4;
    case 4:
      return Page == 4 && (SpecialKind(Code) == 4 || SpecialKind(Code) == 5);
    default:
      return false;
  }
}

}  // namespace

// --- TDorv_GridImage -----------------------------------------------------------------

TDorv_GridImage::TDorv_GridImage(TDorv_Grid* Grid, int32_t Column, int32_t Row)
    : Twb_Image(Grid), FColumn(Column), FRow(Row) {
  FEnabled = 1;
  FVisible = 1;
  // A cell counts as empty until a paint finds something to draw, so clicks before that report
  // nothing.
  FEmpty = 1;
  OnDragDrop = [this](Twb_GrBasic*, const THoveredRef& Target) {
    if (TDorv_Grid* grid = this->Grid()) grid->CellDropped(*this, Target);
  };
}

// Null when the cell has no parent or its parent is not a grid; callers have to check.
TDorv_Grid* TDorv_GridImage::Grid() const { return dynamic_cast<TDorv_Grid*>(FParent); }

// The index of the entry shown here, counted row by row from the page's scrolled top: with top row
// 2, row 1, column 3 and 5 columns it is (2 + 1) * 5 + 3 = 18. It may lie past the page's last
// entry, for which Entry returns null.
int32_t TDorv_GridImage::EntryIndex() const {
  const TDorv_Grid* grid = Grid();
  if (!grid) return -1;
  const int32_t page = grid->CurrentPage();
  const int32_t top =
      page >= 0 && size_t(page) < grid->FPageTops.size() ? grid->FPageTops[size_t(page)] : 0;
  return (top + FRow) * grid->FColumns + FColumn;
}

// Works out FEmpty and FPicture afresh from the grid's entry. The mouse and drop handlers go by
// the FEmpty of the last paint, not by the entry alone.
void TDorv_GridImage::Paint() {
  FEmpty = 1;
  FPicture = 0;
  TDorv_Grid* grid = Grid();
  if (!grid) return;
  const int32_t page = grid->CurrentPage();
  const TGridItemEntry* e = grid->Entry(page, EntryIndex());
  if (e && Drawable(*e, page)) {
    const TPoint origin = ParentOrigin();
    if (FDragging && MenuHandler)
      DrawItemIcon(e->Code, MenuHandler->FMouseX - 18, MenuHandler->FMouseY - 18);
    else
      DrawItemIcon(e->Code, origin.X + FLeft, origin.Y + FTop);
    FEmpty = 0;
    FPicture = e->Code;
  }
  // FEmpty is 0 only when e was found above, so e is not null here. Clearing FHovering asks for
  // the information once; it takes a new MouseEnter to ask again.
  if (!FEmpty && FHovering && TickClock - FHoverStart > uint32_t(TGridLayout::HoverMs)) {
    FHovering = 0;
    const TRect r = ScreenRect();
    if (ItemGridGame) ItemGridGame->ShowItemInfo(e->Code, e->Count, -1, r.Left, r.Top, e->Charges);
  }
}

void TDorv_GridImage::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // A cell being dragged does not report itself as hovered, which leaves the cell under the mouse
  // to be found as the drop target.
  if (!FDragging && MouseInside(Handler)) Handler.FHovered = this;
}

void TDorv_GridImage::MouseEnter() {
  Twb_Image::MouseEnter();
  // A repeated enter without a leave does not start the waiting time again.
  if (FHovering) return;
  FHoverStart = TickClock;
  FHovering = 1;
}

void TDorv_GridImage::MouseLeave() {
  Twb_Image::MouseLeave();
  FHovering = 0;
  if (MenuHandler) MenuHandler->ShowPopup(nullptr);
}

void TDorv_GridImage::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  Twb_Image::MouseDown(Shift, X, Y);
  // A press ends the wait, so the item information does not come up during a click or drag.
  FHovering = 0;
}

void TDorv_GridImage::MouseUp(uint8_t Shift, int32_t X, int32_t Y) {
  // The base handler can run callbacks that destroy this cell, so the token is taken first and
  // checked before a member is touched.
  const std::weak_ptr<const void> life = LifeToken();
  Twb_Image::MouseUp(Shift, X, Y);
  // The drop may have emptied the entry; a click reports what is there now.
  if (life.expired() || FEmpty) return;
  TDorv_Grid* grid = Grid();
  if (!grid || !grid->OnCellClick) return;
  const int32_t index = EntryIndex();
  const TGridItemEntry* e = grid->Entry(grid->CurrentPage(), index);
  // FEmpty dates from the last paint; the code is what tells that the drop has freed the entry
  // since.
  if (e && e->Code != 0)
    grid->OnCellClick(e->Code, e->Count, e->Charges, e->Movable, uint16_t(index), std::string());
}

// Reports at the press, not at the release, and does not pass the press on to the base class.
void TDorv_GridImage::RightMouseDown(uint8_t, int32_t, int32_t) {
  FHovering = 0;
  TDorv_Grid* grid = Grid();
  if (FEmpty || !grid || !grid->OnCellRightClick) return;
  const int32_t index = EntryIndex();
  const TGridItemEntry* e = grid->Entry(grid->CurrentPage(), index);
  if (e)
    grid->OnCellRightClick(e->Code, e->Count, e->Charges, e->Movable, uint16_t(index),
                           std::string());
}

// --- TDorv_Grid: layout ----------------------------------------------------------------

TDorv_Grid::TDorv_Grid(Twb_GrBasic* Window) : Twb_GrBasic(Window) {
  FEnabled = 1;
  FVisible = 1;
  // -1 stands for no background: Paint draws a picture from number 0 up.
  FPicture = -1;
}

// Page and Index both count from 0, and a place outside the lists gives null. The pointer goes
// into a vector, so it must be looked up again after entries are added.
TGridItemEntry* TDorv_Grid::Entry(int32_t Page, int32_t Index) {
  if (Page < 0 || size_t(Page) >= FPages.size() || Index < 0) return nullptr;
  std::vector<TGridItemEntry>& entries = FPages[size_t(Page)];
  return size_t(Index) < entries.size() ? &entries[size_t(Index)] : nullptr;
}

void TDorv_Grid::SetPicture(const std::string& Name) { FPicture = MenuPictureNumber(Name); }

// Cells are stored by column first, FCells[column][row], though entries run row by row. FColumns
// is a byte, so at most 255 columns can be held.
void TDorv_Grid::MakeCells(int32_t Rows, int32_t Columns) {
  FColumns = uint8_t(Columns);
  FCells.assign(size_t(Columns), {});
  for (int32_t c = 0; c < Columns; ++c)
    for (int32_t r = 0; r < Rows; ++r) {
      auto* cell = new TDorv_GridImage(this, c, r);
      cell->SetBounds(FLeft + TGridLayout::CellPitch * c + TGridLayout::CellInset,
                      FTop + TGridLayout::CellPitch * r + TGridLayout::CellInset,
                      TGridLayout::CellSize, TGridLayout::CellSize);
      FCells[size_t(c)].push_back(cell);
    }
  FTag = 0;
}

// Tabs are placed 50 apart but are 56 wide, so neighbours overlap by 6 pixels. With Pictures, the
// first tab uses "tab001", or "tab001s" for simplified characters.
void TDorv_Grid::MakeTabs(int32_t Count, bool Pictures) {
  const bool simplified = IsSimplifiedChinese(false);
  for (int32_t i = 0; i < Count; ++i) {
    auto* tab = new Twb_TabButton(FParent);
    tab->SetBounds(FLeft + 50 * i, FTop - 20, 56, 20);
    tab->FTag = i;
    tab->FVisible = 1;
    tab->FEnabled = 1;
    if (Pictures)
      tab->FPicture =
          MenuPictureNumber("tab00" + std::to_string(i + 1) + (simplified ? "s" : ""));
    // The tabs belong to the window and may outlive the grid.
    tab->OnClick = [this, life = LifeToken()](int32_t) {
      if (!life.expired()) TabClick();
    };
    tab->SetSelected(i == 0);
    FTabs.push_back(tab);
  }
}

void TDorv_Grid::SetupCells(int32_t Rows, int32_t Columns, int32_t Tabs, uint8_t Mode) {
  FMode = Mode;
  // Three zeros ask for the standard window on the player's own bags. Keeping every slot, free
  // ones too, makes an entry's index equal to its bag slot.
  if (Rows == 0 && Columns == 0 && Tabs == 0) {
    if (FMode == 0) FMode = 1;
    StandardLayout();
    FillOwnBags([](int32_t, uint16_t) { return true; });
    FIsBag = 1;
    return;
  }
  if (Rows == 0 || Columns == 0) return;
  MakeCells(Rows, Columns);
  FPageCount = uint8_t(Tabs);
  // Without tabs there is one page, which starts with a single row of free entries; with tabs the
  // pages start without entries.
  if (Tabs == 0) {
    FPages.assign(1, std::vector<TGridItemEntry>(size_t(Columns)));
  } else {
    MakeTabs(Tabs, false);
    FPages.assign(size_t(Tabs), {});
  }
  FPageTops.assign(FPages.size(), 0);
}

// Four tabs, four rows of five cells and a scroll bar on the right. The grid needs a parent, since
// CreateScrollBar makes no bar without one and the lines after it use the bar. The four pages must
// exist before the bags are filled.
void TDorv_Grid::StandardLayout() {
  MakeTabs(4, true);
  MakeCells(4, 5);
  CreateScrollBar(MakeBounds(205, 0, 27, 168), "scr001", MakeBounds(209, 5, 18, 20), "scr002",
                  MakeBounds(209, 144, 18, 20), "scr003", MakeBounds(206, 28, 24, 20), 120, 4);
  FScrollBar->FTrackPicture = -1;
  FScrollBar->SetBackPicture("vscrBG1");
  FScrollBar->FTrackWidth = 26;
  FScrollBar->FBackPicLength = 112;
  FPageTops.assign(4, 0);
  FPageCount = 4;
  FPages.assign(4, {});
}

// Copies the game's bags 1 to 4 into pages 0 to 3, as far as Keep agrees. The entries are a
// snapshot: later changes in the bags reach the grid through the add and remove methods.
void TDorv_Grid::FillOwnBags(const std::function<bool(int32_t Page, uint16_t Code)>& Keep) {
  if (!ItemGridGame) return;
  for (int32_t page = 1; page <= 4; ++page) {
    std::vector<TGridItemEntry>& entries = FPages[size_t(page - 1)];
    const int length = ItemGridGame->OwnBagLength(page);
    for (int i = 0; i < length; ++i) {
      const TGridBagSlot slot = ItemGridGame->OwnBagSlot(page, i);
      if (!Keep(page, slot.Code)) continue;
      // A free slot that Keep lets through still takes an entry, so the items after it hold their
      // positions.
      if (slot.Code == 0) {
        entries.push_back(TGridItemEntry{});
        continue;
      }
      entries.push_back(TGridItemEntry{slot.Code, slot.Count, slot.Charges, slot.State,
                                       ShownOfState(slot.State), 1, FMode});
    }
  }
}

void TDorv_Grid::SetupChildBagCells() {
  FMode = 1;
  StandardLayout();
  if (ItemGridGame) {
    for (int s = 0; s < TItemGridGame::ChildBagSections; ++s) {
      int used = 0;
      for (int i = 0; i < TItemGridGame::ChildBagSlots; ++i)
        if (ItemGridGame->ChildBagSlot(s, i).Code != 0) used += 1;
      // The first n places are scanned, n being how many places hold an item.
      for (int i = 0; i < used; ++i) {
        const TGridBagSlot slot = ItemGridGame->ChildBagSlot(s, i);
        // Places in another state are left out altogether, whereas the own bags enter them as held
        // back.
        if (slot.State != 0 && slot.State != 128) continue;
        // FPages has four pages here, so ChildBagSections must not exceed 4.
        FPages[size_t(s)].push_back(
            TGridItemEntry{slot.Code, slot.Count, slot.Charges, slot.State, 1, 1, FMode});
      }
    }
  }
  FIsBag = 1;
}

void TDorv_Grid::SetupInlayCells(int32_t Filter) {
  FMode = 1;
  StandardLayout();
  // Refusing code 0 drops the free slots, so the offered items close up and an entry's index no
  // longer tells its bag slot.
  FillOwnBags([Filter](int32_t Page, uint16_t Code) {
    return Code != 0 && InlayKeeps(Filter, Page, Code);
  });
  FIsBag = 1;
}

// The rectangles are relative to the grid, whose own place is added: with FLeft 30, a bar at 205
// stands at 235. The limit of the thumb is shifted by FTop in the same way.
void TDorv_Grid::CreateScrollBar(const TBounds& BarRect, const std::string& UpPicture,
                                 const TBounds& UpRect, const std::string& DownPicture,
                                 const TBounds& DownRect, const std::string& ThumbPicture,
                                 const TBounds& ThumbRect, uint8_t ThumbMaxTop, uint8_t PageRows) {
  if (!FParent) return;
  FScrollBar = new TDorv_ScrollBar(FParent);
  TDorv_ScrollBar& bar = *FScrollBar;
  bar.SetBounds(FLeft + BarRect.X, FTop + BarRect.Y, BarRect.Width, BarRect.Height);
  bar.SetUpButtonPicture(UpPicture);
  bar.SetUpButtonBounds(FLeft + UpRect.X, FTop + UpRect.Y, UpRect.Width, UpRect.Height);
  bar.SetDownButtonPicture(DownPicture);
  bar.SetDownButtonBounds(FLeft + DownRect.X, FTop + DownRect.Y, DownRect.Width, DownRect.Height);
  bar.SetThumbPicture(ThumbPicture);
  bar.SetThumbBounds(FLeft + ThumbRect.X, FTop + ThumbRect.Y, ThumbRect.Width, ThumbRect.Height);
  bar.FThumb->FMaxPos = FTop + ThumbMaxTop;
  bar.FPageRows = PageRows;
  bar.FVisible = 1;
}

// --- TDorv_Grid: entries --------------------------------------------------------------

void TDorv_Grid::Empty(TGridItemEntry& E) {
  E.Code = 0;
  E.Count = 0;
  E.Charges = 0;
  E.Shown = 0;
  E.Movable = 0;
}

void TDorv_Grid::FollowPage(int32_t Page) {
  // Checking FColumns also keeps the division below from dividing by zero.
  if (!FScrollBar || FColumns == 0 || Page < 0 || size_t(Page) >= FPages.size()) return;
  // Whole rows plus 4, as many as the standard layout shows: 23 entries in 5 columns give 4 + 4 =
  // 8.
  FScrollBar->SetItemCount(int32_t(FPages[size_t(Page)].size()) / FColumns + 4);
}

// Page counts from 1. The item takes the first free entry, or a new one while the page has fewer
// than MaxPageEntries, and is otherwise not added. Unlike AddItemToPage, a reused entry gets this
// grid's mode as its origin.
void TDorv_Grid::AddBagItem(int32_t Page, uint16_t Code, uint16_t Count, uint8_t Charges,
                            uint8_t State) {
  if (Page < 1 || size_t(Page) > FPages.size()) return;
  std::vector<TGridItemEntry>& entries = FPages[size_t(Page - 1)];
  const TGridItemEntry item{Code, Count, Charges, State, ShownOfState(State), 1, FMode};
  bool placed = false;
  for (TGridItemEntry& e : entries)
    if (e.Code == 0) {
      e = item;
      placed = true;
      break;
    }
  if (!placed && entries.size() < MaxPageEntries) entries.push_back(item);
  FollowPage(Page - 1);
}

void TDorv_Grid::AddItemToPage(int32_t Page, uint16_t Code, uint16_t Count, uint8_t Charges,
                               uint8_t Movable) {
  // A grid set up without tabs has a page count of 0 but still owns one page.
  const int32_t pages = FPageCount == 0 ? 1 : FPageCount;
  if (Page < 1 || Page > pages || size_t(Page) > FPages.size()) return;
  std::vector<TGridItemEntry>& entries = FPages[size_t(Page - 1)];
  bool placed = false;
  for (TGridItemEntry& e : entries)
    if (e.Code == 0) {
      // A reused entry keeps its origin mode.
      e = TGridItemEntry{Code, Count, Charges, 0, 1, 1, e.OriginMode};
      placed = true;
      break;
    }
  if (!placed && entries.size() < MaxPageEntries)
    entries.push_back(TGridItemEntry{Code, Count, Charges, 0, 1, Movable, 0});
  // The scroll bar is shared by all pages, so it follows this one only while it is the page shown.
  if (Page - 1 == CurrentPage()) FollowPage(Page - 1);
}

void TDorv_Grid::AddItem(uint16_t Code, uint16_t Count, uint8_t Charges, uint8_t,
                         uint8_t Movable) {
  // The game decides the bag from the code, and the bag number is also the page, counted from 1.
  // An item outside bags 1 to 4 is not added.
  const int bag = ItemGridGame ? ItemGridGame->BagOfItem(Code) : 0;
  if (bag < 1 || bag > 4) return;
  AddItemToPage(bag, Code, Count, Charges, Movable);
}

// Works on the current page. With Direct 0 the first free entry wins over Index: with entry 2
// free, an item meant for 7 lands in 2. Otherwise the entry at Index is overwritten, and an Index
// outside the list appends while there is room.
void TDorv_Grid::PutItemAt(uint16_t Code, uint16_t Count, uint8_t Charges, uint8_t State,
                           uint8_t Movable, int32_t Index, uint8_t Direct) {
  const int32_t page = CurrentPage();
  if (page < 0 || size_t(page) >= FPages.size()) return;
  std::vector<TGridItemEntry>& entries = FPages[size_t(page)];
  if (Direct == 0)
    for (TGridItemEntry& e : entries)
      if (e.Code == 0) {
        e = TGridItemEntry{Code, Count, Charges, State, 1, Movable, e.OriginMode};
        return;
      }
  if (Index >= 0 && size_t(Index) < entries.size()) {
    TGridItemEntry& e = entries[size_t(Index)];
    e = TGridItemEntry{Code, Count, Charges, State, 1, Movable, e.OriginMode};
    return;
  }
  if (entries.size() >= MaxPageEntries) return;
  entries.push_back(TGridItemEntry{Code, Count, Charges, State, 1, Movable, 0});
  FollowPage(page);
}

// Page counts from 1 but Index from 0. Index -1 frees the first entry that matches in code, count
// and charges; with another index that very entry must match, or nothing is removed.
void TDorv_Grid::RemoveItem(uint16_t Code, uint16_t Count, uint8_t Charges, int32_t Page,
                            int32_t Index) {
  if (Page < 1 || size_t(Page) > FPages.size()) return;
  std::vector<TGridItemEntry>& entries = FPages[size_t(Page - 1)];
  auto matches = [&](const TGridItemEntry& e) {
    return e.Code == Code && e.Count == Count && e.Charges == Charges;
  };
  if (Index == -1) {
    for (TGridItemEntry& e : entries)
      if (matches(e)) {
        Empty(e);
        return;
      }
    return;
  }
  if (Index >= 0 && size_t(Index) < entries.size() && matches(entries[size_t(Index)]))
    Empty(entries[size_t(Index)]);
}

// Frees up to N matching entries on the page of the item's bag; with N at 0 or below it frees
// none.
void TDorv_Grid::RemoveMatching(uint16_t Code, uint16_t Count, uint8_t Charges, int32_t N) {
  const int bag = ItemGridGame ? ItemGridGame->BagOfItem(Code) : 0;
  if (bag < 1 || size_t(bag) > FPages.size()) return;
  for (TGridItemEntry& e : FPages[size_t(bag - 1)]) {
    if (N <= 0) return;
    if (e.Code == Code && e.Count == Count && e.Charges == Charges) {
      Empty(e);
      N -= 1;
    }
  }
}

void TDorv_Grid::MovePageItems(int32_t Page, TDorv_Grid& Target) {
  if (Page < 1 || size_t(Page) > FPages.size()) return;
  for (size_t i = 0; i < FPages[size_t(Page - 1)].size(); ++i) {
    // A copy, because RemoveItem clears the entry before Target gets the values. Removing does not
    // shift the list, so i still points to the right entry on the next turn.
    const TGridItemEntry e = FPages[size_t(Page - 1)][i];
    if (e.Code == 0) continue;
    RemoveItem(e.Code, e.Count, e.Charges, Page, int32_t(i));
    Target.AddItem(e.Code, e.Count, e.Charges, e.State, 1);
  }
}

void TDorv_Grid::ScrollDown(int32_t N) {
  if (!FScrollBar) return;
  for (int32_t i = 0; i < N; ++i) FScrollBar->LineDown();
}

// Sorts each page by rising code and moves free entries and those in state 17 towards the end.
// Codes 5, 0, 3 become 3, 0, 5 in the first round and 3, 5, 0 in the second.
void TDorv_Grid::SortItems() {
  for (std::vector<TGridItemEntry>& entries : FPages)
    for (size_t j = 0; j < entries.size(); ++j)
      for (size_t b = j + 1; b < entries.size(); ++b) {
        const TGridItemEntry& a = entries[j];
        const TGridItemEntry& c = entries[b];
        if (a.Code == 0 || a.State == 17 || (c.Code != 0 && c.Code < a.Code))
          std::swap(entries[j], entries[b]);
      }
}

// --- TDorv_Grid: tabs, drops, drawing ------------------------------------------------

void TDorv_Grid::TabClick() {
  if (!FParent) return;
  // The chosen page comes from the window's tag, not from the tab's click argument, so the window
  // must hold the new number before this runs.
  const int32_t chosen = FParent->FTag;
  for (size_t i = 0; i < FTabs.size(); ++i) FTabs[i]->SetSelected(int32_t(i) == chosen);
  if (chosen < 0 || size_t(chosen) >= FPages.size()) return;
  FTag = chosen;
  if (!FScrollBar) return;
  // The bar returns to the top and takes the new page's length first, since ScrollDown counts from
  // where the bar stands: a remembered top of 3 is reached by three steps from 0.
  FScrollBar->FTopIndex = 0;
  FScrollBar->ScrollToTop();
  FollowPage(chosen);
  ScrollDown(FPageTops[size_t(chosen)]);
}

// Moves the item to another grid, or exchanges it with the one lying there. The target's checks
// run first and this grid's OnTakeCheck last, and nothing is changed until they have all agreed.
// An unset callback counts as agreement.
void TDorv_Grid::CellDropped(TDorv_GridImage& Cell, const THoveredRef& Target) {
  if (FDragLocked) return;
  auto* target = dynamic_cast<TDorv_GridImage*>(Target.Control());
  if (!target) return;
  TDorv_Grid* g = target->Grid();
  if (!g || g == this) return;
  // Two bag grids exchange items only while both show the same page.
  if (FIsBag && g->FIsBag && CurrentPage() != g->CurrentPage()) return;
  const int32_t d = Cell.EntryIndex(), t = target->EntryIndex();
  const TGridItemEntry* source = Entry(CurrentPage(), d);
  // An item whose origin mode equals the target's mode is refused, as is one that is not movable.
  if (!source || !source->Movable || source->OriginMode == g->FMode) return;
  // Copied, because the callbacks and the insertions below may change or move the entry.
  const TGridItemEntry item = *source;
  const std::string sourceName = FCaption, targetName = g->FCaption;
  // The callbacks may change either grid: the entries are looked up again
  // once they agreed.
  auto takeEntry = [this, d]() -> TGridItemEntry* { return Entry(CurrentPage(), d); };
  auto TakeAllowed = [&] {
    return !OnTakeCheck ||
           OnTakeCheck(item.Code, item.Count, item.Charges, 0, uint16_t(d), targetName);
  };
  // A bag grid files the item on the page of its own bag and ignores the drop place; another grid
  // uses the target index t.
  auto deliver = [&](TDorv_Grid& To, uint8_t Direct) {
    if (To.FIsBag)
      To.AddItem(item.Code, item.Count, item.Charges, item.State, 1);
    else
      To.PutItemAt(item.Code, item.Count, item.Charges, item.State, 1, t, Direct);
  };

  if (target->FEmpty) {
    if (g->OnCanAccept && !g->OnCanAccept(item.Code, g->CurrentPage())) return;
    if (g->OnDropCheck &&
        !g->OnDropCheck(item.Code, item.Count, item.Charges, 0, uint16_t(t), sourceName))
      return;
    if (!TakeAllowed()) return;
    deliver(*g, 0);
    // The source is freed after the delivery and looked up anew; it may be gone if a callback
    // changed the page.
    if (TGridItemEntry* e = takeEntry()) Empty(*e);
    return;
  }

  if (g->FDragLocked || g->FSwapLocked) return;
  const TGridItemEntry* occupant = g->Entry(g->CurrentPage(), t);
  if (!occupant || !occupant->Movable) return;
  const TGridItemEntry former = *occupant;
  if (g->OnCanAccept && !g->OnCanAccept(item.Code, g->CurrentPage())) return;
  if (g->OnReplaceCheck && !g->OnReplaceCheck(former.Code, former.Count, former.Charges, 1,
                                              uint16_t(t), std::string()))
    return;
  if (g->OnDropCheck &&
      !g->OnDropCheck(item.Code, item.Count, item.Charges, 1, uint16_t(t), sourceName))
    return;
  if (!TakeAllowed()) return;
  // A bag does not exchange: the occupant stays, and the new item goes to a free or added entry.
  if (g->FIsBag) {
    deliver(*g, 0);
    if (TGridItemEntry* e = takeEntry()) Empty(*e);
    return;
  }
  // Direct 1 overwrites the occupant in its place; its values live on in former.
  deliver(*g, 1);
  if (FIsBag) {
    // The occupant goes to the page of its own bag, not to the place the dragged item left. That
    // place is freed afterwards, looked up anew because the page may have grown.
    AddItem(former.Code, former.Count, former.Charges, former.State, 1);
    if (TGridItemEntry* e = takeEntry()) Empty(*e);
    return;
  }
  // Between two plain grids the occupant takes the dragged item's place, which keeps its origin
  // mode.
  if (TGridItemEntry* e = takeEntry())
    *e = TGridItemEntry{former.Code, former.Count, former.Charges, former.State, 1, 1,
                        e->OriginMode};
}

void TDorv_Grid::Paint() {
  const TPoint origin = ParentOrigin();
  if (FPicture >= 0) DrawMenuPicture(FPicture, origin.X + FLeft, origin.Y + FTop, true);
  if (!FScrollBar) return;
  const int32_t page = CurrentPage();
  // Remembers the scrolled row for the page. EntryIndex reads it to choose what the cells show,
  // and TabClick to scroll back when the page is chosen again.
  if (page >= 0 && size_t(page) < FPageTops.size()) FPageTops[size_t(page)] = FScrollBar->FTopIndex;
  FScrollBar->Paint();
}

void TDorv_Grid::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  const int32_t page = CurrentPage();
  // Of the tabs, only the current page's is handled here, followed by the cells; a cell under the
  // mouse then sets the handler's hovered control.
  if (page >= 0 && size_t(page) < FTabs.size()) FTabs[size_t(page)]->PaintAndHitTest(Handler);
  for (std::vector<TDorv_GridImage*>& column : FCells)
    for (TDorv_GridImage* cell : column) cell->PaintAndHitTest(Handler);
}
