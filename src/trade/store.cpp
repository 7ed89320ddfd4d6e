#include "trade/store.h"

std::unique_ptr<TGorp_store> Gorp_store;
TPorterState PorterHired;
uint8_t ExpressPermissionMode = 0;
