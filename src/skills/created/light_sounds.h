#pragma once
// The sound names of the self-created arts' lights (light_sounds.def).
#include <cstdint>
#include <string>

// The sound name of sound number 1-120; empty for any other number.
std::string LightSoundName(int32_t Number);
