#pragma once
// Find the fire toad (kind 15) at its least: it notes the calls the scene
// makes and gives up at its first paint (TStandInGame).
#include <cstdint>
#include <memory>

#include "games/game_calls.h"

class TVW_FireToadHandle : public TStandInGame {
public:
  void Paint() { Played("Paint"); }
  void MouseDown(int32_t B, uint8_t S, int32_t X, int32_t Y) { Note("MouseDown", {B, S, X, Y}); }
  void MouseUp(int32_t B, uint8_t S, int32_t X, int32_t Y) { Note("MouseUp", {B, S, X, Y}); }
  void MouseMove(uint8_t S, int32_t X, int32_t Y) { Note("MouseMove", {S, X, Y}); }
  void KeyDown(uint16_t Key, uint8_t S) { Note("KeyDown", {Key, S}); }
  void KeyUp(uint16_t Key, uint8_t S) { Note("KeyUp", {Key, S}); }
};
extern std::unique_ptr<TVW_FireToadHandle> FireToad;
