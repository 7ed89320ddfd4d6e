#include "games/luck/treasure_pictures.h"

std::unique_ptr<TZov_ShowBmp> Zov_ShowBmp;

TZov_ShowBmp::TZov_ShowBmp() { SetBounds(200, 100, 400, 300); }

void TZov_ShowBmp::Show(int32_t Mode) {
  FMode = Mode;
  if (MenuHandler) MenuHandler->ShowForm(this);
}

TZov_ShowBmp& TreasurePictures() {
  if (!Zov_ShowBmp) {
    Zov_ShowBmp = std::make_unique<TZov_ShowBmp>();
    if (MenuHandler) MenuHandler->AddForm(Zov_ShowBmp.get());
  }
  return *Zov_ShowBmp;
}
