#pragma once
// The storage bag window (TDorv_SuperPiLi): the server keeps up to 100
// pieces in the storage bag (item 58276). Mode 1 stores pieces of the bags
// into it, mode 2 takes stored pieces out. The left grid holds what can be
// chosen (mode 1 the bags, mode 2 the stored pieces), the right grid what
// was chosen; pieces move by drag and drop or right click, and the confirm
// button sends the right grid's pieces in one request and closes. The
// window never changes the bags: the server's answers do.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class TDorv_Grid;
class Twb_CloseButton;

// The storage bag item, whose use opens the window.
constexpr uint16_t StorageBagItem = 58276;

class TDorv_SuperPiLi : public Twb_Form {
public:
  static constexpr int32_t Capacity = 100;
  static constexpr int32_t RecordSize = 5;  // code:2, durability:2, charges:1

  // Builds the window for mode 1 or 2 and takes the own load (FLoad :=
  // GetLoad).
  explicit TDorv_SuperPiLi(uint8_t Mode);

  uint8_t FMode = 1;
  TDorv_Grid* FLeftGrid = nullptr;
  TDorv_Grid* FRightGrid = nullptr;
  // One key per stored piece at opening ("%.5d%.5d%.3d"); only the count is used.
  std::vector<std::string> FStoredKeys;
  int32_t FFreeSpace = Capacity;
  Twb_Button* FConfirmButton = nullptr;
  Twb_Button* FReturnAllButton = nullptr;
  Twb_Button* FSortButton = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;

  // The stored contents, whole 5-byte records (a trailing part is ignored):
  // keys, and in mode 2 the left grid's pieces; then the free space, focus
  // and modality.
  void Fill(const std::string& Data);
  // Filled entries of the right grid's page.
  int32_t Pending() const;
  // The item-table weights of the right grid's pieces.
  int32_t TakeListWeight() const;
  // Mode 1: 100 - stored - pending.
  void UpdateFreeSpace();

  // Mode 1 checks of a piece to store: the count, then the unstorable ones.
  bool StoreListCanDrop(uint16_t Code);
  bool StoreListDrop(uint16_t Code, uint16_t Durability, uint8_t Charges);
  void BagRightClick(uint16_t Code, uint16_t Durability, uint8_t Charges, int32_t Index);
  void StoreListRightClick(uint16_t Code, uint16_t Durability, uint8_t Charges, int32_t Index);
  // Mode 2: the drag checks load against bags 1-4 plus every entry of the
  // right grid; the right click checks load and all five bags plus pending.
  bool TakeListCanDrop(uint16_t Code);
  void StoredRightClick(uint16_t Code, uint16_t Durability, uint8_t Charges, int32_t Index);
  void TakeListRightClick(uint16_t Code, uint16_t Durability, uint8_t Charges, int32_t Index);

  void ConfirmClick();
  void ReturnAllClick();
  void CloseClick();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};

// Transfer class 4, 8 or 12, or the waist pack.
bool IsUnstorable(uint16_t Code);

// The one storage bag window while it is open.
extern std::unique_ptr<TDorv_SuperPiLi> SuperPiLi;
