// Paper cutting: the stack by level, the knife under a held button, cuts on
// and beside the stack, the time-out and the reports of kinds 51 and 63.
#include <gtest/gtest.h>

#include <algorithm>

#include "scene/Mirt_EventClass.h"
#include "frame/wb_controlform.h"
#include "engine/wb_file.h"
#include "games/action/DorvGame.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "testkit/mini_game_harness.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/wire_frames.h"

namespace {

class PaperGame : public MiniGameHarness {
protected:
  // The folder is made before the pictures are written, and both happen here so that the files
  // exist before a test body builds its first game.
  PaperGame() {
    Files::ForceDirectories(DataFolder + "pic");
    WriteMiniGamePictures(DataFolder);
  }
  // Waits until the game itself reports its start, because a release before that cuts nothing. The
  // reference points into the global Paper, so it must not be used once the game has ended.
  TDorv_Paper& Begin(int32_t Kind) {
    Start(Kind);
    EXPECT_TRUE(Paper);
    EXPECT_TRUE(RunUntil([] { return Paper->FStarted; }, 200));
    return *Paper;
  }
  // The knife left where a sweep stopped, so that the release cuts at Line.
  void CutAt(TDorv_Paper& Game, int32_t Line) {
    // The cutting line lies 7 pixels below FKnifeY, so a cut at 200 needs the knife at 193. FArmed
    // holds the line of the last cut and blocks a second cut there; 0 clears it. No button is
    // down, so the single frame cuts.
    Game.FKnifeY = Line - 7;
    Game.FArmed = 0;
    Frame();
  }
  void Hold(int32_t Frames) {
    // No frame follows the release, so the caller has to step the game before a release can act.
    Press(0, 300, 300);
    for (int32_t i = 0; i < Frames; ++i) Frame();
    Release(0, 300, 300);
  }
};

TEST_F(PaperGame, TheStackByLevel) {
  struct Case {
    int32_t Level, Height, Step, Top, Bottom;
  };
  // Levels past 17 would leave no stack: they play as 17.
  const Case cases[] = {{1, 180, 16, 147, 327}, {10, 90, 7, 192, 282}, {17, 20, 0, 227, 247},
                        {40, 20, 0, 227, 247},  {0, 180, 16, 147, 327}};
  for (const Case& c : cases) {
    TDorv_Paper game(c.Level);
    EXPECT_EQ(game.FStackSource.Height(), c.Height) << c.Level;
    EXPECT_EQ(game.FStep, c.Step) << c.Level;
    EXPECT_EQ(game.FStackTop, c.Top) << c.Level;
    EXPECT_EQ(game.FStackBottom, c.Bottom) << c.Level;
  }
}

TEST_F(PaperGame, ACutCountsFromTheStackTopToItsBottomInclusive) {
  struct Case {
    int32_t FirstCut;  // 0: none
    int32_t Line;
    bool Hit;
  };
  // The whole stack runs from 147 to 327. A first cut at 200 takes one step of 16 off the top, so
  // 162 then misses and 163 hits, while the bottom stays at 327.
  const Case cases[] = {{0, 146, false}, {0, 147, true}, {0, 327, true}, {0, 328, false},
                        {200, 162, false}, {200, 163, true}, {200, 327, true}};
  for (const Case& c : cases) {
    TDorv_Paper& game = Begin(26);
    if (c.FirstCut) CutAt(game, c.FirstCut);
    // Read after the optional first cut, so that the comparison sees only the second one.
    const int32_t before = game.FSheetsLeft;
    CutAt(game, c.Line);
    EXPECT_EQ(game.FLost, !c.Hit) << c.FirstCut << " " << c.Line;
    EXPECT_EQ(game.FSheetsLeft, c.Hit ? before - 1 : before) << c.Line;
    // Ends the round by hand, since a single hit leaves the game running and the next case needs a
    // fresh stack.
    SceneCtrl->EndMiniGame();
  }
}

TEST_F(PaperGame, TheKnifeMovesOnlyUnderAHeldButtonAndACutNeedsItToMove) {
  // Start is used instead of Begin because the first checks need the time before FStarted.
  Start(26);
  TDorv_Paper& game = *Paper;
  // Before the start a press holds nothing and a release cuts nothing.
  Hold(3);
  EXPECT_FALSE(game.FButtonHeld);
  EXPECT_EQ(game.FKnifeY, 118);
  ASSERT_TRUE(RunUntil([&] { return game.FStarted; }, 200));
  // Armed at the start: a press and release without a step cuts nothing.
  Press(0, 300, 300);
  Release(0, 300, 300);
  Frame();
  EXPECT_EQ(game.FSheetsLeft, 10);
  EXPECT_FALSE(game.FLost);
  // 100 ms held: 100 x 8 x 0.07 = 56 pixels down.
  Press(0, 300, 300);
  Frame(100);
  EXPECT_EQ(game.FKnifeY, 118 + 56);
  Release(0, 300, 300);
  Frame();
  EXPECT_EQ(game.FSheetsLeft, 9);
  // The cut remembers its line, 181, and moves the stack top down one step, from 147 to 163.
  EXPECT_EQ(game.FArmed, 174 + 7);
  EXPECT_EQ(game.FStackTop, 163);
  // The next release without a new sweep does not cut again.
  Press(0, 300, 300);
  Release(0, 300, 300);
  Frame();
  EXPECT_EQ(game.FSheetsLeft, 9);
  // Held on, the knife turns at the bottom.
  Press(0, 300, 300);
  for (int32_t i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(game.FDirection, 1);
  EXPECT_GE(game.FKnifeY, 118);
  EXPECT_LE(game.FKnifeY, 339);
}

TEST_F(PaperGame, TheTimeOutLosesWithTheSheetsCutSoFar) {
  TDorv_Paper& game = Begin(26);
  CutAt(game, 200);
  CutAt(game, 250);
  // With the countdown used up, the next full second ends the game; 1001 ms is just over that
  // second.
  game.FCountdown = 0;
  Frame(1001);
  EXPECT_TRUE(game.FLost);
  // Even a lost game reports a result: the number of sheets cut, here the two hits at 200 and 250.
  EXPECT_EQ(MiniGameWon, 2);
  Frame(2900);
  EXPECT_TRUE(Paper);
  ASSERT_TRUE(RunUntil([] { return !Paper; }, 50));
}

TEST_F(PaperGame, KindFiftyOneUsesItsItemAndReportsTheOutcome) {
  OwnRole->FBagTop[2] = 5;
  // Two slots hold the same item so that the search has to return the lower one. Stored as
  // int16_t, 58664 becomes -6872, which a search without the unsigned conversion would not match.
  for (const int32_t slot : {2, 4}) {
    OwnRole->FBag3[slot].ItemId = int16_t(uint16_t(58664));
    OwnRole->FBag3[slot].Durability = uint16_t(slot);
    OwnRole->FBag3[slot].Charges = 1;
  }
  EXPECT_EQ(FindBag3Item(58664), 2) << "an item id above 32767 is found";
  for (const bool win : {true, false}) {
    TDorv_Paper& game = Begin(51);
    // Drops what was sent up to the start, so that the list below holds only the requests of the
    // outcome.
    TakeRequests();
    if (win) {
      game.FSheetsLeft = 1;
      CutAt(game, 200);
    } else {
      CutAt(game, 100);
    }
    ASSERT_TRUE(RunUntil([] { return !Paper; }, 400));
    // The id 58664 is E528 in hex and travels low byte first as 28 E5. In the second request 01
    // stands for a win and 02 for a loss.
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{Hex("0B 28 E5 02 00 01 01 00 00 00 00"),
                                                        Hex(win ? "9B 37 01" : "9B 37 02"), Hex("8A 13"),
                                                        Hex("24 05 01")}))
        << win;
  }
}

TEST_F(PaperGame, KindSixtyThreeReportsTheChallengeOnlyInEventKindThree) {
  ControlForm = std::make_unique<Twb_ControlForm>();
  ControlForm->FEventValues[0] = 7;
  ControlForm->FEventValues[1] = 5;
  ControlForm->FEventValues[2] = 5;
  struct Case {
    uint8_t EventKind;
    bool Win;
    std::vector<std::string> Sent;
  };
  // The three event values travel as 16-bit numbers, low byte first, followed by 00 for a win or
  // 01 for a loss. Event kind 1 leaves only the common last request.
  const Case cases[] = {{3, true, {Hex("31 7C 07 00 05 00 05 00 00"), Hex("24 05 01")}},
                        {3, false, {Hex("31 7C 07 00 05 00 05 00 01"), Hex("24 05 01")}},
                        {1, true, {Hex("24 05 01")}}};
  for (const Case& c : cases) {
    ControlForm->FEventKind = c.EventKind;
    TDorv_Paper& game = Begin(63);
    TakeRequests();
    if (c.Win) game.FSheetsLeft = 1;
    CutAt(game, c.Win ? 200 : 100);
    ASSERT_TRUE(RunUntil([] { return !Paper; }, 400));
    EXPECT_EQ(TakeRequests(), c.Sent) << int(c.EventKind) << c.Win;
  }
  // ControlForm is global and would otherwise stay set for the tests that run later.
  ControlForm.reset();
}

}  // namespace
