#pragma once
// A scheduled cart or ferry on the map, at its least: boarding it belongs to
// the carts' own work.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/map_object.h"

// The scheduled carts and ferries of the map, at their least.
class TDorv_CartManager {
public:
  void Tick() {}
  // Adds the carts near the view to the map control's draw list.
  void CollectDrawList(int32_t, int32_t) {}
  // The cart-ride scene is shown, and with it the scene's objects.
  uint8_t FSceneActive = 0;
  uint8_t FSceneObjects = 0;
  // The map position of the vehicle the own character rides, kept up to
  // date while he rides one.
  int32_t FRideX = 0, FRideY = 0;
  // The recipients of chat while riding: a count byte and the int32 ids of
  // the other passengers of the own carriage on the map. Nobody until the
  // carts keep their seats.
  std::string BuildPassengerIds() const { return std::string(1, '\0'); }
};
extern std::unique_ptr<TDorv_CartManager> CartManager;

class TDorv_Cart : public TMapObject {
public:
  TDorv_Cart() = default;
  int32_t FKind = 0;
  void Board() {}
  // Boarded when the own man has no cart, drives his own, or the cart is of
  // kind 1.
  void MapPress(int32_t X, int32_t Y) override;
};
