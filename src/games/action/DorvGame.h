#pragma once
// The two mini-games that draw a second layer over the finished frame: the
// jump game (kind 4) draws its gauge, the jigsaw (kinds 24, 33, 34, 35, 50)
// its grid. Each exists only while its game runs.
#include <memory>

class Surface;

class TPlayerJump {
public:
  void PaintGauge(Surface& Target) { (void)Target; }
};

class TDorv_Jigsaw {
public:
  void DrawGrid(Surface& Target) { (void)Target; }
};

extern std::unique_ptr<TPlayerJump> PlayerJump;
extern std::unique_ptr<TDorv_Jigsaw> Jigsaw;
