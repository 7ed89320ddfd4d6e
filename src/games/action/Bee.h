#pragma once
// Swat the bees (kind 13) at its least: it notes the calls the scene makes
// and gives up at its first step or paint (TStandInGame).
#include <cstdint>
#include <memory>

#include "games/game_calls.h"

class CBee : public TStandInGame {
public:
  void Step() { Played("Step"); }
  void Paint() { Played("Paint"); }
  void MouseDown(int32_t X, int32_t Y) { Note("MouseDown", {X, Y}); }
  void MouseUp(int32_t X, int32_t Y) { Note("MouseUp", {X, Y}); }
};
extern std::unique_ptr<CBee> Bee;
