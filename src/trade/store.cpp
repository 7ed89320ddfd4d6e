#include "trade/store.h"

TPorterState PorterHired;
uint8_t ExpressPermissionMode = 0;
