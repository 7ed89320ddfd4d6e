#pragma once
// The tile-map ground of the current map, at its least: what the work
// cursor reads and clears.
#include <cstdint>
#include <memory>

class TMirt_Draw {
public:
  int32_t FGroundKind = 0;  // 1..4: the work tools that fit the ground
  uint8_t FWorkFlag = 0;    // the ground shows the work cursor's work
};

// Exists while a map is shown.
extern std::unique_ptr<TMirt_Draw> MirtDraw;
