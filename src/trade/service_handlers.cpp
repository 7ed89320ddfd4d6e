/*
 * Holds the one global owner of the strong box form, null at start.
 */
#include "trade/service_handlers.h"

std::unique_ptr<Tpelk_ApplyStrongBox> Pelk_ApplyStrongBox;
