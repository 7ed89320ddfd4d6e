/*
 * Paints any nonzero code, clearing the empty flag; starts hidden.
 */
#include "items/order_image.h"

Twb_OrderImage::Twb_OrderImage(Twb_GrBasic* Parent) : Twb_PrizeImage(Parent) { FVisible = 0; }

void Twb_OrderImage::Paint() {
  if (FCode == 0) return;
  FEmpty = 0;
  PaintIcon();
}
