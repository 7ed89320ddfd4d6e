#pragma once
// The home work window, open while the player arranges a house floor (the
// category list with the pieces left, the work mode, the furniture that
// still holds items, the buttons), and the home storage window. Apart from
// home_furniture.h so that the users of the layout editors do not take in
// the window toolkit.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_featurelists.h"
#include "ui/wb_menu.h"

class TZOV_HomeWorkForm : public TSolidForm, public TWorkListOwner {
public:
  // At (660, 70) on its background, with the category list and the buttons.
  TZOV_HomeWorkForm();
  uint8_t WorkMode = 0;  // 0 place, 1 delete, 2 pick up, 3 move
  // The list shows the categories Page x 10 .. Page x 10 + 9.
  int32_t Page = 0;
  TZOV_ListBox5* CategoryList = nullptr;
  Twb_Button *CommitButton = nullptr, *DeleteButton = nullptr, *MarksButton = nullptr;
  struct TFilled {
    uint8_t Kind, CellX, CellY;
  };
  std::vector<TFilled> Filled;
  // The list's rows: each category's name padded to 12 bytes and its count,
  // on a house floor only.
  void FillList();
  void ScrollUp();
  void ScrollDown();
  void AddAvailable(int32_t Category, uint16_t Count);
  void AddFilledFurniture(uint8_t Kind, uint8_t CellX, uint8_t CellY);
  bool CanRemove(uint8_t Kind, uint8_t CellX, uint8_t CellY) const;
  // One piece of Kind's category taken; false when none is left.
  bool TakeOne(int32_t Kind);
  void ReturnOne(int32_t CategoryBase);
  // The category of list entry Entry (0..21) chosen: its first kind is
  // selected, or the selection cleared when none is left.
  void ChooseCategory(int32_t Entry);
  void SetMode(uint8_t Mode);
  void ToggleBlockedCells();
  void UndoClick();
  // Commit asks first; OK commits.
  void CommitClick();
  static void OnCommitAnswer(bool Ok);
  void CloseClick();
  void Paint() override;
  // The background takes no presses: only the list and the buttons do, so
  // the arranging view under the window's empty parts stays pressable.
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  // The category list's reach.
  int32_t WorkPage() const override { return Page; }
  uint8_t PlacementMode() const override { return WorkMode; }
  void SetPlacementMode(uint8_t Mode) override { WorkMode = Mode; }
  void SelectWork(int32_t Entry) override { ChooseCategory(Entry); }
};
extern std::unique_ptr<TZOV_HomeWorkForm> HomeWorkForm;

// The home storage window: the pieces the house keeps, total and left.
class TZOV_HomeStoreForm : public TSolidForm, public TStoreListOwner {
public:
  // At (67, 68) on its background, with the list and its buttons.
  TZOV_HomeStoreForm();
  static constexpr size_t MaxEntries = 77;
  struct TEntry {
    uint8_t Kind;
    uint16_t Total;
  };
  std::vector<TEntry> Entries;
  int32_t Page = 0;
  TZOV_ListBox6* List = nullptr;
  void AddEntry(uint8_t Kind, uint16_t Total);
  // One row per entry naming a category: the name padded to 20 bytes, the
  // total and what is left padded to 14 each.
  void FillList();
  static std::string KindName(int32_t Kind);
  void ScrollUp();
  void ScrollDown();
  void Close();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  int32_t StorePage() const override { return Page; }
};
extern std::unique_ptr<TZOV_HomeStoreForm> HomeStoreForm;
