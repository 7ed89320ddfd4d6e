/*
 * Checks the line, cell and quadrant helpers with tables of worked cases, each followed by or
 * paired with inputs that must throw. The tables separate ERangeError, for a refused step or a
 * result too large for the point, from EIntOverflow, for failed arithmetic. Several cases sit
 * directly on a 32-bit limit, so a change in the order or width of the arithmetic shows up here.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/wb_util_grid.h"
#include "platform/errors.h"

namespace {

TEST(StepTowardsTest, FollowsTheLineWithTruncatingDivision) {
  struct Case {
    int32_t x1, y1, x2, y2, stepX, stepY, steps;
    TPoint expected;
  };
  const Case cases[] = {
      {0, 0, 30, 12, 6, 0, 1, {6, 2}},      // 72 div 30 = 2
      {0, 0, -12, 30, 0, 6, 2, {-4, 12}},   // -144 div 30 = -4, toward zero
      {10, 10, -20, 0, -6, 0, 3, {-8, 4}},  // walked left: -18 * -10 div -30 = -6
      {0, 0, 12, 12, 6, 6, 1, {6, 6}},      // equal steps walk along X
      {5, 5, 5, 35, 0, 6, 5, {5, 35}},
  };
  for (const Case& c : cases) {
    // Starts from a point that no case expects, so a coordinate left unwritten is noticed.
    TPoint p{-99, -99};
    StepTowards(c.x1, c.y1, c.x2, c.y2, c.stepX, c.stepY, c.steps, p);
    EXPECT_EQ(p, c.expected) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
}

TEST(StepTowardsTest, AStepOffTheLongerAxisIsRefused) {
  struct Case {
    int32_t x2, y2, stepX, stepY;
  };
  const Case cases[] = {
      {0, 10, 6, 0},    // straight down walked along X: no X extent to divide by
      {0, -10, 6, 6},   // straight up with equal steps, which walk along X
      {5, 30, 6, 0},    // steep line walked along its shorter axis
      {-30, 5, 0, -6},  // flat line walked along Y
      {30, 12, 0, 0},   // no step at all
      {0, 0, 6, 0},     // the ends coincide
  };
  for (const Case& c : cases) {
    TPoint p;
    EXPECT_THROW(StepTowards(0, 0, c.x2, c.y2, c.stepX, c.stepY, 1, p), ERangeError)
        << c.x2 << "," << c.y2 << " step " << c.stepX << "," << c.stepY;
  }
}

TEST(StepTowardsTest, ArithmeticErrorsRaise) {
  TPoint p;
  // The step passes the axis test because both extents are 40000; then 60000 * 40000 = 2400000000
  // exceeds 32 bits.
  EXPECT_THROW(StepTowards(0, 0, 40000, 40000, 60000, 0, 1, p), EIntOverflow);
  // The extent 2147483647 still fits, but adding the step of 6 to X1 overflows.
  EXPECT_THROW(StepTowards(INT32_MAX, 0, 0, 10, 6, 0, 1, p), EIntOverflow);
}

TEST(IndexToColRowTest, CountsFromOneRowByRow) {
  struct Case {
    uint32_t columns, index;
    TPoint cell;
  };
  // The last case reaches the highest row: 4294967294 div 2 = 2147483647.
  const Case cases[] = {{4, 1, {0, 0}}, {4, 4, {3, 0}}, {4, 5, {0, 1}}, {1, 7, {0, 6}},
                        {2, UINT32_MAX, {0, INT32_MAX}}};
  for (const Case& c : cases) {
    TPoint p;
    IndexToColRow(c.columns, c.index, p);
    EXPECT_EQ(p, c.cell) << c.columns << " " << c.index;
  }
  TPoint p;
  EXPECT_THROW(IndexToColRow(4, 0, p), EIntOverflow);
  EXPECT_THROW(IndexToColRow(0, 3, p), EIntOverflow);
  // With one column the row would be 2147483648, one more than TPoint accepts here.
  EXPECT_THROW(IndexToColRow(1, 0x80000001u, p), ERangeError);
}

TEST(QuadrantCodeTest, FirstMatchingRuleWins) {
  const TPoint from{10, 10};
  struct Case {
    TPoint to;
    uint8_t code;
  };
  const Case cases[] = {{{10, 10}, 0}, {{10, 5}, 1}, {{15, 10}, 1}, {{15, 5}, 1},
                        {{10, 15}, 2}, {{15, 15}, 2}, {{5, 10}, 3},  {{5, 15}, 3},
                        {{5, 5}, 4}};
  for (const Case& c : cases)
    EXPECT_EQ(QuadrantCode(from, c.to), c.code) << c.to.X << "," << c.to.Y;
  // 46340 squared is 2147395600 and fits; 46341 squared is 2147488281 and does not.
  EXPECT_EQ(QuadrantCode({0, 0}, {46340, 0}), 1);
  EXPECT_THROW(QuadrantCode({0, 0}, {46341, 0}), EIntOverflow);
  // Here the subtraction itself overflows, before any squaring.
  EXPECT_THROW(QuadrantCode({-10, 0}, {INT32_MAX, 0}), EIntOverflow);
}

}  // namespace
