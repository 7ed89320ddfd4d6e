/*
 * Checks the fixed picture tables through the functions that read them, with hand-worked rows of
 * input and result. Placement rows start from position zero, so the x and y they expect are the
 * offsets themselves. The animation counter is global state, so the test that depends on it sets
 * it first and puts it back to 0 at the end.
 */
#include <gtest/gtest.h>

#include "engine/groleuse.h"
#include "testkit/sprite_writer.h"

namespace {

// Holds all that PlaceSprite can change plus its result, so one comparison also catches a value
// that should have stayed the same.
struct Placed {
  int32_t X, Y, Id, Motion, Direction, Frame;
  bool NoShadow;
  bool operator==(const Placed&) const = default;
};

// Lets GoogleTest print a readable value when a comparison fails. It stands in the same namespace
// as Placed so that it is found by argument lookup.
std::ostream& operator<<(std::ostream& Out, const Placed& P) {
  return Out << "(" << P.X << "," << P.Y << ") id " << P.Id << " motion " << P.Motion << " dir "
             << P.Direction << " frame " << P.Frame << (P.NoShadow ? " no shadow" : "");
}

Placed Place(Tmainrole& Role, int32_t Id, int32_t Motion, int32_t Frame, bool Full) {
  // Direction starts at 5, so an expected 0 proves that it was reset and an expected 5 that it was
  // left alone.
  Placed p{0, 0, Id, Motion, 5, Frame, false};
  p.NoShadow = Role.PlaceSprite(p.X, p.Y, p.Id, p.Motion, p.Direction, p.Frame, Full);
  return p;
}

}  // namespace

TEST(SpriteTables, PlacementRows) {
  SpriteDataFolder data;
  auto role = data.MakeComposer();
  struct Case {
    int32_t Id, Motion, Frame;
    bool Full;
    Placed Expected;
  } cases[] = {
      {41001, 1, 6, true, {10, 10, 41001, 4, 0, 0, true}},
      {41001, 1, 6, false, {7, 7, 41001, 4, 0, 0, true}},
      {41008, 2, 3, false, {-11, 7, 41008, 4, 0, 0, true}},  // -15 x 3 div 4 toward zero
      {41051, 1, 5, true, {-45, -13, 41051, 3, 0, 9, true}},
      {41051, 1, 5, false, {-45, -13, 41051, 3, 0, 9, true}},
      {41051, 3, 5, true, {2, -10, 41051, 3, 0, 5, true}},
      {41391, 1, 2, true, {-165, -240, 41391, 3, 0, 9, true}},
      {41395, 3, 2, true, {-85, -100, 41395, 3, 0, 2, true}},
      {44001, 1, 4, true, {-55, -65, 44001, 3, 0, 9, true}},
      {20506, 1, 4, false, {0, 50, 20506, 1, 5, 4, false}},
      {20603, 2, 7, true, {0, 0, 20603, 2, 5, 3, false}},
      {41078, 1, 25, true, {0, 0, 41078, 3, 0, 5, false}},
      {41193, 1, 2, true, {0, 51, 41193, 3, 0, 2, false}},
      {41380, 3, 6, true, {0, 0, 41380, 2, 0, 0, false}},
      {42005, 3, 8, true, {0, 0, 42005, 1, 0, 2, false}},
      {66003, 1, 3, true, {0, 0, 66003, 4, 0, 0, false}},
      {30000, 2, 3, true, {0, 0, 30000, 2, 5, 3, false}},  // no row: nothing changes
  };
  for (const Case& c : cases)
    EXPECT_EQ(Place(*role, c.Id, c.Motion, c.Frame, c.Full), c.Expected) << c.Id;
}

TEST(SpriteTables, AnimatedSinglePicturesShareOneCounter) {
  SpriteDataFolder data;
  auto role = data.MakeComposer();
  // Puts the counter at a known start, whatever was drawn before.
  SpriteAnimCounter = 0;
  // The draws use counters 1 to 11 and then 0. Divided by 4, that gives three draws of the first
  // picture, four each of the second and third, and the first again.
  const int32_t expected[] = {420011, 420011, 420011, 420012, 420012, 420012, 420012,
                              420013, 420013, 420013, 420013, 420011};
  for (int32_t want : expected) EXPECT_EQ(Place(*role, 42001, 1, 0, true).Id, want);
  SpriteAnimCounter = 15;
  EXPECT_EQ(Place(*role, 42011, 1, 0, true).Id, 420111);  // wraps at 16
  // 14 goes to 15, the last value before the wrap, which selects the fourth picture.
  SpriteAnimCounter = 14;
  EXPECT_EQ(Place(*role, 42012, 1, 0, false).Id, 420124);
  SpriteAnimCounter = 0;
}

TEST(SpriteTables, FrameCounts) {
  // Several rows sit on both sides of a range's end, such as 10415 and 10416, or 44093 and 44094.
  struct Case {
    int32_t Id, Motion, Frames;
  } cases[] = {{10001, 3, 20}, {10001, 1, 8},  {10415, 3, 20}, {10416, 3, 8},  {10674, 3, 11},
               {10677, 3, 14}, {20714, 3, 17}, {20712, 1, 12}, {44091, 3, 10}, {44092, 3, 19},
               {44092, 1, 10}, {44093, 1, 8},  {44093, 2, 10}, {44093, 6, 10}, {44094, 5, 8},
               {44096, 3, 15}, {41294, 4, 10}, {41055, 2, 8}};
  for (const Case& c : cases)
    EXPECT_EQ(SpriteFrameCount(c.Id, c.Motion), c.Frames) << c.Id << " motion " << c.Motion;
}

TEST(SpriteTables, PositionTable) {
  // Pairs that differ in Full show which rules the small draw skips.
  struct Case {
    int32_t Id, Motion, Direction;
    bool Full;
    int32_t X, Y, NewMotion, NewDirection;
  } cases[] = {
      {10700, 1, 0, true, 0, 0, 1, 7},       {10700, 1, 0, false, 0, 0, 1, 0},
      {10709, 1, 3, true, 0, -8, 1, 2},      {10709, 1, 3, false, 0, 0, 1, 3},
      {10727, 1, 5, true, -18, -15, 2, 2},   {10766, 3, 6, true, -100, -20, 2, 0},
      {42015, 1, 7, true, 0, 0, 1, 3},       {10052, 1, 2, false, 0, -10, 1, 2},
      {10772, 1, 6, true, 10, -30, 1, 6},    {10786, 3, 1, true, -10, 36, 3, 1},
      {10786, 2, 7, false, 15, -5, 2, 7},    {10787, 2, 0, true, 0, 0, 2, 0},
      {10787, 3, 0, true, 0, -36, 3, 0},     {10790, 1, 6, true, 35, -65, 1, 6},
      {44096, 3, 0, true, 0, -60, 3, 0},     {44096, 3, 0, false, 0, 0, 3, 0},
  };
  for (const Case& c : cases) {
    // Fresh copies for each row, because the call changes them in place.
    int32_t x = 0, y = 0, motion = c.Motion, direction = c.Direction;
    ApplySpritePosition(x, y, c.Id, motion, direction, c.Full);
    // Comparing all four values at once makes a failure show them together.
    EXPECT_EQ((std::vector<int32_t>{x, y, motion, direction}),
              (std::vector<int32_t>{c.X, c.Y, c.NewMotion, c.NewDirection}))
        << c.Id << (c.Full ? " full" : " small");
  }
}
