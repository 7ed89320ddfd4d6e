#pragma once
// The portable service menus the bank, logistics and escort items open and
// the NPC storage window, at their least until trade is built: each made
// once and opened.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Tpelk_VIBank : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<Tpelk_VIBank> VIBank;

class Tpelk_VIExpress : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<Tpelk_VIExpress> VIExpress;

class Tpelk_VIBodyGuard : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<Tpelk_VIBodyGuard> VIBodyGuard;

// The storage window of an NPC's storage boxes, at its least: made and
// registered on first use, opened in a mode (0 by the storage-box menu).
class Tzov_SaveStuffForm : public TSolidForm {
public:
  void Open(int32_t Mode) {
    FMode = Mode;
    ++FOpens;
  }
  int32_t FMode = -1;
  int32_t FOpens = 0;
  // The storage fee of the item asked about (message 185/37), its name
  // (GB) and the count chosen (0 none yet).
  int32_t FFee = 0;
  std::string FItemName;
  int32_t FCount = 0;
  // The answers of the storage questions, at their least: the count kept.
  void ConfirmStore(bool OK, int32_t Count) {
    FConfirmed = OK ? Count : 0;
  }
  void CountEntered(bool OK, int32_t Count) {
    if (OK) FCount = Count;
  }
  int32_t FConfirmed = 0;
};
extern std::unique_ptr<Tzov_SaveStuffForm> Zov_SaveStuffForm;
// An item was picked in the safe-box item grid and waits for its fee.
extern uint8_t SafeBoxItemPending;
