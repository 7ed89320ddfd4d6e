#include "events/Gorp_NormalForm.h"

std::unique_ptr<TGorp_NormalForm> NormalForm;

void TGorp_NormalForm::Close() {
  if (!NormalForm) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(NormalForm.release());
  else
    NormalForm.reset();
}
