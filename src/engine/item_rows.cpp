/*
 * Defines the one item-table pointer, null until an implementation is installed.
 */
#include "engine/item_rows.h"

TItemRows* ItemRows = nullptr;
