/*
 * Draws an item's icon and asks for its information panel after a long enough hover. Entering
 * starts the clock, painting checks it, and leaving or pressing cancels it. Leaving also closes
 * the popup.
 */
#include "items/prize_image.h"

#include "platform/tick_clock.h"
#include "shell/tables/item_table.h"
#include "ui/item_grid_game.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr uint32_t PrizeInfoDelayMs = 400;

}  // namespace

Twb_PrizeImage::Twb_PrizeImage(Twb_GrBasic* Parent) : Twb_Image(Parent) {
  FEmpty = 1;
  FVisible = 1;
  FEnabled = 1;
}

void Twb_PrizeImage::SetCode(uint16_t Code) {
  FCode = Code;
  FPicture = Code;
  FEmpty = Code == 0;
}

void Twb_PrizeImage::Paint() {
  if (FEmpty || FCode == 0) return;
  PaintIcon();
}

void Twb_PrizeImage::PaintIcon() {
  const TPoint origin = ParentOrigin();
  DrawItemIcon(FCode, origin.X + FLeft, origin.Y + FTop);
  if (!FHovering || TickClock - FHoverStart <= PrizeInfoDelayMs) return;
  // Clearing the flag limits this to one request per hover. At exactly 400 ms the test above still
  // waits; at 401 it passes.
  FHovering = false;
  if (ItemGridGame)
    ItemGridGame->ShowItemInfo(FCode, 0, -1, origin.X + FLeft, origin.Y + FTop, ItemRow(FCode).FullCharges);
}

void Twb_PrizeImage::MouseEnter() {
  Twb_Image::MouseEnter();
  if (FHovering) return;
  FHoverStart = TickClock;
  FHovering = true;
}

void Twb_PrizeImage::MouseLeave() {
  Twb_Image::MouseLeave();
  FHovering = false;
  if (MenuHandler) MenuHandler->ShowPopup(nullptr);
}

void Twb_PrizeImage::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  Twb_Image::MouseDown(Shift, X, Y);
  FHovering = false;
}
