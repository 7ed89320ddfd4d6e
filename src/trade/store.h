#pragma once
// The express storage's permission mode, which the storage windows share.
#include <cstdint>

// The express storage's permission mode: 1 grant, 2 revoke, 3 show the
// list; set before the players of the storage are asked for.
extern uint8_t ExpressPermissionMode;
