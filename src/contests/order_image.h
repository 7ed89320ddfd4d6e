#pragma once
// The item cell of the reward and exchange windows: the icon of an item
// code, the item information panel after 400 ms of hover; presses do
// nothing.
#include <cstdint>

#include "ui/gorp_unit.h"

class Twb_OrderImage : public TGorp_ItemImage {
public:
  explicit Twb_OrderImage(Twb_GrBasic* Parent);
  // Shows Code (0: an empty cell).
  void SetCode(uint16_t Code) { SetItem(Code, 0, 0, 0, 0); }
};
