// The list window's ship rows: the harbour's consign menu and the purchase
// of a ship from the market.
#include <string>

#include "events/dorv_form.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "travel/shipyard.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

// Answers a chosen row of the list window with a shipyard request or, for a ship purchase, with a
// name prompt whose answer goes to the market form.
void TDorv_Form::ConsignChoice(int32_t Row) {
  if (Row == 1) {
    NotePendingRequest(ConsignPendingRequest);
    SendShipyardRequest(27, std::string());
  } else if (Row == 2) {
    SendShipyardRequest(66, std::string());
  }
}

void TDorv_Form::ConfirmShipPurchase() {
  TDorv_MainSelForm* market = Dorv_MainSelForm.get();
  if (!market || market->FKind != 3) return Close();
  if (!market->ChosenRowUnchanged()) {
    ShipyardNotice(GB("船已售出"));
    Close();
    // Close comes first, so that the modal state ends up with the market.
    if (MenuHandler) MenuHandler->SetModal(true, market);
    return;
  }
  if (TextInputForm)
    TextInputForm->ShowTextInput(
        GB("请为你买下的船取名"),
        [](bool OK, const std::string& Text) {
          // Looked up afresh, since the market may be gone when the answer comes.
          if (Dorv_MainSelForm) Dorv_MainSelForm->NewNameAnswer(OK, Text);
        },
        TDialogOwner(*market));
}
