// The control panel end to end: the headless stage plays the gateway
// scenario "panel_chat" after the world entry. The qi gauge follows the
// server's maximum and value; lines typed into the panel's chat input go out
// on the starting channel 2 and, after the channel button turned to 0, on the
// world channel until the repetition rule refuses the fourth; the mute holds
// a line back but for the service channel until it is lifted. Esc folds the panel; Ctrl shows the gauge
// numbers and Ctrl+Right turns the shortcut page. The gateway checks every
// request; frames of the panel are written as pictures.
#include <gtest/gtest.h>

#include <string>

#include "chat/wb_noteform.h"
#include "frame/wb_controlform.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "role/wb_role_type.h"
#include "shell/wb_gameset.h"
#include "testkit/gateway_process.h"
#include "testkit/window_loopback.h"
#include "ui/wb_menu_type.h"

namespace {

class PanelChatLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    FGround = 0x4208;
    // The character's settings, loaded by the world entry as in the client.
    GameSet = std::make_unique<Twb_GameSet>();
  }
  void TearDown() override {
    SpeechAllowed = PublicSpeechAllowed = 1;
    WindowLoopback::TearDown();
  }
  static Twb_Editor& Input() { return *ControlForm->FChatInput; }
  // Types Text into the chat input and presses Enter, as the player does.
  void Type(const std::string& Text) {
    MenuHandler->FocusControl(&Input());
    for (const char c : Text) MenuHandler->CharInput(uint8_t(c));
    Key(VK_RETURN);
  }
  void Key(uint16_t Code, uint8_t Shift = 0) {
    MenuHandler->KeyDown(Code, Shift);
    MenuHandler->KeyUp(Code, Shift);
  }
  // The columns of the big qi gauge drawn in the gauge's own colour, read
  // off a frame: the row through its middle from its left edge on.
  int32_t QiGaugeColumns(TColor565 Colour) {
    Frame();
    const int32_t y = 600 - 74 + 7;
    int32_t columns = 0;
    while (columns < 200 && FFrame.Pixel(13 + columns, y) == Colour) ++columns;
    return columns;
  }
};

TEST_F(PanelChatLoopback, GaugeChatLinesMuteFoldsAndPages) {
  const std::string scenario = GatewayScenario("panel_chat");
  ASSERT_FALSE(scenario.empty());
  GatewayProcess gateway(scenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));

  // Qi 250 of 1000: a quarter of the 136 columns.
  ASSERT_TRUE(RunUntil([] { return OwnRoleMaxQi() == 1000 && OwnRoleQi() == 250; }))
      << gateway.Output();
  Frame();
  const TColor565 qi = FFrame.Pixel(13, 600 - 74 + 7);
  EXPECT_EQ(QiGaugeColumns(qi), 34);
  WriteFrame("panel_unfolded.png");

  // Channel 2, nobody in view: a local line to no one.
  ASSERT_EQ(ControlForm->FChannelButton->FChannel, 2);
  Type("hi");
  EXPECT_EQ(Input().FText, "");
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The channel button steps on to 6, then to 0.
  while (ControlForm->FChannelButton->FChannel != 0) {
    Press(ControlForm->FChannelButton->ScreenRect());
    ASSERT_LE(ControlForm->FChannelButton->FChannel, 6);
  }
  EXPECT_EQ(ControlForm->FChannelButton->FCaption, GB("千里传音"));
  for (int i = 0; i < 3; ++i) {
    Later(2000);
    Type("hi");
    EXPECT_EQ(Input().FText, "") << i;
    ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  }
  Later(2000);
  Type("hi");
  EXPECT_TRUE(Noticed("换个话题吧"));
  EXPECT_EQ(Input().FText, "hi");
  EXPECT_TRUE(Flushed());

  // Muted: the line stays, but the service channel takes it; lifted: the
  // button steps from 7 on to 0, Page Up brings the line back, Enter sends.
  ASSERT_TRUE(RunUntil([] { return Noticed("您已经被禁言了"); })) << gateway.Output();
  Input().Clear();
  Later(2000);
  Type("ok");
  EXPECT_EQ(Input().FText, "ok");
  EXPECT_TRUE(Flushed());
  Press(ControlForm->FChannelPopButton->ScreenRect());
  Later(20);  // the tick shows the pop-up
  ASSERT_TRUE(ChannelPop && ChannelPop->FVisible);
  Press(ChannelPop->FLeft + 12 + 3, ChannelPop->FTop + 14 + 18 * 7 + 3);
  ASSERT_EQ(ControlForm->FChannelButton->FChannel, 7);
  Later(2000);
  Key(VK_RETURN);
  EXPECT_EQ(Input().FText, "");
  ASSERT_TRUE(RunUntil([] { return SpeechAllowed != 0; })) << gateway.Output();
  Press(ControlForm->FChannelButton->ScreenRect());
  ASSERT_EQ(ControlForm->FChannelButton->FChannel, 0);
  Later(2000);
  Key(VK_PRIOR);
  EXPECT_EQ(Input().FText, "ok");
  Key(VK_RETURN);
  EXPECT_EQ(Input().FText, "");
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // Full qi fills the gauge.
  ASSERT_TRUE(RunUntil([] { return OwnRoleQi() == 1000; })) << gateway.Output();
  EXPECT_EQ(QiGaugeColumns(qi), 136);

  // Esc folds the gauge column and the bar, and unfolds them again.
  Key(VK_ESCAPE);
  EXPECT_TRUE(ControlForm->FGaugeFolded && ControlForm->FBarFolded);
  WriteFrame("panel_folded.png");
  Key(VK_ESCAPE);
  EXPECT_FALSE(ControlForm->FGaugeFolded || ControlForm->FBarFolded);

  // Ctrl held shows the gauge numbers; Ctrl+Right turns to shortcut page 2.
  MenuHandler->FocusControl(nullptr);
  const uint16_t page = GameSet->FShortcutPage;
  uint16_t ctrl = VK_CONTROL, right = VK_RIGHT;
  MenuHandler->KeyDown(ctrl, ssCtrl);
  EXPECT_EQ(ControlForm->FShowGaugeNumbers, 1);
  MenuHandler->KeyDown(right, ssCtrl);
  EXPECT_EQ(GameSet->FShortcutPage, page + 1);
  EXPECT_EQ(page, 1);
  WriteFrame("panel_ctrl_held.png");
  MenuHandler->KeyUp(right, ssCtrl);
  MenuHandler->KeyUp(ctrl, 0);
  EXPECT_EQ(ControlForm->FShowGaugeNumbers, 0);

  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
