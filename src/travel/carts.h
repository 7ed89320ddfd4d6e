#pragma once
// A scheduled cart or ferry on the map, at its least: boarding it belongs to
// the carts' own work.
#include <cstdint>

#include "ui/map_object.h"

class TDorv_Cart : public TMapObject {
public:
  TDorv_Cart() = default;
  int32_t FKind = 0;
  void Board() {}
  // Boarded when the own man has no cart, drives his own, or the cart is of
  // kind 1.
  void MapPress(int32_t X, int32_t Y) override;
};
