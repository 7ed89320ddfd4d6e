/*
 * Defines the shared mode, starting at 0, outside modes 1 to 3.
 */
#include "trade/store.h"

uint8_t ExpressPermissionMode = 0;
