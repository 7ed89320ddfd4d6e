// The channel pop-up, the channel switches window and the hot key window.
#include <gtest/gtest.h>

#include "chat/wb_noteform.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "shell/wb_gameset.h"

namespace {

// Drives the channel windows with simulated mouse presses and button callbacks, then checks the
// forms' fields, the settings in GameSet and the bytes queued in Commute. The constructor builds
// the globals the windows work with and the destructor takes them down in reverse, so MsgSender
// goes before the Commute it was given. ChannelForm is unregistered from MenuHandler before it is
// deleted. The destructor does not cover ChannelHotKey, so a test that opens it has to remove and
// reset it itself.
class ChannelWindows : public ::testing::Test {
protected:
  ChannelWindows() {
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    GameSet = std::make_unique<Twb_GameSet>();
    GameSet->SetDefaults();
    Commute = std::make_unique<Twb_Commute>();
    MsgSender = std::make_unique<Twb_MsgSender>(*Commute);
    ControlForm = std::make_unique<Twb_ControlForm>();
    ControlForm->SetVisible(true);
  }
  ~ChannelWindows() override {
    if (ChannelForm) MenuHandler->RemoveForm(ChannelForm.get());
    ChannelForm.reset();
    ChannelPop.reset();
    ControlForm.reset();
    MsgSender.reset();
    Commute.reset();
    GameSet.reset();
    MenuHandler.reset();
  }
  // Presses item 1..12 of the switches window.
  void PressItem(int Item) {
    const int column = (Item - 1) % 2, line = (Item - 1) / 2;
    ChannelForm->MouseDown(0, ChannelForm->FLeft + 20 + 110 * column + 5,
                           ChannelForm->FTop + 25 + 20 * line + 5);
  }
  std::string LastRequest() const {
    const auto& queue = Commute->FThrottledQueue;
    return queue.empty() ? std::string() : queue.back();
  }
};

}  // namespace

TEST_F(ChannelWindows, OkSendsAllThirteenSwitchesInSwitchOrder) {
  GameSet->FChannelSwitches[8] = 0;  // switch 9: no item, sent as stored
  OpenChannelForm();
  ASSERT_TRUE(ChannelForm);
  PressItem(3);  // "传音入密" off
  PressItem(9);  // item 9 is switch 10 ("字花频道", off by default): on
  ChannelForm->FOkButton->OnClick(0);
  std::string want = "*";
  // 1 on, 0 off (the settings' own request says off with 2; this one does not).
  const uint8_t on[13] = {1, 1, 0, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1};
  // An off switch puts a NUL byte inside the string. std::string compares by length, so these
  // bytes count and the expected request is 1 + 13 * 2 = 27 bytes long.
  for (int k = 1; k <= 13; ++k) {
    want += char(k);
    want += char(on[k - 1]);
  }
  EXPECT_EQ(LastRequest(), want);
  EXPECT_EQ(GameSet->FChannelSwitches[2], 0);
  EXPECT_EQ(GameSet->FChannelBoxes[2], 0);
  EXPECT_EQ(GameSet->FChannelSwitches[9], 1);
}

TEST_F(ChannelWindows, CancelLeavesTheStoredSwitches) {
  OpenChannelForm();
  PressItem(1);
  EXPECT_EQ(ChannelForm->FSwitches[0], 0);
  Commute->FThrottledQueue.clear();
  EXPECT_FALSE(ChannelForm->FCancelButton->OnClick) << "Cancel only hides the window";
  // Opening the window again reloads FSwitches from GameSet, which is what discards the flipped
  // copy.
  OpenChannelForm();
  EXPECT_EQ(ChannelForm->FSwitches[0], 1) << "the stored switch, not the flipped one";
  EXPECT_EQ(GameSet->FChannelSwitches[0], 1);
  EXPECT_TRUE(Commute->FThrottledQueue.empty());
}

TEST_F(ChannelWindows, ThePopupChoosesTheChatInputChannel) {
  ChannelPop = std::make_unique<Twb_ChannelPop>();
  ChannelPop->MouseDown(0, ChannelPop->FLeft + 20, ChannelPop->FTop + 14 + 18 * 6 + 3);
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 6);
  // In match mode three rows from Top + 114; a press higher up does nothing.
  Commute->FMatchEntered = true;
  // Outside match mode the next press would hit row 0, so a channel that stays at 5 shows the
  // press was ignored.
  ControlForm->FChannelButton->FChannel = 5;
  ChannelPop->MouseDown(0, ChannelPop->FLeft + 20, ChannelPop->FTop + 14 + 3);
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 5);
  ChannelPop->MouseDown(0, ChannelPop->FLeft + 20, ChannelPop->FTop + 114 + 18 * 2 + 3);
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 2);
  EXPECT_EQ(ChannelPop->RowAt(ChannelPop->FLeft + 20, ChannelPop->FTop + 114 + 18 * 3 + 3), -1);
}

TEST_F(ChannelWindows, HotKeysChooseTheChannelsTheSwitchCommandStepsThrough) {
  OpenChannelHotKey();
  for (int i = 0; i < 8; ++i) ChannelHotKey->FFlags[i] = 0;
  ChannelHotKey->MouseDown(0, ChannelHotKey->FLeft + 20 + 110 + 5, ChannelHotKey->FTop + 45 + 5);
  EXPECT_EQ(ChannelHotKey->FFlags[1], 1);
  ChannelHotKey->FFlags[6] = 1;
  ChannelHotKey->FOkButton->OnClick(0);
  EXPECT_EQ(NextTickedChannel(1), 6);
  EXPECT_EQ(NextTickedChannel(6), 1) << "wrapping from 7 to 0";
  GameSet->FChannelHotKeys[6] = 0;
  EXPECT_EQ(NextTickedChannel(1), 1) << "no other ticked channel";
  MenuHandler->RemoveForm(ChannelHotKey.get());
  ChannelHotKey.reset();
}
