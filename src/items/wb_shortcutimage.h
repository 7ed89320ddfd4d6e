#pragma once
// The eight item cells of the shortcut bar on the control panel: each shows
// one entry of the own character's shortcut bar, opens the item information
// panel after the mouse rests on it, is dragged away with the left button,
// uses its item with the right button and returns pieces from the saved
// pages to the bag on a double click.
#include <cstdint>
#include <functional>

#include "ui/wb_menu_controls.h"

class Twb_ShortCutImage : public Twb_Image {
public:
  // Tag = Index, empty; bounds are the panel's.
  Twb_ShortCutImage(Twb_GrBasic* Parent, int32_t Index);

  bool FHovering = false;  // the mouse rests here, the panel not shown yet
  uint32_t FEnterTick = 0;

  bool ShowsDragIcon() const override { return true; }
  // Draws the entry's icon (or hands it to the window manager while
  // dragged) and opens the information panel once per visit after more
  // than 400 ms of rest.
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  // Asks how many pieces of the entry's item to return from the saved pages.
  void DblClick() override;
  // Uses the entry's item (the shortcut-bar dispatcher).
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
