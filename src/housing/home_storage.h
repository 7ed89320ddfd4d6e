#pragma once
// The cabinet and the bookcase of a house floor: their handlers (the 5 x 8
// stored items, the count, the bookcase's six candidates from bag 3, the
// put, take and close requests) and their item windows, whose pictures move
// items by a drag released anywhere.
#include <array>
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"
#include "ui/wb_menu_controls.h"

class Twb_ScrollBar;

struct THomeStoredItem {
  uint16_t Code = 0, Durability = 0;
  uint8_t Charges = 0;
};

// A manual or a note: only a bookcase takes them.
bool IsManualCode(uint16_t Code);

// A picture of a storage window: Mode 0 the bag or candidate side, 1 the
// stored side; a press on a drawn picture starts its drag, whose release
// calls the window's ItemDropped.
class THomeStorageImage : public Twb_Image {
public:
  THomeStorageImage(Twb_GrBasic* Parent, int32_t ModeNo, int32_t ColumnNo, int32_t RowNo);
  // What the picture shows (code 0 none).
  virtual THomeStoredItem Shown() const = 0;
  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  int32_t Mode = 0, Column = 0, Row = 0;
  uint32_t HoverStart = 0;
  bool Hovering = false;
};

class ZOV_PlayerBoxItemImage : public THomeStorageImage {
public:
  using THomeStorageImage::THomeStorageImage;
  THomeStoredItem Shown() const override;
};

class ZOV_PlayerBookItemImage : public THomeStorageImage {
public:
  using THomeStorageImage::THomeStorageImage;
  THomeStoredItem Shown() const override;
};

// The shared frame of both windows: picture, title, hint, the stored side's
// bar and the three closing buttons.
class THomeStorageForm : public TSolidForm {
public:
  // Size 1: four rows (20 places), 2: eight rows reachable.
  void SetCapacity(uint8_t Size);
  void Paint() override;
  int32_t StoredTop = 0;
  Twb_ScrollBar* FStoredBar = nullptr;

protected:
  struct TLayout {
    int32_t Left, Top, Width, Height;
    const char *Picture, *Title;
    int32_t TitleX, HintY, ButtonsY, Button1X, Button2X, CloseX, BarX, BarY;
  };
  THomeStorageForm(const TLayout& Layout, void (*Close)());
  const char* FTitle = "";
  int32_t FTitleX = 0, FHintY = 0;
};

class ZOV_PlayerBoxItemForm : public THomeStorageForm {
public:
  ZOV_PlayerBoxItemForm();
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void SelectTab(int32_t Tab);
  void UpdateBagRange();
  // The bag slot a bag-side picture shows in the current bag (FTag).
  int32_t BagSlot(int32_t Column, int32_t Row) const;
  void ItemDropped(Twb_GrBasic* Sender);
  int32_t BagTop[5] = {}, BagMaxTop[5] = {};
  Twb_TabButton* FTabs[4] = {};
  Twb_ScrollBar* FBagBar = nullptr;
};

class ZOV_PlayerBookItemForm : public THomeStorageForm {
public:
  ZOV_PlayerBookItemForm();
  void ItemDropped(Twb_GrBasic* Sender);
};

class ZOV_PlayerBoxHandle {
public:
  static constexpr int32_t Columns = 5, Rows = 8, MaxCount = 40;
  // The window made, registered and shown; the contents asked for.
  ZOV_PlayerBoxHandle();
  // The window and the handler go; the server is told.
  static void CloseBox();
  void PutItem(uint16_t Code, uint16_t Durability, uint8_t Charges);
  void TakeItem(int32_t Column, int32_t Row);
  // A bag item dropped: stored unless a rule refuses it.
  void StoreFromBag(int32_t Bag, int32_t Slot);
  std::array<std::array<THomeStoredItem, Columns>, Rows> Items{};  // [row][column]
  int32_t Count = 0;
};

class ZOV_PlayerBookHandle {
public:
  static constexpr int32_t Columns = 5, Rows = 8, MaxCandidates = 6, MaxCount = 40;
  // The candidates from bag 3; the window made, registered and shown; the
  // contents asked for.
  ZOV_PlayerBookHandle();
  static void CloseBox();
  void PutItem(uint16_t Code, uint16_t Durability, uint8_t Charges);
  void TakeItem(int32_t Column, int32_t Row);
  // The first six manuals of bag 3 (row by row, two a row).
  void FillCandidates();
  // A candidate dropped: stored while the bookcase has room.
  void StoreCandidate(int32_t Index);
  // The item goes into the first free candidate entry; none free, it is
  // dropped.
  void AddCandidate(uint16_t Code, uint16_t Durability, uint8_t Charges);
  std::array<std::array<THomeStoredItem, Columns>, Rows> Items{};  // [row][column]
  int32_t Count = 0;
  std::array<THomeStoredItem, MaxCandidates> Candidates{};
};

extern std::unique_ptr<ZOV_PlayerBoxHandle> PlayerBoxHandle;
extern std::unique_ptr<ZOV_PlayerBookHandle> PlayerBookHandle;
extern std::unique_ptr<ZOV_PlayerBoxItemForm> PlayerBoxItemForm;
extern std::unique_ptr<ZOV_PlayerBookItemForm> PlayerBookItemForm;
