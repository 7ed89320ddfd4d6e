#pragma once
// The slot machines made and freed as the tests of other folders need them
// open: the online ring, while which the item panel shows the prize
// weapon's values, and the machine that keeps a bonus spin the server grants.
#include <cstdint>

void OpenOnlineSlotMachine();
void CloseOnlineSlotMachine();
void OpenSlotMachine();
void CloseSlotMachine();
// The item of the bonus spin the open machine keeps; 0 without one or
// without the machine.
uint16_t SlotMachinePendingBonus();
