// Catch the falling people: the misses each variant allows, the pass mark,
// the miss counter, the catch, the catcher's target and the report.
#include "games/action/VW_CatchMan.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/app.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/B_Weather.h"
#include "scene/wb_scene.h"
#include "testkit/catch_game_pictures.h"
#include "testkit/data_folder.h"
#include "testkit/mini_game_harness.h"
#include "testkit/wire_frames.h"

namespace {

// Plays the falling-people game as a lone handle painted by hand for single rules, and through the
// scene for endings, requests and pixels. Begin starts a kind and drops the start's requests; the
// reference it returns dies with the game, so what a test needs after the end comes from
// MiniGameWon and Reports. Many outcomes are forced by writing figures, counters and the catcher's
// state, since lanes and speeds are random.
class CatchManGame : public MiniGameHarness {
protected:
  CatchManGame() {
    WriteCatchGamePictures(FData.Path());
    WriteCatchFigureArchives(FData.Path());
  }
  TVW_CatchManHandle& Begin(int32_t Kind) {
    Start(Kind);
    TakeRequests();
    return *CatchMan;
  }
  // The requests after the start, without the mode's own leave requests.
  std::vector<std::string> Reports() {
    std::vector<std::string> sent = TakeRequests();
    // Both may stand anywhere in the list, and taking them out lets the tests compare with an
    // exact list.
    for (const char* own : {"24 05 01", "8A 13"}) sent.erase(std::remove(sent.begin(), sent.end(), Hex(own)), sent.end());
    return sent;
  }
  ScopedDataFolder FData;
};

TEST_F(CatchManGame, EachVariantEndsAfterItsMissesAndTheCountingOnesReport) {
  struct Case {
    int32_t Kind;
    int32_t Allowed;
    bool Reports;
  };
  // The kinds stand for variants 0 to 4 in this order. The falling lanes end at x 500, so a
  // catcher parked at the right wall lets every figure land.
  for (const Case c : {Case{14, 3, false}, Case{47, 1, true}, Case{48, 3, false}, Case{52, 3, false}, Case{60, 3, true}}) {
    TVW_CatchManHandle& game = Begin(c.Kind);
    EXPECT_EQ(game.FCatcherWidth, CatcherWidth);
    EXPECT_EQ(game.FFigureHeight, FigureHeight);
    // The catcher waits at the right edge, where no lane reaches.
    Press(mbLeft, 700, 400);
    ASSERT_TRUE(RunUntil([&] { return game.FFinished != 0; }, 5000)) << c.Kind;
    EXPECT_EQ(game.FMissed, c.Allowed) << c.Kind;
    EXPECT_EQ(game.FCaught, 0);
    ASSERT_TRUE(RunUntil([this] { return !Running(); }, 400)) << c.Kind;
    EXPECT_EQ(MiniGameWon, 0) << c.Kind;
    EXPECT_EQ(Reports(), c.Reports ? std::vector<std::string>{Hex("98 A3 00 00")} : std::vector<std::string>{})
        << c.Kind;
    EXPECT_FALSE(CatchMan);
    EXPECT_FALSE(WeatherManager) << "the weather goes with every catch kind";
  }
}

TEST_F(CatchManGame, TwentyEightCatchesPass) {
  for (const int32_t caught : {27, 28}) {
    TVW_CatchManHandle& game = Begin(60);
    game.FCaught = caught;
    game.FStarted = 30;
    // With 30 figures started and the last one gone, the next spawn attempt finds nothing to drop
    // and ends the game.
    game.FFigure[30].State = 3;
    ASSERT_TRUE(RunUntil([this] { return !Running(); }, 400));
    EXPECT_EQ(MiniGameWon, caught == 28 ? 1 : 0);
    // The count follows low byte first: 28 is 1C 00 and 27 is 1B 00. Kind 60 is used because it
    // reports the failed run too.
    EXPECT_EQ(Reports(), std::vector<std::string>{Hex(caught == 28 ? "98 A3 1C 00" : "98 A3 1B 00")});
  }
}

TEST_F(CatchManGame, LandingsCountMissesUpToFourAndOnlyForFallingFigures) {
  struct Case {
    uint8_t State;  // falling or caught
    int32_t MissedBefore, MissedAfter;
  };
  for (const Case c : {Case{0, 0, 1}, Case{0, 3, 4}, Case{0, 4, 4}, Case{1, 0, 0}}) {
    TVW_CatchManHandle game(0);
    game.FMissesAllowed = 9;  // keeps the game running
    game.FStarted = 1;
    TVW_CatchManHandle::TFigure& f = game.FFigure[1];
    f.State = c.State;
    f.Speed = 1;
    f.X = 600;
    // Already past 450, so a single Paint lands it; a falling one first moves to 453 and is set
    // back to 451.
    f.Y = 451;
    game.FMissed = c.MissedBefore;
    game.Paint();
    EXPECT_EQ(f.Y, 451);
    EXPECT_EQ(f.State, 2);
    EXPECT_EQ(game.FMissed, c.MissedAfter) << int(c.State) << " " << c.MissedBefore;
  }
}

TEST_F(CatchManGame, AFigureOverTheCatcherIsCaughtAndTheLoadEndsTheBubbleVariant) {
  // One below the capacity, so the first catch reaches it.
  OwnRole->FLoad = uint16_t(OwnRole->GetMaxLoad() - 1);
  // Figure x relative to the catcher's left: the catch spans -15 .. 44.
  struct Case {
    int32_t Dx;
    bool Caught;
  };
  for (const Case c : {Case{-16, false}, Case{-15, true}, Case{44, true}, Case{45, false}}) {
    TVW_CatchManHandle game(1);
    game.FCatcherX = 300;
    game.FTargetX = 330;
    game.FStarted = 1;
    TVW_CatchManHandle::TFigure& f = game.FFigure[1];
    f.Speed = 1;
    f.X = 300 + c.Dx;
    f.Y = 320 - FigureHeight;  // the foot reaches the catcher's top
    game.Paint();
    EXPECT_EQ(f.State, c.Caught ? 1 : 0) << c.Dx;
    EXPECT_EQ(game.FCaught, c.Caught ? 1 : 0);
    EXPECT_EQ(game.FFinished, c.Caught ? 1 : 0) << "load + caught reaches the capacity";
  }
  // Variant 1 creates the global manager, and a handle built by hand does not take it along when
  // it goes.
  WeatherManager.reset();
}

TEST_F(CatchManGame, PressesAndArrowsMoveTheTargetWithinTheBottomStrip) {
  TVW_CatchManHandle game(2);
  EXPECT_EQ(game.FTargetX, 300 + CatcherWidth);
  struct Step {
    bool IsKey;
    int32_t A, B;
    int32_t Target;
  };
  // The steps build on each other. Presses at y 349 and 480 miss the strip and leave 360; x 81 is
  // pulled in to 110, where a left arrow changes nothing; a right arrow adds 50 for 160; 719
  // becomes 690.
  const Step steps[] = {{false, 500, 349, 360}, {false, 500, 480, 360}, {false, 81, 400, 110},
                        {true, 37, 0, 110},     {true, 39, 0, 160},     {false, 719, 479, 690},
                        {true, 39, 0, 690},     {true, 40, 0, 690}};
  for (const Step& s : steps) {
    if (s.IsKey)
      game.KeyDown(uint16_t(s.A));
    else
      game.MouseDown(1, 0, s.A, s.B);
    EXPECT_EQ(game.FTargetX, s.Target) << s.A << " " << s.B;
  }
}

// The game's picture reaches 6 pixels past the frame's game area to the
// right and below: a caught figure drifting into the right wall and a
// landed one on the bottom are drawn up to the picture's edge.
TEST_F(CatchManGame, FiguresAreDrawnUpToThePicturesRightAndBottomEdges) {
  TVW_CatchManHandle& game = Begin(14);
  game.FStarted = 2;
  game.FFigure[1].State = 1;  // caught, drifting right
  game.FFigure[1].X = 700;
  game.FFigure[1].Y = 200;
  game.FFigure[1].Frame = 4;
  game.FFigure[2].State = 2;  // landed
  game.FFigure[2].X = 400;
  game.FFigure[2].Y = 451;
  game.FFigure[2].Frame = 5;
  Frame();
  const uint16_t caught = FigureColour(4), landed = FigureColour(5);
  // Figures are drawn before they drift, so x 700 still holds in this frame; the picture ends at
  // 720, which must show no figure.
  for (const int32_t x : {700, 713, 714, 719}) EXPECT_EQ(Pixel(x, 220), caught) << x;
  EXPECT_NE(Pixel(720, 220), caught);
  for (const int32_t y : {451, 483, 484, 489}) EXPECT_EQ(Pixel(415, y), landed) << y;
  EXPECT_NE(Pixel(415, 490), landed);
}

// The catch pose stands through the frame whose 100 ms end it.
TEST_F(CatchManGame, TheCatchPoseIsDrawnUntilItsLastFrame) {
  TVW_CatchManHandle& game = Begin(14);
  game.FStarted = 0;
  game.FCatcherState = 3;
  // The catcher does not walk while it catches, so this point stays on it for the whole pose.
  const int32_t x = game.FCatcherX + 5, y = game.FCatcherY + 5;
  int32_t frames = 0;
  while (game.FCatcherState == 3 && frames++ < 1000) {
    Frame();
    EXPECT_EQ(Pixel(x, y), CatcherColour(10)) << "frame " << frames;
  }
  ASSERT_EQ(game.FCatcherState, 1);
  Frame();
  EXPECT_NE(Pixel(x, y), CatcherColour(10)) << "standing again";
}

TEST_F(CatchManGame, AGameMasterSeesEveryFigureFallAtFiveHundred) {
  TVW_CatchManHandle game(0);
  OwnRole->FGameMaster = 1;
  for (int32_t i = 1; i <= 10; ++i) {
    // Random lanes would put ten figures in a row at 500 only by rare luck.
    game.SpawnPerson();
    EXPECT_EQ(game.FFigure[size_t(i)].X, 500);
    EXPECT_EQ(game.FFigure[size_t(i)].Y, 30);
  }
  OwnRole->FGameMaster = 0;
}

TEST_F(CatchManGame, APlayerWalkingUnderTheFiguresCatchesThem) {
  Begin(14);
  int32_t caught = 0, frames = 0;
  // A player who walks under the lowest falling figure.
  while (CatchMan && frames++ < 40000) {
    const TVW_CatchManHandle& game = *CatchMan;
    // Copied in each round because the count goes with the game.
    caught = game.FCaught;
    int32_t lowest = -1;
    for (int32_t i = 1; i <= game.FStarted; ++i) {
      const TVW_CatchManHandle::TFigure& f = game.FFigure[size_t(i)];
      if (f.State == 0 && (lowest < 0 || f.Y > game.FFigure[size_t(lowest)].Y)) lowest = i;
    }
    // Aims the catcher's centre at the figure's middle, at a height inside the pressable strip.
    if (lowest > 0) Press(mbLeft, game.FFigure[size_t(lowest)].X + FigureWidth / 2, 400);
    Frame();
    if (frames == 300) WriteFrame("catch_man_play.png");
  }
  EXPECT_FALSE(Running());
  EXPECT_GT(caught, 0);
  // Lanes and speeds are random, so the result is compared with the count instead of being fixed.
  EXPECT_EQ(MiniGameWon, caught >= 28 ? 1 : 0);
}

}  // namespace
