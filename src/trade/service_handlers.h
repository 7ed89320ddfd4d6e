#pragma once
// The trade features that NPC services open, at their least until the trade
// subsystem is built: the bank and the safe-deposit box. Each notes what it
// was asked, in order (TGameCalls).
#include <array>
#include <cstdint>
#include <memory>

#include "games/game_calls.h"
#include "ui/wb_menu.h"

class TVW_BankHandle : public TGameCalls {
public:
  void AskDeposit() { Note("AskDeposit"); }
  void OpenItemBank() { Note("OpenItemBank"); }
  void AskTransferTarget() { Note("AskTransferTarget"); }
  uint8_t FAccountMode = 0;
  // The stored items a box or the bank listed last, at most SlotLimit.
  struct TSlot {
    uint16_t Code = 0;
    int32_t Count = 0;
    uint16_t Key = 0;
    uint8_t Bag = 0;
  };
  static constexpr int32_t SlotLimit = 1001;
  std::array<TSlot, SlotLimit> FSlots{};
  int32_t FSlotCount = 0;
  // The stored-items list window shows the slots; at its least noted.
  void ShowReceiveList() { Note("ShowReceiveList"); }
  // The item whose deposit was asked for.
  struct TPendingItem {
    uint16_t Code = 0, Durability = 0;
    uint8_t State = 0;
  };
  TPendingItem FPendingItem;
};
extern std::unique_ptr<TVW_BankHandle> VW_BankHandle;
// The number of pieces the slots hold.
extern int32_t BankPieceCount;

class Tpelk_ApplyStrongBox : public TSolidForm {
public:
  void Open(int32_t Mode) { FOpenMode = Mode; }
  int32_t FOpenMode = -1;
};
extern std::unique_ptr<Tpelk_ApplyStrongBox> Pelk_ApplyStrongBox;
