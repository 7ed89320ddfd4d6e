#pragma once
// Windows held in a global slot and closed from their own press: the close
// runs inside the window's own handler, so the window is unregistered now
// and freed at the window manager's next flush.
#include <memory>

#include "ui/wb_menu_type.h"

// Ends Self's modal state; when Slot holds Self the slot lets go of it,
// otherwise Self is only taken off the manager's list.
template <class Form>
void DisposeFormSlot(std::unique_ptr<Form>& Slot, Form* Self) {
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

// The window in Slot, made with Arguments and added to the window manager
// when missing.
template <class Form, class... Args>
Form& MadeAndRegistered(std::unique_ptr<Form>& Slot, Args... Arguments) {
  if (!Slot) {
    Slot = std::make_unique<Form>(Arguments...);
    if (MenuHandler) MenuHandler->AddForm(Slot.get());
  }
  return *Slot;
}
