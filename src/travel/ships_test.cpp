#include "travel/ships.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "travel/iso_projection.h"
#include "world/man_helpers.h"

namespace {

struct SceneOnMap {
  explicit SceneOnMap(uint16_t Map) {
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FMapNo = Map;
  }
  ~SceneOnMap() { SceneCtrl.reset(); }
};

}  // namespace

TEST(SeaGeometry, DirectionsAndBearings) {
  struct Case {
    int32_t X, Y;
    uint8_t Direction;
  } cases[] = {{100, 50, 0}, {50, 100, 2}, {100, 150, 4}, {150, 100, 6}, {150, 50, 7}, {100, 100, 4}};
  for (const Case& c : cases) EXPECT_EQ(DirectionToPoint(100, 100, c.X, c.Y), c.Direction) << c.X << "," << c.Y;

  // Straight above and straight below both read 0; the row gives 90 or 270.
  EXPECT_EQ(CompassBearing(0, 100, 100, 100, 50), 0);
  EXPECT_EQ(CompassBearing(4, 100, 100, 100, 150), 0);
  EXPECT_EQ(CompassBearing(6, 100, 100, 150, 100), 90);
  EXPECT_EQ(CompassBearing(2, 100, 100, 50, 100), 270);
  EXPECT_EQ(CompassBearing(5, 0, 0, 100, 100), 135);
  EXPECT_EQ(CompassBearing(7, 0, 100, 100, 0), 45);
  EXPECT_EQ(CompassBearing(1, 100, 100, 0, 0), 315);
  // A bearing a little off north-east by the table: tan 75 is 3.72 here.
  EXPECT_EQ(SeaTangentTable[75], 372);
  EXPECT_EQ(CompassBearing(7, 0, 100, 372, 0), 75);
  EXPECT_EQ(CompassBearing(7, 0, 100, 373, 0), 76);
}

TEST(SeaGeometry, TablesHoldTheirKnownRows) {
  EXPECT_EQ(SeaTangentTable[1], 2);
  EXPECT_EQ(SeaTangentTable[45], 100);
  EXPECT_EQ(SeaTangentTable[89], 5729);
  EXPECT_EQ(SeaTangentTable[90], 65535);
  EXPECT_EQ(NpcFiringRangeTable[0][0], 70);
  EXPECT_EQ(NpcFiringRangeTable[0][30], 396);
  EXPECT_EQ(NpcFiringRangeTable[6][29], 569);
  EXPECT_EQ(HeavyGunSpeedTable[0][30], 900);
  EXPECT_EQ(HeavyGunSpeedTable[6][1], 548);
  EXPECT_EQ(HeavyGunSpeedTable[11][30], 1040);
  for (const auto& row : HeavyGunSpeedTable) {
    EXPECT_GE(row[0], 540);
    EXPECT_LE(row[30], 1140);
  }
  EXPECT_EQ(CompassDialIndex[6], 3);
  FillSineTable();
  EXPECT_EQ(SeaSineTable[0], 0.0);
  EXPECT_DOUBLE_EQ(SeaSineTable[90], -1.0);
  EXPECT_LT(SeaSineTable[179], 0.0);
  EXPECT_GT(SeaSineTable[270], 0.0);
}

TEST(SeaGeometry, ProjectionFollowsTheMatrix) {
  float x = 0, y = 0, z = 0;
  UnprojectIsoPoint(300, 200, x, y);
  EXPECT_FLOAT_EQ(x, 300);
  EXPECT_FLOAT_EQ(y, 400);
  ProjectIsoPoint(300, 400, 0, x, y, z);
  EXPECT_FLOAT_EQ(x, 300);
  EXPECT_FLOAT_EQ(y, 200);
  EXPECT_NEAR(z, -346.4, 0.01);
  ProjectIsoPoint(0, 0, -100, x, y, z);  // straight up
  EXPECT_FLOAT_EQ(y, -86.6f);
}

TEST(SeaGeometry, NumeralsAndAreaNames) {
  EXPECT_EQ(SeaNumeralIndex(GB("十")), 10);
  EXPECT_EQ(SeaNumeralIndex(GB("一")), 1);
  EXPECT_EQ(SeaNumeralIndex("11"), 0);
  struct Case {
    uint16_t Map;
    const char* Name;
  } cases[] = {{9805, "第五海域"}, {9811, "第一一海域"}, {9820, "第二十海域"},
               {9821, "第二一海域"}, {9830, "第三十海域"}, {9840, ""}, {9800, ""}, {612, ""}};
  for (const Case& c : cases) {
    SceneOnMap scene(c.Map);
    EXPECT_EQ(GetSeaAreaName(), GB(c.Name)) << c.Map;
  }
}

TEST(SeaGeometry, HarbourZonesAreHalfOpen) {
  {
    SceneOnMap scene(9804);
    EXPECT_TRUE(IsInHarbourZone(1200, 4704));
    EXPECT_TRUE(IsInHarbourZone(1486, 5071));
    EXPECT_FALSE(IsInHarbourZone(1487, 4704));
    EXPECT_FALSE(IsInHarbourZone(1200, 5072));
    EXPECT_FALSE(IsInHarbourZone(1199, 4800));
  }
  for (const TSeaHarbourRect& r : SeaHarbourRects) {
    SceneOnMap scene(uint16_t(r.Map));
    EXPECT_TRUE(IsInHarbourZone(r.Left, r.Top)) << r.Map;
  }
  SceneOnMap scene(9802);
  EXPECT_FALSE(IsInHarbourZone(1200, 4704));
  EXPECT_FALSE(IsInHarbourZone(10400, 1900));
}
