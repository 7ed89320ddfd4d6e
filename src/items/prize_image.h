#pragma once
// An item icon by item code, dragged between the cells of the tournament
// prize form (an order image too); the item information shows once after
// 400 ms of hover.
#include <cstdint>

#include "ui/wb_menu_controls.h"

class Twb_PrizeImage : public Twb_Image {
public:
  explicit Twb_PrizeImage(Twb_GrBasic* Parent);
  uint16_t FCode = 0;
  bool FHovering = false;
  uint32_t FHoverStart = 0;
  void SetCode(uint16_t Code);
  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void DblClick() override {}
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

protected:
  // The icon and, once the mouse rested on it long enough, the item
  // information.
  void PaintIcon();
};
