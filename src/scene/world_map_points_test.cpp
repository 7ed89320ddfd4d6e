/*
 * Pins the figures of the world map rules with tables of cases: scaling, the three kinds of
 * marker, the extra point, the opening page and the labels. Each case gives a map number with its
 * expected result, and the failure message names the map or entry. Several cases sit where two
 * rules meet or where the marker kinds differ, so a changed table row or a reordered rule shows up
 * here.
 */
#include "scene/world_map_points.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/gb_text.h"
#include "scene/place_names.h"

namespace {

using Point = std::optional<TPoint>;
constexpr Point kNoPoint = std::nullopt;

// Comparing as text makes a failure readable and keeps "none" distinct from every point, (0, 0)
// included.
std::string Show(const Point& P) {
  return P ? "(" + std::to_string(P->X) + ", " + std::to_string(P->Y) + ")" : "none";
}

// The negative bases matter as much as the large sums: on map 9000, y is -9600 x 0.0313 = -300.48,
// cut to -300 and less 6 gives -306. Rounding down instead would give -307.
TEST(WorldMapPoints, GroundRuleScalesWithTheLongDoubleConstant) {
  const struct {
    uint16_t Map;
    int32_t X, Y;
    TPoint Expected;
  } cases[] = {
      {1000, 0, 0, {395, -6}},
      {2000, 0, 0, {796, -6}},
      {9000, 0, 0, {395, -306}},
      {9352, 0, 0, {-407, -6}},
      {9151, 0, 0, {1197, -306}},
      {9350, 0, 0, {1197, -620}},
      {1201, 0, 0, {-6, -6}},          // not listed: offset (0, 0)
      {2000, 4368, 0, {932, -6}},      // 30000 x 0.0313L truncates to 938, a double gives 939
      {9802, 8736, 0, {1871, -6}},     // 60000: 1877, a double gives 1878
      {9352, -17184, 0, {-944, -6}},   // -30000: -938 towards zero, a double gives -939
      {9000, 0, -20400, {395, -944}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GroundRulePoint(c.Map, c.X, c.Y), c.Expected) << c.Map << " " << c.X << " " << c.Y;
}

// Ground rows cover the scaled rule, the fixed maps and the overlapping rules of the maps from
// 9000 on; scene rows pass (0, 0), as the position plays no part there. On map 9000, X 3000 makes
// 15816, scaled to 495 and less 6 gives 489.
TEST(WorldMapPoints, OwnMarker) {
  const struct {
    bool Ground;
    uint16_t Map;
    int32_t X, Y;
    Point Expected;
  } cases[] = {
      {true, 1000, 0, 0, TPoint{395, -6}},
      {true, 9353, 700, 900, TPoint{1426, -521}},  // fixed, wherever he stands
      {true, 9354, 0, 0, TPoint{581, 860}},
      {true, 9355, 0, 0, TPoint{-372, 61}},
      {true, 9021, 0, 0, TPoint{0, 0}},  // a point the rule gives as (0, 0) is a point
      {true, 9000, 3000, 0, TPoint{489, -306}},
      {true, 9010, 0, 0, TPoint{345, 444}},
      {true, 9105, 0, 0, TPoint{271, 209}},
      {true, 9112, 0, 0, TPoint{8, 254}},
      {true, 9126, 0, 0, TPoint{748, 800}},
      {true, 9131, 0, 0, TPoint{410, 866}},
      {true, 9123, 0, 0, kOffWorldMap},
      {true, 9135, 0, 0, TPoint{464, -286}},
      {true, 9250, 0, 0, TPoint{360, 32}},
      {true, 9802, 8736, 0, TPoint{1871, -6}},
      {false, 2450, 0, 0, kOffWorldMap},
      {false, 1368, 0, 0, TPoint{215, 86}},
      {false, 16085, 0, 0, TPoint{-250, 110}},
      {false, 8, 0, 0, TPoint{1527, 62}},
      {false, 24344, 0, 0, TPoint{1505, 708}},
      {false, 1800, 0, 0, kNoPoint},  // no rule covers it: nothing is drawn
      {false, 24645, 0, 0, kNoPoint},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Show(OwnWorldPoint(c.Ground, c.Map, c.X, c.Y)), Show(c.Expected))
        << c.Ground << " " << c.Map;
}

// Both functions get the same input, and the rows show where their answers part. Map 22000 is
// scaled from offset (0, 0) as a place marker, giving (-6, -6), but has a fixed point when traced.
// Map 9501 separates no point at all from a point off the map.
TEST(WorldMapPoints, PlaceMarkersAndTracedMarks) {
  const struct {
    uint16_t Map, X, Y;
    Point Place, Traced;
  } cases[] = {
      {2450, 0, 0, TPoint{1491, 201}, TPoint{1491, 201}},
      {1368, 0, 0, TPoint{215, 86}, TPoint{215, 86}},
      {21000, 1000, 2000, TPoint{25, 56}, TPoint{618, 92}},  // ground rule with offset (0, 0)
      {22000, 0, 0, TPoint{-6, -6}, TPoint{628, 749}},
      {9151, 0, 0, TPoint{1197, -306}, TPoint{1197, -306}},
      {9000, 0, 0, TPoint{395, -306}, TPoint{395, -306}},
      {9353, 0, 0, TPoint{1426, -521}, kNoPoint},
      {9350, 0, 0, TPoint{1197, -620}, kNoPoint},
      {0, 0, 0, TPoint{-6, -6}, TPoint{-6, -6}},
      {78, 0, 0, kNoPoint, kNoPoint},
      {118, 0, 0, TPoint{1375, 338}, TPoint{1375, 338}},
      {5301, 0, 0, TPoint{1561, 167}, TPoint{1556, 167}},  // "same" keeps the scene point
      {9122, 0, 0, TPoint{271, 209}, kOffWorldMap},
      {9125, 0, 0, TPoint{1016, 565}, TPoint{271, 209}},
      {9135, 0, 0, TPoint{468, -286}, TPoint{271, 209}},
      {9501, 0, 0, kNoPoint, kOffWorldMap},
      {10100, 0, 0, kNoPoint, kOffWorldMap},
      {15934, 0, 0, kNoPoint, TPoint{628, 749}},
      {16001, 0, 0, TPoint{-210, 106}, kNoPoint},
      {21001, 0, 0, kNoPoint, TPoint{977, 76}},
      {23000, 0, 0, TPoint{-6, -6}, kNoPoint},
      {4600, 0, 0, TPoint{951, 347}, TPoint{951, 347}},
  };
  // The map number is the only hint in the message, so it should stay unique within the table.
  for (const auto& c : cases) {
    EXPECT_EQ(Show(PlaceMarkerPoint({c.Map, c.X, c.Y})), Show(c.Place)) << c.Map;
    EXPECT_EQ(Show(TracedMarkPoint(c.Map, c.X, c.Y)), Show(c.Traced)) << c.Map;
  }
}

TEST(WorldMapPoints, ExtraPointIsRelativeToTheView) {
  // Starts at a value no rule yields, so the first check proves that the point was written.
  TPoint p{7, 7};
  EXPECT_TRUE(WorldMapExtraPoint(1640, 100, 50, p));
  // The view origin is taken off: 215 - 100 and 86 - 50.
  EXPECT_EQ(p, (TPoint{115, 36}));
  // 16100 is the last number of its range; 1369 below lies just past the single number 1368.
  EXPECT_TRUE(WorldMapExtraPoint(16100, 0, 0, p));
  EXPECT_EQ(p, (TPoint{-250, 110}));
  EXPECT_FALSE(WorldMapExtraPoint(1369, 100, 50, p));
  // A refused number must also clear the point, which still held (-250, 110) from the call before.
  EXPECT_EQ(p, (TPoint{0, 0}));
}

// The starting page is part of each case, since a row can be kept or a map unlisted. Map 2484
// moves column 0 to 3 and leaves row -1, while map 9000 sets both in the ground mode and neither
// in the scene mode.
TEST(WorldMapPoints, OpeningPage) {
  const struct {
    bool Ground;
    uint16_t Map;
    TPoint Before, After;  // (column, row)
  } cases[] = {
      {true, 9353, {0, 0}, {2, -2}},
      {true, 9021, {1, 1}, {1, 1}},    // not listed: the page stays
      {true, 5000, {0, -1}, {2, -1}},  // unchanged row: after 9000, row -1 stays
      {true, 9000, {3, 1}, {0, -1}},
      {true, 9802, {0, 0}, {3, 0}},
      {true, 1201, {2, 1}, {2, 1}},
      {false, 164, {2, 1}, {-1, 0}},
      {false, 14101, {2, 1}, {-1, 1}},
      {false, 2484, {0, -1}, {3, -1}},
      {false, 24344, {0, 0}, {2, 1}},
      {false, 9000, {1, 0}, {1, 0}},
  };
  for (const auto& c : cases) {
    // OpeningPage writes through references, so it works on copies and the case stays as given for
    // the comparison.
    int32_t column = c.Before.X, row = c.Before.Y;
    OpeningPage(c.Ground, c.Map, column, row);
    EXPECT_EQ((TPoint{column, row}), c.After) << c.Ground << " " << c.Map;
  }
}

// Both tallies add up to all 76 labels: 60 + 3 + 12 + 1 by colour and 46 + 16 + 9 + 5 by table. A
// label added, dropped or recoloured therefore needs these counts changed too.
TEST(WorldMapPoints, Labels) {
  std::map<uint16_t, int> colours;
  std::map<TWorldMapLabelTable, int> tables;
  for (const TWorldMapLabel& label : WorldMapLabels) {
    colours[label.Colour] += 1;
    tables[label.Table] += 1;
    // The lookup throws for an entry outside its table, so this checks the entry number of every
    // label.
    EXPECT_NO_THROW(WorldMapLabelText(label)) << label.Entry;
  }
  // Comparing the whole map also catches a colour that is not expected at all.
  EXPECT_EQ(colours, (std::map<uint16_t, int>{{0xFFFF, 60}, {0x001F, 3}, {0xFFE0, 12}, {0xFC00, 1}}));
  EXPECT_EQ(tables[TWorldMapLabelTable::kRegion], 46);
  EXPECT_EQ(tables[TWorldMapLabelTable::kVillage], 16);
  EXPECT_EQ(tables[TWorldMapLabelTable::kPlace], 9);
  EXPECT_EQ(tables[TWorldMapLabelTable::kHiddenPlace], 5);

  // Returns the first label with this table and entry, or null; the entry alone is not enough, as
  // region 0 and village 0 both exist.
  auto find = [](TWorldMapLabelTable Table, uint16_t Entry) -> const TWorldMapLabel* {
    for (const TWorldMapLabel& label : WorldMapLabels)
      if (label.Table == Table && label.Entry == Entry) return &label;
    return nullptr;
  };
  const struct {
    TWorldMapLabelTable Table;
    uint16_t Entry;
    TPoint Point;
    uint16_t Colour;
    const char* Text;
  } given[] = {
      {TWorldMapLabelTable::kRegion, 0, {34, 27}, 0xFFFF, RegionNames[0]},
      {TWorldMapLabelTable::kVillage, 0, {618, 86}, 0xFFFF, VillageNames[0]},
      {TWorldMapLabelTable::kVillage, 15, {1380, -190}, 0x001F, VillageNames[15]},
      {TWorldMapLabelTable::kPlace, 320, {500, 552}, 0xFFE0, PlaceNames[320]},
      {TWorldMapLabelTable::kHiddenPlace, 8, {1506, -37}, 0xFFE0, HiddenPlaceNames[8]},
      {TWorldMapLabelTable::kPlace, 411, {1497, -494}, 0xFC00, PlaceNames[411]},
  };
  for (const auto& g : given) {
    const TWorldMapLabel* label = find(g.Table, g.Entry);
    // ASSERT rather than EXPECT: a missing label has to end the test before the null pointer is
    // read below.
    ASSERT_NE(label, nullptr) << g.Entry;
    EXPECT_EQ(label->Point, g.Point) << g.Entry;
    EXPECT_EQ(label->Colour, g.Colour) << g.Entry;
    // The expected text goes through GB as well, so both sides are compared in the same form.
    EXPECT_EQ(WorldMapLabelText(*label), GB(g.Text)) << g.Entry;
  }
}

}  // namespace
