#pragma once
// What the toolkit's item widgets (the item grids, the item cells of the
// mall's widget set) ask of the game: the own character's bags and the
// child's bag they mirror, the item kinds that sort items into bag pages,
// and the item information panel. The game installs one; while none is
// installed the bags read as empty, no item belongs to a bag and no panel
// is shown.
#include <cstdint>

// One bag place as the grids copy it.
struct TGridBagSlot {
  uint16_t Code = 0;  // 0: empty
  uint16_t Count = 0;
  uint8_t Charges = 0;
  uint8_t State = 0;
};

class TItemGridGame {
public:
  static constexpr int ChildBagSections = 4;
  static constexpr int ChildBagSlots = 310;

  virtual ~TItemGridGame() = default;
  // The bag (1..4) of the own character that holds items of Code's kind; 0
  // for an item of no bag.
  virtual int BagOfItem(uint16_t Code) = 0;
  // Own bag 1..4: the places in use from the start, and one of them.
  virtual int OwnBagLength(int Bag) = 0;
  virtual TGridBagSlot OwnBagSlot(int Bag, int Index) = 0;
  // The child's bag: section 0..3, place 0..309.
  virtual TGridBagSlot ChildBagSlot(int Section, int Index) = 0;
  // The item's particular kind (1..6), or -1.
  virtual int SpecialItemKind(uint16_t Code) = 0;
  // The item has the attribute the inlay window looks for.
  virtual bool HasInlayAttribute(uint16_t Code) = 0;
  // The item information panel near the screen point (X, Y), for Code with
  // its count or durability, a bag slot (-1: none) and one extra byte; and
  // the panel hidden.
  virtual void ShowItemInfo(uint16_t Code, uint16_t Count, int32_t BagSlot, int32_t X, int32_t Y,
                            uint8_t Extra) = 0;
  virtual void HideItemInfo() = 0;
};

extern TItemGridGame* ItemGridGame;
