#pragma once
// The two mini-games that draw a second layer over the finished frame: the
// jump game (kind 4) draws its gauge, the jigsaw (kinds 24, 33, 34, 35, 50)
// its grid. Each exists only while its game runs; at their least they note
// the operations the scene calls and keep the fields it writes.
#include <cstdint>
#include <memory>

#include "games/game_calls.h"

class Surface;

class TPlayerJump : public TStandInGame {
public:
  void PaintGauge(Surface& Target) { (void)Target; }
  void Tick(int32_t X) { Played("Tick", {X}); }
  void Draw() { Played("Draw"); }
  uint8_t FLeftPress = 0, FRightPress = 0;
};

class TDorv_Jigsaw : public TStandInGame {
public:
  explicit TDorv_Jigsaw(int32_t Variant = 0) : FVariant(Variant) {}
  void DrawGrid(Surface& Target) { (void)Target; }
  void Start() { Note("Start"); }
  void Tick() { Played("Tick"); }
  void Draw() { Played("Draw"); }
  void MouseDown(int32_t X, int32_t Y) { Note("MouseDown", {X, Y}); }
  void MouseUp(int32_t X, int32_t Y) { Note("MouseUp", {X, Y}); }
  int32_t FVariant;
};

extern std::unique_ptr<TPlayerJump> PlayerJump;
extern std::unique_ptr<TDorv_Jigsaw> Jigsaw;
