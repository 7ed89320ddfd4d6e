#include "contests/WCGForm.h"

#include "ui/wb_menu_controls.h"

std::unique_ptr<Tzov_Warkind_19_Form> Warkind19Form;
std::unique_ptr<TZov_WCGSelParty> WCGSelParty;
std::unique_ptr<TZov_WCGForm> WCGForm;

TZov_WCGSelParty::TZov_WCGSelParty() {
  for (Twb_Button*& button : FButtons) button = new Twb_Button(this);
}

void TZov_WCGForm::Open() {
  if (MenuHandler) MenuHandler->FocusControl(this);
}
