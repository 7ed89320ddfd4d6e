#pragma once
// Fly stabbing (kind 27) at its least: it notes the calls the scene makes and
// gives up at its first step or paint (TStandInGame).
#include <cstdint>
#include <memory>

#include "games/game_calls.h"

class Tkiv_FlapFly : public TStandInGame {
public:
  void Step() { Played("Step"); }
  void Paint() { Played("Paint"); }
  void KeyDown(uint16_t Key, uint8_t S) { Note("KeyDown", {Key, S}); }
  void KeyUp(uint16_t Key, uint8_t S) { Note("KeyUp", {Key, S}); }
};
extern std::unique_ptr<Tkiv_FlapFly> FlapFly;
