// The whisper target goes to the first chat input in use: the ship parts
// store, the ship panel, the war HUD or the control panel.
#include <gtest/gtest.h>

#include "chat/wb_noteform.h"
#include "contests/WCGForm.h"
#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "shell/wb_gameset.h"
#include "testkit/own_man.h"
#include "testkit/whisper_target_fixture.h"
#include "travel/ship_windows.h"
#include "travel/shipyard.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

TEST_F(WhisperTarget, AcceptGoesToTheFirstChatInputInUse) {
  // Which inputs exist and are shown, and who takes the name: s the ship
  // parts store, b the ship panel, w the war HUD, p the control panel.
  const struct {
    bool Stock, Boat, War, Panel;
    char Taker;
  } cases[] = {
      {true, true, true, true, 's'},   {false, true, true, true, 'b'},
      {false, false, true, false, 'w'}, {false, false, true, true, 'p'},
      {false, false, false, false, '-'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.Taker));
    if (c.Stock) BuildStock = std::make_unique<TDorv_BuildStock>();
    CtrlBoat = std::make_unique<TDorv_CtrlBoat>();
    CtrlBoat->SetVisible(c.Boat);
    Warkind19Form = std::make_unique<Tzov_Warkind_19_Form>();
    Warkind19Form->SetVisible(c.War);
    ControlForm->SetVisible(c.Panel);
    ControlForm->FTalkTargetId = 0;
    SelectTalkerForm->FNameEditor->SetText(GB("甲一"));
    SelectTalkerForm->Accept();
    EXPECT_EQ(BuildStock && BuildStock->FChannelButton->FChannel == 1, c.Taker == 's');
    EXPECT_EQ(CtrlBoat->FWhisperTarget == 1001, c.Taker == 'b');
    EXPECT_EQ(Warkind19Form->FTalkTargetId == 1001, c.Taker == 'w');
    // The ship windows set the control panel's target too.
    EXPECT_EQ(ControlForm->FTalkTargetId == 1001, c.Taker == 'p' || c.Taker == 's' || c.Taker == 'b');
    BuildStock.reset();
    CtrlBoat.reset();
    Warkind19Form.reset();
  }
}

TEST_F(WhisperTarget, APressOnAnotherManWhispersThroughThePanelInUse) {
  // b the ship panel, w the war HUD, p the control panel takes the man.
  const struct {
    bool Boat, War, Panel;
    char Taker;
  } cases[] = {
      {true, true, false, 'b'}, {false, true, false, 'w'}, {false, true, true, 'p'}, {false, false, true, 'p'},
  };
  GameSet = std::make_unique<Twb_GameSet>();
  GameSet->Option(18) = 1;  // a click on a man whispers to him
  PutOwnMan(1, 0, 0, 2002);
  Twb_Man& other = *wb_Mans->GetMan(wb_Mans->AddMan(1001));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.Taker));
    CtrlBoat = std::make_unique<TDorv_CtrlBoat>();
    CtrlBoat->SetVisible(c.Boat);
    Warkind19Form = std::make_unique<Tzov_Warkind_19_Form>();
    Warkind19Form->SetVisible(c.War);
    ControlForm->SetVisible(c.Panel);
    ControlForm->FTalkTargetId = 0;
    other.MapPress(0, 0);
    EXPECT_EQ(CtrlBoat->FWhisperTarget == 1001, c.Taker == 'b');
    EXPECT_EQ(Warkind19Form->FTalkTargetId == 1001, c.Taker == 'w');
    EXPECT_EQ(ControlForm->FTalkTargetId == 1001, c.Taker == 'p' || c.Taker == 'b');
    CtrlBoat.reset();
    Warkind19Form.reset();
  }
  wb_Mans.reset();
  GameSet.reset();
}
