/*
 * Builds picture buttons in two starting states, one ready to show and press, the other for
 * callers that switch it on themselves.
 */
#include "ui/picture_button.h"

#include "ui/wb_menu_controls.h"

Twb_Button* PictureButton(Twb_Form* Window, int32_t Left, int32_t Top, int32_t Width,
                          int32_t Height, const char* Picture) {
  auto* button = new Twb_Button(Window);
  button->SetBounds(Left, Top, Width, Height);
  // The name is resolved once, here; the button keeps just the number.
  button->FPicture = MenuPictureNumber(Picture);
  button->FVisible = 1;
  button->FEnabled = 1;
  return button;
}

Twb_Button* HiddenPictureButton(Twb_GrBasic* Parent, int32_t Left, int32_t Top, int32_t Width,
                                int32_t Height, const char* Picture) {
  auto* button = new Twb_Button(Parent);
  button->FPicture = MenuPictureNumber(Picture);
  button->SetBounds(Left, Top, Width, Height);
  return button;
}
