// The assassins, the river crossing and the mud dolls end to end: the
// headless stage on the test clock against the local test gateway playing
// "assassins_river" on the sample scene 1201. The server's challenge starts
// the assassins twice (event kinds 3 and 2); the river crossing and the mud
// dolls are asked of the scene's martial-arts instructor, whose question's
// rows run map effects of type 26. The player presses where the game shows its
// targets; every game is drawn every tick. Frames are left in the build
// folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "games/action/pelk_Game.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/battle_pictures.h"
#include "testkit/gateway_process.h"
#include "testkit/mini_game_loopback.h"
#include "testkit/test_paths.h"

namespace {

// The trips that carry everyone across without a forbidden grouping.
const std::vector<std::vector<int32_t>> RiverTrips = {
    {1, 2}, {1}, {1, 4}, {1, 2}, {3, 5}, {3}, {3, 6}, {6}, {1, 2}, {3}, {3, 6}, {6}, {6, 7}, {1, 2}, {1, 8}, {1}, {1, 2}};

class AssassinsRiverLoopback : public MiniGameLoopback {
protected:
  void SetUp() override {
    MiniGameLoopback::SetUp();
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "pic/mask.mrg"), DataFolder + "pic\\mask.mrg"));
    LoadMaskPictures();
    if (!LightMap) {
      LightMap = std::make_unique<Twb_PlainPic>();
      LightMap->SetSize(800, 600);
      FOwnLightMap = true;
    }
  }
  void TearDown() override {
    FreeMaskPictures();
    if (FOwnLightMap) LightMap.reset();
    MiniGameLoopback::TearDown();
  }
  // The back buffer through the light map, as the frame is shown.
  static void WriteLitFrame(const std::string& Name) {
    Twb_PlainPic shown;
    shown.SetSize(800, 600);
    BlitLight565(BackBuffer->Bits, shown.Bits, LightMap->Bits, 0, 600, shown.Pitch);
    WriteFrameBufferPng(shown, TestBuildDir() + Name);
  }
  // Plays the assassins: each one pressed as soon as it raises its sword,
  // the hero jumping over a hidden weapon. Answers whether the screen showed
  // the win.
  bool PlayAssassins(const char* Frames) {
    EXPECT_TRUE(RunUntil([] {
      GameFrame();
      return KillAssassin && Flushed();
    }));
    if (!KillAssassin) return false;
    EXPECT_EQ(SceneCtrl->FMiniGameKind, 61u);
    // The kinds of the assassins to come are drawn from here.
    RandSeed = 20261216;
    Tick();
    if (Frames) WriteFrameBufferPng(*BackBuffer, TestBuildDir() + Frames + "_rules.png");
    Click(700, 100);
    Tpelk_KillAssassin& game = *KillAssassin;
    uint32_t handled = 0;
    bool strikeShown = false;
    for (int32_t step = 0; step < 4000 && !game.FOver; ++step) {
      Tick();
      if (game.FStruck && !strikeShown && Frames) {
        WriteFrameBufferPng(*BackBuffer, TestBuildDir() + Frames + "_strike.png");
        strikeShown = true;
      }
      if (game.FFrame != 5 || game.FDone || game.FStruck || game.FReachTime == handled) continue;
      if (game.FKind == 2) {
        // A hidden weapon: jump late enough to be in the air when it ends.
        if (TickClock.Peek() - game.FReachTime < 450) continue;
        Click(200, 300);
      } else {
        const TRect hit = Tpelk_KillAssassin::HitRect(game.FKind);
        Click((hit.Left + hit.Right) / 2, (hit.Top + hit.Bottom) / 2);
      }
      handled = game.FReachTime;
    }
    EXPECT_TRUE(game.FOver);
    const bool won = game.FOver && !game.FLost;
    Tick();
    if (Frames) WriteFrameBufferPng(*BackBuffer, TestBuildDir() + Frames + "_result.png");
    for (int32_t step = 0; step < 400 && KillAssassin; ++step) Tick();
    EXPECT_FALSE(KillAssassin);
    return won;
  }

  // The river crossing: each trip's people boarded, the raft sent and
  // everyone landed on the far bank.
  void PlayRiver() {
    ASSERT_TRUE(StartFromNpc(26, 31));
    ASSERT_TRUE(PassRiver);
    Tpelk_PassRiver& game = *PassRiver;
    Tick();
    WriteFrameBufferPng(*BackBuffer, TestBuildDir() + "river_rules.png");
    bool raftShown = false;
    for (const std::vector<int32_t>& trip : RiverTrips) {
      for (const int32_t r : trip) {
        const TRiverRole& role = game.FRoles[size_t(r)];
        Click(role.X + 10, role.Y + 10);
        ASSERT_TRUE(role.Aboard) << r;
      }
      Tick();
      Click(450, 450);
      ASSERT_TRUE(game.FSailing);
      for (int32_t step = 0; step < 400 && game.FSailing; ++step) {
        Tick();
        if (!raftShown && game.FRaftX > 250) {
          WriteFrameBufferPng(*BackBuffer, TestBuildDir() + "river_raft.png");
          raftShown = true;
        }
      }
      ASSERT_EQ(game.FFailReason, 0);
      // The last trip ends the game: its passengers stay on the raft.
      if (&trip == &RiverTrips.back()) break;
      for (const int32_t r : trip) {
        const TRiverRole& role = game.FRoles[size_t(r)];
        Click(role.X + 10, role.Y + 60);
        ASSERT_FALSE(role.Aboard) << r;
      }
      Tick();
    }
    EXPECT_EQ(MiniGameWon, 1);
    for (int32_t step = 0; step < 400 && PassRiver; ++step) Tick();
    EXPECT_FALSE(PassRiver);
  }
  // The river crossing lost: the master takes a male disciple across and
  // leaves the mistress with the other one; the raft's start fails it.
  void LoseRiver() {
    ASSERT_TRUE(StartFromNpc(26, 31));
    ASSERT_TRUE(PassRiver);
    Tpelk_PassRiver& game = *PassRiver;
    Tick();
    for (const int32_t r : {3, 7}) {
      const TRiverRole& role = game.FRoles[size_t(r)];
      Click(role.X + 10, role.Y + 10);
      ASSERT_TRUE(role.Aboard) << r;
    }
    Tick();
    Click(450, 450);
    for (int32_t step = 0; step < 10 && !game.FFailed; ++step) Tick();
    EXPECT_EQ(game.FFailReason, 2);
    Tick();
    WriteFrameBufferPng(*BackBuffer, TestBuildDir() + "river_failed.png");
    EXPECT_EQ(MiniGameWon, 0);
    for (int32_t step = 0; step < 400 && PassRiver; ++step) Tick();
    EXPECT_FALSE(PassRiver);
  }

  // The mud dolls: stages 1 to 5 found doll by doll once their pause is
  // over, stage 6 left to its time-up.
  void PlayDolls() {
    ASSERT_TRUE(StartFromNpc(26, 23));
    ASSERT_TRUE(FindDirtDollGame);
    Tpelk_FindDirtDollGame& game = *FindDirtDollGame;
    for (int32_t stage = 1; stage <= 5; ++stage) {
      for (int32_t step = 0; step < 200 && !game.FPlaying; ++step) Tick(5);
      ASSERT_EQ(game.ActiveStage(), stage);
      for (int32_t d = 0; d < Tpelk_FindDirtDollGame::DollsOf(stage); ++d) {
        const TMudDoll& doll = game.FDolls[size_t(d)];
        if (!doll.Found) Click(doll.X + 2, doll.Y + 3);
      }
      Tick();
    }
    ASSERT_EQ(game.ActiveStage(), 6);
    for (int32_t step = 0; step < 1000 && TickClock.Peek() - game.FStageStart <= 70000; ++step) Tick(5);
    // The first second of the time-up: the dolls dimmed in their spots,
    // the frame shown through the light map.
    Tick();
    WriteLitFrame("dolls_time_up.png");
    EXPECT_EQ(MiniGameWon, 0);
    for (int32_t step = 0; step < 400 && FindDirtDollGame; ++step) Tick();
    EXPECT_FALSE(FindDirtDollGame);
  }

  bool FOwnLightMap = false;
};

}  // namespace

TEST_F(AssassinsRiverLoopback, TheAssassinsTheRiverAndTheMudDollsArePlayedToTheirEnds) {
  GatewayProcess gateway(ScenarioFile("assassins_river"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201)) << gateway.Output();
  EXPECT_TRUE(PlayAssassins("assassins"));
  EXPECT_EQ(ControlForm->FEventKind, 3);
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();
  EXPECT_NE(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
  // The same challenge in event kind 2 leaves the table instead.
  EXPECT_TRUE(PlayAssassins(nullptr));
  EXPECT_EQ(ControlForm->FEventKind, 2);
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();
  PlayRiver();
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();
  EXPECT_TRUE(FollowedUp(true, 31));
  PlayDolls();
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();
  EXPECT_TRUE(FollowedUp(false, 23));
  LoseRiver();
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();
  EXPECT_TRUE(FollowedUp(false, 31));
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}
