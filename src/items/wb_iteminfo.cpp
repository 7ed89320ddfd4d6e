#include "items/wb_iteminfo.h"

std::unique_ptr<Twb_ItemInfoForm> ItemInfoForm;

Twb_ItemInfoForm::Twb_ItemInfoForm() { SetBounds(0, 0, 200, 120); }

void Twb_ItemInfoForm::ShowItemInfo(uint16_t Code, uint16_t Count, int32_t BagSlot, int32_t X,
                                    int32_t Y, uint8_t Extra) {
  FCode = Code;
  FCount = Count;
  FBagSlot = BagSlot;
  FExtra = Extra;
  FShownCount += 1;
  // Beside the point, kept on the 800 x 600 screen.
  const int32_t left = X + 40 + FWidth <= 800 ? X + 40 : X - FWidth - 4;
  const int32_t top = Y + FHeight <= 600 ? Y : 600 - FHeight;
  Popup(left < 1 ? 1 : left, top < 1 ? 1 : top);
}
