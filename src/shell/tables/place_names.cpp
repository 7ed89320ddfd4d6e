/*
 * Expands place_names.def into the name array, one element per entry.
 */
#include "shell/tables/place_names.h"

const char* const TeleportPlaceNames[TeleportPlaceCount] = {
#define TELEPORT_PLACE_NAME(text) text,
#include "shell/tables/place_names.def"
#undef TELEPORT_PLACE_NAME
};
