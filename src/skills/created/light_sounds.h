#pragma once
// The sound names of the self-created arts' lights (light_sounds.def).
#include <cstdint>
#include <string>

// The number of the lights' sounds, numbered 1-120.
constexpr int32_t LightSoundCount = 120;

// The sound name of sound number 1-120; empty for any other number.
std::string LightSoundName(int32_t Number);
