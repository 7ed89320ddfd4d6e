// The attack range and effect area shapes, drawn as small pictures around
// the fighter's cell so a wrong cell shows at a glance.
#include "battle/DZ_RangeUnit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "testkit/battle_fixture.h"

namespace {

constexpr int32_t kC = 10;  // the centre cell (10, 10)

// Rows dy = -N..N, columns dx = -N..N: '#' where Test(dx, dy) holds.
template <typename F>
std::vector<std::string> ShapePicture(int32_t N, F Test) {
  std::vector<std::string> rows;
  for (int32_t dy = -N; dy <= N; ++dy) {
    std::string row;
    for (int32_t dx = -N; dx <= N; ++dx) row += Test(dx, dy) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> AttackPicture(int32_t N, int32_t Command, int32_t Kind = 1) {
  return ShapePicture(N, [&](int32_t dx, int32_t dy) {
    return CellInAttackRange(kC + dx, kC + dy, kC, kC, Command, Kind, 0);
  });
}

// Around the hover cell Q = T = (10, 10), or with T given.
std::vector<std::string> AreaPicture(int32_t N, int32_t Command, int32_t TX = kC, int32_t TY = kC,
                                     int32_t Kind = 1) {
  return ShapePicture(N, [&](int32_t dx, int32_t dy) {
    return CellInEffectArea(kC + dx, kC + dy, kC, kC, TX, TY, Command, Kind, 0);
  });
}

struct RangeShapes : ::testing::Test {
  BattleFixture Battle;
  Human& Own = Battle.Fight().FFighters1[0];
  void Shape(int32_t ActionKind, uint8_t Range, uint8_t Area) {
    Own.FActionKind = ActionKind;
    Own.FRangeLevel = Range;
    Own.FAreaLevel = Area;
  }
};

}  // namespace

TEST_F(RangeShapes, PlainAttackIsTheBlockAroundTheAttackerAndHitsTheAimedCellAlone) {
  Shape(4, 6, 3);  // the art's shape does not change the plain attack
  EXPECT_EQ(AttackPicture(2, 2), (std::vector<std::string>{
                                     ".....",
                                     ".###.",
                                     ".###.",
                                     ".###.",
                                     "....."}));
  EXPECT_EQ(AreaPicture(1, 2), (std::vector<std::string>{"...", ".#.", "..."}));
}

TEST_F(RangeShapes, KindSevenIsTheHalfRangeSquareWithinTheEvenDistanceAndACrossAtOne) {
  Shape(7, 5, 0);
  EXPECT_EQ(AttackPicture(3, 3), (std::vector<std::string>{
                                     ".......",
                                     ".#####.",
                                     ".#####.",
                                     ".#####.",
                                     ".#####.",
                                     ".#####.",
                                     "......."}));
  Shape(7, 1, 0);
  EXPECT_EQ(AttackPicture(2, 27), (std::vector<std::string>{
                                      ".....",
                                      "..#..",
                                      ".###.",
                                      "..#..",
                                      "....."}));
  // Commands above 100 count divided by ten.
  EXPECT_EQ(AttackPicture(2, 275), AttackPicture(2, 27));
}

TEST_F(RangeShapes, KindSixIsTheFrameOfTheHalfRangeWithTheNeighbours) {
  Shape(6, 4, 0);
  EXPECT_EQ(AttackPicture(4, 3), (std::vector<std::string>{
                                     ".........",
                                     ".........",
                                     "..#####..",
                                     "..#####..",
                                     "..##.##..",
                                     "..#####..",
                                     "..#####..",
                                     ".........",
                                     "........."}));
}

TEST_F(RangeShapes, KindNineReachesFartherOnTheMainDiagonalThanOnTheCrossOne) {
  Shape(9, 6, 0);
  auto reach = [](int32_t sx, int32_t sy) {
    int32_t n = 0;
    while (CellInAttackRange(kC + (n + 1) * sx, kC + (n + 1) * sy, kC, kC, 3, 1, 0)) ++n;
    return n;
  };
  EXPECT_EQ(reach(1, 1), 6);
  EXPECT_EQ(reach(-1, -1), 6);
  EXPECT_EQ(reach(1, -1), 4);
  EXPECT_EQ(reach(-1, 1), 4);
  EXPECT_EQ(reach(1, 0), 6);
  // Off the lines nothing: a knight's step.
  EXPECT_FALSE(CellInAttackRange(kC + 2, kC + 1, kC, kC, 3, 1, 0));
}

TEST_F(RangeShapes, CommandsWithoutAShapeReachNothing) {
  Shape(0, 8, 4);
  for (int32_t command : {0, 1, 7, 8, 9, 10, 16, 18, 21, 22, 26, 34}) {
    EXPECT_FALSE(CellInAttackRange(kC, kC + 1, kC, kC, command, 1, 0)) << command;
    EXPECT_FALSE(CellInEffectArea(kC, kC, kC, kC, kC, kC, command, 1, 0)) << command;
  }
  // Fighter kinds other than 1, 2 and 4 and indices outside the camp read
  // level 0 (the plain attack keeps its own range).
  EXPECT_EQ(RangeLevelOf(3, 3, 0), 0);
  EXPECT_EQ(RangeLevelOf(1, 3, 250), 0);
  EXPECT_EQ(RangeLevelOf(3, 2, 0), 2);
  EXPECT_EQ(RangeLevelOf(1, 3, 0), 8);
  EXPECT_EQ(AreaLevelOf(1, 2, 0), 0);
}

TEST_F(RangeShapes, EffectAreaByRangeKind) {
  // Kind 1 with the hover preview (Q = T) adds nothing; aimed toward T it is
  // the ray beyond Q on T's side.
  Shape(1, 3, 0);
  EXPECT_EQ(AreaPicture(1, 3), (std::vector<std::string>{"...", "...", "..."}));
  EXPECT_EQ(AreaPicture(4, 3, kC, kC + 2)[4 + 3], "....#....");
  EXPECT_EQ(AreaPicture(4, 3, kC, kC + 2)[4 - 1], ".........");
  EXPECT_EQ(AreaPicture(4, 3, kC, kC + 2)[4 + 4], ".........");  // beyond R
  // Kind 8: T alone, or the 3 x 3 block with an area level.
  Shape(8, 5, 0);
  EXPECT_EQ(AreaPicture(1, 3), (std::vector<std::string>{"...", ".#.", "..."}));
  Shape(8, 5, 1);
  EXPECT_EQ(AreaPicture(2, 3), (std::vector<std::string>{
                                   ".....",
                                   ".###.",
                                   ".###.",
                                   ".###.",
                                   "....."}));
  // Kind 11: T and its four diagonal neighbours.
  Shape(11, 5, 0);
  EXPECT_EQ(AreaPicture(2, 27), (std::vector<std::string>{
                                    ".....",
                                    ".#.#.",
                                    "..#..",
                                    ".#.#.",
                                    "....."}));
  // Kinds 4 and 5: within R of Q and within the area level of T.
  Shape(5, 6, 1);
  EXPECT_EQ(AreaPicture(2, 3), (std::vector<std::string>{
                                   ".....",
                                   "..#..",
                                   ".###.",
                                   "..#..",
                                   "....."}));
  // A hidden weapon (command 4) takes the area level as its distance.
  Shape(4, 6, 1);
  EXPECT_TRUE(CellInEffectArea(kC + 1, kC, kC, kC, kC, kC, 4, 1, 0));
  EXPECT_FALSE(CellInEffectArea(kC + 1, kC + 1, kC, kC, kC, kC, 4, 1, 0));
}

TEST_F(RangeShapes, CampTwoFightersAddTheirNeighboursAndKindFourReadsTheRangeOnly) {
  Human& foe = Battle.CampTwo(0, 100000201, 10, 10);
  foe.FCharId = 201;
  foe.FActionKind = 1;
  foe.FRangeLevel = 3;
  foe.FAreaLevel = 1;
  const std::vector<std::string> neighbours = {".....", ".###.", ".#.#.", ".###.", "....."};
  // Kind 1's row and column within 3, plus the eight neighbours for a camp-2
  // fighter with an area level.
  EXPECT_EQ(AttackPicture(2, 3, 2), (std::vector<std::string>{
                                        "..#..",
                                        ".###.",
                                        "#####",
                                        ".###.",
                                        "..#.."}));
  // Its area under the mouse: the neighbours (kind 1 adds nothing for Q = T).
  EXPECT_EQ(AreaPicture(2, 3, kC, kC, 2), neighbours);
  // Kind 4 reads the same range, but its area is kind 0 with level 0: R of Q.
  EXPECT_EQ(AttackPicture(2, 3, 4)[1], "..#..");  // no neighbours
  EXPECT_EQ(AreaPicture(3, 3, kC, kC, 4), (std::vector<std::string>{
                                              "...#...",
                                              "..###..",
                                              ".#####.",
                                              "#######",
                                              ".#####.",
                                              "..###..",
                                              "...#..."}));
  // The own proxy (38179) gets no neighbours.
  foe.FCharId = 38179;
  EXPECT_EQ(AreaPicture(2, 3, kC, kC, 2),
            (std::vector<std::string>{".....", ".....", ".....", ".....", "....."}));
}
