#pragma once
// Spot the differences (kind 32) at its least: it notes the calls the scene
// makes and gives up at its first step or paint (TStandInGame).
#include <cstdint>
#include <memory>

#include "games/game_calls.h"

class TMorel_FindError : public TStandInGame {
public:
  void Step() { Played("Step"); }
  void Paint() { Played("Paint"); }
  void MouseDown(int32_t X, int32_t Y) { Note("MouseDown", {X, Y}); }
};
extern std::unique_ptr<TMorel_FindError> FindError;
