/*
 * A new cell starts hidden until its FVisible is set again.
 */
#include "contests/order_image.h"

Twb_OrderImage::Twb_OrderImage(Twb_GrBasic* Parent) : TGorp_ItemImage(Parent) { FVisible = 0; }
