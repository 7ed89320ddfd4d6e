/*
 * Defines the two speaking flags, both set to allowed at program start.
 */
#include "tools/gm/speak_allowed.h"

uint8_t SpeakAllowed = 1;
uint8_t SpeakAllowed2 = 1;
