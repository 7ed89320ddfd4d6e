#pragma once
// Catch the falling people (kinds 14, 47, 48, 52 and 60) at its least: it
// notes the calls the scene makes and gives up at its first step or paint
// (TStandInGame).
#include <cstdint>
#include <memory>

#include "games/game_calls.h"

class TVW_CatchManHandle : public TStandInGame {
public:
  explicit TVW_CatchManHandle(int32_t Variant) : FVariant(Variant) {}
  void Step() { Played("Step"); }
  void Paint() { Played("Paint"); }
  void MouseDown(int32_t B, uint8_t S, int32_t X, int32_t Y) { Note("MouseDown", {B, S, X, Y}); }
  void MouseUp(int32_t B, uint8_t S, int32_t X, int32_t Y) { Note("MouseUp", {B, S, X, Y}); }
  void KeyDown(uint16_t Key) { Note("KeyDown", {Key}); }
  int32_t FVariant;
};
extern std::unique_ptr<TVW_CatchManHandle> CatchMan;
