/*
 * Owns the three menu windows, each pointer null until one is made.
 */
#include "trade/portable_menus.h"

std::unique_ptr<Tpelk_VIBank> VIBank;
std::unique_ptr<Tpelk_VIExpress> VIExpress;
std::unique_ptr<Tpelk_VIBodyGuard> VIBodyGuard;
