// The list window's ship rows: the consign choice notes itself for the
// sell list, and buying a market ship names it only while the market still
// offers it.
#include "frame/dorv_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "shell/game_seams.h"
#include "shell/wb_stage.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/shipyard_bodies.h"
#include "testkit/toolkit_harness.h"
#include "testkit/wire_frames.h"
#include "travel/shipyard.h"
#include "ui/server_lists.h"
#include "ui/wb_dialogs.h"

namespace {

using Strings = std::vector<std::string>;

class ListWindowShips : public ::testing::Test {
protected:
  ListWindowShips() {
    Travel::InstallSeams();  // the list window's ship rows
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
    ServerListWindow = Dorv_Form.get();
    TextInputForm = std::make_unique<Twb_TextInputForm>();
    MenuHandler->AddForm(TextInputForm.get());
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    Requests = std::make_unique<ScopedRequestBuilder>();
  }
  ~ListWindowShips() override {
    if (Dorv_MainSelForm) MenuHandler->RemoveForm(Dorv_MainSelForm.get());
    Dorv_MainSelForm.reset();
    Requests.reset();
    StageCtrl.reset();
    MenuHandler->RemoveForm(TextInputForm.get());
    TextInputForm.reset();
    MenuHandler->RemoveForm(Dorv_Form.get());
    Dorv_Form.reset();
  }
  // The market of two ships, the second asked about, its parts listed.
  TDorv_MainSelForm& MarketAskedAboutGull() {
    StageCtrl->Dispatch(186, Hex("68") + ShipMarketRecord(7, 1, 12000, "Swift") + ShipMarketRecord(9, 2, 500, "Gull"));
    TDorv_MainSelForm& m = *Dorv_MainSelForm;
    m.FSelected = 1;
    m.FChosenId = 9;
    m.FChosenName = "Gull";
    StageCtrl->Dispatch(186, Hex("6B 02 04") + "Gull" + Hex("00 14 32"));
    Requests->Clear();
    return m;
  }
  ToolkitHarness H;
  FakeToolkitGame Toolkit;
  std::unique_ptr<ScopedRequestBuilder> Requests;
};

}  // namespace

TEST_F(ListWindowShips, TheConsignChoiceNotesItselfAndAsksForTheShips) {
  OpenServerListPopup(255, 105, std::string());
  ASSERT_TRUE(Dorv_Form->Shown);
  Dorv_Form->ChooseMenuRow(105, 1);
  // Row 1 sends 27, hex 1B, and row 2 sends 66, hex 42. The pending entry 156 is hex 9C, the first
  // byte of both requests.
  EXPECT_EQ(Requests->Queued(), Strings{Hex("9C 1B")});
  EXPECT_EQ(Dorv_Form->FPendingRequests, std::vector<uint8_t>{156});
  Requests->Clear();
  Dorv_Form->ChooseMenuRow(105, 2);
  EXPECT_EQ(Requests->Queued(), Strings{Hex("9C 42")});
}

TEST_F(ListWindowShips, AStillOfferedShipIsNamedAndASoldOneIsTold) {
  TDorv_MainSelForm& m = MarketAskedAboutGull();
  ASSERT_TRUE(Dorv_Form->Shown);
  Dorv_Form->BuyShipClick();
  EXPECT_EQ(MenuHandler->FModalForm, TextInputForm.get());
  TextInputForm->FEditor->SetText("Kite");
  TextInputForm->OKClick();
  // After 9C 43 come the ship's id 9, the length 4 of its old name, then the old and new names;
  // the new one carries no length.
  EXPECT_EQ(Requests->Queued(), Strings{Hex("9C 43 09 04") + "GullKite"});
  EXPECT_FALSE(Dorv_Form->Shown);
  EXPECT_EQ(MenuHandler->FModalForm, &m);

  // The row was sold and another ship took its index.
  MarketAskedAboutGull();
  StageCtrl->Dispatch(186, Hex("6A 09"));
  // The newcomer differs from the sold ship only in its id, 4 instead of 9, so a comparison by
  // name or price would miss the change.
  StageCtrl->Dispatch(186, Hex("69") + ShipMarketRecord(4, 2, 500, "Gull"));
  Dorv_Form->BuyShipClick();
  EXPECT_EQ(Toolkit.Notices, Strings{GB("船已售出")});
  EXPECT_FALSE(Dorv_Form->Shown);
  EXPECT_EQ(MenuHandler->FModalForm, Dorv_MainSelForm.get());
}

// Leaving the offer gives the market the modal state back.
TEST_F(ListWindowShips, LeavingTheOfferReturnsToTheMarket) {
  TDorv_MainSelForm& m = MarketAskedAboutGull();
  ASSERT_TRUE(Dorv_Form->Shown);
  ASSERT_TRUE(Dorv_Form->Button2.OnClick);
  Dorv_Form->Button2.OnClick();
  EXPECT_FALSE(Dorv_Form->Shown);
  EXPECT_EQ(MenuHandler->FModalForm, &m);
  // Leaving is settled in the client alone; the server is told nothing.
  EXPECT_TRUE(Requests->Queued().empty());
}
