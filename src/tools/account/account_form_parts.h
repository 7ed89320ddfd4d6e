#pragma once
// What the account windows share: their framed editors and editor pairs, and
// the two-column repeat of their background picture.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

namespace AccountForms {

inline constexpr TColor565 Ink = 0x0841, White = 0xFFFF, Cyan = 0x07FF, Red = 0xF800,
                           Yellow = 0xFFE0;

inline void FocusOn(Twb_GrBasic* Control) {
  if (MenuHandler) MenuHandler->FocusControl(Control);
}

// The window of Global, made and registered at its first use.
template <typename Window>
Window& Made(std::unique_ptr<Window>& Global) {
  if (!Global) {
    Global = std::make_unique<Window>();
    if (MenuHandler) MenuHandler->AddForm(Global.get());
  }
  return *Global;
}

// Self gives itself up: forgotten now, freed at the window manager's flush.
template <typename Window>
void Release(std::unique_ptr<Window>& Global, Window* Self) {
  if (Global.get() == Self && MenuHandler)
    MenuHandler->ReleaseForm(std::unique_ptr<Twb_GrBasic>(Global.release()));
}

// Yellow text on black, small font, caret "crt007", framed by Frame.
template <typename Editor>
Editor* FramedEditor(Twb_GrBasic* Window, const char* Frame, int32_t Left, int32_t Top,
                     int32_t Width, int32_t Height, int32_t MaxLength) {
  auto* editor = new Editor(Window);
  editor->SetBounds(Left, Top, Width, Height);
  editor->FPicture = MenuPictureNumber(Frame);
  editor->FCaretPicture = MenuPictureNumber("crt007");
  editor->SetFontSize(0);
  editor->SetFontColor(0xFFE0);
  editor->SetBackColor(0);
  editor->SetMaxLength(MaxLength);
  return editor;
}

// Two editors of one window: Tab or Enter in First goes on to Second, Tab in
// Second goes back to First.
inline void LinkEditorPair(Twb_Editor* First, Twb_Editor* Second) {
  First->OnTab = First->OnEnter = [Second](uint16_t&, uint8_t) { FocusOn(Second); };
  Second->OnTab = [First](uint16_t&, uint8_t) { FocusOn(First); };
}

// The background "add002" at the window's corner, and its columns 180 to
// 259 once more at screen x 480, widening the picture to the window.
inline void DrawWideBackground(int32_t Picture, int32_t Left, int32_t Top) {
  DrawMenuPicture(Picture, Left, Top, true);
  DrawMenuPictureRect(Picture, 480, Top, TRect{180, 0, 260, 240}, true);
}

// Texts of the account windows: line height 18; Font 0 small, 2 large.
inline void DrawText(int32_t Font, int32_t X, int32_t Y, int32_t Wrap, TColor565 Colour,
                     const std::string& Gb, TColor565 Back = 0) {
  DrawControlText(Font, X, Y, 0, Colour, Back, Wrap, 18, Gb, true);
}

}  // namespace AccountForms
