// The quiz contest end to end: the headless stage plays the gateway
// scenario "quiz_contest" after the world entry. A question is answered
// through the window, the verdict and the results arrive, the points
// command shows the totals and exchanges prizes, a light effect is
// announced and the deletion date's list cancels the deletion. Frames of
// the four windows are left in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "events/StitchQA.h"
#include "frame/dorv_form.h"
#include "events/quiz_points.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/window_loopback.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

class QuizContestLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();  // the world entry sends its switches
    // The sample light, so that the world loads its definition.
    Files::ForceDirectories(DataFolder + "pic");
    Files::ForceDirectories(DataFolder + "dat");
    for (const char* name : {"pic/flash.mrg", "dat/SingleFlashPic.dat"}) {
      std::string target = name;
      std::replace(target.begin(), target.end(), '/', '\\');
      ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name), DataFolder + target)) << name;
    }
  }
  void TearDown() override {
    StitchQA.reset();
    Inquire_QA.reset();
    QA_Exchange.reset();
    WindowLoopback::TearDown();
  }
  // A press on the middle of the points window's menu line (0, 1).
  void PressMenuLine(int32_t Line) { Press(Inquire_QA->FLeft + 30, Inquire_QA->FTop + 50 + 25 * Line); }
};

TEST_F(QuizContestLoopback, AQuestionTheResultsThePointsAPrizeALightAndTheDeletionDate) {
  GatewayProcess gateway(GatewayScenario("quiz_contest"));
  // The looks first: the windows take their pictures when made.
  ASSERT_TRUE(EnteredWorld(gateway, 1201));

  ASSERT_TRUE(RunUntil([] { return StitchQA && StitchQA->FVisible; })) << gateway.Output();
  EXPECT_EQ(StitchQA->FLines[1], GB("苹果"));
  Press(StitchQA->FLeft + 100, StitchQA->FTop + 160 + 35);  // the second answer
  WriteFrame("quiz_contest_question.png");
  PressMiddle(*StitchQA->FConfirmButton);
  EXPECT_FALSE(StitchQA->FVisible);
  ASSERT_TRUE(RunUntil([] { return StitchQA && StitchQA->FEnded == 1; })) << gateway.Output();
  EXPECT_TRUE(Noticed("答对了"));
  const char* lines[] = {"累计答对70题", "本次活动一共答对7题", "本次活动一共答错3题", "本次活动答对率70_"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(StitchQA->FLines[i], GB(lines[i]));
  TickClock += 1000;  // the player reads the results: the button comes up again
  Frame();
  PressMiddle(*StitchQA->FConfirmButton);
  EXPECT_FALSE(StitchQA);

  RunMenuCell(6, 19);  // the points
  ASSERT_TRUE(Inquire_QA);
  ASSERT_TRUE(RunUntil([] { return Inquire_QA && Inquire_QA->FPoints == 1000; })) << gateway.Output();
  PressMenuLine(0);
  EXPECT_EQ(Inquire_QA->FMode, 1);
  EXPECT_EQ(Inquire_QA->FRightCount, 12);
  WriteFrame("quiz_contest_points.png");
  PressMiddle(*Inquire_QA->FCloseButton);
  EXPECT_FALSE(Inquire_QA);

  RunMenuCell(6, 19);
  ASSERT_TRUE(RunUntil([] { return Inquire_QA && Inquire_QA->FPoints == 1000; })) << gateway.Output();
  PressMenuLine(1);
  ASSERT_TRUE(QA_Exchange);
  EXPECT_FALSE(Inquire_QA);
  for (int i = 0; i < 3; ++i) Press(325, 425);  // the up arrow, tier 0
  EXPECT_EQ(QA_Exchange->FCountEditor->FText, "3");
  WriteFrame("quiz_contest_exchange.png");
  PressMiddle(*QA_Exchange->FExchangeButton);
  EXPECT_FALSE(QA_Exchange);

  ASSERT_TRUE(RunUntil([] { return Dorv_Form && Dorv_Form->FVisible; })) << gateway.Output();
  EXPECT_TRUE(Noticed("恭喜你！获得光影[光环]"));
  EXPECT_FALSE(Dorv_Form->Header.empty());
  WriteFrame("quiz_contest_deletion.png");
  PressListRow(4);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

}  // namespace
