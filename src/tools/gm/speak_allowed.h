#pragma once
// The two speaking permissions the game master's messages take away and
// give back; 1 allowed. While either is 0 the mail pigeon refuses clicks.
#include <cstdint>

extern uint8_t SpeakAllowed;
extern uint8_t SpeakAllowed2;
