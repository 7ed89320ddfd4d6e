#pragma once
// The slot machine windows: the reel slot machine of the seasonal and item
// events (TDorv_Laba, slot_machine.cpp), the three windows that share the
// ring spin (slot_machine_ring.cpp: the prize-ring slot machine TZov_Laba;
// slot_machine_online.cpp: the online slot machine TQN_Online_Laba;
// slot_machine_boxes.cpp: the treasure boxes TWJD_Laba) and the box-opening
// ranking TWJD_KeyKing (slot_machine_boxes.cpp). Each window is one global
// instance, null while closed. Their tables are in slot_machine_tables.def.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "games/luck/choice_list.h"
#include "ui/wb_menu.h"

class Twb_Button;
class Twb_CloseButton;
class Twb_PlainPic;

// ---------------------------------------------------------------------------
// The reel slot machine
// ---------------------------------------------------------------------------

class TDorv_Laba : public Twb_Form {
public:
  static constexpr int32_t Left = 75, Top = 50, Width = 622, Height = 450;
  // The lever's press rectangle, window coordinates (right and bottom out).
  static constexpr int32_t LeverLeft = Width + 4, LeverTop = 30, LeverRight = Width + 48, LeverBottom = 70;

  struct TReel {
    uint8_t Offset = 0;   // pixels the current symbol has moved down (0..120)
    uint8_t Interval = 40;
    uint32_t LastTick = 0;
    uint16_t Position = 1;  // symbols passed plus 1
    uint8_t Current = 0;    // index into the reel's strip
    uint8_t Target = 0;     // the position at which the reel stops
    uint8_t Speed = 5;
    uint8_t Stopped = 0;
  };
  struct TReelItem {
    uint16_t Code = 0;
    uint8_t Charges = 0;
  };

  TDorv_Laba();
  ~TDorv_Laba() override;

  // Value 1..9 the event kind with its ticket; any other value an item that
  // is its own slot machine (kind 10). Then shown, focused and modal.
  void Open(int32_t Value);
  // The spin that ends on Item: named, put into the bag for the event kinds,
  // the reels' stops chosen.
  void ShowSpinResult(uint16_t Item);
  // A bonus result waiting for the next pull.
  void SetPendingBonus(uint16_t Item) { FPendingBonus = Item; }
  // Announces and awards what is pending, then frees the window.
  void CloseAndAward();

  void Setup(uint16_t Item);
  void LoadReelItems();
  void ShuffleReels();
  bool IsNoLineResult(uint16_t Item) const;
  // The strip position 1..9 of the symbol reel Reel (1..3) stops on.
  int32_t FindStop(int32_t Reel, uint16_t Item);
  void AnimateReels();
  void PrepareNextSpin();
  static uint8_t SetReelSpeed(uint16_t Position);
  // The prize cell (3c + r) under the screen point, -1 none.
  int32_t PrizeCellAt(int32_t X, int32_t Y) const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  uint8_t FKind = 0;
  uint16_t FTicketItem = 0;
  std::string FTitle;
  std::string FStatus;
  TReelItem FReelItems[9];
  std::string FReelNames[9];
  std::unique_ptr<Twb_PlainPic> FReelPics[9];
  uint8_t FStrips[3][9] = {};
  TReel FReels[3];
  std::string FPrizeName;
  uint8_t FSpinning = 0;
  uint8_t FIdle = 1;
  uint8_t FAnnounced = 0;
  uint8_t FLeverDone = 0;
  uint8_t FLeverCount = 0, FLeverBack = 4;
  uint32_t FLeverTick = 0;
  uint16_t FKind10Result = 0;
  uint16_t FPendingBonus = 0;
  uint16_t FKind5Symbol = 0;
  uint16_t FNoLineItem = 0;
  int32_t FHoverCell = -1;
  // Reel pictures decoded since the window was made: a reel set is decoded
  // once, not again for a shuffle of the same set.
  int32_t FReelDecodes = 0;
  Twb_CloseButton* FCloseButton = nullptr;
  int32_t FBackPicture = -1, FLeverPicture = -1;

private:
  void DrawLeverIdle();
  void DrawLeverPull();
  void DrawLever(int32_t Frame);
  void DrawReels();
  void LoadCodes(const uint16_t* Codes);
  void SetPictures(bool Bonus);
  void Pull();
  uint16_t FLoadedCodes[9] = {};  // the reel set whose pictures FReelPics hold
};

// Exists while the slot machine is open.
extern std::unique_ptr<TDorv_Laba> Dorv_Laba;

// ---------------------------------------------------------------------------
// The ring spin and its three windows
// ---------------------------------------------------------------------------

// A ring of prize cells around a window and the lamp that runs along it to
// the cell the server chose: fast at first, slower and slower, stopping once
// 3400 ms have passed and the lamp reaches the target.
class TLuckRing : public Twb_Form {
public:
  explicit TLuckRing(int32_t Cells) : FCells(Cells) {}
  uint8_t FState = 0;  // 0 idle, 1 spinning, 2 stopped (3 the gamble display)
  uint8_t FLamp = 1;
  uint8_t FTarget = 0;
  uint32_t FStepTime = 0, FPhaseStart = 0;
  // Starts the spin to Cell (1..N).
  void StartSpin(int32_t Cell);
  // One paint's share of a running spin.
  void StepSpin();
  // The lamp's step interval after Elapsed ms of a spin.
  static uint32_t StepInterval(uint32_t Elapsed);

protected:
  // Shown, focused and modal; the paint repeats it, so the window keeps
  // both.
  void FocusModal();
  const int32_t FCells;
};

// The prize-ring slot machine: 22 prizes the player chose, one spin per
// opening, a multiplier and the display of a big/small gamble.
class TZov_Laba : public TLuckRing {
public:
  static constexpr int32_t Left = 230, Top = 14, Width = 522, Height = 480;
  TZov_Laba();
  void Open();
  void Start();
  void Close();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  // Message 50 sub-codes 96 (result: 1 opens the window, 2-4 refusals),
  // 97 (the spin's prize, 0 not enough points) and 98 (a gamble's outcome:
  // blinks until the lit choice is the marked one).
  static void Opened(uint8_t Result);
  static void PrizeArrived(uint16_t Prize);
  static void GambleArrived(uint8_t Won);

  uint8_t FPick = 0;
  uint8_t FBlink = 1;
  uint8_t FGambleWon = 0;
  // Doubled by each won gamble: wider than a byte so that an eighth win
  // does not wrap to 0.
  uint32_t FMultiplier = 1;
  int32_t FCollectPicture = -1, FRightPicture = -1, FLeftPicture = -1;
  int32_t FLampPicture = -1, FMarkerPicture = -1, FCentrePicture = -1, FBackPicture = -1;
  int32_t FPrizePictures[22] = {};
  Twb_CloseButton* FCloseButton = nullptr;
  Twb_Button* FStartButton = nullptr;

private:
  void StepGamble();
};
extern std::unique_ptr<TZov_Laba> ZovLaba;

// The picture name of a ring prize value; empty when it has no special one.
std::string LabaPrizePictureName(uint16_t Value);
// The picture a ring cell shows for its prize value ("Lab" and the value
// when it has no other).
std::string LabaCellPictureName(uint16_t Value);

// The online slot machine: the 22 prizes of Twb_Role.FGameTable1, one
// further spin after the first.
class TQN_Online_Laba : public TLuckRing {
public:
  static constexpr int32_t Left = 310, Top = 150, Width = 313, Height = 264;
  TQN_Online_Laba();
  void Open();
  void Start();
  void Close();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  // The item information of the hovered cell.
  void ShowPrizeInfo(int32_t Cell);
  // Message 50 sub-codes 112 (up to 22 records of 4 bytes: kind, item:2,
  // count; opens the window) and 113 (one spin's prize).
  static void ListArrived(const std::string& Records);
  static void ResultArrived(uint8_t Kind, uint16_t Item, uint8_t Count);

  uint8_t FSpinCount = 0;
  std::function<void(int32_t Cell)> FOnHoverCell;
  int16_t FHoverCell = -1;
  int32_t FLampPicture = -1, FIdlePicture = -1, FStoppedPicture = -1, FBackPicture = -1;
  Twb_CloseButton* FCloseButton = nullptr;
  Twb_Button* FStartButton = nullptr;
};
extern std::unique_ptr<TQN_Online_Laba> QN_Online_Laba;

// The treasure boxes: the 18 prizes of Twb_Role.FGameTable2 on a ring
// around the play area, six buttons laid out by Twb_Role.FTreasureKey.
class TWJD_Laba : public TLuckRing {
public:
  static constexpr int32_t ButtonWidth = 108, ButtonHeight = 34;
  TWJD_Laba();
  ~TWJD_Laba() override;
  void Open();
  void Close();
  void SetPressed(const uint8_t (&Pressed)[6]);
  void Start();
  void StartRaised();
  void PlayAgain();
  void Raise();
  void TakePrize();
  void ToggleAutoOpen();
  void ShowPrizeInfo(int32_t Cell);
  // Message 50 sub-codes 115 (up to 18 records; opens the window), 116
  // (one spin's prize) and 119 (a raise succeeded).
  static void ListArrived(const std::string& Records);
  static void ResultArrived(uint8_t Kind, uint16_t Item, uint8_t Count);
  static void StakeRaised();
  // The three key counts from the bags.
  void CountKeys();
  // Busy while not idle or a target is set.
  bool Busy() const { return FState != 0 || FTarget != 0; }
  // The button (1..6) at the screen point in the current layout, 0 none.
  int32_t ButtonAt(int32_t X, int32_t Y) const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  uint8_t FPressed[6] = {};
  uint8_t FSpinCount = 0;
  int32_t FSilverKeys = 0, FGoldKeys = 0, FGoldenKeys = 0;
  std::function<void(int32_t Cell)> FOnHoverCell;
  int16_t FHoverCell = -1;
  int32_t FBoxSlot = -1;  // the bag-3 slot of the next special box, -1 none
  std::string FPrizeText;
  int32_t FButtonPictures[6] = {-1, -1, -1, -1, -1, -1};
  int32_t FLampPicture = -1, FOverlayPicture = -1, FBackPicture = -1;
  Twb_CloseButton* FCloseButton = nullptr;
  // The cells' large pictures, decoded when a cell's item changes, so a
  // frame only copies them.
  std::unique_ptr<Twb_PlainPic> FCellPics[18];
  uint16_t FCellCodes[18] = {};
  uint8_t FCellLoaded[18] = {};
  void LoadCellPictures();

private:
  bool AnyPressed(int32_t From, int32_t To) const;
  void Press(std::initializer_list<int32_t> Buttons);
  void ReleaseAll(int32_t Through);
  bool AutoOpenOn() const { return FPressed[5] != 0; }
  void UseBoxSlot();
};
extern std::unique_ptr<TWJD_Laba> WJD_Laba;

// The box-opening ranking: the top 20 of Twb_StageCtrl.FBoxRanking, 14 rows
// at a time, and the own count of boxes opened.
class TWJD_KeyKing : public Twb_Form {
public:
  static constexpr int32_t Left = 280, Top = 40, Width = 500, Height = 450;
  TWJD_KeyKing();
  void Open();
  void Close();
  // Message 50 sub-code 120: the own count and up to 20 records of 42
  // bytes into Twb_StageCtrl.FBoxRanking; the window opens.
  static void RankingArrived(uint16_t OwnCount, const std::string& Records);
  void ScrollUp() { FScroll.ScrollUp(); }
  void ScrollDown() { FScroll.ScrollDown(); }
  void ThumbDragged() { FScroll.ThumbDragged(); }
  void SyncThumb() { FScroll.SyncThumb(); }
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  int32_t FOwnCount = 0;
  TChoiceScroll FScroll;  // 14 window rows, the thumb between 42 and 345
  int32_t FBackPicture = -1, FHeaderPicture = -1;
  Twb_CloseButton* FCloseButton = nullptr;
};
extern std::unique_ptr<TWJD_KeyKing> WJD_KeyKing;
