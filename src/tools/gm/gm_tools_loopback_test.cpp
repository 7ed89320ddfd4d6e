// A game master's tools end to end: the headless stage plays the gateway
// scenarios "gm_tools" (a senior game master) and "gm_monitor" (an
// inspector of the assistant staff). Each logs in as a character of the
// client's built-in staff classes; the player presses F9, clicks the command
// window's rows and types his answers into their prompts; the server's
// answers fill the list windows; Alt+Z repeats the last request; Alt+P
// leaves the information file beside the screenshot. The list windows are
// written as pictures.
#include <gtest/gtest.h>

#include <string>

#include "platform/app.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/system_info.h"
#include "role/wb_role.h"
#include "shell/wb_game.h"
#include "testkit/gateway_process.h"
#include "testkit/window_loopback.h"
#include "tools/gm/TVW_GM_Unit.h"
#include "tools/gm/TVW_LockForm.h"
#include "tools/gm/gm_staff_classes.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

class GmToolsLoopback : public WindowLoopback {
protected:
  void TearDown() override {
    GMForm.reset();
    VW_ShowAtrForm.reset();
    VW_LockForm.reset();
    ZOV_SelForm.reset();
    for (auto& input : GmTextInputs) input.reset();
    GmState = TGmState();
    WindowLoopback::TearDown();
  }
  void Key(uint16_t Key, uint8_t Shift = 0) { Form1->FormKeyDown(Key, Shift); }
  // A row of the command window clicked, scrolled into view by its arrows.
  void ClickRow(int32_t Row) {
    ASSERT_TRUE(GMForm && GMForm->FVisible);
    // An arrow takes the next press once its pressed frame is over.
    for (int k = 0; k < 22 && Row - 1 >= GMForm->FTopRow + TGmListForm::VisibleRows; ++k) {
      PressMiddle(*GMForm->FDownButton);
      Later(300);
    }
    for (int k = 0; k < 22 && Row - 1 < GMForm->FTopRow; ++k) {
      PressMiddle(*GMForm->FUpButton);
      Later(300);
    }
    ASSERT_LE(GMForm->FTopRow, Row - 1);
    ASSERT_GT(GMForm->FTopRow + TGmListForm::VisibleRows, Row - 1);
    Press(GMForm->FLeft + 20, GMForm->FTop + 80 + 21 * (Row - 1 - GMForm->FTopRow) + 5);
  }
  // Types into the prompt that asks, key by key as the window manager hands
  // them to its focused editor, and presses its OK.
  void Type(Twb_TextInputForm& Input, const std::string& Text) {
    Frame();
    ASSERT_TRUE(Input.FVisible);
    for (const char c : Text) MenuHandler->CharInput(uint8_t(c));
    ASSERT_EQ(Input.FEditor->FText, Text);
    PressMiddle(*Input.FOKButton);
    Later(300);
    Frame();
    MenuHandler->FlushQueues();
  }
  void Step(GatewayProcess& Gateway) { ASSERT_TRUE(RunUntil(Flushed)) << Gateway.Output(); }

  // The machine the client runs on; the office machine's address is the
  // built-in one.
  FakeSystemInfo FSystem;
};

// The senior game master of the built-in classes: the command window off
// and on the office machine, the server's mute and the locked players.
TEST_F(GmToolsLoopback, SeniorCommandWindowOffAndOnTheOfficeMachine) {
  GatewayProcess gateway(GatewayScenario("gm_tools"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(OwnRole && OwnRole->FGameMaster);
  ASSERT_TRUE(GmStaffClasses.IsSenior(OwnRole->FId)) << OwnRole->FId;
  FSystem.Addresses = {"10.9.9.9"};

  // Off the office machine: 22 rows; "禁言" is refused; the jailed players'
  // list goes out and releases the window.
  Key(VK_F9);
  ASSERT_TRUE(GMForm && GMForm->FVisible);
  EXPECT_EQ(GMForm->FCount, 22);
  EXPECT_EQ(GMForm->FRows, 12);
  WriteFrame("gm_tools_command.png");
  ClickRow(1);
  EXPECT_TRUE(Noticed("无此权限"));
  ClickRow(17);
  Step(gateway);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(GMForm);

  // On the office machine (the last of its addresses is the office's) a
  // fresh window mutes 123.
  FSystem.Addresses = {"10.9.9.9", GmStaffClasses.OfficeAddress};
  Key(VK_F9);
  ClickRow(1);
  Type(*TextInputForm, "123");
  Step(gateway);

  // The server mutes the game master himself.
  ASSERT_TRUE(RunUntil([] { return Noticed("您已经被禁言了"); })) << gateway.Output();
  EXPECT_EQ(SpeechAllowed, 0);

  // The locked players: the window goes, the answer fills the list.
  ClickRow(10);
  ASSERT_TRUE(RunUntil([] { return VW_LockForm && VW_LockForm->FCount == 2; })) << gateway.Output();
  EXPECT_EQ(VW_LockForm->FLines[0], GB("501    加速器   30"));
  EXPECT_FALSE(GMForm);
  WriteFrame("gm_tools_locked.png");
  PressMiddle(*VW_LockForm->FCloseButton);
  Later(300);
  MenuHandler->FlushQueues();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

// An inspector of the built-in classes (not an observer): the monitor, the
// picker, Alt+Z and Alt+P.
TEST_F(GmToolsLoopback, InspectorMonitorPickerRepeatAndInformationFile) {
  GatewayProcess gateway(GatewayScenario("gm_monitor"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(OwnRole && OwnRole->FGameMaster);
  const int32_t own = OwnRole->FId;
  ASSERT_TRUE(GmStaffClasses.IsInspector(own) && !GmStaffClasses.IsObserver(own)) << own;
  FSystem.Addresses = {"10.9.9.9"};

  // The monitor of 77 every 5 minutes.
  Key(VK_F9);
  ClickRow(16);
  Type(*TextInputForm, "5");
  Type(*GmTextInputs[1], "77");
  ASSERT_TRUE(RunUntil([] { return VW_ShowAtrForm && VW_ShowAtrForm->FVisible && VW_ShowAtrForm->FCount > 0; }))
      << gateway.Output();
  EXPECT_EQ(VW_ShowAtrForm->FLines[0], GB("玩家姓名:乙二"));
  EXPECT_EQ(VW_ShowAtrForm->FLines[1], GB("玩家ID:77"));
  EXPECT_NE(Files::ReadAll(GmMonitorLogPath()).find(GB("玩家姓名：乙二")), std::string::npos);
  WriteFrame("gm_monitor_attributes.png");

  // A row of the attribute window opens the picker; a click beside both
  // choices closes it, the attribute window and the command window.
  Press(VW_ShowAtrForm->FLeft + 20, VW_ShowAtrForm->FTop + 85);
  ASSERT_TRUE(ZOV_SelForm && ZOV_SelForm->FVisible);
  WriteFrame("gm_monitor_picker.png");
  Press(ZOV_SelForm->FLeft + 190, ZOV_SelForm->FTop + 50);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(ZOV_SelForm);
  EXPECT_FALSE(VW_ShowAtrForm);
  EXPECT_FALSE(GMForm);

  // The monitor's settings outlive the window.
  EXPECT_EQ(GmState.FMonitorMinutes, 5);
  EXPECT_EQ(GmState.FMonitorTarget, 77);
  ASSERT_TRUE(RunUntil([] { return Noticed("77 IP: 10.0.0.5"); })) << gateway.Output();

  // Alt+Z: the window manager remembers the monitor's request and sends it
  // again, named by its command.
  Key('Z', ssAlt);
  EXPECT_TRUE(Noticed("使用了GM 特异功能 查玩家属性"));
  Step(gateway);

  // Alt+P: the information file beside the picture holds the own id.
  Key('P', ssAlt);
  const std::string info = Files::ReadAll(ProgramFolder + "bmp10001.psf");
  ASSERT_EQ(info.size(), 9472u);
  auto field = [&info](size_t Record, size_t Offset) {
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) v |= uint32_t(uint8_t(info[Record * 37 + Offset + k])) << (8 * k);
    return int32_t(v);
  };
  const int32_t m = (field(0, 0) ^ 0xBA) - 0xF1;
  EXPECT_EQ((field(4, 0) ^ 0x9A3F5) - m * m - 0x4B7E2, own);
  const Twb_Man* man = OwnMan();
  ASSERT_TRUE(man);
  EXPECT_EQ((field(3, 0) ^ 0x93DA) - m * m - 0x9B7, man->NowMap);
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
