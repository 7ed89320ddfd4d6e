// Code 169's event state end to end: the headless stage on the test clock
// against the local test gateway playing "contest_state" on map 1000. The
// panel's event item flags and values, a reward and the remaining time are
// shown, the two requests the server asks for go out, and the own man's
// display byte B puts the sprite behind him. Frames are left in the build
// folder.
#include <gtest/gtest.h>

#include <string>

#include "frame/wb_controlform.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "world/wb_man.h"

namespace {

std::string ContestStateScenario() {
  return Files::ReadAll(Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/contest_state.json"));
}

class ContestStateLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();
    Files::ForceDirectories(DataFolder + "pic");
    MrgWriter grounds;
    grounds.Add("1000", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    UseSampleItems();
  }
  void TearDown() override {
    WindowLoopback::TearDown();
    GameSet.reset();
  }
};

}  // namespace

TEST_F(ContestStateLoopback, EventValuesRewardsRequestsAndADisplayByte) {
  GatewayProcess gateway(ContestStateScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return ControlForm && ControlForm->FCompanionStatus == 4 && Flushed(); }))
      << gateway.Output();
  for (int k = 1; k <= 18; ++k) EXPECT_EQ(ControlForm->FMazePieces[k - 1], k == 5) << k;
  EXPECT_EQ(ControlForm->FCompanionAttribute, 90000);
  EXPECT_EQ(ControlForm->FReinforceInBattle, 1);
  EXPECT_EQ(ControlForm->FActiveMode, 1);
  WriteFrame("contest_state_panel.png");

  ASSERT_TRUE(RunUntil([] { return wb_Mans->MyRole->FTrailSprite == 3 && Flushed(); })) << gateway.Output();
  EXPECT_TRUE(Noticed("获得奖励金: 500"));
  EXPECT_FALSE(Noticed("钱庄获得奖励金: 0"));
  EXPECT_TRUE(Noticed("剩余有效时间 8分30秒"));
  Later(200);
  Frame();
  WriteFrame("contest_state_sprite.png");
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}
