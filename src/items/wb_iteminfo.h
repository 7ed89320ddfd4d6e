#pragma once
// The item information panel (Twb_ItemInfoForm), at its least: the one
// panel that describes an item next to where the mouse rests. It keeps what
// it was last asked to show and is the window manager's current pop-up
// while shown; its drawing comes with the item windows.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class Twb_ItemInfoForm : public Twb_PopForm {
public:
  Twb_ItemInfoForm();

  uint16_t FCode = 0;
  uint16_t FCount = 0;     // count or durability
  int32_t FBagSlot = -1;   // -1: none
  uint8_t FExtra = 0;      // charges, or the caller's extra byte
  int32_t FShownCount = 0; // how often it was shown

  // Shows the panel beside the screen point (X, Y) for the item.
  void ShowItemInfo(uint16_t Code, uint16_t Count, int32_t BagSlot, int32_t X, int32_t Y,
                    uint8_t Extra);
};

// The one panel; made when first shown, freed with the core windows.
extern std::unique_ptr<Twb_ItemInfoForm> ItemInfoForm;
