// The maze map: where the found pieces are drawn, and that the match server
// makes none.
#include "items/zov_showmap.h"

#include <gtest/gtest.h>

#include "net/wb_commute.h"
#include "testkit/item_windows_fixture.h"

namespace {

class MazeMap : public ItemWindowsFixture {
protected:
  // Runs before the base class's destructor, so the map is unregistered and freed ahead of the
  // fixture's own teardown; without a map it does nothing.
  ~MazeMap() override { FreeMazeMap(); }
};

TEST_F(MazeMap, PiecesStandInThreeRowsOfSix) {
  // The ends of the first row, the wrap to the second and the last piece: 18 is column 5, row 2,
  // so 60 * 6 - 8 = 352 and 30 + 90 * 2 = 210.
  struct Case {
    int32_t Piece;
    TPoint At;
  } cases[] = {{1, {52, 30}}, {6, {352, 30}}, {7, {52, 120}}, {18, {352, 210}}};
  for (const Case& c : cases) EXPECT_EQ(Tzov_ShowMap::PiecePlace(c.Piece), c.At) << c.Piece;
}

TEST_F(MazeMap, MadeHiddenOutsideTheMatchServerAndShownByItsItem) {
  Commute->FUseMatchSocket = 1;
  CreateMazeMap();
  EXPECT_FALSE(ShowMap);
  Commute->FUseMatchSocket = 0;
  CreateMazeMap();
  ASSERT_TRUE(ShowMap);
  EXPECT_FALSE(ShowMap->FVisible);
  OpenMazeMap();
  EXPECT_TRUE(ShowMap->FVisible);
  EXPECT_EQ(MenuHandler->FShowMapShown, 1);
}

}  // namespace
