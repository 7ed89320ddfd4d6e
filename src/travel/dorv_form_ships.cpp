// The list window's ship rows: the harbour's consign menu, the purchase of
// a ship from the market, and the automatic-reconnection warning's OK.
#include <string>

#include "frame/dorv_form.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "frame/wb_settingsform.h"
#include "travel/shipyard.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

// Answers the list window's ship rows and buttons: a choice becomes a shipyard request or control
// goes back to the window underneath. Buying passes through the market window, which gets the
// typed name. Other row numbers send nothing.
void TDorv_Form::ShipMenuChoice(int32_t Row) {
  if (Row == 1) {
    NotePendingRequest(ConsignPendingRequest);
    SendShipyardRequest(27, std::string());
  } else if (Row == 2) {
    SendShipyardRequest(66, std::string());
  }
}

void TDorv_Form::BuyShipClick() {
  TDorv_MainSelForm* market = Dorv_MainSelForm.get();
  if (!market || market->FKind != 3) return Close();
  // A sale can put another ship at the chosen index, so the offer is compared before a name is
  // asked for.
  if (!market->ChosenRowUnchanged()) {
    ShipyardNotice(GB("船已售出"));
    return BackToShipyard();
  }
  if (TextInputForm)
    TextInputForm->ShowTextInput(
        GB("请为你买下的船取名"),
        [](bool OK, const std::string& Text) {
          // The answer comes later, so the market is looked up again instead of using the captured
          // pointer.
          if (Dorv_MainSelForm) Dorv_MainSelForm->NewNameAnswer(OK, Text);
        },
        TDialogOwner(*market));
}

void TDorv_Form::BackToShipyard() {
  Close();
  if (MenuHandler && Dorv_MainSelForm) MenuHandler->SetModal(true, Dorv_MainSelForm.get());
}

void TDorv_Form::AutoConnectWarningOk() {
  Close();
  if (MenuHandler && SpecialForm) MenuHandler->SetModal(true, SpecialForm.get());
}
