#pragma once
// The wedding gift window (TDorv_WedGift): the couple offers three items as
// the guests' lottery prizes. A copy of bags 1-4 on four tabs and three gift
// cells; pieces are dragged from the bag cells into the gift cells and back.
// Mode 1 sets the gifts after a booking, mode 2 changes the server's list
// (message 174/9). The real bags never change; only the choice is sent.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu_controls.h"

class Twb_ScrollBar;
class TDorv_WedGift;

// One slot of the window's bag copy; Use 1 free, 2 placed as a gift, 3 busy
// (its state is neither 0 nor 128).
struct TGiftBagSlot {
  uint16_t Code = 0;  // 0 empty
  uint16_t Durability = 0;
  uint8_t Charges = 0;
  uint8_t State = 0;
  uint8_t Use = 0;
};

// What both cells share: the item information after 400 ms of rest.
class TWedCell : public Twb_Image {
public:
  using Twb_Image::Twb_Image;
  uint32_t FHoverTime = 0;
  uint8_t FHovering = 0;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

protected:
  TDorv_WedGift* Window() const;
  void Hint(uint16_t Code, uint16_t Durability, uint8_t Charges);
};

// A bag cell: slot (first shown row + row) x 5 + column of the shown tab.
class TDorv_WedImage : public TWedCell {
public:
  TDorv_WedImage(TDorv_WedGift* Window, int32_t Column, int32_t Row);
  int32_t FColumn = 0, FRow = 0;
  int32_t SlotIndex() const;
  void Paint() override;
  // A drag ended: the piece fills the gift cell it was dropped on, else the
  // first free one.
  void MouseUp(uint8_t Shift, int32_t X, int32_t Y) override;
};

// A gift cell; its tag is its number 1-3.
class TDorv_WedGiftImage : public TWedCell {
public:
  TDorv_WedGiftImage(TDorv_WedGift* Window, int32_t Number);
  uint16_t FItemCode = 0;  // 0 empty
  uint16_t FDurability = 0;
  uint8_t FTab = 0;  // 1-4
  uint8_t FCharges = 0;
  void Clear();
  void Paint() override;
  // A drag ended anywhere: the gift goes back to its tab.
  void MouseUp(uint8_t Shift, int32_t X, int32_t Y) override;
};

class TDorv_WedGift : public TSolidForm {
public:
  static constexpr int32_t Tabs = 4, TabSlots = 310, Columns = 5, Rows = 4, Gifts = 3;
  static constexpr uint8_t NoGift = 255;
  static constexpr uint8_t SetSubCode = 3, ChangeSubCode = 8;

  // 210, 25, 567 x 448, background "mag001" ("mag001s" with simplified
  // characters), tabs, 5 x 4 bag cells, three gift cells, the scroll bar and
  // OK "yes001" / Cancel "yes002"; tab 1 shown.
  TDorv_WedGift();
  // Mode 1 or 2; Data in mode 2: up to three [code:2][durability:2]
  // [charges:1] of the server's list. Focused and modal afterwards.
  void Open(uint8_t Mode, const std::string& Data);
  // Mode 1 first tells how many invitation cards came; then the window
  // leaves the modal state and gives itself up.
  void Close();
  void OnOk();
  void OnCancel();
  void SelectTab(int32_t Tab);
  void ScrollChanged();
  void OnItemDropped(Twb_GrBasic* Sender, const THoveredRef& Target);
  // Puts slot Slot of tab Tab into gift cell Gift (0-2); false when the cell
  // is taken or the piece may not be a gift (with its notice).
  bool PutGift(int32_t Gift, int32_t Tab, int32_t Slot);
  // The gift of cell Gift goes back to the first matching placed slot.
  void ReturnGift(int32_t Gift);
  // Tab 1-4 of an item code by its kind, 0 for none.
  static int32_t TabOfItem(uint16_t Code);
  // The refusal of the gift rules (the row's class, the card, the special
  // codes).
  static bool IsRefusedGift(uint16_t Code, int32_t Tab);
  // The three cells as [code:2][durability:2][charges:1] each.
  std::string GiftRecords() const;
  // A slot of a tab (1-4), or nullptr.
  TGiftBagSlot* Slot(int32_t Tab, int32_t Index);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  uint8_t FPendingGift = NoGift;
  uint8_t FMode = 0;
  int32_t FShownTab = 1;
  int32_t FScrollRow[Tabs] = {};
  Twb_TabButton* FTabs[Tabs] = {};
  TDorv_WedImage* FCells[Columns * Rows] = {};
  TDorv_WedGiftImage* FGiftCells[Gifts] = {};
  int32_t FScrollMax[Tabs] = {};
  TGiftBagSlot FSlots[Tabs][TabSlots];
  int16_t FCount[Tabs] = {};
  uint16_t FOrigCodes[Gifts] = {}, FOrigDurability[Gifts] = {};
  uint8_t FOrigCharges[Gifts] = {};
  Twb_ScrollBar* FScrollBar;
  Twb_Button* FOkButton;
  Twb_Button* FCancelButton;

private:
  void LoadBags();
  void ComputeScrollRanges();
  bool AllGiftsEmpty() const;
  void AskNoGift();
  void Send(uint8_t SubCode);
};

extern std::unique_ptr<TDorv_WedGift> Dorv_WedGift;
