/*
 * Opens the mercenary window and its action-mode list; each Open stores its page or modes before
 * the form becomes visible.
 */
#include "social/mercenary.h"

#include "role/wb_role.h"

std::unique_ptr<Ttul_MercenaryForm> MercenaryForm;

void Ttul_ListForm::Open(uint8_t ListMode) {
  FListMode = ListMode;
  // Without OwnRole the mode is 0.
  FCurrentMode = uint8_t(OwnRole ? OwnRole->GetMercenaryMode() : 0);
  SetVisible(true);
}

Ttul_MercenaryForm::Ttul_MercenaryForm() : FModeList(std::make_unique<Ttul_ListForm>()) {
  if (MenuHandler) MenuHandler->AddForm(FModeList.get());
}

void Ttul_MercenaryForm::Open(uint8_t Page) {
  FPage = Page;
  SetVisible(true);
}
