#pragma once
// The chat windows' modal life: shown focused and modal, and let go of when
// closed (unregistered now and freed at the next flush, since the close may
// run inside the window's own press).
#include <memory>

#include "ui/wb_menu.h"

namespace ChatForms {

inline void ShowModal(Twb_Form& Form) {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(&Form);
  MenuHandler->SetModal(true, &Form);
}

// Ends Self's modal state; when Slot holds it, the slot lets go of it.
template <class Form>
void Dispose(std::unique_ptr<Form>& Slot, Form* Self) {
  if (MenuHandler) MenuHandler->SetModal(false, Self);
  if (Slot.get() != Self) {
    if (MenuHandler) MenuHandler->RemoveForm(Self);
    return;
  }
  if (MenuHandler)
    MenuHandler->DisposeForm(Slot.release());
  else
    Slot.reset();
}

}  // namespace ChatForms
