#pragma once
// Checks on handing over or moving a piece of an item.
#include <cstdint>

// True when the piece is one of the activatable items and is switched on
// (its activation state, built from the durability and charges, is not
// 1000): the action must not go ahead, and the notice says so. False for
// every other piece, without a notice.
bool CheckItemActivated(uint16_t ItemId, uint16_t Durability, uint8_t Charges);
