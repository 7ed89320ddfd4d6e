/*
 * Presses the global hot keys through the main window's own key handler in a world entered by the
 * stage fixture, then checks the result where it lands: the fold flags of the windows, the
 * screenshot file or the request queues. The program folder points at a temporary folder during
 * each test, so the screenshot is written and read there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/wb_file.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysbutton.h"
#include "net/wb_commute.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/files.h"
#include "role/wb_role.h"
#include "shell/wb_game.h"
#include "testkit/stage_fixture.h"
#include "testkit/temp_folder.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu_type.h"

namespace {

class WorldHotKeys : public StageFixture {
protected:
  void SetUp() override {
    StageFixture::SetUp();
    FSavedProgramFolder = ProgramFolder;
    ProgramFolder = Shots.Path();
  }
  // ProgramFolder is global, so it is put back before the base fixture shuts down and before Shots
  // is destroyed.
  void TearDown() override {
    ProgramFolder = FSavedProgramFolder;
    StageFixture::TearDown();
  }
  void Key(uint16_t Key, uint8_t Shift = 0) { Form1->FormKeyDown(Key, Shift); }

  TempFolder Shots;
  std::string FSavedProgramFolder;
};

}  // namespace

TEST_F(WorldHotKeys, EscFoldsAndUnfoldsTheInterface) {
  EnterWorld();
  ASSERT_TRUE(ControlForm);
  ASSERT_TRUE(SysButtons[0]);
  EXPECT_FALSE(ControlForm->FGaugeFolded);
  Key(VK_ESCAPE);
  EXPECT_TRUE(ControlForm->FGaugeFolded);
  EXPECT_TRUE(ControlForm->FBarFolded);
  EXPECT_TRUE(SysButtons[0]->FFolded);
  Key(VK_ESCAPE);
  EXPECT_FALSE(ControlForm->FGaugeFolded);
}

TEST_F(WorldHotKeys, ScreenshotCopiesTheFramePresentedLast) {
  std::string error;
  ASSERT_TRUE(Application->InitializeDisplay(error)) << error;
  EnterWorld();
  Display& display = *Application->GetDisplay();
  display.Frame().Fill(0xF800);  // red, presented
  display.Present();
  display.Frame().Fill(0x001F);  // blue, drawn after the flip
  Key('P', ssAlt);
  const std::string bytes = Files::ReadAll(ProgramFolder + "bmp10001.bmp");
  // 54 header bytes, then 600 rows of 800 * 3 = 2400 bytes; 2400 divides by 4, so the rows need no
  // padding.
  ASSERT_EQ(bytes.size(), 54u + 600 * 2400);
  // Pixel (400, 300), an even column: blue odd, green even, red odd.
  const size_t at = 54 + size_t(599 - 300) * 2400 + 400 * 3;
  EXPECT_EQ(uint8_t(bytes[at]), 1);
  EXPECT_EQ(uint8_t(bytes[at + 1]), 0);
  EXPECT_EQ(uint8_t(bytes[at + 2]), 255);
}

TEST_F(WorldHotKeys, AltZRepeatsTheLastGameMasterRequestForStaff) {
  EnterWorld();
  if (!OwnRole) OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FGameMaster = 1;
  OwnRole->FId = 1;
  // The numbers are little-endian: 2A 00 00 00 is target 42, 05 the command and 2C 01 the value
  // 300.
  const std::string request = Hex("73 2A 00 00 00 05 2C 01 01");
  // Counts the request in both queues, so the test does not depend on which one takes it.
  const auto queued = [&] {
    return std::count(Commute->FThrottledQueue.begin(), Commute->FThrottledQueue.end(), request) +
           std::count(Commute->FPriorityQueue.begin(), Commute->FPriorityQueue.end(), request);
  };
  // The last game-master request as the window manager keeps it.
  MenuHandler->FGmTarget = 42;
  MenuHandler->FGmCommand = 5;
  MenuHandler->FGmValue = 300;
  const auto before = queued();
  Key('Z', ssAlt);
  EXPECT_EQ(queued(), before + 1);
}
