/*
 * Opens the one mail editor, made and registered on first use, and keeps its earlier text when
 * reopened.
 */
#include "chat/mail_editor.h"

std::unique_ptr<TMirt_EditMailForm> Mirt_EditMailForm;

void OpenPersonalMail() {
  if (!Mirt_EditMailForm) {
    Mirt_EditMailForm = std::make_unique<TMirt_EditMailForm>();
    if (MenuHandler) MenuHandler->AddForm(Mirt_EditMailForm.get());
  }
  Mirt_EditMailForm->OpenTo(std::string(), std::string(), Mirt_EditMailForm->FText);
}
