#pragma once
// The item grid of the feature windows (TDorv_Grid): 36 x 36 item icons in
// cells, one page at a time, with optional tab buttons and a picture scroll
// bar. A bag grid mirrors the own character's bags (or the child's bag) with
// one page per bag; other grids hold what their window adds. Items are
// dragged from one grid to another, and the target grid's callbacks decide
// whether a drop is taken. Each cell is a TDorv_GridImage, which draws the
// entry behind it, shows the item information after a rest, starts drags
// and reports clicks.
//
// The grid's own FLeft and FTop are in its window's client coordinates, and
// so are its cells, tabs and scroll bar: the grid is no container of its own.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "ui/bounds.h"
#include "ui/wb_menu_controls.h"

class TDorv_Grid;
class TDorv_ScrollBar;

// One item entry of a grid page.
struct TGridItemEntry {
  uint16_t Code = 0;       // 0: an empty entry
  uint16_t Count = 0;      // count or durability
  uint8_t Charges = 0;
  uint8_t State = 0;       // the bag place's state; low 7 bits below 16 drawable
  uint8_t Shown = 0;       // 1 drawn; 3 held back
  uint8_t Movable = 0;     // 1 may be dragged and dropped on
  uint8_t OriginMode = 0;  // the mode of the grid that filled it
};

// An item event: Flag is the movable byte (clicks) or 0/1 for an empty or
// occupied target (checks); Name is a grid's caption or empty. Checks
// answer false to cancel a drop.
using TGridItemEvent = std::function<void(uint16_t Code, uint16_t Count, uint8_t Charges,
                                          uint8_t Flag, uint16_t Index, const std::string& Name)>;
using TGridItemCheck = std::function<bool(uint16_t Code, uint16_t Count, uint8_t Charges,
                                          uint8_t Flag, uint16_t Index, const std::string& Name)>;
using TGridAcceptCheck = std::function<bool(uint16_t Code, int32_t Page)>;

// The numbers of the standard bag layout.
struct TGridLayout {
  static constexpr int32_t CellPitch = 40, CellInset = 4, CellSize = 36;
  static constexpr int32_t HoverMs = 400;
  // Codes never drawn on the third page.
  static constexpr uint16_t HiddenFirst = 47037, HiddenLast = 47072;
};

class TDorv_GridImage : public Twb_Image {
public:
  TDorv_GridImage(TDorv_Grid* Grid, int32_t Column, int32_t Row);

  uint8_t FHovering = 0;
  uint32_t FHoverStart = 0;
  int32_t FColumn = 0, FRow = 0;

  // Entry (page top + row) x columns + column of the grid's current page.
  int32_t EntryIndex() const;
  TDorv_Grid* Grid() const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

class TDorv_Grid : public Twb_GrBasic {
public:
  // A grid without pages on Window: mode 0, page 0, no callbacks.
  explicit TDorv_Grid(Twb_GrBasic* Window);

  uint8_t FMode = 0;
  std::vector<int32_t> FPageTops;                     // per page the first row shown
  std::vector<Twb_TabButton*> FTabs;                  // children of the window
  std::vector<std::vector<TDorv_GridImage*>> FCells;  // [column][row], children of the grid
  uint8_t FIsBag = 0;
  uint8_t FDragLocked = 0;  // nothing dragged out, nothing dropped onto occupied cells
  uint8_t FSwapLocked = 0;  // nothing dropped onto occupied cells
  uint8_t FColumns = 0;
  uint8_t FPageCount = 0;   // tab pages; 0 for one page without tabs
  TDorv_ScrollBar* FScrollBar = nullptr;
  // The entries of each page; a page's entry count is its size. An item
  // added to a page without a free entry takes a new one while the page has
  // fewer than MaxPageEntries (four times the 515 places of a bag, more than
  // any window lists); past that it is not shown, since an entry's index is
  // what its cell and the callers know it by, so none is ever dropped.
  static constexpr size_t MaxPageEntries = 2048;
  std::vector<std::vector<TGridItemEntry>> FPages;
  TGridAcceptCheck OnCanAccept;
  TGridItemEvent OnCellClick, OnCellRightClick;
  TGridItemCheck OnDropCheck, OnReplaceCheck, OnTakeCheck;

  // The current page (0-based) is the grid's FTag.
  int32_t CurrentPage() const { return FTag; }
  // Entry Index of page Page (0-based), or nullptr.
  TGridItemEntry* Entry(int32_t Page, int32_t Index);

  void SetPicture(const std::string& Name);
  // All 0: the standard bag grid filled from the own bags (Mode 0 becomes
  // 1). Otherwise Rows x Columns cells, with Tabs tab pages or, with Tabs 0,
  // one page that starts with Columns empty entries.
  void SetupCells(int32_t Rows, int32_t Columns, int32_t Tabs, uint8_t Mode);
  void SetupChildBagCells();
  // Filter 1..4 picks the items the inlay window offers on each page.
  void SetupInlayCells(int32_t Filter);
  // The bounds are relative to the grid's place.
  void CreateScrollBar(const TBounds& BarRect, const std::string& UpPicture,
                       const TBounds& UpRect, const std::string& DownPicture,
                       const TBounds& DownRect, const std::string& ThumbPicture,
                       const TBounds& ThumbRect, uint8_t ThumbMaxTop, uint8_t PageRows);

  // Pages are 1-based in these.
  void AddBagItem(int32_t Page, uint16_t Code, uint16_t Count, uint8_t Charges, uint8_t State);
  void AddItemToPage(int32_t Page, uint16_t Code, uint16_t Count, uint8_t Charges,
                     uint8_t Movable);
  // On the page of the item's bag; items of no bag are not added.
  void AddItem(uint16_t Code, uint16_t Count, uint8_t Charges, uint8_t State, uint8_t Movable);
  void PutItemAt(uint16_t Code, uint16_t Count, uint8_t Charges, uint8_t State, uint8_t Movable,
                 int32_t Index, uint8_t Direct);
  // Index -1: the first matching entry.
  void RemoveItem(uint16_t Code, uint16_t Count, uint8_t Charges, int32_t Page, int32_t Index);
  void RemoveMatching(uint16_t Code, uint16_t Count, uint8_t Charges, int32_t N);
  void MovePageItems(int32_t Page, TDorv_Grid& Target);
  void ScrollDown(int32_t N);
  void SortItems();

  // The window's tab press: the page of the window's FTag becomes current.
  void TabClick();
  // A cell of this grid was dropped on Target.
  void CellDropped(TDorv_GridImage& Cell, const THoveredRef& Target);

  // Called by the owning window: the background and the scroll bar.
  void Paint() override;
  // The current tab again, over its neighbours, then the cells.
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  TPoint GetClientOrigin() const override { return ParentOrigin(); }

private:
  void MakeCells(int32_t Rows, int32_t Columns);
  void MakeTabs(int32_t Count, bool Pictures);
  void StandardLayout();
  void FillOwnBags(const std::function<bool(int32_t Page, uint16_t Code)>& Keep);
  void FollowPage(int32_t Page);
  static void Empty(TGridItemEntry& E);
};
