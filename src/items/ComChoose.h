#pragma once
// The composition window, at its least: the loop flag the input routing
// clears when a composition press is refused.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class TMirt_ComChooseForm2 : public TSolidForm {
public:
  TMirt_ComChooseForm2() = default;
  uint8_t FLoop = 0;  // compose again after each result
};
extern std::unique_ptr<TMirt_ComChooseForm2> ComChooseForm2;
