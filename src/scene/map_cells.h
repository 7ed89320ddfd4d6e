#pragma once
// The cell sizes of the two walking grids in map pixels: the open map's
// ground cells and the blocks of the hand-made scenes.
#include <cstdint>

constexpr int32_t GroundCell = 16;
constexpr int32_t SceneCell = 20;
