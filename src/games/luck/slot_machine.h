#pragma once
// The slot machine window, at its least until the luck games are built: it
// keeps the last prize the server announced for the spin it shows. Its
// reels, drawing and bets belong to the luck games' own work.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class TDorv_Laba : public Twb_Form {
public:
  // The spin stops on Prize.
  void ShowSpinResult(uint16_t Prize) {
    FPrize = Prize;
    ++FResults;
  }
  uint16_t FPrize = 0;
  int32_t FResults = 0;
  // Opens the machine in mode 1-9 (which tokens it takes).
  void Open(int32_t Mode) { FMode = Mode; }
  int32_t FMode = 0;
  // The prize of a bonus spin (message 189/72): the next click on the reels
  // shows it.
  void SetPendingBonus(uint16_t Prize) { FPendingBonus = Prize; }
  uint16_t FPendingBonus = 0;
};

// Exists while the slot machine is open.
extern std::unique_ptr<TDorv_Laba> Dorv_Laba;

// A ring of prize cells with a running light (the online slot machine and
// the treasure box): the spins so far, the light's state (1 running to
// FTargetCell, 1-based) and its start, and the hint shown for the cell the
// mouse rests on, through the cell-hint callback.
class TLuckRing : public Twb_Form {
public:
  uint8_t FSpinCount = 0;
  uint8_t FSpinState = 0;
  uint8_t FTargetCell = 0;
  uint32_t FSpinStart = 0, FSpinTick = 0;
  std::function<void(int32_t Cell)> FOnCellHint;
  int32_t FHintCell = 0;  // the cell whose hint shows, 0 none
  void ShowCellHint(int32_t Cell) { FHintCell = Cell; }
  // Shows the window centred and focused.
  void Open();
};

// The online slot-machine window (22 cells of the own character's online
// cells); the item panel asks whether it exists.
class TQN_Online_Laba : public TLuckRing {};
extern std::unique_ptr<TQN_Online_Laba> QN_Online_Laba;

// The treasure-box window (18 cells of the own character's box cells): the
// bag slot of the key item that opened it (set by the key item 37509), the
// counts of gold and silver keys and automatic tickets in the bags, and the
// prize announced for the box opened from the bag.
class TWJD_Laba : public TLuckRing {
public:
  int32_t FKeySlot = 0;
  int32_t FGoldKeys = 0, FSilverKeys = 0, FAutoTickets = 0;
  std::string FPrizeText;
  uint8_t FPrizeCount = 0;
};
extern std::unique_ptr<TWJD_Laba> WJD_Laba;

// The box-opening ranking: the own number of boxes opened, set when the
// window is made, over the stage controller's key ranking.
class TWJD_KeyKing : public Twb_Form {
public:
  int32_t FHeaderValue = 0;
  void Open();
  void Paint() override;
};
extern std::unique_ptr<TWJD_KeyKing> WJD_KeyKing;

// The big-or-small slot machine: the flag that holds its play while the
// gamble's confirmation panel asks (cleared while it shows, set when it
// closes), and the light of the spin the server chose: state 1 running to
// FTargetCell (1-22), 3 the double-or-nothing result FResultByte.
class TZov_Laba : public Twb_Form {
public:
  uint8_t FWaiting = 0;
  uint8_t FSpinState = 0;
  uint8_t FTargetCell = 0;
  uint8_t FResultByte = 0;
  uint32_t FSpinStart = 0, FSpinTick = 0;
  void Open();
};
extern std::unique_ptr<TZov_Laba> ZovLaba;
