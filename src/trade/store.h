#pragma once
// The porter and express-storage values the storage windows share.
#include <cstdint>

// The porter who stores items: hired or not, and his value.
struct TPorterState {
  uint8_t Hired = 0;
  int32_t Value = 0;
};
extern TPorterState PorterHired;
// The express storage's permission mode: 1 grant, 2 revoke, 3 show the
// list; set before the players of the storage are asked for.
extern uint8_t ExpressPermissionMode;
