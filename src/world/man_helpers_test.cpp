// The character code's free helpers: the bag of an item kind, the pet mood
// code, the town code of the map and the 8-way direction to a point.
#include <gtest/gtest.h>

#include <memory>

#include "scene/wb_scene.h"
#include "world/man_helpers.h"

// The kinds sit on both sides of the points where the bag changes, for example 9 and 10, and 47
// and 48.
TEST(ManHelpers, ItemKindsGoIntoTheirBags) {
  struct Case {
    uint8_t Kind;
    int Bag;  // 0 none
  } cases[] = {{0, 1},  {9, 1},  {10, 2}, {17, 2}, {18, 3}, {33, 3}, {34, 4}, {35, 3}, {39, 3},
               {40, 5}, {42, 5}, {43, 5}, {44, 3}, {45, 4}, {46, 3}, {47, 3}, {48, 0}, {49, 0},
               {50, 5}, {51, 0}, {255, 0}};
  // Bag number minus one selects the predicate. A kind listed with bag 0, such as 48, must be
  // refused by all five.
  bool (*const bags[5])(uint8_t) = {IsBag1ItemKind, IsBag2ItemKind, IsBag3ItemKind, IsBag4ItemKind,
                                    IsBag5ItemKind};
  for (const Case& c : cases)
    for (int bag = 1; bag <= 5; ++bag) EXPECT_EQ(bags[bag - 1](c.Kind), bag == c.Bag) << int(c.Kind) << " bag " << bag;
  EXPECT_TRUE(IsItemKind42(42));
  EXPECT_FALSE(IsItemKind42(43));
  // Pairs of mood and expected code: -1 still gives 3, and 101 gives 0.
  const int moods[][2] = {{-1, 3}, {24, 3}, {25, 4}, {49, 4}, {50, 0}, {75, 0}, {76, 2}, {100, 2}, {101, 0}};
  for (const auto& m : moods) EXPECT_EQ(PetMoodCode(m[0]), m[1]) << m[0];
  EXPECT_TRUE(IsStateOne(1));
  EXPECT_FALSE(IsStateOne(2));
}

TEST(ManHelpers, TownCodeOfTheScenesMap) {
  EXPECT_EQ(GetTownCode(), -1);  // no scene
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  // Most rows follow map number divided by 100, so 2845 gives 28; 5000, 9804 and the -1 rows are
  // the exceptions.
  const int32_t cases[][2] = {{2845, 28}, {1301, 13}, {10702, 107}, {8100, 81}, {5000, 5},
                              {5001, -1}, {9852, 98}, {9804, 7},    {1201, -1}};
  for (const auto& c : cases) {
    SceneCtrl->FMapNo = uint16_t(c[0]);
    EXPECT_EQ(GetTownCode(), c[1]) << c[0];
  }
  // The scene is a global, and a test expecting no scene would fail if it stayed set.
  SceneCtrl.reset();
}

// Code 0 points to negative Y, 2 to negative X, 4 to positive Y and 6 to positive X. With 100
// along an axis, 41 across stays straight and 42 turns diagonal.
TEST(ManHelpers, DirectionToAPointBySector) {
  struct Case {
    int32_t X2, Y2;
    uint8_t Direction;
  } cases[] = {{10, 0, 6},   {0, -10, 0},  {-10, 10, 3},  {0, 0, 4},     {10, 10, 5},
               {-10, 0, 2},  {0, 10, 4},   {-10, -10, 1}, {10, -10, 7},  {100, 41, 6},
               {100, 42, 5}, {100, -41, 6}, {100, -42, 7}, {41, 100, 4},  {42, 100, 5},
               {-41, -100, 0}, {-42, -100, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(DirectionToPoint(0, 0, c.X2, c.Y2), c.Direction) << c.X2 << "," << c.Y2;
  EXPECT_EQ(DirectionToPoint(5, 5, 5, 5), 4);
  EXPECT_EQ(DirectionToPoint(100, 100, 90, 100), 2);
}
