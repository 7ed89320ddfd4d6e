#pragma once
// Checks on handing over or moving a piece of an item, and the release of a
// piece a selection window put aside. The trade, auction, escort, storage,
// porter and bonus windows and the windows of other features that move
// pieces call them; they keep no state of their own.
#include <cstdint>

// True when the piece is one of the activatable items and is switched on
// (its activation state, built from the durability and charges, is not
// 1000): the action must not go ahead, and the notice says so. False for
// every other piece, without a notice.
bool CheckItemActivated(uint16_t ItemId, uint16_t Durability, uint8_t Charges);

// Whether the item may be handed over (Mode 0: trade, auction, escort,
// bonus exchange) or stored (Mode 1: bank storage, porter, safe-deposit
// box), by the transfer class of its item row; any other mode may.
bool CanTransferItem(uint16_t ItemId, int32_t Mode);

// The first piece of the item's bag (bags 1-4) in state 21, put aside by a
// selection window, with this id, durability and charges becomes free
// again; its slot, -1 when there is none.
int32_t ReleaseReservedItem(uint16_t ItemId, uint16_t Durability, uint8_t Charges);

// A piece of bag 1-4 that may be picked for a transfer (the auction's and
// the pet windows' bag cells show only these): not empty, usable (state
// below 16) and, in bag 3, no escort goods.
bool IsBagSlotUsable(int32_t Bag, int32_t Slot);
