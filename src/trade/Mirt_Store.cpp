/*
 * Defines the current NPC shop and its window, both empty at start.
 */
#include "trade/Mirt_Store.h"

std::unique_ptr<TMirt_Store> MirtStore;
std::unique_ptr<TMirt_Store_Form> MirtStoreForm;
