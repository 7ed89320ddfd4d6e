#include "events/Gorp_MapForm.h"

std::unique_ptr<TGorp_MapForm> GorpMapForm;

int32_t TGorp_MapForm::CoversMap(int16_t MapNumber) const { return MapNumber == 8 ? 1 : 0; }

void TGorp_MapForm::ShowAreaMap() {
  if (MenuHandler) MenuHandler->FocusControl(this);
  SetVisible(true);
}
