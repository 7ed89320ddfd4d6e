#pragma once
// The child menu: one page per instance (1 status, 2 skills, 3 equipment,
// 4 selling, 5 putting items on the child, 6 taking them back, 7 resources
// kept, 8 pick-up list, 9 the player's own resource filter), chosen when it
// is made. One exists at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "social/family/child_menu_settings.h"
#include "ui/dorv_grid.h"
#include "ui/wb_menu.h"

class TDorv_ScrollBar;
class Twb_RandomPath;

class TDorv_ChildMenu : public TSolidForm {
public:
  static constexpr int32_t MarkLimit = 10;

  explicit TDorv_ChildMenu(int32_t PageMode);

  // Pages 3 to 6, the child's equipment and bag (child_menu_bag.cpp). The
  // left grid is the child's bag (3, 4, 6) or the player's bags (5); the
  // right grid the sell list (4) or the items about to move (5, 6). Items
  // move by right-click; only page 4 lets a bag item be dragged onto the
  // sell list.
  TDorv_Grid* FLeftGrid = nullptr;
  TDorv_Grid* FRightGrid = nullptr;
  // Page 3: one grid per shown equipment slot, 1 to 4 and 6 to 9.
  static constexpr int32_t SlotGridCount = 8;
  TDorv_Grid* FSlotGrids[SlotGridCount] = {};
  // The last equip or take-off request (tick clock) and the bag place of the
  // last equip request (tab 1 to 4 and cell; tab 0 none).
  uint32_t FEquipTime = 0;
  bool FEquipSent = false;
  uint8_t FEquipTab = 0;
  uint16_t FEquipCell = 0;
  // The move a count prompt asks about (pages 5 and 6), the count available
  // to pick and to move back.
  struct TPendingMove {
    uint16_t Code = 0;
    uint8_t Charges = 0, Tab = 0;
  };
  TPendingMove FPending;
  int32_t FPickAvailable = 0, FUnpickAvailable = 0;
  // The receiving side when the page opened: page 5 the child's bag weight
  // and used places, page 6 the player's load and item count.
  int32_t FOpenLoad = 0, FOpenCount = 0;

  // The answers of message 191/71 and 191/72 on page 3; Slot is the
  // message's slot number minus 1.
  void EquipmentPutOn(uint16_t Code, uint16_t Durability, int32_t Slot, uint8_t Charges);
  void EquipmentTakenOff(int32_t Slot);
  // Right-clicks of the grids, with the cell's item and entry index.
  void EquipFromBag(uint16_t Code, uint16_t Durability, uint16_t Index, uint8_t Charges);
  void TakeOffEquipment(uint16_t Code, uint16_t Durability, uint8_t Charges);
  void AddToSellList(uint16_t Code, uint16_t Durability, uint16_t Index, uint8_t Charges);
  void RemoveFromSellList(uint16_t Code, uint16_t Durability, uint16_t Index, uint8_t Charges);
  void PickForTransfer(uint16_t Code, uint16_t Durability, uint16_t Index, uint8_t Charges);
  void UnpickForTransfer(uint16_t Code, uint16_t Durability, uint16_t Index, uint8_t Charges);
  // The sell list's drop filter: true (with the notice) for an item the
  // child may not take, or one past the 255 a request can name.
  bool RefuseUnstorable(uint16_t Code);
  void SellConfirm();
  void SellClear();
  void TransferConfirm();
  void TransferClear();
  void PickCountAnswer(bool OK, int32_t Count);
  void UnpickCountAnswer(bool OK, int32_t Count);
  void BuildBagPage();
  void NoteReceivingSide();
  void PaintBagPage();
  int32_t FPageMode;
  // Shows the page, focused and modal; pages 1 and 2 take the own child's
  // portrait, sex and name.
  void Open();

  ~TDorv_ChildMenu() override;

  // Pages 1 and 2: from the own child's actor; empty without it.
  std::string FPortrait, FSexText, FName;  // GB
  // Page 1's values (GB), filled at opening from the own child's record.
  std::string FBirthText, FFatherName, FMotherName, FGuardianName, FItemCountText, FLoadText;
  // Page 2: the sub-page (1 skills, 2 resources kept, 3 pick-up items), its
  // arrows and the names of the kept and picked-up items.
  int32_t FSubPage = 1;
  Twb_Button* FLeftArrow = nullptr;
  Twb_Button* FRightArrow = nullptr;
  std::vector<std::string> FKeptNames, FPickupNames;
  // The dot that wanders over the body picture of pages 1 and 2.
  std::unique_ptr<Twb_RandomPath> FPath;
  void PreviousSubPage();
  void NextSubPage();

  // Pages 7 to 9: the tab lists (7, 9) or the pick-up list (8), the current
  // tab (1 to 4) and the count of marks.
  TChildMarkList FTabs[4];
  TChildMarkList FPickup;
  int32_t FTab = 1;
  int32_t FMarkCount = 0;
  Twb_Button* FOkButton = nullptr;  // pages 7 to 9
  TDorv_ScrollBar* FScrollBar = nullptr;  // pages 7 to 9; its top index is the first row shown

  // The list the rows of the page show.
  TChildMarkList& ShownList() { return FPageMode == 8 ? FPickup : FTabs[FTab - 1]; }
  // Pages 7 and 9: the shown rows of the current tab, the bar at the top.
  void FillResourceTab();
  // Page 8: the 90 codes and the own child's pick-up codes.
  void FillPickupList();
  void SelectTab(int32_t Tab);
  // A press on visible row Row (0-based): toggles the entry, refusing an
  // eleventh mark on pages 7 and 8 with a notice.
  void PressRow(int32_t Row);
  // Page 7 OK: the first 10 marks, tab 1 to 4 in list order, sent as
  // sub-code 25 with 2, then sub-code 18 with the codes; then closes.
  void KeepConfirm();
  // Page 8 OK: likewise with sub-codes 26 and 19.
  void PickupConfirm();
  // Page 9 OK: the marks go back to the player's settings (shown codes to
  // the tab's base flags, extra codes to its extra flags, by position), the
  // discard list is rebuilt; nothing is sent. Then closes.
  void OwnKeepConfirm();
  void KeepClearTab();
  void PickupClear();
  // The confirmations of page 7's "全留" and page 8's "全部保留", and page
  // 8's typed item name.
  void KeepAllAnswer(bool OK);
  void PickupAllAnswer(bool OK);
  void AddPickupByName(bool OK, const std::string& Text);
  void Close();

  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void PaintSettingsPage();
  // Pages 7 to 9: hovered titles and links, the rows with their boxes.
  void PaintSettingsRows(Twb_MenuHandler& Handler);
  // Pages 1 and 2 (child_menu_info.cpp).
  void BuildInfoPage();
  void FillInfoPage();
  void PaintInfoPage();
};
// Nil while closed.
extern std::unique_ptr<TDorv_ChildMenu> ChildMenu;

// The portrait picture and sex of a child's look byte: 128 and above a
// girl ("hgd10" and Look - 127), below a boy ("hbd10" and Look).
void ChildPortraitOfLook(uint8_t Look, std::string& Portrait, std::string& Sex);

// Makes, registers and opens page Page when no child menu exists; false
// (nothing done) while one does.
bool OpenChildMenuPage(int32_t Page);

// The own child's load limit: 300 while its bag holds 58413 with charges
// 200, else 200 while it holds 58415 with charges 200, else 50. Its item
// count limit is this plus 8.
int32_t ChildLoadLimit();
