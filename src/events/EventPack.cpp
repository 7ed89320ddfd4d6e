/*
 * Holds two global owning pointers, both null until something is assigned.
 */
#include "events/EventPack.h"

std::unique_ptr<TMirt_EventPack> EventPack;
std::unique_ptr<TMirt_objArray> MirtObjArray;
