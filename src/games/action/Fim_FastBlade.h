#pragma once
// The quick-blade duel (kind 28) at its least: it notes the calls the scene
// makes and gives up at its first step or paint (TStandInGame).
#include <cstdint>
#include <memory>

#include "games/game_calls.h"

class TFim_FastBlade : public TStandInGame {
public:
  void Step() { Played("Step"); }
  void Paint() { Played("Paint"); }
  void KeyDown(uint16_t Key) { Note("KeyDown", {Key}); }
};
extern std::unique_ptr<TFim_FastBlade> FastBlade;
