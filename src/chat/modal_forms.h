#pragma once
// The chat windows are shown focused and modal (and let go of with
// ui/form_slot.h's DisposeFormSlot).
#include "ui/wb_menu.h"

namespace ChatForms {

inline void ShowModal(Twb_Form& Form) {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(&Form);
  MenuHandler->SetModal(true, &Form);
}

}  // namespace ChatForms
