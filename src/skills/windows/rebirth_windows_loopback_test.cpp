// The rebirth windows end to end: the headless stage against the local test
// gateway after the world entry, on the test clock. The rebirth window opens
// in mode 5 with one free point, sends the raised row and closes on the
// server's success; the special-skill point window (as NPC service 130 opens
// it) asks the confirmation panel for a point of row 2 and shows the busy
// cursor for the scene's time; a reborn character chooses an art for
// automatic practice, and the practice window opens. The gateway checks
// every request; frames of the windows and of the panel in its three kinds
// are written as pictures to look at.
#include <gtest/gtest.h>

#include <string>

#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_newrole.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/windows/DrillWugon.h"
#include "skills/windows/ThreeTurnRoleWugon.h"
#include "skills/windows/VWTransmigration.h"
#include "skills/windows/ZovExchangePoint.h"
#include "skills/windows/ZovOkCancelForm.h"
#include "testkit/gateway_process.h"
#include "testkit/table_writers.h"
#include "testkit/window_loopback.h"
#include "ui/wb_cursor.h"

namespace {

const std::string RebirthScenario = WorldEntryOn1201() + R"(
  {"send": [{"code": 176, "body": "05 14 14 14 14 14 14 14"}]},
  {"expect": {"code": 141, "body": "15 14 14 14 14 14 14 02"}},
  {"send": [{"code": 176, "body": "06 03"}]},
  {"expect": {"code": 49, "body": "1e 02"}},
  {"expect": {"code": 49, "body": "5b 7c 15 00 00 00 00"}},
  {"expect_close": {}}
]})";

class RebirthWindowsLoopback : public WindowLoopback {
protected:
  void TearDown() override {
    if (ZovOkCancelForm) ZovOkCancelForm->Close();
    if (ZovExchangePoint) ZovExchangePoint->Close();
    if (ThreeTurnRoleWugon) ThreeTurnRoleWugon.reset();
    if (MenuHandler) MenuHandler->FlushQueues();
    VWTransmigration.reset();
    DrillWugon.reset();
    WindowLoopback::TearDown();
    KFManager.reset();
  }
  // A reborn character with 5500 at 342 and the learning points a special
  // skill point needs.
  void PrepareCharacter() {
    TKFNameRecord name;
    name.Id = 5500;
    name.Name.Assign(GB("绝学一"));
    WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
    WriteFixtureFile(DataFolder + "dat\\KFName.dat", KFNameFileBytes({name}));
    WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
    KFManager = std::make_unique<TVW_KFManager>();
    OwnRole->FArts[0] = {0, 342, 0, 5500};
    OwnRole->FArts[1] = {0, 242, 0, 4023};
    OwnRole->FArtCount = 2;
    OwnRole->FTransmigrated = 1;
    OwnRole->FLearnPoints = 16300;
    const uint8_t points[5] = {10, 20, 30, 40, 50};
    for (int i = 0; i < 5; ++i) OwnRole->FResistPoints[i] = points[i];
    OwnRole->FFreeResistPoints = 100;
  }
};

TEST_F(RebirthWindowsLoopback, RebirthSpecialSkillPointAndAutomaticPractice) {
  GatewayProcess gateway(RebirthScenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  PrepareCharacter();

  // Mode 5, one free point: row 0 raised, OK; the success closes it.
  ASSERT_TRUE(RunUntil([] { return VWTransmigration != nullptr; })) << gateway.Output();
  EXPECT_EQ(VWTransmigration->Mode, 5);
  EXPECT_EQ(VWTransmigration->FreePoints, 1);
  Press(VWTransmigration->RaiseButtons[0]->ScreenRect());
  WriteFrame("rebirth_window.png");
  Press(VWTransmigration->OkButton->ScreenRect());
  ASSERT_TRUE(RunUntil([] { return Noticed("设定属性成功"); })) << gateway.Output();
  Later(20);
  EXPECT_FALSE(VWTransmigration);

  // The special-skill window, as NPC service 130 opens it: the plus of row
  // 2 asks the panel, OK sends the point and shows the busy cursor.
  OpenExchangePoint();
  ASSERT_TRUE(ZovExchangePoint);
  WriteFrame("special_skill_window.png");
  Press(ZovExchangePoint->AddButtons[2]->ScreenRect());
  ASSERT_TRUE(ZovOkCancelForm);
  EXPECT_EQ(ZovOkCancelForm->ChoiceValue, 2);
  WriteFrame("confirmation_point.png");
  Press(ZovOkCancelForm->OkButton->ScreenRect());
  EXPECT_FALSE(ZovOkCancelForm);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(MouseCursor->FShape, 102);
  EXPECT_TRUE(MouseCursor->FLocked);
  Later(SceneCtrl->FTimedActionTime + 10000 - TickClock);
  EXPECT_EQ(SceneCtrl->FTimedAction, 1);
  Later(1);
  EXPECT_EQ(SceneCtrl->FTimedAction, 0);  // the scene's time of shape 102 is up
  // The cursor's time-up ended the action and released the cursor.
  EXPECT_FALSE(MouseCursor->FLocked);
  ZovExchangePoint->Close();

  // The panel's other two kinds, drawn.
  OpenPanelModesChoice();
  WriteFrame("confirmation_modes.png");
  ZovOkCancelForm->Close();
  OpenGambleChoice(1);
  WriteFrame("confirmation_gamble.png");
  ZovOkCancelForm->Close();
  MenuHandler->FlushQueues();

  // Automatic practice: 5500 chosen, OK; the practice window opens.
  OpenAutoPracticeChoice();
  ASSERT_TRUE(ThreeTurnRoleWugon);
  ASSERT_EQ(ThreeTurnRoleWugon->Ids[0].size(), 1u);
  Press(ThreeTurnRoleWugon->FLeft + 30, ThreeTurnRoleWugon->FTop + 70 + 5);
  EXPECT_EQ(ThreeTurnRoleWugon->Selections[0], 0);
  MenuHandler->MouseMove(0, 10, 10);
  WriteFrame("auto_practice_window.png");
  // The levels end 186 and 372 pixels into the window: the last blue ink of
  // the first row of columns 0 and 1 lies those 186 pixels apart.
  auto lastBlue = [&](int32_t From, int32_t To) {
    int32_t last = -1;
    for (int32_t y = ThreeTurnRoleWugon->FTop + 70; y < ThreeTurnRoleWugon->FTop + 86; ++y)
      for (int32_t x = ThreeTurnRoleWugon->FLeft + From; x < ThreeTurnRoleWugon->FLeft + To; ++x)
        if (FFrame.Pixel(x, y) == 0x001F) last = std::max(last, x);
    return last;
  };
  const int32_t first = lastBlue(20, 200), second = lastBlue(208, 390);
  ASSERT_GT(first, 0);
  EXPECT_EQ(second - first, 186);
  EXPECT_LT(second, ThreeTurnRoleWugon->FLeft + 372);
  Press(ThreeTurnRoleWugon->OkButton->ScreenRect());
  EXPECT_TRUE(DrillWugon);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
