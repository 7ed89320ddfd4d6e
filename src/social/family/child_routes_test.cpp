#include "social/family/child_routes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "testkit/child_route_writer.h"
#include "testkit/data_folder.h"
#include "testkit/table_writers.h"

namespace {

class ChildRoutes : public ::testing::Test {
protected:
  void Write(const std::string& Lines, const std::string& Cities) {
    WriteFixtureFile(DataFolder + "dat\\ChildLine.dat", Lines);
    WriteFixtureFile(DataFolder + "dat\\CityChild.dat", Cities);
  }
  ScopedDataFolder Folder;
};

}  // namespace

TEST_F(ChildRoutes, CodesNameTheirLinesForwardOrBackward) {
  TRouteLineFields line2 = StraightRouteLine(2, 1000, 1300, 100, 200, 10, 0);
  line2.Last = 77;
  Write(ChildLineFileBytes({StraightRouteLine(1, 1000, 0, 0, 0, 1, 1), line2,
                            StraightRouteLine(5, 9852, 0, 900, 900, 0, 5)}),
        CityChildFileBytes({}));
  TChild_Route routes;
  TChildRouteRecord r;
  routes.GetRoute(121, r);
  EXPECT_EQ(r.Map, 1000);
  EXPECT_EQ(r.Line, 2);
  EXPECT_EQ(r.NextCode, 1300);
  EXPECT_EQ(r.Last, 77);
  EXPECT_EQ(r.Direction, 1);
  EXPECT_EQ(r.Point[0].X, 100);
  EXPECT_EQ(r.Point[19].X, 290);
  routes.GetRoute(122, r);
  EXPECT_EQ(r.Direction, 2);
  EXPECT_EQ(r.Point[0].X, 290);
  EXPECT_EQ(r.Point[19].X, 100);
  // The four codes of map 9852 take their line from the tens.
  routes.GetRoute(9851, r);
  EXPECT_EQ(r.Map, 9852);
  EXPECT_EQ(r.Point[0].Y, 900);
  routes.GetRoute(9852, r);
  EXPECT_EQ(r.Point[0].Y, 995);
  // A code naming no line gives the empty record.
  routes.GetRoute(131, r);
  EXPECT_EQ(r.Map, 0);
  EXPECT_EQ(r.Point[19].X, 0);
}

TEST_F(ChildRoutes, RouteProgressCountsWholeSegmentsAt130PixelsASecond) {
  Write(ChildLineFileBytes({StraightRouteLine(2, 1000, 0, 100, 100, 130, 0)}), CityChildFileBytes({}));
  TChild_Route routes;
  struct Case {
    uint16_t Code;
    uint8_t Seconds, Found, Index;
  } cases[] = {
      {121, 0, 1, 0},   {121, 1, 1, 2},   {121, 2, 1, 3},     {121, 18, 1, 19},
      {121, 19, 1, 19}, {121, 255, 1, 19}, {131, 0, 0, 0},    {131, 5, 0, 0},
  };
  for (const Case& c : cases) {
    uint8_t found = 7, index = 7;
    routes.RouteProgress(c.Code, c.Seconds, found, index);
    EXPECT_EQ(found, c.Found) << c.Code << " " << int(c.Seconds);
    EXPECT_EQ(index, c.Index) << c.Code << " " << int(c.Seconds);
  }
}

TEST_F(ChildRoutes, CityPathsSkipEmptyPointsAndMapChangesCostNothing) {
  // City 0 (10701): two points on map 10701, a jump to map 10702, then on.
  std::vector<TCityPointFields> city0 = {{10701, 100, 100}, {0, 5, 5},         {10701, 360, 100},
                                       {10702, 0, 50},    {10702, 9000, 100}, {10702, 9260, 100}};
  Write(ChildLineFileBytes({}), CityChildFileBytes({city0, {}}));
  TChild_Route routes;
  ASSERT_EQ(routes.FCityPaths[0].Count, 4);  // map 0 and x 0 are empty points
  EXPECT_EQ(routes.FCityPaths[0].Point[2].X, 9000);
  uint8_t found = 0, index = 0;
  routes.CityPathProgress(0, 1, found, index);  // 260 px are 2 s, above 1 at the first segment
  EXPECT_EQ(found, 1);
  EXPECT_EQ(index, 1);
  routes.CityPathProgress(0, 2, found, index);  // 260, + 0 onto the other map, + 260 = 4 s
  EXPECT_EQ(index, 3);
  routes.CityPathProgress(0, 200, found, index);
  EXPECT_EQ(index, 3);  // the last point
  // A city past the fifth or without points is not found.
  for (uint8_t city : {1, 4, 5, 200}) {
    found = 1;
    index = 9;
    routes.CityPathProgress(city, 3, found, index);
    EXPECT_EQ(found, 0) << int(city);
    EXPECT_EQ(index, 0) << int(city);
  }
}

TEST_F(ChildRoutes, SellingTripsByRouteMap) {
  struct Case {
    uint16_t Map, First, Second, Third;
  } cases[] = {
      {1000, 121, 642, 691}, {9353, 531, 532, 551}, {9351, 311, 312, 371},
      {9852, 9811, 9812, 9851}, {9804, 0, 0, 4242},  // 9804 has no entry: the third stays
  };
  for (const Case& c : cases) {
    uint16_t map = c.Map, second = 1, third = 4242;
    TChild_Route::GetMapRoutes(map, second, third);
    EXPECT_EQ(map, c.First) << c.Map;
    EXPECT_EQ(second, c.Second) << c.Map;
    EXPECT_EQ(third, c.Third) << c.Map;
  }
}

// A spoiled file (cut inside its records, a count beyond them, one byte)
// counts as missing: its table is empty, the other file is still read, and
// the error log names the file once however often the routes are read.
TEST_F(ChildRoutes, SpoiledFilesCountAsMissingAndAreNamedOnce) {
  {
    TChild_Route routes;  // no files at all
    TChildRouteRecord r;
    routes.GetRoute(121, r);
    EXPECT_EQ(r.Map, 0);
    EXPECT_EQ(routes.FCityPaths[1].Count, 0);
  }
  static std::vector<std::string> told;
  told.clear();
  SpoiledFileLog = [](const std::string& Text) { told.push_back(Text); };
  const std::string line = ChildLineFileBytes({StraightRouteLine(2, 1000, 0, 0, 0, 1, 1)});
  const std::string city = CityChildFileBytes({{{10701, 100, 100}}});
  for (const std::string& spoiled : {ChildLineFileBytes({StraightRouteLine(2, 1000, 0, 0, 0, 1, 1)}, 65535),
                                     line.substr(0, line.size() - 1), std::string(1, '\1')}) {
    Write(spoiled, city);
    TChild_Route routes;
    TChildRouteRecord r;
    routes.GetRoute(121, r);
    EXPECT_EQ(r.Map, 0);
    EXPECT_EQ(routes.FCityPaths[0].Count, 1);
  }
  Write(line, CityChildFileBytes({{{10701, 100, 100}}}, 2));
  TChild_Route routes;
  TChildRouteRecord r;
  routes.GetRoute(121, r);
  EXPECT_EQ(r.Map, 1000);
  EXPECT_EQ(routes.FCityPaths[0].Count, 0);
  SpoiledFileLog = nullptr;
  EXPECT_EQ(told, (std::vector<std::string>{"file taken as missing: dat/ChildLine.dat: shorter than its count",
                                            "file taken as missing: dat/CityChild.dat: shorter than its count"}));
}
