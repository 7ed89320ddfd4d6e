#pragma once
// The item cell of the item exchange and daily login windows: a prize
// picture that shows any code it is given, whatever its empty flag says,
// with the item information after 400 ms of hover; it can be dragged onto
// a prize picture as one.
#include <cstdint>

#include "items/prize_image.h"

class Twb_OrderImage : public Twb_PrizeImage {
public:
  explicit Twb_OrderImage(Twb_GrBasic* Parent);
  void Paint() override;
};
