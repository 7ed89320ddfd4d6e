/*
 * Builds the text table by expanding each list entry into an element.
 */
#include "shell/tables/move_names.h"

const char* const SpecialMoveNames[SpecialMoveNameCount] = {
#define SPECIAL_MOVE_NAME(text) text,
#include "shell/tables/move_names.def"
#undef SPECIAL_MOVE_NAME
};
