// Input routing of the window manager: where every key, character and mouse
// event of the main form goes. Events go to the pop-ups and the modal window
// first, then to the control the last frame found under the mouse (or the
// focused control). The game installs its own steps (TGameInputSteps: scene
// modes, the battle, cursor actions, map objects, the walk command), which
// run at their places in between; without them events reach the controls
// only.
#include "platform/app.h"
#include "ui/b_combo.h"
#include "ui/game_input_steps.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_menu.h"

namespace {

bool IsMemo(const Twb_GrBasic* Control) { return dynamic_cast<const TMemoInput*>(Control); }

bool TakesText(const Twb_GrBasic* Control) {
  return dynamic_cast<const Twb_Editor*>(Control) || IsMemo(Control);
}

void HidePopup(Twb_MenuHandler& M, Twb_GrBasic& Popup) {
  Popup.SetVisible(false);
  M.RemoveFromShowQueue(&Popup);
}

bool IsScrollPart(const TDorv_PopForm& PopForm, const Twb_GrBasic* Control) {
  return Control && (Control == PopForm.FUpButton || Control == PopForm.FDownButton ||
                     Control == PopForm.FThumb);
}

// A press on an arrow or the thumb of a scrolling pop-up: the thumb takes
// the focus (so the drag that follows reaches it) and the part the press.
void PressScrollPart(Twb_MenuHandler& M, TDorv_PopForm& PopForm, Twb_GrBasic& Part, bool FocusThumb,
                     uint8_t Shift, int32_t X, int32_t Y) {
  if (FocusThumb) M.FocusControl(PopForm.FThumb);
  M.FButtons |= 3;
  if (AsControl(M.FFocused)) Part.MouseDown(Shift, X, Y);
}

// The pop-up slot of a press for any pop-up: its children take left
// presses and it stays; a press elsewhere hides it, and a press on the
// pop-up itself goes to it and no further. False when the press ends here.
bool GenericPopupStep(Twb_MenuHandler& M, Twb_GrBasic& Popup, int32_t Button, uint8_t Shift,
                      int32_t X, int32_t Y) {
  Twb_GrBasic* hovered = M.FHovered.Control();
  if (hovered && hovered->FParent == &Popup && Button == mbLeft) {
    hovered->MouseDown(Shift, X, Y);
    return false;
  }
  // The slot is cleared before the press reaches the pop-up, so a pop-up
  // that the press opens keeps its place in the slot.
  HidePopup(M, Popup);
  M.FPopup = nullptr;
  if (hovered != &Popup) return true;
  if (Button == mbLeft) Popup.MouseDown(Shift, X, Y);
  return false;
}

// The pop-up slot of a press; false when the press goes no further.
bool PopupStep(Twb_MenuHandler& M, int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  Twb_GrBasic* popup = AsControl(M.FPopup);
  if (!popup) return true;
  Twb_GrBasic* hovered = M.FHovered.Control();
  if (dynamic_cast<TDorv_TextInputPop*>(popup)) {
    M.TextPopPress(Button, Shift, X, Y);
    return true;
  }
  if (dynamic_cast<TB_SelectForm*>(popup)) {
    // The drop-down of a combo box: a press on a button or a picture keeps
    // it open.
    const bool keepsOpen = hovered && (dynamic_cast<Twb_Button*>(hovered) ||
                                       dynamic_cast<TB_Image*>(hovered));
    if (Button == mbLeft && hovered && (hovered == popup || keepsOpen))
      hovered->MouseDown(Shift, X, Y);
    if (!keepsOpen && M.FPopup == popup) {
      HidePopup(M, *popup);
      M.FPopup = nullptr;
    }
    // A row press was the list's own: routed on, it would reach the still
    // hovered list again and choose the row a second time.
    return !(Button == mbLeft && hovered == popup);
  }
  if (auto* anywhere = dynamic_cast<Twb_PopForm*>(popup); anywhere && anywhere->TakesPressesAnywhere()) {
    HidePopup(M, *popup);
    M.FPopup = nullptr;
    if (Button == mbLeft) popup->MouseDown(Shift, X, Y);
    return false;
  }
  return GenericPopupStep(M, *popup, Button, Shift, X, Y);
}

// The scrolling pop-up slot of a press; false when the press goes no further.
bool ScrollPopupStep(Twb_MenuHandler& M, int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  auto* popup = dynamic_cast<TDorv_PopForm*>(AsControl(M.FScrollPopup));
  if (!popup) return true;
  Twb_GrBasic* hovered = M.FHovered.Control();
  if (Button == mbLeft) {
    if (IsScrollPart(*popup, hovered)) {
      PressScrollPart(M, *popup, *hovered, true, Shift, X, Y);
      return false;
    }
    HidePopup(M, *popup);
    if (hovered == popup) popup->MouseDown(Shift, X, Y);
  }
  // A right or middle press clears the slot and leaves the pop-up shown.
  M.FScrollPopup = nullptr;
  return true;
}

}  // namespace

// --- Pop-ups --------------------------------------------------------------------

void Twb_MenuHandler::TextPopPress(int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  auto* popup = dynamic_cast<TDorv_PopForm*>(AsControl(FPopup));
  if (!popup) return;
  Twb_GrBasic* hovered = FHovered.Control();
  if (IsScrollPart(*popup, hovered)) {
    PressScrollPart(*this, *popup, *hovered, hovered == popup->FThumb, Shift, X, Y);
    return;
  }
  HidePopup(*this, *popup);
  FPopup = nullptr;
  if (hovered == popup && Button == mbLeft) popup->MouseDown(Shift, X, Y);
}

void Twb_MenuHandler::PopupPress(int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  if (Twb_GrBasic* popup = AsControl(FPopup))
    if (!GenericPopupStep(*this, *popup, Button, Shift, X, Y)) return;
  FocusHovered();
  FButtons |= 3;
  if (FButtons & 4) return;
  if (Twb_GrBasic* focused = AsControl(FFocused)) focused->MouseDown(Shift, X, Y);
}

// --- Mouse ---------------------------------------------------------------------------

void Twb_MenuHandler::MouseDown(int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  TGameInputSteps* game = FGameInput;
  if (game && game->InputBlocked()) return;
  if (game && game->PressBeforePopups(*this, Button, Shift, X, Y)) return;
  if (!PopupStep(*this, Button, Shift, X, Y)) return;
  if (!ScrollPopupStep(*this, Button, Shift, X, Y)) return;
  Twb_GrBasic* hovered = FHovered.Control();
  if (FModal && AsControl(FModalForm) && hovered && !FModalForm->ContainsControl(hovered)) return;
  if (game && game->PressBeforeMiddle(*this, Button, Shift, X, Y)) return;
  if (Button == mbMiddle) return;
  if (game && game->PressBeforeFocus(*this, Button, Shift, X, Y)) return;
  if (Button == mbLeft) {
    if (FButtons & 4) return;
    FocusHovered();
    FButtons |= 3;
    if (Twb_GrBasic* focused = AsControl(FFocused))
      focused->MouseDown(Shift, X, Y);
    else if (game)
      game->LeftPressOnScene(*this, X, Y);
  } else {
    if (game) game->RightPressModes(*this, Shift, X, Y);
    if (FButtons & 2) return;
    FButtons |= 4;
    Twb_GrBasic* control = FHovered.Control();
    if (control) control->RightMouseDown(Shift, X, Y);
    if (game && game->RightPressOnScene(*this, control != nullptr, Shift, X, Y)) return;
  }
  if (game) game->AfterPress(*this, Button, Shift, X, Y);
}

void Twb_MenuHandler::MouseUp(int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  TGameInputSteps* game = FGameInput;
  if (game && game->InputBlocked()) return;
  if (game && game->ReleaseBeforeControls(*this, Button, Shift, X, Y)) return;
  if (Button == mbRight) {
    const bool leftPress = FButtons & 2;
    FButtons &= uint8_t(~4);
    if (leftPress) return;
    if (Twb_GrBasic* source = AsControl(FDragSource)) {
      source->RightMouseUp(Shift, X, Y);
      return;
    }
    // A right release that reaches the focused control goes on below.
    if (Twb_GrBasic* focused = AsControl(FFocused)) focused->RightMouseUp(Shift, X, Y);
  } else if (Button == mbLeft) {
    const bool rightHeld = FButtons & 4;
    FButtons &= uint8_t(~3);
    if (rightHeld) return;
    if (game && game->DropCarried(*this, Shift, X, Y)) return;
    if (Twb_GrBasic* source = AsControl(FDragSource)) {
      source->MouseUp(Shift, X, Y);
      return;
    }
    if (Twb_GrBasic* focused = AsControl(FFocused)) {
      focused->MouseUp(Shift, X, Y);
      return;
    }
  }
  if (game) game->ReleaseOnScene(*this, Button);
}

void Twb_MenuHandler::MouseMove(uint8_t Shift, int32_t X, int32_t Y) {
  TGameInputSteps* game = FGameInput;
  RememberMouse(X, Y);
  if (game && game->MoveBeforeGate(*this, Shift, X, Y)) return;
  if (game && game->InputBlocked()) return;
  if (FButtons & 1) {
    if (Twb_GrBasic* focused = AsControl(FFocused)) focused->MouseDrag(Shift, X, Y);
    return;
  }
  if (game) game->MoveOnScene(*this, X, Y);
}

void Twb_MenuHandler::DblClick() {
  TGameInputSteps* game = FGameInput;
  if (game && game->InputBlocked()) return;
  Twb_GrBasic* hovered = FHovered.Control();
  if (FModal) {
    if (hovered && AsControl(FModalForm) && FModalForm->ContainsControl(hovered)) hovered->DblClick();
    return;
  }
  if (Twb_GrBasic* focused = AsControl(FFocused)) focused->DblClick();
  if (game) game->DblClickOnScene(*this);
}

// --- Keys ----------------------------------------------------------------------------

void Twb_MenuHandler::KeyDown(uint16_t& Key, uint8_t Shift) {
  TGameInputSteps* game = FGameInput;
  if (game && game->InputBlocked()) return;
  if (HotKeyDown(Key, Shift)) return;
  if (game) game->KeyBeforeModal(*this, Key, Shift);
  if (FModal) {
    Twb_GrBasic* focused = AsControl(FFocused);
    if (game && game->ModalKey(*this, Key, Shift)) return;
    if (focused && AsControl(FModalForm) && FModalForm->ContainsControl(focused))
      focused->KeyDown(Key, Shift);
    return;
  }
  if (game && game->KeyBeforeFocus(*this, Key, Shift)) return;
  Twb_GrBasic* focused = AsControl(FFocused);
  if (focused && TakesText(focused)) {
    focused->KeyDown(Key, Shift);
    return;
  }
  if (game) game->KeyOnScene(*this, Key, Shift);
}

void Twb_MenuHandler::KeyUp(uint16_t& Key, uint8_t Shift) {
  TGameInputSteps* game = FGameInput;
  if (game && game->InputBlocked()) return;
  if (game) game->KeyUpBeforeFocus(*this, Key, Shift);
  Twb_GrBasic* focused = AsControl(FFocused);
  if (FModal) {
    if (focused && AsControl(FModalForm) && FModalForm->ContainsControl(focused))
      focused->KeyUp(Key, Shift);
    return;
  }
  if (focused) focused->KeyUp(Key, Shift);
  if (game) game->KeyUpOnScene(*this, Key, Shift);
}

void Twb_MenuHandler::CharInput(uint8_t Char) {
  if (FGameInput && FGameInput->InputBlocked()) return;
  Twb_GrBasic* focused = AsControl(FFocused);
  if (auto* editor = dynamic_cast<Twb_Editor*>(focused))
    editor->KeyPress(Char);
  else if (auto* memo = dynamic_cast<TMemoInput*>(focused))
    memo->MemoCharInput(Char);
}
