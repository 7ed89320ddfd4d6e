#pragma once
// Catch the falling fruit (kinds 12 and 54) at its least: it notes the calls
// the scene makes, keeps the count the scene reads and gives up at its first
// step or paint (TStandInGame).
#include <cstdint>
#include <memory>

#include "games/game_calls.h"

class CFruit : public TStandInGame {
public:
  void Step() { Played("Step"); }
  void Paint() { Played("Paint"); }
  void MouseDown(int32_t X, int32_t Y) { Note("MouseDown", {X, Y}); }
  int32_t FCount = 0;
};
extern std::unique_ptr<CFruit> Fruit;
