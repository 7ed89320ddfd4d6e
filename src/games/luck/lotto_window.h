#pragma once
// The lotto's number window: the player chooses the numbers of one of the
// five ticket kinds (own pick, computer pick, full, smart and combination
// wheel), previews a wheel's groups with their count and cost, and buys.
// Its pop-up offers the 49 balls and the blank ball for one slot. The
// window also holds the lotto state the server's messages set (current
// draw, sales closed, the groups held), so it is made once, hidden, by the
// first lotto message or the lotto NPC, and never freed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/luck/lotto_wheel.h"
#include "ui/wb_menu.h"

class TB_ComboBox;
class TB_Label;
class TB_ListBox;
class TB_SelectNumPop;

// The lotto windows are hidden through the window manager, which lets go
// of the focus and the hover inside a window it hides: deferred to its next
// flush, or at once for a window whose last press must not reach it again.
// Not registered: made invisible only.
void HideRegistered(Twb_Form& Window, bool Deferred);
// Up on the screen: shown and not already queued to be hidden. Only then
// does the current map-script effect wait on the window.
bool WindowUp(const Twb_Form& Window);

class TB_SelectNumForm : public TSolidForm {
public:
  static constexpr int32_t Left = 150, Top = 50, Width = 570, Height = 449;
  static constexpr uint32_t GroupPrice = 2000;
  // Groups the frame tick appends at most, a small part of its 20 ms.
  static constexpr size_t GroupsPerTick = 4096;
  // Slot tags: A 0-48, B 50-98, P 100-104.
  static constexpr int32_t SlotsA = 49, SlotsB = 49, SlotsP = 5, FirstB = 50, FirstP = 100;

  TB_SelectNumForm();
  ~TB_SelectNumForm() override;

  // Made hidden and registered with its pop-up when missing.
  static void Open();
  // Visible, focused, modal, on the own pick.
  void Show();
  // Stops an expansion, ends the map effect that opened the window, drops
  // the modal state and hides it through the window manager (at its next
  // flush).
  void Hide();

  // 0 own pick, 1 computer pick, 2 full, 3 smart, 4 combination wheel.
  uint8_t FMode = 0;
  std::vector<uint8_t> FNumbers1, FNumbers2;
  int32_t FClickedSlot = -1;
  std::unique_ptr<TB_AddComposeNums> FWorker;
  // The lotto state the server's messages keep.
  uint16_t FCurrentDraw = 0;
  uint8_t FSalesClosed = 0;
  uint16_t FOwnPickCount = 0, FComputerPickCount = 0;

  Twb_Button* FCloseButton = nullptr;
  TB_Image* FTabs[5] = {};  // by mode
  TB_Label* FSelectAllLabel = nullptr;
  Twb_Label* FCountLabel = nullptr;
  Twb_Label* FAmountLabel = nullptr;
  Twb_Label* FPriorityLabel = nullptr;  // "优先使用号码"
  Twb_Label* FExcludedLabel = nullptr;  // "不使用号码"
  Twb_Label* FGroup1Label = nullptr;    // "第一组号码"
  Twb_Label* FGroup2Label = nullptr;    // "第二组号码"
  Twb_Label* FUseCountLabel = nullptr;  // "第一组使用数"
  TB_ListBox* FPreview = nullptr;
  TB_ComboBox* FUseCombo = nullptr;
  Twb_Button* FExpandButton = nullptr;
  Twb_Button* FStopButton = nullptr;
  Twb_Button* FClearButton = nullptr;
  Twb_Button* FBuyButton = nullptr;
  TB_Image* FSlotsA[SlotsA] = {};
  TB_Image* FSlotsB[SlotsB] = {};
  TB_Image* FSlotsP[SlotsP] = {};

  void SetMode(uint8_t Mode);
  // A group at the end of the preview, with the count and amount shown.
  void AddGroup(const TLottoGroup& Group);
  void ExpandFullWheel(const std::vector<uint8_t>& Numbers);
  void ExpandSmartWheel(const std::vector<uint8_t>& Priority, const std::vector<uint8_t>& Excluded);
  void ExpandCombinationWheel(const std::vector<uint8_t>& Group1, uint8_t UseCount,
                              const std::vector<uint8_t>& Group2);
  void StopExpansion();
  // The frame tick's share of a running expansion: the groups the worker
  // handed over, and the buttons back once it has finished.
  void TakeExpandedGroups();
  // The pop-up's answer for FClickedSlot: a ball 1-49, 0 the blank ball.
  void SetSlotNumber(int32_t Tag, int32_t Number);

  void TabClick(uint8_t Mode);
  void SlotClick(int32_t Tag);
  void SelectAllClick();
  void ExpandClick();
  void BuyClick();
  void ClearClick();
  void StopClick();
  void CloseClick();
  void ComputerPickAnswer(bool Confirmed, int32_t Count);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  // Shows the count and amount of Count groups.
  void ShowTotals(uint64_t Count);
  // Appends every group of the wheel on the main thread.
  void AppendGroups(TLottoGroupEnumerator Groups);
  // Runs the worker over Count groups when the preview can hold them.
  void StartWorker(uint8_t Mode, std::vector<uint8_t> Numbers1, std::vector<uint8_t> Numbers2,
                   uint8_t UseCount, uint64_t Count);
  // The usable numbers of the smart wheel: 1-49 without the priority and
  // the excluded numbers, ascending.
  std::vector<uint8_t> UsableNumbers() const;
  // The checks the expand and buy buttons share; false after a refusal.
  bool WheelChecked();
  // The combination's use count once WheelChecked passed.
  uint8_t UseCount() const;
  bool MoneyCovers(uint64_t Groups) const;
  void ShowBall(TB_Image& Slot, int32_t Number);
  // A list of numbers on its slots.
  struct TSlotList {
    std::vector<uint8_t>& Numbers;
    TB_Image* const* Slots;
    size_t Capacity;
  };
  // Number (1-49) at Position of List, then out of Other (modes 3 and 4).
  void ChooseNumber(TSlotList List, TSlotList* Other, size_t Position, uint8_t Number);
  // The entry at Position out of List, the slots behind it closing up.
  void RemoveNumber(TSlotList List, size_t Position);
  // Mode 4: "第二组号码" below group 1's next free slot, group 2 below it.
  void PlaceGroup2();
  void LayOutSlots(TB_Image* const* Slots, int32_t Count, int32_t Top, int32_t RowStep);

  TLottoGroupQueue FQueue;
  std::vector<TLottoGroup> FTaken;  // reused by each frame tick
};
extern std::unique_ptr<TB_SelectNumForm> B_SelectNumForm;

class TB_SelectNumPop : public TSolidForm {
public:
  static constexpr int32_t Width = 238, Height = 210;
  TB_SelectNumPop();
  // Made with the number window and registered.
  static void Open();
  void Show();
  void Hide();
  // Image I: ball I + 1, image 49 the blank ball.
  void BallClick(int32_t Image);

  TB_Image* FBalls[50] = {};
  Twb_Button* FCloseButton = nullptr;

  // Drawn again by the number window after its own controls, on top of it.
  void Paint() override;
};
extern std::unique_ptr<TB_SelectNumPop> B_SelectNumPop;
