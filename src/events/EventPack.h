#pragma once
// The map-script event pack and the lanterns of the guessing game, at their
// least: the busy flag that holds presses on characters and horses back, and
// the press on a lantern (the game's own work).
#include <cstdint>
#include <memory>

#include "ui/map_object.h"

class TMirt_EventPack {
public:
  uint8_t FBusy = 0;  // an event runs
};
extern std::unique_ptr<TMirt_EventPack> EventPack;

class TDorv_GuessLight : public TMapObject {
public:
  TDorv_GuessLight() = default;
  void Press() {}
  void MapPress(int32_t, int32_t) override { Press(); }
};
