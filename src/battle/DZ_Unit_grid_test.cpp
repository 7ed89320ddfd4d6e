// The diamond grid: centres, the point-in-cell test, the cell under a point
// and the band drawn on screen.
#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "platform/errors.h"
#include "scene/TVW_Scene.h"
#include "testkit/battle_fixture.h"
#include "testkit/data_folder.h"

TEST(BattleGrid, CellCentreFollowsTheGridPlacement) {
  struct Case {
    int32_t Row, Col, OriginX, OriginY, Width, Height, X, Y;
  } cases[] = {
      {0, 0, 0, 0, 1000, 0, 452, 16},
      {2, 5, 0, 0, 1000, 0, 452 + 48 * 3, 16 + 16 * 7},
      {0, 0, -30, 20, 1000, 64, 422, 4},
      // The halves truncate toward zero for odd and negative sizes.
      {0, 0, 0, 0, -1001, -33, -500 - 96 + 48, 16 + 16},
  };
  for (const Case& c : cases) {
    int32_t x = 0, y = 0;
    TDZ::CellToPixel(x, y, c.Row, c.Col, c.OriginX, c.OriginY, c.Width, c.Height);
    EXPECT_EQ(x, c.X) << c.Row << "," << c.Col;
    EXPECT_EQ(y, c.Y) << c.Row << "," << c.Col;
  }
}

TEST(BattleGrid, PointInCellAtTheEdgesOfTheBox) {
  // Cell (0, 0) of origin 0, width 192, height 0: the box's top-left is (0, 0).
  struct Case {
    int32_t PX, PY;
    bool Inside;
  } cases[] = {
      {48, 16, true},   // the centre
      {0, 16, false},   // dx = 0: the left corner belongs to no cell
      {2, 16, true},    // just inside the left tip
      {95, 16, true},   // just inside the right tip
      {96, 16, false},
      {48, 0, false},   // the top corner
      {48, 1, true},
      {48, 31, true},
      {10, 2, false},   // the upper left triangle outside the rhombus
      {90, 30, false},  // the lower right one
      {86, 29, false},  // 3 dy - 48 < dx fails
  };
  for (const Case& c : cases)
    EXPECT_EQ(TDZ::IsPointInCell(0, 0, c.PX, c.PY, 0, 0, 192, 0), c.Inside) << c.PX << "," << c.PY;
}

TEST(BattleGrid, PixelToCellOfEveryCentreGivesTheCell) {
  struct Placement {
    int32_t OriginX, OriginY, Width, Height;
  } placements[] = {{0, 0, 1000, 4016}, {-333, 77, 801, 4017}, {512, -4000, 9999, 1}, {7, 9, -5, 3}};
  for (const Placement& p : placements)
    for (int32_t row = 0; row <= 250; ++row)
      for (int32_t col = 0; col <= 250; ++col) {
        int32_t x = 0, y = 0, r = -1, c = -1;
        TDZ::CellToPixel(x, y, row, col, p.OriginX, p.OriginY, p.Width, p.Height);
        TDZ::PixelToCell(r, c, x, y, p.OriginX, p.OriginY, p.Width, p.Height);
        ASSERT_EQ(r, row) << col << " origin " << p.OriginX << "," << p.OriginY << " size " << p.Width << "x" << p.Height;
        ASSERT_EQ(c, col) << row;
      }
}

TEST(BattleGrid, PixelToCellOutsideTheCellsAndAboveTheGrid) {
  int32_t row = -1, col = -1;
  // The left corner of cell (3, 4) lies in no cell: the first estimate stays.
  int32_t x = 0, y = 0;
  TDZ::CellToPixel(x, y, 3, 4, 0, 0, 1000, 800);
  TDZ::PixelToCell(row, col, x - 48, y, 0, 0, 1000, 800);
  EXPECT_FALSE(TDZ::IsPointInCell(row, col, x - 48, y, 0, 0, 1000, 800));
  EXPECT_TRUE(row == 3 || row == 4) << row;
  // A point near the edge of (3, 4) found through a neighbour of the estimate.
  TDZ::PixelToCell(row, col, x - 40, y + 2, 0, 0, 1000, 800);
  EXPECT_TRUE(TDZ::IsPointInCell(row, col, x - 40, y + 2, 0, 0, 1000, 800));
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 4);
  // Far above the top corner both indices are negative and come back as 0.
  TDZ::PixelToCell(row, col, 452, -5000, 0, 0, 1000, 800);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 0);
  // Far below nothing is clamped: the callers bound the result.
  TDZ::PixelToCell(row, col, 452, 50000, 0, 0, 1000, 800);
  EXPECT_GT(row + col, 500);
}

TEST(BattleGrid, CellOnScreenBand) {
  // Width 192, height 0, origin (OX, 0): cell (0, 0) has Left = OX.
  struct Case {
    int32_t OriginX, OriginY, Extra;
    uint8_t Screens;
    bool On;
  } cases[] = {
      {1000, 0, 0, 1, false}, {999, 0, 0, 1, true},  {-296, 0, 0, 1, true},
      {-297, 0, 0, 1, false}, {0, -32, 0, 1, true},  {0, -33, 0, 1, false},
      {0, 599, 0, 1, true},   {0, 600, 0, 1, false}, {0, 600, 1, 1, true},
      {0, 1199, 0, 2, true},  {0, 1200, 0, 2, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TDZ::IsCellOnScreen(0, 0, c.OriginX, c.OriginY, 192, 0, c.Extra, c.Screens), c.On)
        << c.OriginX << "," << c.OriginY;
}

TEST(BattleGrid, SceneObjectNamesThatAreNoNumberRaise) {
  ScopedDataFolder data;
  SceneHandle = std::make_unique<TVW_SceneHandle>();
  BattleFixture battle(8);
  TDZ_Fight& fight = battle.Fight();
  fight.FViewX = 10;
  fight.FViewY = 20;
  fight.FSceneOffsetX = -100;
  fight.FSceneOffsetY = -200;
  SceneHandle->FElementCount[1] = 3;
  SceneHandle->FElementCount[3] = 1;
  TElmHandle& first = SceneHandle->Element(SceneObjectLayer, 0);
  first.FX = 500;
  first.FY = 600;
  first.FName = "45025";
  SceneHandle->Element(SceneObjectLayer, 1).FName = "";
  SceneHandle->Element(SceneObjectLayer, 2).FName = "abc";
  // The overlay's element of the same index is not the object.
  SceneHandle->Element(5, 0).FName = "45107";
  int32_t x = 0, y = 0, kind = 0, count = 0;
  TDZ::GetSceneObjectInfo(0, x, y, kind, count);
  EXPECT_EQ(x, 410);
  EXPECT_EQ(y, 420);
  EXPECT_EQ(kind, 25);
  EXPECT_EQ(count, 3);
  TDZ::GetSceneObjectInfo(1, x, y, kind, count);
  EXPECT_EQ(kind, 0);
  EXPECT_THROW(TDZ::GetSceneObjectInfo(2, x, y, kind, count), EConvertError);
  SceneHandle.reset();
}
