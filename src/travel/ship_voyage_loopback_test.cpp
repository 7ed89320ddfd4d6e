// A voyage end to end: the headless stage on the test clock against the
// local test gateway playing "ship_voyage". On the ground map 1000 the own
// man goes aboard his own ship; the supplies bring the invitation, whose OK
// without guests asks to set sail; the ship sails out, the wind turns, the
// sails go up by F3, F2 finds no course, a shot takes a shell, F5 opens the
// job window for the sailor the crew list named, F6 rows, and the voyage
// ends. The gateway checks every request byte for byte; frames of the
// panel, the invitation, the job window and the stations pop-up are written
// under the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "frame/wb_controlform.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "testkit/gateway_process.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr int32_t VoyageOwnId = 1001;

class ShipVoyageLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    Files::ForceDirectories(DataFolder + "dat");
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "Dat/ShipItem.dat"),
                                DataFolder + "dat\\ShipItem.dat"));
  }
  void TearDown() override {
    for (Twb_GrBasic* w : {static_cast<Twb_GrBasic*>(AllotWork.get()), static_cast<Twb_GrBasic*>(InvitManGetOnShip.get()),
                           static_cast<Twb_GrBasic*>(CtrlBoat.get())})
      if (w && MenuHandler) MenuHandler->RemoveForm(w);
    AllotWork.reset();
    InvitManGetOnShip.reset();
    CtrlBoat.reset();
    BoatManager.reset();
    WindowLoopback::TearDown();
  }
  static void Key(uint16_t Code) {
    MenuHandler->KeyDown(Code, 0);
    MenuHandler->KeyUp(Code, 0);
  }
};

TEST_F(ShipVoyageLoopback, BoardSetSailTurnTheSailsFireAndComeBack) {
  GatewayProcess gateway(GatewayScenario("ship_voyage"));
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();

  // Aboard his own ship the captain keeps the control panel until he sails.
  ASSERT_TRUE(RunUntil([] { return InvitManGetOnShip && Flushed(); })) << gateway.Output();
  ASSERT_TRUE(CtrlBoat);
  EXPECT_FALSE(CtrlBoat->FVisible);
  EXPECT_EQ(CtrlBoat->FCrew[1].Id, VoyageOwnId);
  EXPECT_EQ(CtrlBoat->FShells, 5);
  EXPECT_EQ(InvitManGetOnShip->FSeats, 3);
  WriteFrame("ship_invitation.png");

  // OK without guests asks to set sail; OK sends the jobs and sets sail.
  PressMiddle(*InvitManGetOnShip->FOKButton);
  ASSERT_EQ(MenuHandler->FModalForm, OKCancelForm.get());
  PressMiddle(*OKCancelForm->FOKButton);
  EXPECT_FALSE(InvitManGetOnShip);

  // Sailing out: the panel in place of the control panel.
  ASSERT_TRUE(RunUntil([] { return CtrlBoat && CtrlBoat->FVisible && Flushed(); })) << gateway.Output();
  EXPECT_FALSE(ControlForm->FVisible);
  EXPECT_EQ(MouseCursor->FShape, 11);
  EXPECT_EQ(BoatManager->AtSea, 1);

  // The wind from the east; the sails go up.
  ASSERT_TRUE(RunUntil([] { return CtrlBoat->FWindSector == 6 && CtrlBoat->FCrew[2].Id == 1002; })) << gateway.Output();
  Key(VK_F1 + 2);
  EXPECT_EQ(CtrlBoat->FButtonHints[3], GB("收帆"));
  Key(VK_F1 + 1);
  EXPECT_TRUE(Noticed("请先点画面，启动行驶方向"));
  ASSERT_TRUE(RunUntil([] { return CtrlBoat->FShells == 4; })) << gateway.Output();
  WriteFrame("ship_panel.png");

  // The stations pop-up over the standby icon, once the mouse rested there.
  MenuHandler->MouseMove(0, 485, 480);
  Frame();
  Later(500);
  Frame();
  ASSERT_TRUE(RunUntil([] { return CtrlBoat->FWorkerPop->FVisible; }));
  EXPECT_EQ(CtrlBoat->FWorkerPop->FMode, 4);
  WriteFrame("ship_stations.png");

  // The job window for the sailor, closed again.
  Key(VK_F1 + 4);
  ASSERT_TRUE(AllotWork);
  EXPECT_EQ(AllotWork->FMode, 2);
  WriteFrame("ship_jobs.png");
  PressMiddle(*AllotWork->FCloseButton);
  EXPECT_FALSE(AllotWork);

  // Rowing; the end of the voyage gives the control panel back.
  Key(VK_F1 + 5);
  ASSERT_TRUE(RunUntil([] { return !CtrlBoat && Flushed(); })) << gateway.Output();
  EXPECT_TRUE(ControlForm->FVisible);
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
