#pragma once
// The condition check of map events: one condition (the pack's current
// condition) against the own character and the game clock. Conditions the
// client cannot judge pass here; the server judges them when the event is
// sent for confirmation.
#include <cstdint>
#include <memory>

class TMirt_Check {
public:
  // Whether the pack's current condition holds.
  bool Check() const;
};
extern std::unique_ptr<TMirt_Check> MirtCheck;

