// The chat permissions, which the game masters' mute notices (message 140,
// src/tools/) take away and give back.
#include "shell/wb_stage_type.h"

uint8_t SpeechAllowed = 1;
uint8_t PublicSpeechAllowed = 1;
