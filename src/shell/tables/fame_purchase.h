#pragma once
// The sect battle shop's stock: eight items bought with spoils money; the
// waist bag refuses these items on the sect battle maps.
#include <cstdint>

struct TFamePurchase {
  int32_t Code = 0;
  uint16_t Price = 0;
};
extern const TFamePurchase FamePurchaseList[8];
bool IsFamePurchaseItem(uint16_t Code);
