#pragma once
// The inventory window of the own character (Twb_ItemForm): four bag tabs
// over a grid of 5 x 4 item cells, eight equipment cells, seven waist-bag
// places (while the waist pack is carried), the sort, storage-bag and close
// buttons. The cells (Twb_ItemImage, Twb_EquipImage, TDorv_PocketImage)
// draw what the own character holds, open the item information panel after
// a rest, start drags and hand their drops to the window, which decides what
// they mean. The window also carries the item rules both item-use
// dispatchers call: the blocking states, the ground-item limit and the
// reading tests of sect transcripts, art manuals and training books.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu_controls.h"

class Twb_CloseButton;
class Twb_ScrollBar;

// One bag slot as a cell reads it.
struct TCellItem {
  int16_t Code = 0;
  int16_t Durability = 0;
  uint8_t Charges = 0;
  uint8_t State = 0;
};

// What the three cell kinds share: the hint timer. A cell that is not empty
// and has rested more than 400 ms under the mouse shows its item's panel
// once per visit.
class TItemCellBase : public Twb_Image {
public:
  using Twb_Image::Twb_Image;
  uint8_t FHintPending = 0;  // 1 from mouse enter until the hint shows or the mouse leaves
  uint32_t FEnterTime = 0;   // tick clock at mouse enter

  bool ShowsDragIcon() const override { return true; }
  void MouseEnter() override;
  // Also clears the window manager's pop-up, which hides the panel.
  void MouseLeave() override;

protected:
  // The hint rule at the end of every Paint, at the screen point (X, Y).
  void HintRule(int32_t X, int32_t Y, uint16_t Code, uint16_t Durability, uint8_t Charges);
};

// A grid cell: Tag 0-19 shows slot first shown row x 5 + Tag of the current
// tab's bag.
class Twb_ItemImage : public TItemCellBase {
public:
  using TItemCellBase::TItemCellBase;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // The drag, then the chat link (Ctrl), the summon tokens and the maze map.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  // The item quick menu.
  void DblClick() override;
  // The inventory item-use dispatcher.
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

// An equipment cell: Tag = equipment slot 1-9 (5 has no cell).
class Twb_EquipImage : public TItemCellBase {
public:
  using TItemCellBase::TItemCellBase;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  // Both take the piece off.
  void DblClick() override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

// A waist-bag cell: Tag = waist-bag place 0-6.
class TDorv_PocketImage : public TItemCellBase {
public:
  using TItemCellBase::TItemCellBase;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // Takes the piece out.
  void DblClick() override;
};

// The bag slot a grid cell shows, read from the current tab's bag whatever
// its state; all zero without a parent window (or beyond the bag).
TCellItem GetCellItem(const Twb_ItemImage& Cell);

class Twb_ItemForm : public Twb_Form {
public:
  static constexpr int32_t CellCount = 20;
  static constexpr int32_t EquipCellCount = 8;
  static constexpr int32_t WaistCellCount = 7;
  static constexpr uint16_t WaistPack = 40943;
  static constexpr uint16_t StorageBag = 58276;

  Twb_ItemForm();

  int16_t FLastDblClickId = 0;  // code of the cell double-clicked last
  int32_t FStorageHint = 0;     // -1 while the mouse is over the storage-bag button
  uint8_t FQuickCharges = 0;    // the quick-menu item: charges, tab, ...
  uint8_t FQuickTab = 0;
  uint8_t FLayoutMode = 2;      // 1 with the waist bag, 2 without
  uint16_t FQuickId = 0;
  int16_t FQuickDurability = 0;
  int32_t FGridTop = 139;       // top of the tab row
  int32_t FQuickCount = 0;      // pieces the quick menu offers at most
  uint8_t FHasItem62803 = 0;
  Twb_ScrollBar* FScrollBar = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;
  Twb_Button* FSortButton = nullptr;
  int32_t FScrollPos[5] = {};   // first shown row of tab 1-4 (entry 0 unused)
  int32_t FLastRow[5] = {};     // highest first row of tab 1-4
  Twb_TabButton* FTabs[5] = {}; // tab 1-4
  Twb_ItemImage* FCells[CellCount] = {};
  Twb_EquipImage* FEquipCells[EquipCellCount] = {};
  TDorv_PocketImage* FWaistCells[WaistCellCount] = {};
  Twb_Button* FStorageButton = nullptr;

  // The current tab, 1-4 (the window's Tag).
  int32_t CurrentTab() const { return FTag; }
  // The bag slot grid cell Tag shows.
  int32_t CellSlot(int32_t Tag) const;

  // Hides the storage-bag button unless a storage bag is carried.
  void SetVisible(bool Visible) override;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  // Moves the tabs, cells, scroll bar, sort button and equipment cells to
  // layout 1 or 2 and sets FGridTop; other modes do nothing.
  void SetLayoutMode(int32_t Mode);
  // Background, layout and FLayoutMode for layout 1 ("Nfrm004") or 2
  // ("frm004").
  void ApplyLayout(int32_t Mode);
  // Layout 1 while the waist pack is carried, else 2.
  void ApplyWaistBagLayout();
  void UpdateItem62803Flag();
  // The rows of all four tabs, the clamped positions and the scroll bar.
  void RefreshScrollRanges();
  // Opening by the system button: compacts the bags, refreshes, focuses the
  // window and hides the command, character and martial-art windows.
  void Open();

  void TabClick();
  void ScrollChanged();
  void CellDblClick(int32_t Tag);
  // The shortcut-bar test applied to the item last double-clicked.
  bool CanPutLastOnShortcut() const;
  // The quantity prompt's answer of the quick menu's shortcut-bar choice.
  void PutOnShortcutBar(bool OK, int32_t Count);
  void CellDragDrop(Twb_GrBasic* Sender, const THoveredRef& Target);
  void EquipDragDrop(Twb_GrBasic* Sender, const THoveredRef& Target);
  void WaistDragDrop(Twb_GrBasic* Sender, const THoveredRef& Target);
  // Count more items may lie on the current map's ground.
  bool CanDropOnGround(int32_t Count) const;
  // Why an action is refused now: kind 1 riding 1, cart 2, ferry 3, scene
  // 4; kind 2 own child 1, horse 2, pet 3, mercenary 4, escort goods 5,
  // team 6; 0 nothing.
  int32_t GetBlockingState(int32_t Kind) const;
  // The reading tests: each shows its refusal and answers false, or
  // succeeds (jing and shen spent, the action cursor set).
  void CheckSectTranscript(uint16_t ItemCode);
  bool CheckArtManual(int32_t ArtId);
  bool CheckLifelongSectManual(int32_t ArtId);
  bool CheckTrainingBook(int32_t Grade);
  void CloseClick();
  void StorageButtonClick();

private:
  void DropOnGround(int32_t Tab, int32_t Slot);
};

// Exists while the game world stage runs.
extern std::unique_ptr<Twb_ItemForm> ItemForm;
