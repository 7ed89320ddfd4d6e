/*
 * Makes and frees two independent global machines; opening one again replaces the old object.
 */
#include "testkit/slot_machine_window.h"

#include <memory>

#include "games/luck/slot_machine.h"

void OpenOnlineSlotMachine() { QN_Online_Laba = std::make_unique<TQN_Online_Laba>(); }

void CloseOnlineSlotMachine() { QN_Online_Laba.reset(); }

void OpenSlotMachine() { Dorv_Laba = std::make_unique<TDorv_Laba>(); }

void CloseSlotMachine() { Dorv_Laba.reset(); }

// Reads Dorv_Laba only, not the online ring.
uint16_t SlotMachinePendingBonus() { return Dorv_Laba ? Dorv_Laba->FPendingBonus : 0; }
