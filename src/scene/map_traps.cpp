/*
 * Defines the two global trap pointers, both of which start out null.
 */
#include "scene/map_traps.h"

std::unique_ptr<Tpelk_MovingArrow> MovingArrow;
std::unique_ptr<Tpelk_MovinGjiguan> MovinGjiguan;
