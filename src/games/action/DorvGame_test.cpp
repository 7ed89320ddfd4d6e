// The number board and the drinking duel.
#include "games/action/DorvGame.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/mini_game_harness.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/wire_frames.h"

namespace {

class MiniGamePictures : public MiniGameHarness {
protected:
  // Shared by both fixtures below, so that the number board and the drinking game find their
  // pictures on disk.
  MiniGamePictures() {
    Files::ForceDirectories(DataFolder + "pic");
    WriteMiniGamePictures(DataFolder);
  }
};

using NumberBoardDraw = MiniGamePictures;

TEST_F(NumberBoardDraw, OneLargeDigitOrTheFirstTwoNarrowOnes) {
  struct Case {
    int32_t Value;
    int32_t Left, Top;
    int32_t First, Second;  // digits shown; -1 none
  };
  // Values of 0 and below show the bare board, 123 shows only 1 and 2, and the last case moves the
  // board to prove that the digits follow Left and Top.
  const Case cases[] = {{-5, 90, 60, -1, -1}, {0, 90, 60, -1, -1}, {7, 90, 60, 7, -1},
                        {10, 90, 60, 1, 0},   {123, 90, 60, 1, 2}, {7, 364, 24, 7, -1}};
  for (const Case& c : cases) {
    // Blackens the whole 800 x 600 buffer, so that no pixel of the case before can satisfy a
    // check.
    for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer->ScanLine(y), 800, uint16_t(0));
    TDorv_Number board;
    board.Left = c.Left;
    board.Top = c.Top;
    board.Draw(c.Value);
    EXPECT_EQ(Pixel(c.Left + 4, c.Top + 30), NumberBoardColour) << c.Value;
    EXPECT_EQ(Pixel(c.Left + 60, c.Top + 60), 0) << "only the board cell is drawn";
    const int32_t x = c.Left + 6, y = c.Top + 6;
    if (c.Second < 0) {
      // Without a digit the board colour has to show through at the spot where a large digit would
      // be.
      const uint16_t want = c.First < 0 ? NumberBoardColour : LargeDigitColour(c.First);
      EXPECT_EQ(Pixel(x + DigitProbeX(48), y + DigitProbeY(48)), want) << c.Value;
      continue;
    }
    EXPECT_EQ(Pixel(x + DigitProbeX(24), y + DigitProbeY(48)), NarrowDigitColour(c.First)) << c.Value;
    // The first narrow digit starts 6 pixels from the left edge of the board and the second 29,
    // which is 23 further on.
    EXPECT_EQ(Pixel(c.Left + 29 + DigitProbeX(24), y + DigitProbeY(48)), NarrowDigitColour(c.Second)) << c.Value;
  }
}

class DrinkingDuel : public MiniGamePictures {
protected:
  // Returns once Phase is 1, when pouring counts. The reference belongs to the global DrinkWine
  // and ends with the game.
  TMirt_DrinkWine& Begin(int32_t Kind) {
    Start(Kind);
    EXPECT_TRUE(DrinkWine);
    // The invitation lasts two seconds.
    EXPECT_TRUE(RunUntil([] { return DrinkWine->Phase == 1; }, 200));
    return *DrinkWine;
  }
};

TEST_F(DrinkingDuel, PouringAddsMoreEveryThirdStepAndAnEmptyCupAddsNothing) {
  TMirt_DrinkWine& game = Begin(1);
  // Keep the opponent from finishing first.
  game.OpponentThreshold = 0;
  Press(0, 400, 300);
  std::vector<int32_t> steps;
  int32_t top = game.PlayerCup.Top;
  for (int32_t i = 0; i < 8; ++i) {
    Frame(151);
    // A fuller cup has a smaller Top, so the old value minus the new one is what this step poured.
    steps.push_back(top - game.PlayerCup.Top);
    top = game.PlayerCup.Top;
  }
  // Step n adds 4 x (n / 3) in whole numbers: nothing for steps 1 and 2, 4 for 3 to 5, 8 for 6 to
  // 8. The sum is 36.
  EXPECT_EQ(steps, (std::vector<int32_t>{0, 0, 4, 4, 4, 8, 8, 8}));
  Release(0, 400, 300);
  EXPECT_TRUE(RunUntil([&] { return !game.PlayerDrinking; }, 100));
  // Four pixels in the cup make one on the gauge, which also fills upwards: 36 / 4 = 9 takes it
  // from 228 to 219.
  EXPECT_EQ(game.PlayerGauge.Top, 228 - 36 / 4);
  EXPECT_FALSE(game.Released) << "the drink takes the release";
  // Releasing again with the cup empty: the empty-cup look, nothing drunk.
  Press(0, 400, 300);
  Release(0, 400, 300);
  Frame();
  EXPECT_TRUE(game.PlayerDrinking);
  EXPECT_TRUE(RunUntil([&] { return !game.PlayerDrinking; }, 100));
  EXPECT_EQ(game.PlayerGauge.Top, 228 - 9);
}

TEST_F(DrinkingDuel, TheOpponentDrinksAboveHisThresholdAndALongPourSpills) {
  // The threshold is drawn at random, so many games are built to test the limits of its range.
  for (int32_t i = 0; i < 100; ++i) {
    TMirt_DrinkWine game(1, 150);
    EXPECT_GE(game.OpponentThreshold, 241);
    EXPECT_LE(game.OpponentThreshold, 263);
  }
  TMirt_DrinkWine& game = Begin(1);
  // The opponent drinks once his cup's Top is below the threshold, so the highest value makes him
  // drink soonest.
  game.OpponentThreshold = 263;
  ASSERT_TRUE(RunUntil([&] { return game.OpponentDrinking; }, 400));
  EXPECT_LT(game.OpponentCup.Top, 263);
  // Must be read while he is still drinking, because the cup goes back to its empty position, 290,
  // afterwards. A Top of 262 would give 28 / 4 = 7.
  const int32_t drunk = (290 - game.OpponentCup.Top) / 4;
  ASSERT_TRUE(RunUntil([&] { return !game.OpponentDrinking; }, 400));
  EXPECT_EQ(game.OpponentGauge.Top, 228 - drunk);
  EXPECT_EQ(game.OpponentCup.Top, 290);
  // The player holds on past the brim: the spill leaves 24 pixels.
  game.OpponentThreshold = 0;
  Press(0, 400, 300);
  // Top below 0 means the cup has run over; the second wait catches the moment when the spill sets
  // it back to 29.
  ASSERT_TRUE(RunUntil([&] { return game.PlayerCup.Top < 0; }, 400));
  ASSERT_TRUE(RunUntil([&] { return game.PlayerCup.Top >= 0; }, 400));
  EXPECT_EQ(game.PlayerCup.Top, 53 - 24);
  // The count of pours starts again too, so the next steps pour little before the amount grows.
  EXPECT_EQ(game.PlayerPours, 0);
}

TEST_F(DrinkingDuel, BothGaugesFullOnOneTickIsTheOpponentsWin) {
  TMirt_DrinkWine& game = Begin(1);
  // A gauge is full at Top 7 and smaller values lie beyond it. The game has to pull the 3 back to
  // 7.
  game.OpponentGauge.Top = 3;  // a drink past the full mark
  game.PlayerGauge.Top = 7;
  Frame();
  EXPECT_EQ(game.Phase, 2);
  EXPECT_EQ(game.OpponentGauge.Top, 7);
  EXPECT_EQ(FSounds.back(), "SG01");
  Frame();
  // The player's gauge is full as well, yet the result is 0, so the opponent's gauge takes
  // precedence.
  EXPECT_EQ(MiniGameWon, 0);
}

TEST_F(DrinkingDuel, TheChallengeGameReportsItselfOnlyInEventKindThree) {
  struct Case {
    uint8_t EventKind;
    bool PlayerFull;
    std::vector<std::string> Reports;
  };
  // The event values 7, 0 and 1 follow the first two bytes, low byte first; the last byte is 00
  // when the player wins and 01 when he loses.
  const Case cases[] = {{3, true, {Hex("31 7C 07 00 00 00 01 00 00")}},
                        {3, false, {Hex("31 7C 07 00 00 00 01 00 01")}},
                        {2, true, {}}};
  ControlForm = std::make_unique<Twb_ControlForm>();
  for (const Case& c : cases) {
    ControlForm->FEventKind = c.EventKind;
    ControlForm->FEventValues[0] = 7;
    ControlForm->FEventValues[1] = 0;
    ControlForm->FEventValues[2] = 1;
    TMirt_DrinkWine& game = Begin(62);
    // Clears the requests of the start before one gauge is set to full and decides the duel.
    TakeRequests();
    (c.PlayerFull ? game.PlayerGauge : game.OpponentGauge).Top = 7;
    ASSERT_TRUE(RunUntil([] { return !DrinkWine; }, 400));
    std::vector<std::string> sent = TakeRequests();
    // This request is not what the test is about, so it is taken out wherever it stands; for event
    // kind 2 nothing may remain.
    sent.erase(std::remove(sent.begin(), sent.end(), Hex("24 05 01")), sent.end());
    EXPECT_EQ(sent, c.Reports) << int(c.EventKind);
    EXPECT_EQ(MiniGameWon, c.PlayerFull ? 1 : 0);
  }
  // The form is global and must not stay behind for other tests.
  ControlForm.reset();
}

}  // namespace
