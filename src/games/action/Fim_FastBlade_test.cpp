// The quick-blade duel: when keys count, the timer, and the duel's end.
#include "games/action/Fim_FastBlade.h"

#include <gtest/gtest.h>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/mini_game_harness.h"
#include "testkit/mini_game_pictures.h"

namespace {

// The key of each arrow: up, down, left, right.
constexpr uint16_t ArrowKeys[4] = {38, 40, 37, 39};

class BladeDuel : public MiniGameHarness {
protected:
  BladeDuel() {
    Files::ForceDirectories(DataFolder + "pic");
    WriteMiniGamePictures(DataFolder);
    Start(28);
    EXPECT_TRUE(FastBlade);
  }
  // Frames until the arrows stop and a key is taken.
  void UntilInput() { ASSERT_TRUE(RunUntil([] { return FastBlade && FastBlade->InputOpen == 1; }, 1000)); }
  // One bout: the row typed, one key a frame, or a wrong first key.
  void Bout(bool Win) {
    UntilInput();
    TFim_FastBlade& duel = *FastBlade;
    if (Win) {
      for (int32_t i = 0; i < 8; ++i) {
        Key(ArrowKeys[duel.Sequence[size_t(i)]]);
        Frame();
      }
    } else {
      Key(ArrowKeys[(duel.Sequence[0] + 1) % 4]);
    }
    ASSERT_TRUE(RunUntil([] { return FastBlade && (FastBlade->Shuffling == 1 || FastBlade->Ending == 1); }, 1000));
  }
};

TEST_F(BladeDuel, KeysCountOnlyInTheInputWindow) {
  Frame();
  TFim_FastBlade& duel = *FastBlade;
  EXPECT_EQ(duel.Shuffling, 1);
  for (const uint16_t key : ArrowKeys) Key(key);
  EXPECT_EQ(duel.EnteredCount, 0u) << "while the arrows spin";
  EXPECT_EQ(duel.Lives, 5);
  UntilInput();
  // A right key, then a second one within the same frame: one counts.
  Key(ArrowKeys[duel.Sequence[0]]);
  Key(ArrowKeys[duel.Sequence[1]]);
  EXPECT_EQ(duel.EnteredCount, 1u);
  Frame();
  // A wrong key fails the bout at once; the rest of the row is not asked.
  Key(ArrowKeys[(duel.Sequence[1] + 1) % 4]);
  EXPECT_EQ(duel.Lives, 4);
  EXPECT_EQ(duel.LeftStrike, 1);
  Frame();
  Key(ArrowKeys[duel.Sequence[1]]);
  EXPECT_EQ(duel.EnteredCount, 1u) << "during the strike";
  EXPECT_EQ(duel.Lives, 4);
}

TEST_F(BladeDuel, TheTimerRunsBelowZeroBeforeTheLateRowFails) {
  UntilInput();
  TFim_FastBlade& duel = *FastBlade;
  // Frames of 30 ms: the timer loses a step every 90 ms.
  float last = duel.Timer;
  while (duel.Lives == 5) {
    last = duel.Timer;
    Frame(30);
  }
  EXPECT_LT(last, 0.0f);
  // The timer lost 0.0938 as a 32-bit float each time.
  float want = 3.00f;
  while (want > last) want -= 0.0938f;
  EXPECT_EQ(last, want);
  EXPECT_EQ(duel.LeftStrike, 1) << "the late row is a failure";
}

TEST_F(BladeDuel, FiveRowsWinAndFiveFailuresLose) {
  struct Case {
    const char* Bouts;  // w a row typed, l a failure
    uint32_t Outcome;
    int32_t Result;
  };
  const Case cases[] = {{"wlwlwlwlw", 1, 1}, {"lllll", 2, 0}, {"wwwwlllll", 2, 0}};
  for (const Case& c : cases) {
    if (!FastBlade) Start(28);
    for (const char* b = c.Bouts; *b; ++b) Bout(*b == 'w');
    TFim_FastBlade& duel = *FastBlade;
    EXPECT_EQ(duel.Outcome, c.Outcome) << c.Bouts;
    EXPECT_EQ(MiniGameWon, c.Result) << c.Bouts;
    // Keys after the end do nothing; the end comes 3 s on.
    const int32_t wins = duel.Wins, lives = duel.Lives;
    for (const uint16_t key : ArrowKeys) Key(key);
    Frame();
    EXPECT_EQ(duel.Wins, wins);
    EXPECT_EQ(duel.Lives, lives);
    if (c.Outcome == 1) WriteFrame("blade_duel_won.png");
    for (int i = 0; i < 139; ++i) Frame();
    EXPECT_TRUE(Running()) << c.Bouts;
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(Running()) << c.Bouts;
  }
}

}  // namespace
