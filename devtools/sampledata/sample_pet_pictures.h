#pragma once
// The sample pets and sharks: the Q-pets' sprites, each species a beast of
// its own; the pet shark's four looks (240 x 120, 5-6-5, 0 clear) for its
// care window; the meadow the pet windows show the pet on.
#include <cstdint>
#include <string>
#include <vector>

namespace sample_games {

// The sprite entry of Q-pet picture 20500-20518 in motion 1 (walking) or 2
// (standing), Frames frames a direction.
std::string QPetEntry(int32_t Picture, int32_t Motion, int32_t Frames);
std::vector<uint16_t> SharkPixels(int32_t Look);  // 0-3
std::vector<uint16_t> MeadowWell(int32_t Width, int32_t Height);

}  // namespace sample_games
