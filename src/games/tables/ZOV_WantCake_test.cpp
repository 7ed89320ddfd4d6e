// The find-the-cake game on the test clock with a seeded generator, its
// clicks routed by the scene.
#include <gtest/gtest.h>

#include "engine/wb_graph.h"
#include "games/tables/table_games.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "scene/wb_scene.h"
#include "testkit/data_folder.h"
#include "testkit/mahjong_pictures.h"
#include "ui/wb_menu_type.h"

namespace {

class FindTheCake : public testing::Test {
protected:
  void SetUp() override {
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    RandSeed = 12345;
    MiniGameWon = 7;
    SceneCtrl->StartMiniGame(22);
    ASSERT_TRUE(WantCake);
  }
  void TearDown() override {
    SceneCtrl.reset();
    WantCake.reset();
    MenuHandler.reset();
  }
  // Frames of 50 ms for Ms.
  void Frames(int32_t Ms) {
    for (int32_t t = 0; t < Ms; t += 50) {
      FClock->Advance(50);
      if (WantCake) WantCake->Paint();
    }
  }
  // The middle of cake K's click area.
  void ClickCake(int32_t K) {
    const TRect& r = WantCake->FCakeRects[size_t(K)];
    SceneCtrl->MiniGameMouseDown(0, 0, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // A seed under which the next test of cake K finds the token.
  static uint32_t SeedFinding(int32_t K) {
    for (uint32_t seed = 1;; ++seed) {
      RandSeed = seed;
      if (TZOV_WantCake::TokenUnder(K)) return seed;
    }
  }

  ScopedTestClock FClock;
};

}  // namespace

TEST_F(FindTheCake, CakesThatNeverHoldTheToken) {
  const std::vector<int32_t> never = {7, 11, 13, 14, 17, 18, 19, 21, 22, 23, 24};
  for (int32_t k = 1; k <= TZOV_WantCake::Cakes; ++k) {
    int32_t found = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
      RandSeed = seed;
      found += TZOV_WantCake::TokenUnder(k);
    }
    const bool isNever = std::find(never.begin(), never.end(), k) != never.end();
    EXPECT_EQ(found == 0, isNever) << k;
  }
}

TEST_F(FindTheCake, FiveMissesLoseAndClicksOutsideThePlayAreIgnored) {
  TZOV_WantCake& cake = *WantCake;
  ClickCake(7);  // the intro: ignored
  EXPECT_EQ(cake.FTries, 5);
  Frames(5100);
  EXPECT_EQ(cake.FClicksOn, 1);
  SceneCtrl->MiniGameMouseDown(0, 0, 210, 100);  // between the cakes: nothing
  EXPECT_EQ(cake.FTries, 5);
  EXPECT_EQ(cake.FMissShown, 0);
  for (int32_t i = 0; i < 4; ++i) ClickCake(7);  // the same cake again costs a try
  EXPECT_EQ(cake.FTries, 1);
  EXPECT_EQ(cake.FMissShown, 1);
  EXPECT_EQ(cake.FState, 0);
  EXPECT_EQ(MiniGameWon, 7);
  ClickCake(11);
  EXPECT_EQ(cake.FState, 2);
  EXPECT_EQ(MiniGameWon, 0);
  ClickCake(1);  // after the end: ignored
  EXPECT_EQ(cake.FFound, 0);
  // The end text for three seconds, then the scene ends the game.
  Frames(2950);
  EXPECT_EQ(cake.FEnding, 1);
  EXPECT_EQ(SceneCtrl->FMiniGameEndAsked, 0);
  Frames(100);
  EXPECT_EQ(SceneCtrl->FMiniGameEndAsked, 1);
}

TEST_F(FindTheCake, TheFifthClickThatFindsTheTokenWins) {
  TZOV_WantCake& cake = *WantCake;
  Frames(5100);
  for (int32_t i = 0; i < 4; ++i) ClickCake(24);
  RandSeed = SeedFinding(3);
  ClickCake(3);
  EXPECT_EQ(cake.FTries, 0);
  EXPECT_EQ(cake.FFound, 1);
  EXPECT_EQ(cake.FState, 2);
  EXPECT_EQ(MiniGameWon, 1);
}

TEST_F(FindTheCake, RunningOutOfTimeSetsNoResult) {
  TZOV_WantCake& cake = *WantCake;
  Frames(104900);
  EXPECT_EQ(cake.FState, 0);
  Frames(200);
  EXPECT_EQ(cake.FState, 2);
  EXPECT_EQ(MiniGameWon, 7);
}

TEST_F(FindTheCake, AFrameDrawsTheBackgroundAndTheCakes) {
  ScopedDataFolder data;
  WriteMahjongPictures();
  WantCake.reset();
  SceneCtrl->StartMiniGame(22);
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  WantCake->Paint();
  // The background's decoded pixels at (100, 0) on; a cake over (135, 85).
  EXPECT_EQ(BackBuffer->ScanLine(300)[400], WantCake->FBackground->ScanLine(300)[300]);
  EXPECT_NE(WantCake->FBackground->ScanLine(300)[300], 0);
  EXPECT_EQ(BackBuffer->ScanLine(100)[150] & 0xFC00, 0xFC00);
  BackBuffer.reset();
}
