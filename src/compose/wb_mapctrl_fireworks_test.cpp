#include <gtest/gtest.h>

#include "events/map_shows.h"
#include "platform/clock.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_particles.h"

namespace {

class Fireworks : public ::testing::Test {
protected:
  Fireworks() {
    TickClock = 50000;
    RandSeed = 7;
    Map.FViewLeft = 1000;
    Map.FViewTop = 2000;
  }
  ~Fireworks() override {
    for (auto& slot : CharFireworks.FLaunchers) slot.reset();
    CharFireworks.FActive = 0;
    ParticleSystem.reset();
    TickClock = 0;
  }
  int32_t TakenSlots() const {
    int32_t n = 0;
    for (const TFireSlot& s : Map.FFireSlots) n += s.Kind != 0;
    return n;
  }
  // One frame at 20 ms: the tick's advance, then the overlay's show.
  void Frame() {
    TickClock += 20;
    Map.AdvanceFireworks();
    Map.PaintFireworkShow();
  }
  ScopedTestClock Clock;
  Twb_MapCtrl Map;
};

TEST_F(Fireworks, ABurstFillsTheFirstFreeSlotWithItsKindsFireworks) {
  struct Case {
    int32_t Kind, Style;
    uint16_t Count;
    uint8_t Spread;
  } cases[] = {{1, 1, 30, 10}, {2, 2, 30, 20}, {3, 3, 30, 5}, {4, 4, 40, 1}, {5, 5, 30, 1}};
  size_t slot = 0;
  for (const Case& c : cases) {
    Map.StartFireworks(10, 20, c.Kind, c.Style);
    const TFireSlot& s = Map.FFireSlots[slot];
    EXPECT_EQ(s.Kind, c.Kind);
    EXPECT_EQ(s.Count, c.Count);
    EXPECT_EQ(s.Spread, c.Spread);
    ASSERT_EQ(s.Fires.size(), c.Count);
    EXPECT_EQ(Map.FFireSteps[slot], 1);
    for (const auto& fire : s.Fires) {
      // The screen point on the map, with the shell's own scatter.
      EXPECT_TRUE(fire->FX0 - 1010 >= 0 && fire->FX0 - 1010 < 2);
      EXPECT_TRUE(fire->FY0 - 2020 >= 0 && fire->FY0 - 2020 < 10);
      EXPECT_EQ(fire->FType, c.Kind);
      EXPECT_EQ(fire->FKind, c.Style);
      // The lift grows by the style's spread, ten less in motion mode 1.
      const int32_t baseLift = c.Style == 5 ? 5 : 1;
      const int32_t drawn = fire->FLift - baseLift + (fire->FMode == 1 ? 10 : 0);
      EXPECT_TRUE(drawn >= 0 && drawn < c.Spread) << fire->FLift;
    }
    ++slot;
  }
  // Kinds and styles the tables do not have make no burst.
  for (const auto& [kind, style] : {std::pair{0, 1}, {6, 1}, {1, 0}, {1, 6}, {-1, 3}}) {
    Map.StartFireworks(0, 0, kind, style);
    EXPECT_EQ(TakenSlots(), 5) << kind << " " << style;
  }
}

TEST_F(Fireworks, WithEverySlotTakenNothingStarts) {
  for (int32_t i = 0; i < 100; ++i) Map.StartFireworks(0, 0, 1, 1);
  EXPECT_EQ(TakenSlots(), 100);
  Map.FFireSteps[99] = 57;
  Map.StartFireworks(0, 0, 4, 1);
  EXPECT_EQ(TakenSlots(), 100);
  EXPECT_EQ(Map.FFireSlots[99].Kind, 1);
  EXPECT_EQ(Map.FFireSteps[99], 57);
}

TEST_F(Fireworks, AFullShowStartsWithThePresetAndLaunchesEveryFrameForSeventyFiveSteps) {
  Map.FShowStep = 0;
  Map.FShowOn = 1;
  Map.FPresetFirst = 1;
  Map.FShowStepTime = TickClock;
  Frame();
  ASSERT_EQ(TakenSlots(), 1);
  EXPECT_EQ(Map.FFireSlots[0].Kind, 5);
  EXPECT_EQ(Map.FFireSlots[0].Spread, 20);  // style 2
  EXPECT_EQ(Map.FFireSlots[0].Fires[0]->FX0 / 2, 1100 / 2);
  EXPECT_EQ(Map.FFireSlots[0].Fires[0]->FY0 / 10, 2100 / 10);
  EXPECT_EQ(Map.FPresetFirst, 0);
  for (int i = 0; i < 14; ++i) Frame();  // 300 ms: one burst each frame, no step yet
  EXPECT_EQ(TakenSlots(), 15);
  EXPECT_EQ(Map.FShowStep, 0);
  Frame();  // 320 ms
  EXPECT_EQ(Map.FShowStep, 1);
  EXPECT_EQ(Map.FShowStepTime, TickClock);
  // The last step: 74 launches once more and moves to 75, which launches no more.
  Map.FShowStep = 74;
  Map.FShowStepTime = TickClock - 301;
  const int32_t before = TakenSlots();
  Frame();
  EXPECT_EQ(Map.FShowStep, 75);
  EXPECT_EQ(TakenSlots(), before + 1);
  for (int i = 0; i < 50; ++i) Frame();
  EXPECT_EQ(Map.FShowStep, 75);
  EXPECT_LE(TakenSlots(), before + 1);
}

TEST_F(Fireworks, BurstKindsByPositionAndStyle) {
  struct Case {
    int32_t Style;
    int32_t Kinds[5];
  } cases[] = {{1, {2, 2, 2, 3, 3}}, {2, {4, 4, 4, 5, 5}}, {3, {1, 1, 1, 4, 4}}};
  for (const Case& c : cases) {
    for (int16_t step = 0; step < 5; ++step) {
      Map.FShowStep = int16_t(step + 10);  // position step mod 5
      Map.LaunchStyledBurst(c.Style);
      const TFireSlot& s = Map.FFireSlots[size_t(step)];
      EXPECT_EQ(s.Kind, c.Kinds[step]) << c.Style << " " << step;
      EXPECT_EQ(s.Spread, 20);  // style 2 always
    }
    for (size_t k = 0; k < 5; ++k) Map.FFireSlots[k].Kind = 0;
  }
  // Random bursts: the kind by position, style 2 at position 0.
  const int32_t randomKinds[5] = {5, 2, 3, 1, 4};
  const int32_t x[5] = {100, 600, 300, 530, 350};
  for (int16_t step = 0; step < 5; ++step) {
    Map.FShowStep = step;
    Map.LaunchRandomBurst();
    const TFireSlot& s = Map.FFireSlots[size_t(step)];
    EXPECT_EQ(s.Kind, randomKinds[step]);
    EXPECT_EQ(s.Fires[0]->FX0 / 2, (1000 + x[step]) / 2);
    if (step == 0) { EXPECT_EQ(s.Spread, 20); }
  }
}

TEST_F(Fireworks, StepThousandLaunchesNothingAndTheShowGoesOffWhenIdle) {
  Map.FShowStep = 1000;
  Map.FShowOn = 1;
  Map.StartFireworks(300, 300, 2, 3);
  Frame();
  EXPECT_EQ(TakenSlots(), 1);
  EXPECT_EQ(Map.FFireSteps[0], 2);
  EXPECT_EQ(Map.FFireSlots[0].Fires[0]->FLastTick, TickClock);  // ticked with the slot's age
  int32_t frames = 1;
  while (Map.FShowOn && frames < 500) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(Map.FShowOn, 0);
  EXPECT_EQ(TakenSlots(), 0);
  EXPECT_EQ(frames, 101);  // 99 steps to 100, one to free it, one to find all idle
  // A show whose step is still 0 advances nothing.
  Map.FShowOn = 1;
  Map.FShowStep = 0;
  Map.StartFireworks(0, 0, 1, 1);
  Map.AdvanceFireworks();
  EXPECT_EQ(Map.FFireSteps[0], 1);
}

TEST_F(Fireworks, TheCelebrationLaunchesTheWeddingTextOnceAtX126) {
  ParticleSystem = std::make_unique<TParticleSystem>();
  Map.FCelebrationOn = 1;
  int32_t launchedAt = -1, frames = 0;
  while (Map.FCelebrationOn && frames < 2000) {
    const bool before = CharFireworks.FActive;
    Map.CelebrationFrame();
    ++frames;
    if (!before && CharFireworks.FActive) {
      EXPECT_EQ(launchedAt, -1);
      launchedAt = Map.FCelebrationTracks[0][2];
    }
  }
  EXPECT_EQ(launchedAt, 126);
  int32_t places = 0;
  for (int32_t p = 1; p <= 10; ++p) places += CharFireworks.FLaunchers[p] != nullptr;
  EXPECT_EQ(places, 1);
  const TDorv_LetCharFire& text = *CharFireworks.FLaunchers[1];
  EXPECT_EQ(text.FPatterns.size(), 8u);  // eight characters
  EXPECT_EQ(text.FOriginX, 1400 - 185);
  EXPECT_EQ(text.FOriginY, 2400 - 260);
  EXPECT_EQ(CharFireworks.FTextLengths[1], 16);
  EXPECT_EQ(ParticleSystem->FCount, 7);
  // Phase 1 came from the climbing pairs, phase 2 from the crossing pair;
  // the show ended by itself once its last sprite left the screen.
  EXPECT_EQ(Map.FCelebrationPhase2, 1);
  EXPECT_EQ(Map.FCelebrationOn, 0);
  EXPECT_LT(frames, 2000);
}

TEST_F(Fireworks, TheCelebrationSpritesMoveFromTheirStarts) {
  Map.FCelebrationOn = 1;
  Map.CelebrationFrame();
  const auto& t = Map.FCelebrationTracks;
  // Climbing pair k: wbbd002 by (+2k, -(12 - 2k)), wbbd001 mirrored.
  for (int32_t k = 1; k <= 5; ++k) {
    EXPECT_EQ(t[size_t(k)][2], 2 * k);
    EXPECT_EQ(t[size_t(k)][3], 600 - (12 - 2 * k));
    EXPECT_EQ(t[size_t(k)][0], 750 - 2 * k);
  }
  EXPECT_EQ(t[0][2], 0);  // the crossing pair waits for phase 1
  Map.FCelebrationPhase1 = 1;
  Map.FCelebrationTracks[0][2] = 260;  // in the dip before the middle
  Map.FCelebrationTracks[0][0] = 540;  // in the rise after it
  Map.CelebrationFrame();
  EXPECT_EQ(t[0][2], 267);
  EXPECT_EQ(t[0][3], 102);
  EXPECT_EQ(t[0][0], 533);
  EXPECT_EQ(t[0][1], 98);
  // Off, the show goes back to its starts.
  Map.FCelebrationOn = 0;
  Map.ResetCelebration();
  EXPECT_EQ(t[3], (std::array<int32_t, 4>{750, 600, 0, 600}));
  EXPECT_EQ(t[7], (std::array<int32_t, 4>{382, 500, 382, 500}));
}

}  // namespace
