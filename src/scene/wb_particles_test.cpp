#include "scene/wb_particles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/random.h"
#include "platform/tick_clock.h"

namespace {

class Particles : public ::testing::Test {
protected:
  Particles() {
    TickClock = 1000000;
    RandSeed = 99;
  }
  ~Particles() override { TickClock = 0; }
  // Steps the tick clock by Ms and updates, as the scene tick does.
  void StepAfter(uint32_t Ms) {
    TickClock += Ms;
    Ps.Update();
  }
  // Advances by 20 ms ticks until Done holds or Limit ms have passed.
  template <class F>
  void RunUntil(F Done, uint32_t Limit) {
    for (uint32_t t = 0; t < Limit && !Done(); t += 20) StepAfter(20);
  }
  TParticleSystem Ps;
};

TEST_F(Particles, ABurstSpreadsItsShellsOverTheAreaAndStartsThemTwoSecondsApart) {
  const double t0 = ParticleTime();
  Ps.AddFireworkBurst(1000, 500, 8, 0);
  const auto shells = Ps.List();
  ASSERT_EQ(shells.size(), 8u);
  EXPECT_EQ(Ps.FCount, 8);
  const double left = 1000 - 200, top = 1000 - 75;  // the ground point is (X, 2 Y)
  struct Want {
    uint16_t Style, Class;
  } wants[] = {{2, 2}, {3, 3}, {4, 4}, {5, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 1}};
  for (size_t k = 0; k < 8; ++k) {
    SCOPED_TRACE(k + 1);
    const TParticle& p = shells[k];
    EXPECT_EQ(p.State, 7);
    EXPECT_EQ(p.Style, wants[k].Style);
    EXPECT_EQ(p.BurstClass, wants[k].Class);
    EXPECT_EQ(p.Time0, t0 + 200.0 * double(k));  // 0, 2, ... 14 seconds
    EXPECT_EQ(p.BurstZ, -250);
    EXPECT_EQ(p.Vel[2], -10);
    // A cell of the 6 x 3 grid plus up to 10 units of jitter.
    const double cx = (p.Pos0[0] - left) / (400.0 / 6), cy = (p.Pos0[1] - top) / 50.0;
    EXPECT_GE(cx, 0);
    EXPECT_LT(cx, 6);
    EXPECT_LT(p.Pos0[0] - left - std::floor(cx) * 400.0 / 6, 10);
    EXPECT_GE(cy, 0);
    EXPECT_LT(cy, 3);
    EXPECT_LT(p.Pos0[1] - top - std::floor(cy) * 50.0, 10);
    EXPECT_EQ(p.Pos0[2], 0);
  }
  Ps.AddFireworkBurst(0, 0, 2, 1);  // the wide area: 800 x 400
  for (const TParticle& p : Ps.List())
    if (p.Time0 == t0 && p.Pos0[0] < 500) {
      EXPECT_TRUE(p.Pos0[0] >= -400 && p.Pos0[0] < 400);
      EXPECT_TRUE(p.Pos0[1] >= -200 && p.Pos0[1] < 200);
    }
}

TEST_F(Particles, AShellRisesExplodesIntoSparksAndIsGoneAfterFourSeconds) {
  Ps.AddParticle(3, 2, -250, ParticleTime(), {100, 300, 0});
  StepAfter(10);  // due: it rises from now on
  TParticle shell = Ps.List().at(0);
  ASSERT_EQ(shell.State, 5);
  StepAfter(240);  // 24 units: -240, still rising
  EXPECT_EQ(Ps.List().at(0).State, 5);
  EXPECT_EQ(Ps.List().at(0).Pos[2], -240);
  StepAfter(20);  // -260: past the burst height
  auto list = Ps.List();
  ASSERT_EQ(list.size(), 51u);
  shell = list[0];
  EXPECT_EQ(shell.State, 6);
  EXPECT_EQ(shell.Pos, (std::array<double, 3>{100, 300, -250}));
  for (size_t k = 1; k <= 50; ++k) {
    const TParticle& s = list[k];
    ASSERT_EQ(s.State, 2);  // the shell's burst class
    EXPECT_EQ(s.SparkStyle, 3);
    EXPECT_EQ(s.Style, k / 4);  // sheet rows 0 to 12
    EXPECT_EQ(s.Pos0, (std::array<double, 3>{100, 300, -250}));
    EXPECT_NEAR(std::hypot(s.Vel[0], s.Vel[1]), 0.6, 1e-6);
    EXPECT_EQ(s.Vel[2], -0.6);
  }
  // A new burst every 200 ms goes in right after the shell.
  StepAfter(200);  // dt = 20 units: not yet
  EXPECT_EQ(Ps.FCount, 51);
  StepAfter(20);
  list = Ps.List();
  EXPECT_EQ(Ps.FCount, 101);
  EXPECT_EQ(list[1].Age, 0);  // the new sparks stand first
  EXPECT_GT(list[51].Age, 0);
  // Four seconds after the explosion the shell goes with its last burst;
  // the sparks of that burst take its place.
  RunUntil([&] { return Ps.List().at(0).State != 6; }, 5000);
  list = Ps.List();
  EXPECT_NE(list[0].State, 6);
  EXPECT_EQ(list[0].Age, 0);
  EXPECT_NEAR(ParticleTime() - shell.Age, 420, 21);
  // Sparks die after 2 seconds: nothing is left.
  RunUntil([&] { return Ps.FCount == 0; }, 3000);
  EXPECT_EQ(Ps.FCount, 0);
  EXPECT_EQ(Ps.FHead, -1);
  EXPECT_EQ(Ps.FTail, -1);
  Ps.AddParticle(1, 1, -250, ParticleTime() + 100, {0, 0, 0});  // the list takes new particles
  EXPECT_EQ(Ps.List().size(), 1u);
}

TEST_F(Particles, ASparkFliesFallsAndDiesAfterTwentyFrames) {
  Ps.AddParticle(1, 4, -250, ParticleTime() - 1, {0, 0, 0});
  StepAfter(0);
  RunUntil([&] { return Ps.List().at(0).State == 6; }, 1000);
  const TParticle spark = Ps.List().back();  // the first burst stays last
  StepAfter(1000);  // 100 units
  TParticle moved = Ps.List().back();
  EXPECT_DOUBLE_EQ(moved.Age, 10);
  EXPECT_DOUBLE_EQ(moved.Pos[0], spark.Vel[0] * 100);
  EXPECT_DOUBLE_EQ(moved.Pos[2], -250 - 0.8 * 100 + 0.004 * 100 * 100);
  StepAfter(1000);  // age 20: still there
  EXPECT_EQ(Ps.List().back().State, 4);
  EXPECT_DOUBLE_EQ(Ps.List().back().Age, 20);
  StepAfter(20);  // age 20.2: the first burst is gone
  for (const TParticle& p : Ps.List())
    if (p.State != 6) { EXPECT_LT(p.Age, 20.1); }
}

TEST_F(Particles, DrawsOfSparksAndFlashes) {
  const double T = 5000;
  TParticle spark;
  spark.State = 1;
  spark.Pos = {100, 200, -250};  // screen y = 100 - 216.5
  struct SparkCase {
    uint16_t SparkStyle, Row;
    double Age;
    int32_t Picture, SrcLeft, SrcTop, Size;
  } sparks[] = {
      {1, 0, 0, 0, 0, 0, 12},    {2, 3, 5.9, 1, 60, 36, 12}, {3, 3, 19.5, 2, 228, 42, 14},
      {4, 12, 25, 3, 228, 144, 12}, {5, 12, 1, 4, 12, 168, 14},
  };
  for (int32_t i = 0; i < 10; ++i) Ps.FPictures[size_t(i)] = 100 + i;
  for (const SparkCase& c : sparks) {
    spark.SparkStyle = c.SparkStyle;
    spark.Style = c.Row;
    spark.Age = c.Age;
    TParticleDraw d;
    ASSERT_TRUE(Ps.DrawOf(spark, T, 10, 20, d));
    EXPECT_EQ(d.Picture, 100 + c.Picture);
    EXPECT_EQ(d.X, 100 - 10 - 6);
    EXPECT_EQ(d.Y, -116 - 20 - 6);  // -116.5 goes to the even -116
    EXPECT_EQ(d.SrcLeft, c.SrcLeft);
    EXPECT_EQ(d.SrcTop, c.SrcTop);
    EXPECT_EQ(d.SrcWidth, 12);
    EXPECT_EQ(d.SrcHeight, c.Size);
  }
  // The flash strip loops through eight frames of 150 ms.
  TParticle flash;
  flash.State = 6;
  flash.Style = 4;
  flash.Pos = {300, 600, -250};
  flash.Age = T;
  struct FlashCase {
    double Since;
    int32_t Frame;
  } flashes[] = {{0, 0}, {7, 0}, {8, 1}, {22.5, 2}, {37.5, 2}, {105, 7}, {120, 0}, {135, 1}, {399, 3}};
  for (const FlashCase& c : flashes) {
    TParticleDraw d;
    ASSERT_TRUE(Ps.DrawOf(flash, T + c.Since, 0, 0, d));
    EXPECT_EQ(d.Picture, 108);
    EXPECT_EQ(d.SrcLeft, 36 * c.Frame) << c.Since;
    EXPECT_EQ(d.X, 300 - 18);
    EXPECT_EQ(d.Y, 300 - 216 - 18);  // 83.5 goes to the even 84
    EXPECT_EQ(d.SrcWidth, 36);
    EXPECT_EQ(d.SrcHeight, 36);
  }
  // Waiting and rising shells are not drawn.
  TParticleDraw d;
  flash.State = 7;
  EXPECT_FALSE(Ps.DrawOf(flash, T, 0, 0, d));
  flash.State = 5;
  EXPECT_FALSE(Ps.DrawOf(flash, T, 0, 0, d));
}

TEST_F(Particles, AtFiveThousandParticlesNothingMoreIsMade) {
  for (int32_t i = 0; i < 5000; ++i) Ps.AddParticle(1, 1, -250, ParticleTime() + 1000000, {0, 0, 0});
  EXPECT_EQ(Ps.FCount, 5000);
  Ps.AddFireworkBurst(0, 0, 8, 0);
  EXPECT_EQ(Ps.FCount, 5000);
  EXPECT_EQ(Ps.List().size(), 5000u);
  // Close to the limit a burst of sparks stops short.
  Ps.Clear();
  for (int32_t i = 0; i < 4980; ++i) Ps.AddParticle(1, 1, -250, ParticleTime() + 1000000, {0, 0, 0});
  Ps.AddParticle(1, 1, -250, ParticleTime() - 1, {0, 0, 0});
  RunUntil([&] { return Ps.FCount > 4981; }, 1000);
  EXPECT_EQ(Ps.FCount, 5000);
  EXPECT_EQ(Ps.List().size(), 5000u);
}

TEST_F(Particles, ClearEmptiesTheListAtAnyTime) {
  Ps.Clear();  // an empty list
  EXPECT_EQ(Ps.FCount, 0);
  Ps.Update();
  Ps.AddFireworkBurst(500, 500, 8, 0);
  RunUntil([&] { return Ps.FCount > 8; }, 1000);
  ASSERT_GT(Ps.FCount, 8);
  Ps.Clear();  // a map change in the middle of the show
  EXPECT_EQ(Ps.FCount, 0);
  EXPECT_TRUE(Ps.List().empty());
  StepAfter(3000);
  EXPECT_EQ(Ps.FCount, 0);
}

}  // namespace
