// The study and practice windows end to end: the headless stage against the
// local test gateway after the world entry, the own character with learning
// points, jing 80, art 1201 at level 30 readied for 搏击格斗 at 20, battle
// experience 4,500 and bare hands. The copied book of code 190 opens the
// study window, a press and a double click study its first art, the study
// reply fills the own list, the close lets it go; the command menu's
// practise command opens the practice window, which sends
// the practice of 1201, the practice reply shows 31/100 and locks the
// practice cursor; AbortPlayerActivities closes it and packs the stall up.
// The gateway plays the "practice" scenario and checks every request; frames
// of both windows are written as pictures to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "frame/wb_commandform.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/display.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/rules/skill_helpers.h"
#include "skills/windows/DrillWugon.h"
#include "skills/windows/StudyWugon.h"
#include "testkit/gateway_process.h"
#include "testkit/table_writers.h"
#include "testkit/window_loopback.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

TKFAttrRecord Art(int32_t Id, uint8_t Kind, uint8_t Skill) {
  TKFAttrRecord a;
  a.Id = Id;
  a.Kind = Kind;
  a.Category1 = Skill;
  return a;
}

class StudyLoopback : public WindowLoopback {
protected:
  void TearDown() override {
    StudyWugon.reset();
    DrillWugon.reset();
    WindowLoopback::TearDown();
    KFManager.reset();
  }
  // The character the scenario needs, as the world entry left it.
  void PrepareCharacter() {
    if (!KFManager) {
      WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
      WriteFixtureFile(DataFolder + "dat\\KFName.dat",
                       KFNameFileBytes({KFNameRecord(1001, "太祖长拳"), KFNameRecord(1002, "八卦掌"), KFNameRecord(1201, "降龙十八掌"),
                                        KFNameRecord(8012, "搏击格斗")}));
      WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
      KFManager = std::make_unique<TVW_KFManager>();
    }
    KFManager->SetAttrTable({Art(1001, 3, 12), Art(1002, 3, 12), Art(1201, 3, 12)});
    OwnRole->FLearnPoints = 100;
    OwnRole->FJing = 80;
    OwnRole->FBattleExpLow = 4500;
    OwnRole->FBasicSkills[11] = {20, 0};  // 搏击格斗
    OwnRole->FReadiedArts[11] = 1201;
    OwnRole->FArts[0] = {0, 30, 0, 1201};
    OwnRole->FArtCount = 1;
  }
};

TEST_F(StudyLoopback, StudyThenPracticeThenAbort) {
  GatewayProcess gateway(GatewayScenario("practice"));
  // The looks first: the world's windows take their pictures when made.
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  PrepareCharacter();

  // The copied book opens the study window in mode 2.
  ASSERT_TRUE(RunUntil([] { return StudyWugon && Flushed(); })) << gateway.Output();
  EXPECT_EQ(StudyWugon->FMode, 2);
  EXPECT_EQ(StudyWugon->FTeachIds, (std::vector<int32_t>{1001, 1002}));
  EXPECT_EQ(StudyWugon->FTeachMaxLevels, (std::vector<int32_t>{100, 100}));

  // A press on row 0, over 500 ms later the double click.
  const int32_t rowX = StudyWugon->FLeft + 150, rowY = StudyWugon->FTop + 185;
  Press(rowX, rowY);
  EXPECT_EQ(StudyWugon->FTeachSel, 0);
  TickClock += 600;
  Press(rowX, rowY);
  MenuHandler->DblClick();
  ASSERT_TRUE(RunUntil([] { return StudyWugon->FOwnCount == 3; })) << gateway.Output();
  EXPECT_EQ(StudyWugon->FOwnIds, (std::vector<int32_t>{8012, 1201, 1001}));
  EXPECT_EQ(StudyWugon->FOwnLevels[2], 1);
  EXPECT_EQ(StudyWugon->FOwnProficiency[2], 10);
  EXPECT_EQ(OwnRole->FLearnPoints, 99);
  EXPECT_EQ(OwnRole->FJing, 80);
  WriteFrame("study_window.png");

  // The close button lets the window go and sends the available switch.
  for (int32_t i = 0; i < StudyWugon->FChildren.Count(); ++i)
    if (const auto* close = dynamic_cast<const Twb_CloseButton*>(StudyWugon->FChildren.Items(i))) {
      Press(close->ScreenRect());
      break;
    }
  EXPECT_EQ(StudyWugon, nullptr);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The practise command of the command menu's martial-art tab, as the
  // player presses it; then a click on 1201.
  TickClock += 5000;
  // (The system button that shows the menu is drawn from pictures this
  // sample set lacks; the menu is shown as that button shows it.)
  MenuHandler->FocusControl(CommandForm.get());
  ASSERT_TRUE(CommandForm->FVisible);
  auto pressMiddle = [&](const Twb_GrBasic& Control) {
    const TRect r = Control.ScreenRect();
    Press((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  };
  pressMiddle(*CommandForm->FTabs[2]);
  ASSERT_EQ(CommandForm->FTab, 3);
  pressMiddle(*CommandForm->FButtons[1 * Twb_CommandForm::Rows + 0]);  // column 1, row 0
  for (int frame = 0; frame < 30 && CommandForm->FVisible; ++frame) {
    TickClock += 100;
    Frame();
    MenuHandler->FlushQueues();
  }
  EXPECT_EQ(CommandForm->FPendingCommand, 3001);
  ASSERT_NE(DrillWugon, nullptr);
  ASSERT_EQ(DrillWugon->RowOf(1201), 0);
  const int32_t artX = DrillWugon->FLeft + 50, artY = DrillWugon->FTop + 85;
  Press(artX, artY);
  ASSERT_TRUE(RunUntil([] { return DrillWugon && DrillWugon->FLevels[0] == 31; })) << gateway.Output();
  EXPECT_EQ(DrillWugon->FProficiency[0], 100);
  EXPECT_EQ(MouseCursor->FShape, 45);
  EXPECT_EQ(MouseCursor->FLocked, 1);
  WriteFrame("practice_window.png");
  // A second click within 5 s sends nothing: the gateway's next expectation
  // is the abort's.
  TickClock += 4000;
  Press(artX, artY);
  ASSERT_TRUE(RunUntil(Flushed));

  // Before a scene change.
  AbortPlayerActivities();
  Stage->Tick();
  EXPECT_EQ(DrillWugon, nullptr);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
