#pragma once
// The slot machine window, at its least until the luck games are built: it
// keeps the last prize the server announced for the spin it shows. Its
// reels, drawing and bets belong to the luck games' own work.
#include <cstdint>
#include <memory>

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

// The online slot-machine window, at its least: the item panel asks only
// whether it exists.
class TQN_Online_Laba : public Twb_Form {};
extern std::unique_ptr<TQN_Online_Laba> QN_Online_Laba;

// The treasure-box window, at its least: the bag slot of the key item that
// opened it (set by the key item 37509).
class TWJD_Laba : public Twb_Form {
public:
  int32_t FKeySlot = 0;
};
extern std::unique_ptr<TWJD_Laba> WJD_Laba;

// The big-or-small slot machine, at its least: the flag that holds its play
// while the gamble's confirmation panel asks (cleared while it shows, set
// when it closes).
class TZov_Laba : public Twb_Form {
public:
  uint8_t FWaiting = 0;
};
extern std::unique_ptr<TZov_Laba> ZovLaba;
