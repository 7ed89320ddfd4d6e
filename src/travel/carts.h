#pragma once
// A scheduled cart or ferry on the map, at its least: boarding it belongs to
// the carts' own work.
#include <cstdint>

#include "scene/map_object.h"

class TDorv_Cart : public TMapObject {
public:
  TDorv_Cart() : TMapObject(TMapObjectKind::Cart) {}
  int32_t FKind = 0;
  void Board() {}
};
