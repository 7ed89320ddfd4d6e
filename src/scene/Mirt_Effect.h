#pragma once
// One queued map-script effect, at its least: its type. The effect runner
// fills in the parameters and the work of each type.
#include <cstdint>

class TMirt_Effect {
public:
  virtual ~TMirt_Effect() = default;
  int32_t FType = 0;
};
