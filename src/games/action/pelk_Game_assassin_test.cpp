// The assassins: the approach, the kill window and the strike, one press an
// assassin, the jump over the hidden weapon, ten kills against 60 seconds
// and the end by report or by leaving the table.
#include <gtest/gtest.h>

#include "engine/wb_file.h"
#include "frame/wb_controlform.h"
#include "games/action/pelk_Game.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/mini_game_harness.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/wire_frames.h"
#include "platform/app.h"

namespace {

// Drives the assassin game with mouse presses and clock steps and reads its fields back. The
// fixture writes the pictures, starts kind 30 and paints the waiting screen; a test then calls
// Begin to start play with a kind of its choice and steps frames up to the moment it needs. Some
// tests write FKills, FJumping or FHeroY directly to reach a state without playing up to it.
class Assassins : public MiniGameHarness {
protected:
  Assassins() {
    Files::ForceDirectories(DataFolder + "pic");
    // The pictures have to be on disk before Start, since the game loads them in its constructor.
    WriteMiniGamePictures(DataFolder);
    ControlForm = std::make_unique<Twb_ControlForm>();
    Start(30);
    Frame();
    // Drops what starting the game sent, so a test sees its own requests alone.
    TakeRequests();
  }
  ~Assassins() override { ControlForm.reset(); }
  Tpelk_KillAssassin& Game() { return *KillAssassin; }
  // The first press, away from the hero and every assassin.
  void Begin(int32_t Kind) {
    Press(mbLeft, 760, 590);
    // Set after the start because the constructor picks a random kind.
    Game().FKind = Kind;
  }
  // Frames of 20 ms until the assassin stands at its last frame.
  uint32_t UntilReached() {
    const uint32_t from = TickClock;
    // The bound of 200 frames makes a broken approach fail a test instead of hanging it.
    for (int32_t i = 0; i < 200 && !Game().FReached; ++i) Frame();
    return TickClock - from;
  }
  void Cut() {
    // Five pixels inside the corner; for kind 0 that is (420, 205).
    const TRect hit = Tpelk_KillAssassin::HitRect(Game().FKind);
    Press(mbLeft, hit.Left + 5, hit.Top + 5);
  }
  void Jump() { Press(mbLeft, 200, 300); }
  // Keeps the hero high in the air, out of every strike's reach.
  void Airborne() {
    Game().FJumping = Game().FFalling = 1;
    // The top of the climb, 217 - 15 x 200. The fall goes on from here by the game's own timer, so
    // callers set this again before each frame.
    Game().FHeroY = -2783;
  }
  // Frames until the next assassin comes (or the game is decided).
  void UntilNext() {
    // FFrame falls back to 0 when the next assassin is chosen. KillAssassin is tested first
    // because the game may have been freed meanwhile.
    for (int32_t i = 0; i < 300 && KillAssassin && !Game().FOver && Game().FFrame != 0; ++i) Frame();
  }
};

TEST_F(Assassins, AnAssassinApproachesThenStrikesAndTheNextComesASecondAfter) {
  Begin(0);
  std::vector<int32_t> frames;
  for (int32_t i = 0; i < 80 && !Game().FReached; ++i) {
    Frame();
    if (frames.empty() || frames.back() != Game().FFrame) frames.push_back(Game().FFrame);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  const uint32_t reached = Game().FReachTime;
  for (int32_t i = 0; i < 100 && !Game().FStruck; ++i) Frame();
  // The strike comes on the first frame past 500 ms, and with frames of 20 ms that is at most 520.
  EXPECT_GT(TickClock - reached, 500u);
  EXPECT_LE(TickClock - reached, 520u);
  // The hero in the air lives through the strike.
  for (int32_t i = 0; i < 100 && !Game().FDone; ++i) {
    Airborne();
    Frame();
  }
  EXPECT_GT(TickClock - reached, 1500u);
  EXPECT_LE(TickClock - reached, 1520u);
  const uint32_t done = Game().FDoneTime;
  for (int32_t i = 0; i < 100 && Game().FFrame != 0; ++i) {
    Airborne();
    Frame();
  }
  EXPECT_GT(TickClock - done, 1000u);
  EXPECT_LE(TickClock - done, 1020u);
  EXPECT_EQ(Game().FPressCount, 0) << "the next assassin allows a press again";
}

TEST_F(Assassins, OnlyAPressInTheWindowCutsAndEachAssassinTakesOnePress) {
  struct Case {
    const char* Name;
    int32_t Kind;
    int32_t EarlyPressMs;  // before reaching the last frame; -1 none
    uint32_t PressAfterMs;  // after reaching it
    uint16_t Kills;
  };
  const Case cases[] = {
      {"kind 0 in its window", 0, -1, 400, 1},   {"kind 1 in its window", 1, -1, 100, 1},
      {"kind 0 after its window", 0, -1, 600, 0}, {"kind 2 cannot be cut", 2, -1, 100, 0},
      {"an early press uses it up", 0, 600, 100, 0},
  };
  for (const Case& c : cases) {
    Start(30);
    Frame();
    Begin(c.Kind);
    // The first press of the game counts as the first assassin's press.
    Frame();
    if (c.EarlyPressMs >= 0) {
      Frame(uint32_t(c.EarlyPressMs));
      // FFrame is not yet 5, so this press cuts nothing but raises the count to 1; the later one
      // makes it 2 and is refused.
      Cut();
    }
    UntilReached();
    while (TickClock - Game().FReachTime < c.PressAfterMs) {
      // Keeps the strike of the 600 ms case from costing the game before the press is made.
      Airborne();
      Frame();
    }
    Cut();
    EXPECT_EQ(Game().FKills, c.Kills) << c.Name;
    // FDone can stand in for the kill here: a strike needs more than 1500 ms to set it, and the
    // longest wait is 600.
    EXPECT_EQ(Game().FDone, c.Kills) << c.Name;
    SceneCtrl->EndMiniGame();
  }
}

TEST_F(Assassins, TheJumpClimbsThenFalls) {
  Begin(0);
  Frame();
  Jump();
  EXPECT_TRUE(Game().FJumping);
  std::vector<int32_t> heights;
  for (int32_t i = 0; i < 200 && Game().FJumping; ++i) {
    // Steps finer than the 20 ms climb timer, so no height is passed over.
    Frame(10);
    if (heights.empty() || heights.back() != Game().FHeroY) heights.push_back(Game().FHeroY);
  }
  std::vector<int32_t> expected = {217};
  for (int32_t y = 17; y >= -2783; y -= 200) expected.push_back(y);
  // Three falls of 1000 lead from -2783 through -1783 and -783 to exactly 217.
  for (int32_t y = -1783; y <= 217; y += 1000) expected.push_back(y);
  EXPECT_EQ(heights, expected);
}

TEST_F(Assassins, AStrikeIsDodgedOnlyByAJumpStillInTheAirWhenItEnds) {
  struct Case {
    const char* Name;
    uint32_t JumpAfterMs;  // after the last frame is reached
    bool Lost;
  };
  // A jump takes about 15 x 20 ms up and 3 x 260 ms down, 1080 ms together. Begun at 450 it lands
  // near 1530, past the strike's end at 1500; begun at 0 it lands near 1080, and the strike hits
  // again.
  const Case cases[] = {{"a late jump", 450, false}, {"an early jump lands during the strike", 0, true}};
  for (const Case& c : cases) {
    Start(30);
    Frame();
    Begin(2);
    Frame();
    UntilReached();
    while (TickClock - Game().FReachTime < c.JumpAfterMs) Frame();
    Jump();
    UntilNext();
    Frame();
    EXPECT_EQ(Game().FLost, c.Lost ? 1 : 0) << c.Name;
    EXPECT_EQ(Game().FOver, c.Lost ? 1 : 0) << c.Name;
    SceneCtrl->EndMiniGame();
  }
}

TEST_F(Assassins, TenKillsWinAndNineAtTheTimeLose) {
  Begin(0);
  Game().FKills = 9;
  Frame();
  UntilReached();
  Cut();
  Frame();
  EXPECT_TRUE(Game().FOver);
  EXPECT_FALSE(Game().FLost);
  EXPECT_EQ(MiniGameWon, 1);
  // The result must stay for more than 3000 ms, so at exactly 3000 the game still runs and the
  // next frame ends it.
  Frame(3000);
  EXPECT_TRUE(Running());
  Frame();
  EXPECT_FALSE(Running());
  const std::vector<std::string> sent = TakeRequests();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], Hex("98 BE 00 03"));
  EXPECT_EQ(sent[1], Hex("98 16 05 00"));

  Start(30);
  Frame();
  Begin(0);
  Game().FKills = 9;
  // Exactly 60000 ms is still inside the limit; the frame after it goes over.
  Frame(60000);
  Frame();
  EXPECT_TRUE(Game().FOver);
  EXPECT_TRUE(Game().FLost);
  EXPECT_EQ(MiniGameWon, 0);
}

TEST_F(Assassins, AChallengeOfEventKindThreeReportsItselfAndOthersLeaveTheTable) {
  ControlForm->FEventValues[0] = 7;
  ControlForm->FEventValues[1] = 4;
  ControlForm->FEventValues[2] = 4;
  for (const uint8_t eventKind : {3, 2}) {
    ControlForm->FEventKind = eventKind;
    Start(61);
    Frame();
    TakeRequests();
    Begin(0);
    Game().FKills = 9;
    Frame();
    UntilReached();
    Cut();
    Frame();
    Frame(3001);
    EXPECT_FALSE(Running());
    const std::vector<std::string> sent = TakeRequests();
    if (eventKind == 3) {
      // The three event values go out as 07 00, 04 00 and 04 00, and the closing 00 stands for a
      // game not lost.
      EXPECT_EQ(sent, (std::vector<std::string>{"1|" + Hex("07 00 04 00 04 00 00"), Hex("24 05 01")}));
    }
    else
      EXPECT_EQ(sent, (std::vector<std::string>{Hex("98 BE 00 03"), Hex("98 16 05 00"), Hex("24 05 01")}));
  }
}

}  // namespace
