#pragma once
// Fishing (kinds 11 and 53) at its least: it notes the calls the scene makes,
// keeps the fields the scene reads and gives up at its first step or paint
// (TStandInGame).
#include <cstdint>
#include <memory>

#include "games/game_calls.h"

class TVW_CatchFishHandle : public TStandInGame {
public:
  void Step() { Played("Step"); }
  void Paint() { Played("Paint"); }
  void MouseDown(int32_t B, uint8_t S, int32_t X, int32_t Y) { Note("MouseDown", {B, S, X, Y}); }
  void MouseUp(int32_t B, uint8_t S, int32_t X, int32_t Y) { Note("MouseUp", {B, S, X, Y}); }
  int32_t FScore = 0, FCatchCount = 0;
};
extern std::unique_ptr<TVW_CatchFishHandle> CatchFish;
