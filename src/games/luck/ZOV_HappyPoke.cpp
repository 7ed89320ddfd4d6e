#include "games/luck/ZOV_HappyPoke.h"

#include "net/wb_msgsender.h"
#include "ui/wb_menu_pictures.h"
#include "ui/form_slot.h"

std::unique_ptr<TZov_HappyPoke> HappyPoke;

void TZov_HappyPoke::Open() {
  SetBounds(250, 130, 300, 320);
  SetVisible(true);
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void TZov_HappyPoke::Close() {
  if (HappyPoke.get() != this) return;
  if (MsgSender) MsgSender->SendPokeBoardLeave();
  SetVisible(false);
  DisposeFormSlot(HappyPoke, this);
}

void TZov_HappyPoke::Paint() {
  FillControlRect(TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight}, 0x2104);
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c) {
      const int32_t x = FLeft + 20 + 26 * c, y = FTop + 20 + 26 * r;
      FillControlRect(TRect{x, y, x + 22, y + 22}, FHoles[r][c] ? 0x4208 : 0xFC00);
    }
}
