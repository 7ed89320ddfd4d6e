// The river crossing: boarding and landing, the go button, the trips, the
// groupings that lose, the time limit and the table-leave at the end.
#include <gtest/gtest.h>

#include "engine/wb_file.h"
#include "games/action/pelk_Game.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/mini_game_harness.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/wire_frames.h"
#include "platform/app.h"

namespace {

// Drives the river game through real presses and timed frames, and reads its fields to see the
// outcome. The fixture starts kind 31 and leaves it on the rules screen, so the first press in a
// test also starts play. Helpers board, sail and land roles, while AllAcross sets the bank flags
// directly to skip the long solution. Frames may free the game, so tests check PassRiver or
// Running before they look further. This pair holds the first two requests expected when the table
// is left.
const std::vector<std::string> LeavePair = {Hex("98 BE 00 03"), Hex("98 16 05 00")};

class RiverCrossing : public MiniGameHarness {
protected:
  // The pictures must be written before Start, since the game loads them in its constructor.
  // TakeRequests then empties the list, so later checks see only what the test itself caused.
  RiverCrossing() {
    Files::ForceDirectories(DataFolder + "pic");
    WriteMiniGamePictures(DataFolder);
    Start(31);
    Frame();
    TakeRequests();
  }
  Tpelk_PassRiver& Game() { return *PassRiver; }
  // A press on role R where it stands now.
  void Click(int32_t R) {
    const TRiverRole& role = Game().FRoles[size_t(R)];
    Press(mbLeft, role.X + 10, role.Y + 10);
  }
  void Go() { Press(mbLeft, 450, 450); }
  // Frames until the raft has taken one step.
  void RaftStep() {
    // Waits for a change of position rather than a fixed number of frames, because a frame may
    // pass without a step. It gives up after five, so a raft that stands still cannot hang the
    // test.
    const int32_t x = Game().FRaftX;
    for (int32_t i = 0; i < 5 && PassRiver && Game().FRaftX == x; ++i) Frame(30);
  }
  // Sends the raft with Roles aboard and plays frames until it lands.
  void Cross(std::initializer_list<int32_t> Roles) {
    for (const int32_t r : Roles) Click(r);
    Go();
    ASSERT_TRUE(Game().FSailing);
    for (int32_t i = 0; i < 200 && PassRiver && Game().FSailing; ++i) Frame(30);
    // A lost game can end and be freed during the frames above, and Click would then read a game
    // that is gone.
    if (!PassRiver) return;
    for (const int32_t r : Roles) Click(r);
  }
  // Everyone on the right bank, as a finished crossing leaves them.
  void AllAcross() {
    // Both flags are set because CheckSuccess reads OnRight and CheckFailure reads OnLeft.
    // Positions stay as they were.
    for (int32_t r = 1; r <= Tpelk_PassRiver::Roles; ++r) {
      Game().FRoles[size_t(r)].OnLeft = 0;
      Game().FRoles[size_t(r)].OnRight = 1;
    }
  }
};

TEST_F(RiverCrossing, TheFirstClickBoardsAndTheSeatsHoldTwo) {
  ASSERT_TRUE(PassRiver);
  EXPECT_FALSE(Game().FStarted);
  Click(1);
  EXPECT_TRUE(Game().FStarted) << "the rules close";
  EXPECT_EQ(Game().FRoles[1].Aboard, 1);
  EXPECT_EQ(Game().FRoles[1].Seat, 1);
  EXPECT_EQ(Game().FRoles[1].X, 135 + 25);
  Click(3);
  EXPECT_EQ(Game().FRoles[3].Seat, 2);
  EXPECT_EQ(Game().FRoles[3].X, 135 + 110);
  Click(2);
  EXPECT_EQ(Game().FRoles[2].Aboard, 0) << "both seats are taken";
  EXPECT_EQ(Game().FRoles[2].X, 163);
  // A role aboard lands at its place; its seat is free for the next.
  Click(1);
  EXPECT_EQ(Game().FRoles[1].Aboard, 0);
  EXPECT_EQ(Game().FRoles[1].X, 93);
  EXPECT_EQ(Game().FRoles[1].Y, 323);
  EXPECT_FALSE(Game().FSeat1Taken);
  // Role 3 still holds seat 2, so the seat that role 1 gave up is the one taken.
  Click(2);
  EXPECT_EQ(Game().FRoles[2].Seat, 1);
}

TEST_F(RiverCrossing, OnlyASteererSailsAndATripIgnoresClicks) {
  // Neither 2 nor 4 can steer. Swapping 4 for the hero then gives a crew that may sail, and keeps
  // the robber beside him.
  Click(2);
  Click(4);
  Go();
  EXPECT_FALSE(Game().FSailing);
  EXPECT_TRUE(Game().FNoSteerer);
  Click(4);
  Click(1);
  Go();
  EXPECT_TRUE(Game().FSailing);
  EXPECT_FALSE(Game().FNoSteerer) << "a start clears the notice";
  RaftStep();
  Click(5);
  Go();
  EXPECT_EQ(Game().FRoles[5].Aboard, 0);
  // A second accepted start would have flipped this back to 0.
  EXPECT_EQ(Game().FAtRight, 1) << "the go button does nothing during a trip";
  Click(1);
  EXPECT_EQ(Game().FRoles[1].Aboard, 1) << "nor does a click on a passenger";
}

TEST_F(RiverCrossing, TheRaftStopsAtEachBankAndPassengersCountThereFromTheFirstStep) {
  Click(1);
  Click(2);
  Go();
  EXPECT_EQ(Game().FRoles[1].OnLeft, 1) << "not before the first step";
  RaftStep();
  EXPECT_EQ(Game().FRaftX, 143);
  EXPECT_EQ(Game().FRoles[2].OnRight, 1);
  EXPECT_EQ(Game().FRoles[2].X, 143 + 110);
  while (Game().FSailing) Frame(30);
  // The raft rests at the first step past 385: 135 + 32 * 8 = 391.
  EXPECT_EQ(Game().FRaftX, 391);
  Click(2);
  EXPECT_EQ(Game().FRoles[2].X, 650);
  EXPECT_EQ(Game().FRoles[2].FacingRight, 1);
  Go();
  while (Game().FSailing) Frame(30);
  EXPECT_EQ(Game().FRaftX, 127);
  EXPECT_EQ(Game().FRoles[1].OnLeft, 1);
  // The robber is now alone on the right with the hero on the left, which is no failure because
  // nobody is there to harm.
  EXPECT_EQ(Game().FFailReason, 0);
}

TEST_F(RiverCrossing, TheGroupingsThatLose) {
  struct Case {
    const char* Name;
    // Only OnLeft is cleared for these roles, as that is all CheckFailure reads; the others stay
    // on the left.
    std::vector<int32_t> Right;  // roles on the right bank
    uint8_t Reason;
  };
  const Case cases[] = {
      {"the hero away from the robber and the others", {1}, 1},
      {"the robber with the hero", {1, 2}, 0},
      {"the robber alone", {1, 3, 4, 5, 6, 7, 8}, 0},
      {"the robber with a disciple, the hero away", {1, 3, 5, 6, 7, 8}, 1},
      {"the master with a male disciple", {3, 7}, 2},
      {"the master and the mistress", {3, 6}, 0},
      {"the mistress with a female disciple, the master away", {1, 2, 4, 6, 7, 8}, 3},
      {"the master with a female disciple only", {1, 2, 3, 4, 5}, 0},
  };
  for (const Case& c : cases) {
    Tpelk_PassRiver game;
    for (const int32_t r : c.Right) game.FRoles[size_t(r)].OnLeft = 0;
    // A value that neither outcome writes, so a grouping without a failure can be seen to leave
    // the result alone.
    MiniGameWon = 7;
    EXPECT_EQ(game.CheckFailure(), c.Reason != 0) << c.Name;
    EXPECT_EQ(game.FFailReason, c.Reason) << c.Name;
    EXPECT_EQ(MiniGameWon, c.Reason != 0 ? 0 : 7) << c.Name;
  }
}

TEST_F(RiverCrossing, AFailureAtTheFirstStepLeavesTheTableThreeSecondsLater) {
  Click(1);
  Go();
  // This frame passes before the raft's first step, so the hero still counts on the left and
  // nothing is lost yet.
  Frame(30);
  EXPECT_EQ(Game().FFailReason, 0);
  RaftStep();
  EXPECT_EQ(Game().FFailReason, 1);
  EXPECT_TRUE(Game().FFailed);
  EXPECT_EQ(MiniGameWon, 0);
  // Exactly 3000 ms after the failure is not yet over the limit, because Paint asks for more than
  // that; the 20 ms below tip it.
  Frame(3000);
  EXPECT_TRUE(Running()) << "the failure shows for 3 s";
  EXPECT_TRUE(TakeRequests().empty());
  Frame(20);
  EXPECT_FALSE(Running());
  EXPECT_FALSE(PassRiver);
  const std::vector<std::string> sent = TakeRequests();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 2), LeavePair);
}

TEST_F(RiverCrossing, AMasterTakingAMaleDiscipleFailsAsTheRaftStarts) {
  // The failure comes at the first step, but the raft sails on and lands within the failure's 3
  // seconds, so the game still exists for the check. The landing clicks are ignored by then.
  Cross({3, 7});
  EXPECT_EQ(Game().FFailReason, 2);
}

TEST_F(RiverCrossing, ASolutionShowsForSixSecondsUnlessTheTimeRunsOut) {
  // The first click closes the rules and boards role 5, and the second lands it again, so play has
  // begun with an empty raft.
  Click(5);
  Click(5);
  AllAcross();
  Frame();
  EXPECT_EQ(MiniGameWon, 1);
  Frame(5990);
  EXPECT_TRUE(Running());
  Frame(20);
  EXPECT_FALSE(Running());
  EXPECT_EQ(TakeRequests().front(), LeavePair[0]);
}

TEST_F(RiverCrossing, ASolutionAt119SecondsIsShownAsFailedButKeepsItsResult) {
  Click(5);
  Click(5);
  Frame(119000);
  AllAcross();
  Frame();
  EXPECT_EQ(MiniGameWon, 1);
  // Carries the clock past 120 seconds while the success text is still showing.
  Frame(1000);
  EXPECT_TRUE(Game().FFailed) << "the limit still runs";
  EXPECT_EQ(Game().FFailReason, 0);
  // The success text has had only about 4 of its 6 seconds here, so it is the failure's time that
  // ends the game. Running out of time does not write MiniGameWon, which keeps its 1.
  Frame(3001);
  EXPECT_FALSE(Running()) << "the failure's 3 s come first";
  EXPECT_EQ(MiniGameWon, 1);
}

}  // namespace
