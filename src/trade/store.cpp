#include "trade/store.h"

std::unique_ptr<TGorp_store> Gorp_store;
uint8_t ExpressPermissionMode = 0;
