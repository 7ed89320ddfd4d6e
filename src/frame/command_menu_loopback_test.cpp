// The command menu and the system menu end to end: the headless stage plays
// the gateway scenario "command_menu" after the world entry. System button 3
// opens the command menu; the first emote of tab 4 runs six frames after
// its click with the menu hidden and waits for its target, and a click on
// empty ground sends it at nobody. System button 4 opens the system menu:
// the password change sends the three texts lower-cased and frees its
// window, the special settings send their twelve pairs, the online time
// shows in the message box, and leaving the game sends 05 before the client
// closes the connection. Frames of the windows are written as pictures.
#include <gtest/gtest.h>

#include <string>

#include "engine/wb_db.h"
#include "frame/wb_chgpasswdform.h"
#include "frame/wb_commandform.h"
#include "frame/wb_newinfoform.h"
#include "frame/wb_settingsform.h"
#include "frame/wb_sysbutton.h"
#include "frame/wb_sysform.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "shell/world_state.h"
#include "testkit/gateway_process.h"
#include "testkit/window_loopback.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_scroll.h"
#include "testkit/test_paths.h"
#include "ui/wb_menu_type.h"

namespace {

class CommandMenuLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    FGround = 0x4208;
    GameSet = std::make_unique<Twb_GameSet>();
  }
  // The sample pictures, with the full-screen pages, and the stage's
  // windows made again to take them.
  void UseSampleWindows() {
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "pic/newinfo.mrg"),
                                DataFolder + "pic\\newinfo.mrg"));
    FreeCachePicDB();
    CreateCachePicDB(2, 2);
    for (auto& button : SysButtons) button.reset();
    CreateSysButtons();
    FreeWorldState();
    CreateWorldState();
  }
  void PressSysButton(int32_t Index) {
    const Twb_SysButton& b = *SysButtons[Index];
    Press(b.FLeft + b.FWidth / 2, b.FTop + b.FHeight / 2);
  }
  // A system menu button: its window hides and it acts 250 ms after the press.
  void PressSysMenu(int32_t Index) {
    PressSysButton(4);
    ASSERT_TRUE(SysForm->FVisible);
    PressMiddle(*SysForm->FButtons[Index]);
    TickClock += 300;
    Frame();
    MenuHandler->FlushQueues();
  }
};

TEST_F(CommandMenuLoopback, EmoteAtNothingPasswordSpecialSettingsOnlineTimeAndLeaving) {
  GatewayProcess gateway(GatewayScenario("command_menu"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return StageCtrl->FOnlineTime == 100; })) << gateway.Output();
  UseSampleWindows();

  // The command menu: tab 2 scrolled for a picture, then the first emote.
  PressSysButton(3);
  ASSERT_TRUE(CommandForm->FVisible);
  PressMiddle(*CommandForm->FTabs[1]);
  CommandForm->FScrollBar->SetPosition(1);
  CommandForm->ScrollChanged();
  WriteFrame("command_menu_tab2.png");
  PressMiddle(*CommandForm->FTabs[3]);
  ASSERT_EQ(CommandForm->FTab, 4);

  // A cell's hint after the mouse rests on it: the caption on one line in
  // its yellow box, its last character reaching the box's right end.
  {
    const Twb_CommandButton& cell = *CommandForm->FButtons[1];
    const std::string caption = CommandForm->CellCaption(
        4, (cell.FRow + CommandForm->FFirstRow[3]) * Twb_CommandForm::Columns + cell.FColumn);
    ASSERT_GE(caption.size(), 4u);
    const TRect r = cell.ScreenRect();
    MenuHandler->MouseMove(0, r.Left + 5, r.Top + 5);
    Frame();
    TickClock += 500;
    WriteFrame("command_menu_hint.png");
    const int32_t right = r.Left + 8 * int32_t(caption.size()) + 4;
    EXPECT_EQ(FFrame.Pixel(r.Left, r.Top), 0xFFE0);
    EXPECT_EQ(FFrame.Pixel(right - 1, r.Top + 18), 0xFFE0);
    int32_t inked = 0;  // text pixels in the last character's place
    for (int32_t y = r.Top + 2; y < r.Top + 19; ++y)
      for (int32_t x = right - 18; x < right - 2; ++x) inked += FFrame.Pixel(x, y) == 2113;
    EXPECT_GT(inked, 8);
    MenuHandler->MouseMove(0, 400, 100);
  }
  PressMiddle(*CommandForm->FButtons[0]);
  for (int frame = 0; frame < 5; ++frame) Frame();
  EXPECT_TRUE(CommandForm->FVisible);
  Frame();
  EXPECT_FALSE(CommandForm->FVisible);
  EXPECT_EQ(MouseCursor->FShape, 7);
  Press(400, 100);  // empty ground
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The password change.
  TickClock += 2000;
  PressSysButton(4);
  WriteFrame("system_menu.png");
  MenuHandler->SetFormVisible(SysForm.get(), false);
  PressSysMenu(1);
  ASSERT_TRUE(ChgPasswdForm && ChgPasswdForm->FVisible);
  const char* const texts[4] = {"Old1", "NewPw", "newpw", "Code9"};
  for (int k = 0; k < 4; ++k) {
    MenuHandler->FocusControl(ChgPasswdForm->FEditors[k]);
    for (const char* c = texts[k]; *c; ++c) MenuHandler->CharInput(uint8_t(*c));
  }
  PressMiddle(*ChgPasswdForm->FOKButton);
  EXPECT_FALSE(ChgPasswdForm);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The special settings: switch 1 off and OK.
  TickClock += 300;
  PressSysMenu(7);
  ASSERT_TRUE(SpecialForm && SpecialForm->FVisible);
  WriteFrame("special_settings.png");
  if (SpecialForm->FSwitches[1]) Press(SpecialForm->FLeft + 25, SpecialForm->FTop + 30);
  EXPECT_EQ(SpecialForm->FSwitches[1], 0);
  PressMiddle(*SpecialForm->FOKButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  TickClock += 300;
  Frame();
  MenuHandler->FlushQueues();

  // A topic page over the whole screen.
  PressSysMenu(2);
  ASSERT_TRUE(NewInfoForm && NewInfoForm->FVisible);
  NewInfoForm->ShowTopic();
  EXPECT_GE(NewInfoForm->FPagePicture, 0);
  WriteFrame("topic_page.png");
  NewInfoForm->MouseDown(0, 0, 0);
  MenuHandler->SetFormVisible(NewInfoForm.get(), false);

  // The online time.
  TickClock += 300;
  PressSysMenu(0);
  EXPECT_TRUE(MessageForm->FVisible);
  EXPECT_EQ(MessageForm->FPrompt, GB("累计上线时间：2小时5分"));
  PressMiddle(*MessageForm->FCloseButton);
  Later(300);
  Frame();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(MessageForm->FVisible);

  // Leaving: 05 goes out before the connection closes.
  TickClock += 300;
  PressSysMenu(9);
  ASSERT_TRUE(OKCancelForm->FVisible);
  PressMiddle(*OKCancelForm->FOKButton);
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

}  // namespace
