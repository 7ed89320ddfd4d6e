#pragma once
// The item cell of the pet windows: a 36 x 36 cell showing one entry of a
// list or grid its window holds, the item information panel after the mouse
// rested on it, and presses handed back to the window. The paint kind says
// which list the cell reads and what a press does.
#include <cstdint>

#include "ui/wb_menu.h"
#include "ui/wb_menu_controls.h"

// A window whose bag cells (paint kind 3) show one of the bags 1-4: its Tag
// is the bag, and each bag page has its own first shown row.
class TPetBagPages {
public:
  virtual ~TPetBagPages() = default;
  virtual int32_t FirstRowOfPage(int32_t Page) const = 0;
};

class Ttul_PetItemImage : public Twb_Image {
public:
  // The paint kinds: the pet shop, the status window's fodder, the pet trade
  // list, a bag of the character, the trade choice's chosen grid, the pet
  // bag window's pet grid, the errand window's left and right grids.
  enum : uint8_t { ShopKind, FodderKind, TradeKind, BagKind, ChosenKind, PetGridKind, ErrandLeftKind, ErrandRightKind };
  // The panel shows once the mouse rested this long on a cell.
  static constexpr uint32_t HoverDelayMs = 400;

  explicit Ttul_PetItemImage(Twb_GrBasic* Parent);

  int32_t FGroup = 0;
  int32_t FColumn = 0;
  int32_t FRow = 0;
  uint8_t FListKind = 0;
  uint8_t FPaintKind = 0;
  uint8_t FHovered = 0;
  uint32_t FHoverStart = 0;

  // The entry the cell shows now: false for none (an empty place, an index
  // outside its list, a blocked bag piece, a pet in the trade list).
  struct TEntry {
    uint16_t Code = 0, Durability = 0;
    uint8_t Charges = 0;
    int32_t Value = -1;  // the panel's last value
  };
  bool ReadEntry(TEntry& Entry) const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

// A cell of Window at (Left, Top) for place (Column, Row) with the paint
// kind (the list kind the same); Window owns it.
Ttul_PetItemImage* MakePetItemCell(Twb_GrBasic* Window, int32_t Left, int32_t Top, int32_t Column,
                                   int32_t Row, uint8_t Kind, int32_t Group = 0);
