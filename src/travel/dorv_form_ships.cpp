// The list window's ship rows (ShipListRows): the harbour's consign menu
// and the purchase of a ship from the market.
#include <string>

#include "frame/dorv_form.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "travel/shipyard.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

// Handles the ship rows: row 1 of the consign menu notes a pending request before asking for the
// ships, so that the list that answers can open for consigning, while row 2 asks without a note.
void ShipMenuChoice(TDorv_Form& W, int32_t Row) {
  if (Row == 1) {
    W.NotePendingRequest(TDorv_Form::ConsignPendingRequest);
    SendShipyardRequest(27, std::string());
  } else if (Row == 2) {
    SendShipyardRequest(66, std::string());
  }
}

void BuyMarketShip(TDorv_Form& W) {
  TDorv_MainSelForm* market = Dorv_MainSelForm.get();
  if (!market || market->FKind != 3) return W.Close();
  // The chosen row may now hold another ship: with ship 9 sold and ship 4 in its place, the
  // purchase ends here.
  if (!market->ChosenRowUnchanged()) {
    ShipyardNotice(GB("船已售出"));
    return W.BackToShipyard();
  }
  if (TextInputForm)
    TextInputForm->ShowTextInput(
        GB("请为你买下的船取名"),
        [](bool OK, const std::string& Text) {
          if (Dorv_MainSelForm) Dorv_MainSelForm->NewNameAnswer(OK, Text);
        },
        TDialogOwner(*market));
}

void ShipyardTakesModal() {
  if (MenuHandler && Dorv_MainSelForm) MenuHandler->SetModal(true, Dorv_MainSelForm.get());
}
