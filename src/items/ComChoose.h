#pragma once
// The composition window, at its least: the loop flag the input routing
// clears when a composition press is refused.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

// The composition recipe choice window, created on first use.
class TMirt_ComChooseForm1 : public TSolidForm {
public:
  TMirt_ComChooseForm1() = default;
  // Opens the recipes of a group; at its least the group is kept.
  void Open(int32_t RecipeGroup) { FRecipeGroup = RecipeGroup; }
  int32_t FRecipeGroup = 0;
};
extern std::unique_ptr<TMirt_ComChooseForm1> ComChooseForm1;

class TMirt_ComChooseForm2 : public TSolidForm {
public:
  TMirt_ComChooseForm2() = default;
  uint8_t FLoop = 0;  // compose again after each result
  // Opens the recipes of a crafting NPC; at its least the NPC is kept.
  void Open(int32_t NpcId) { FNpcId = NpcId; }
  int32_t FNpcId = 0;
};
extern std::unique_ptr<TMirt_ComChooseForm2> ComChooseForm2;
