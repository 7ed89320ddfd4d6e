// The command menu's channel commands at sea and beside the ship parts
// store.
#include <gtest/gtest.h>

#include <cstdint>

#include "frame/wb_commandform.h"
#include "frame/wb_commandform_fixture.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/wire_frames.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "travel/shipyard.h"

namespace {

// The own ship has sailed out (the ship message that says so): the
// captain's panel is shown in place of the control panel.
class ChatAtSea : public CommandMenu {
protected:
  ChatAtSea() {
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    MsgSender = std::make_unique<Twb_MsgSender>(*Commute);  // on the stage's connection
    BoatManager = std::make_unique<TDorv_BoatManager>();
    BoatManager->OwnShipId = 1001;  // his own ship: he is its captain
    CtrlBoat = std::make_unique<TDorv_CtrlBoat>();
    MenuHandler->AddForm(CtrlBoat.get());
    StageCtrl->Dispatch(186, Hex("19 01"));
    TakeRequests();
  }
  ~ChatAtSea() override {
    if (BuildStock) MenuHandler->RemoveForm(BuildStock.get());
    BuildStock.reset();
    MenuHandler->RemoveForm(CtrlBoat.get());
    CtrlBoat.reset();
    BoatManager.reset();
    StageCtrl.reset();
  }
  static int32_t CaptainChannel() { return CtrlBoat->FChannelButton->FChannel; }
};

TEST_F(ChatAtSea, TheChannelCommandsAndTheCycleWorkOnTheCaptainsPanel) {
  ASSERT_TRUE(CtrlBoat->FVisible);
  ASSERT_FALSE(ControlForm->FVisible);
  RunCommandNo(1003);
  EXPECT_EQ(CaptainChannel(), 3);
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 3);  // mirrored
  EXPECT_EQ(MenuHandler->FFocused, CtrlBoat->FChatEditor);
  for (uint8_t& flag : GameSet->FChannelHotKeys) flag = 0;
  GameSet->FChannelHotKeys[6] = 1;
  MenuHandler->FocusControl(nullptr);
  RunCommandNo(1010);
  EXPECT_EQ(CaptainChannel(), 6);
  EXPECT_EQ(MenuHandler->FFocused, CtrlBoat->FChatEditor);
  RunCommandNo(1010);  // only the current channel's flag: no change
  EXPECT_EQ(CaptainChannel(), 6);
}

TEST_F(ChatAtSea, TheGameMastersChannelNeverGoesToThePartsStore) {
  // A game master's control panel, hidden at sea; his id below the bound.
  OwnRole->FGameMaster = 1;
  OwnRole->FId = 50;
  MenuHandler->RemoveForm(ControlForm.get());
  ControlForm = std::make_unique<Twb_ControlForm>();
  MenuHandler->AddForm(ControlForm.get());
  ControlForm->SetVisible(false);
  BuildStock = std::make_unique<TDorv_BuildStock>();
  MenuHandler->AddForm(BuildStock.get());
  RunCommandNo(1012);
  EXPECT_EQ(CaptainChannel(), 8);
  EXPECT_EQ(BuildStock->FChannelButton->FChannel, 0);
  // Ashore during a construction: the parts store takes the other
  // channels, the game masters' channel goes to the control panel.
  CtrlBoat->SetVisible(false);
  ControlForm->SetVisible(true);
  ControlForm->FChannelButton->SetChannel(2);
  RunCommandNo(1012);
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 8);
  EXPECT_EQ(BuildStock->FChannelButton->FChannel, 0);
  RunCommandNo(1004);
  EXPECT_EQ(BuildStock->FChannelButton->FChannel, 4);
}

}  // namespace
