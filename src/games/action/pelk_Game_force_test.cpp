// The inner force circles: the drain by the time between frames, the
// refilling presses and their shaking rectangles, the first press, the loss
// of a fallen person under the running countdown, the win and the
// table-leave.
#include <gtest/gtest.h>

#include <numeric>

#include "games/action/pelk_Game.h"
#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/font_fixtures.h"
#include "testkit/mini_game_harness.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/wire_frames.h"
#include "platform/app.h"

namespace {

class InnerForce : public MiniGameHarness {
protected:
  InnerForce() {
    Files::ForceDirectories(DataFolder + "pic");
    WriteMiniGamePictures(DataFolder);
    Begin();
  }
  void Begin() {
    Start(29);
    Frame();
    TakeRequests();
  }
  Tpelk_InterForce& Game() { return *InterForce; }
  // A press in the middle of person P.
  void PressPerson(int32_t P, int32_t Dx = 50) {
    const TForcePerson& person = Game().FPeople[size_t(P)];
    Press(mbLeft, person.X + Dx, person.Y + 60);
  }
  int32_t Drained() {
    int32_t sum = 0;
    for (int32_t p = 1; p <= Tpelk_InterForce::People; ++p) sum += Game().FPeople[size_t(p)].Drain;
    return sum;
  }
};

TEST_F(InnerForce, TheTimeBetweenFramesDrainsStepsOnRandomPeople) {
  struct Case {
    uint32_t GapMs;
    int32_t Steps;
  };
  const Case cases[] = {{60, 0}, {61, 1}, {179, 1}, {180, 4}, {600, 11}};
  for (const Case& c : cases) {
    Begin();
    PressPerson(1);
    Frame(c.GapMs);
    EXPECT_EQ(Drained(), c.Steps) << c.GapMs;
    EXPECT_EQ(Game().FLastDrain, c.Steps ? TickClock.Peek() : TickClock.Peek() - c.GapMs) << c.GapMs;
  }
}

TEST_F(InnerForce, TheFirstPressStartsTheClocksAndARefillNeedsAnEmptyingCircle) {
  Frame(5000);
  EXPECT_EQ(Game().FStartTime, TickClock.Peek()) << "the rules screen holds the clock";
  Game().FPeople[2].Drain = 3;
  PressPerson(2);
  EXPECT_TRUE(Game().FStarted);
  EXPECT_EQ(Game().FLastDrain, TickClock.Peek());
  EXPECT_EQ(Game().FPeople[2].Drain, 2) << "the first press refills the person hit";
  const uint32_t start = Game().FStartTime;
  Frame();
  EXPECT_EQ(Game().FStartTime, start);
  Game().FPeople[1].Drain = 0;
  PressPerson(1);
  EXPECT_EQ(Game().FPeople[1].Drain, 0) << "a full circle stays full";
  // The rectangle shakes with the time's parity: 22 pixels in on odd
  // times, 25 on even ones.
  for (const uint32_t gap : {21u, 21u}) {
    Frame(gap);
    const bool odd = TickClock.Peek() & 1;
    Game().FPeople[3].Drain = 5;
    PressPerson(3, 23);
    EXPECT_EQ(Game().FPeople[3].Drain, odd ? 4 : 5) << odd;
  }
}

TEST_F(InnerForce, ALongStallFellsEveryoneAndTheLossLeavesAfterSixSeconds) {
  PressPerson(1);
  Frame(100000);
  for (int32_t p = 1; p <= Tpelk_InterForce::People; ++p)
    EXPECT_EQ(Game().FPeople[size_t(p)].Drain, Tpelk_InterForce::Fallen) << "kept at the fall, never wrapped";
  Frame();
  EXPECT_TRUE(Game().FLost);
  EXPECT_EQ(MiniGameWon, 0);
  Frame(6000);
  EXPECT_TRUE(Running());
  Frame();
  EXPECT_FALSE(Running());
  const std::vector<std::string> sent = TakeRequests();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], Hex("98 BE 00 03"));
  EXPECT_EQ(sent[1], Hex("98 16 05 00"));
}

// Circles run out half a minute in: the loss screen keeps counting the
// minute down above it until the game ends.
TEST_F(InnerForce, TheCountdownStaysOverTheLossScreen) {
  LoadedFonts fonts;
  PressPerson(1);
  Frame(30000);
  Frame();
  ASSERT_TRUE(Game().FLost);
  ASSERT_FALSE(Game().FWon);
  const auto countdownPixels = [this] {
    int n = 0;
    for (int32_t y = 10; y < 40; ++y)
      for (int32_t x = 380; x < 410; ++x) n += Pixel(x, y) == 0xFFE0;
    return n;
  };
  for (const uint32_t later : {20u, 5000u}) {
    Frame(later);
    ASSERT_TRUE(Running());
    EXPECT_GT(countdownPixels(), 0) << later;
  }
}

TEST_F(InnerForce, ACircleRunningOutInTheMinutesLastFrameStillLoses) {
  PressPerson(1);
  Frame(59990);
  Game().FPeople[4].Drain = Tpelk_InterForce::Fallen;
  Frame(20);
  EXPECT_TRUE(Game().FLost);
  EXPECT_FALSE(Game().FWon);
  EXPECT_EQ(MiniGameWon, 0);
}

TEST_F(InnerForce, SixtySecondsWinAndPressesThenChangeNothing) {
  PressPerson(1);
  // The player keeps every circle full for the minute.
  for (int32_t i = 0; i < 1000 && !Game().FWon; ++i) {
    for (int32_t p = 1; p <= Tpelk_InterForce::People; ++p)
      while (Game().FPeople[size_t(p)].Drain > 0) PressPerson(p, 50);
    Frame(100);
    if (i == 100) WriteFrame("inner_force_circles.png");
  }
  ASSERT_TRUE(Game().FWon);
  EXPECT_FALSE(Game().FLost);
  EXPECT_EQ(MiniGameWon, 1);
  EXPECT_GT(TickClock.Peek() - Game().FStartTime, 60000u);
  EXPECT_LE(TickClock.Peek() - Game().FStartTime, 60100u);
  const int32_t drained = Drained();
  for (int32_t p = 1; p <= Tpelk_InterForce::People; ++p) PressPerson(p);
  Frame(1000);
  EXPECT_EQ(Drained(), drained) << "no refill and no drain after the win";
  Frame(5000);
  EXPECT_FALSE(Running());
  EXPECT_EQ(TakeRequests().front(), Hex("98 BE 00 03"));
}

}  // namespace
