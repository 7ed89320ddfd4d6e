/*
 * Runs a timed box picture: the constructor stores the starting tick, Open sets the kind and takes
 * modal focus, and each painted frame compares the clock with that tick until Finish sends the
 * kind and disposes of the form.
 */
#include "games/luck/treasure_pictures.h"

#include "net/wb_msgsender.h"
#include "platform/tick_clock.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_pictures.h"

std::unique_ptr<TZov_ShowBmp> Zov_ShowBmp;

TZov_ShowBmp::TZov_ShowBmp() {
  SetBounds(Left, Top, Width, Height);
  SetBorderWidth(8);
  FOpenTime = TickClock;
  FClosedBoxPicture = MenuPictureNumber("trbox01");
  FOpenBoxPicture = MenuPictureNumber("trbox02");
  FBoxStripPicture = MenuPictureNumber("m10_016");
}

void TZov_ShowBmp::Open(int32_t Kind) {
  FKind = uint8_t(Kind);
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TZov_ShowBmp::Finish() {
  if (MsgSender) MsgSender->SendBoxPicture(FKind);
  DisposeFormSlot(Zov_ShowBmp, this);
}

// The comparison is strict: 1000 elapsed ticks still show the closed box, 1001 the open one.
bool TZov_ShowBmp::ShowsOpenBox() const { return TickClock - FOpenTime > OpenAfter; }

void TZov_ShowBmp::Paint() {
  const bool opened = ShowsOpenBox();
  const int32_t x = FLeft + 220, y = FTop + 200;
  if (FKind == 0 || FKind == 2) DrawMenuPicture(opened ? FOpenBoxPicture : FClosedBoxPicture, x, y, true);
  // Both states share one strip, 166 wide each: closed from x 0, open from x 166.
  if (FKind == 1 || FKind == 3)
    DrawMenuPictureRect(FBoxStripPicture, x, y, opened ? TRect{166, 0, 332, 139} : TRect{0, 0, 166, 139}, true);
}

void TZov_ShowBmp::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  if (TickClock - FOpenTime > LivesFor) {
    Finish();
    // Finish has given up the form, so nothing here may use it afterwards.
    return;
  }
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

TZov_ShowBmp& TreasurePictures() { return MadeAndRegistered(Zov_ShowBmp); }
