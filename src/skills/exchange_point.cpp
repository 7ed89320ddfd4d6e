/*
 * Defines the one global that owns the window; it starts out null.
 */
#include "skills/exchange_point.h"

std::unique_ptr<Tzov_ExchangePoint> Zov_ExchangePoint;
