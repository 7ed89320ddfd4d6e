#pragma once
// The needle tattoo (kinds 9 and 19) at its least: it notes the calls the
// scene makes, keeps the fields the scene writes and reads, and gives up at
// its first step or paint (TStandInGame).
#include <cstdint>
#include <memory>

#include "games/game_calls.h"

class Ttul_CarveBee : public TStandInGame {
public:
  void Step() { Played("Step"); }
  void Paint() { Played("Paint"); }
  int32_t FAimX = 0, FAimY = 0, FAimOffsetX = 0, FAimOffsetY = 0;
  uint8_t FNeedleHeld = 0, FRepeat = 0;
  uint8_t FLives = 5;
  uint8_t FEndState = 0;  // 88 when won
  // The needle's rectangle on the screen (right and bottom exclusive).
  int32_t FNeedleLeft = 0, FNeedleTop = 0, FNeedleRight = 0, FNeedleBottom = 0;
};
extern std::unique_ptr<Ttul_CarveBee> CarveBee;  // kinds 9, 19
