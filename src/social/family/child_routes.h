#pragma once
// The routes travelling children walk: route lines of 20 points on ordinary
// maps (dat\ChildLine.dat) and one city path through each of five big cities
// (dat\CityChild.dat), and how far along one a child has come after walking
// a number of seconds at 130 pixels per second.
//
// A location code names a route line: map (code div 100) x 1000, line
// (code div 10) mod 10, direction code mod 10 (1 forward, else backward);
// 9811, 9812, 9851 and 9852 lie on map 9852 with line (code mod 100) div 10.
// The codes 1300, 2800, 3300, 8100 and 10701 name the city paths 1, 2, 3, 4
// and 0 instead.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TRoutePoint {
  uint16_t X = 0, Y = 0;
};

// A route line as an actor walks it: the points in walking order. All zeros
// when the code names no line.
struct TChildRouteRecord {
  static constexpr int Points = 20;
  uint8_t Line = 0;
  uint16_t Map = 0;
  uint16_t NextCode = 0;  // the location code that follows this line
  TRoutePoint Point[Points];
  uint8_t Last = 0;       // the line's last byte, carried along
  uint8_t Direction = 0;  // the code's direction digit
};

// One point of a city path; a point with map 0 or x 0 in the file is empty.
struct TCityPoint {
  int32_t Map = 0;
  uint16_t X = 0, Y = 0;
};

// A city's path: its non-empty points in file order.
struct TCityPath {
  static constexpr int MaxPoints = 100;
  TCityPoint Point[MaxPoints];
  int32_t Count = 0;
  int32_t LastIndex() const { return Count - 1; }
};

class TChild_Route {
public:
  static constexpr int CityCount = 5;
  static constexpr int LineBytes = 86;
  static constexpr int CityBytes = 8 * TCityPath::MaxPoints;
  // Pixels a child covers per second of route progress.
  static constexpr uint32_t PixelsPerSecond = 130;

  // Loads both files from the data folder; a missing file leaves its table
  // empty, and so does a spoiled one (unreadable, or shorter than its count
  // says), which the error log names once (TellFileTakenAsMissing).
  TChild_Route();
  // The same from two paths (a test or a tool points them elsewhere).
  void Load(const std::string& LinePath, const std::string& CityPath);

  // The city paths from the city points just read.
  void BuildCityPaths();
  // The route of Code: the first line of its map and line number, with the
  // points forward or reversed; all zeros when it names no line.
  void GetRoute(uint16_t Code, TChildRouteRecord& Out) const;
  // The three location codes of a selling trip by route map: Map holds the
  // first on return; an unknown map gives 0, 0 and leaves Third.
  static void GetMapRoutes(uint16_t& Map, uint16_t& Second, uint16_t& Third);
  // The point a walker of Code is walking toward after Seconds. With 0
  // seconds Index is 0 and Found tells whether the line exists.
  void RouteProgress(uint16_t Code, uint8_t Seconds, uint8_t& Found, uint8_t& Index) const;
  // The same on a city path; a city past the fifth or one without points
  // gives Found 0, Index 0.
  void CityPathProgress(uint8_t City, uint8_t Seconds, uint8_t& Found, uint8_t& Index) const;

  // The city path a location code names (1300 -> 1, 2800 -> 2, 3300 -> 3,
  // 8100 -> 4, 10701 -> 0), -1 for a route line.
  static int32_t CityPathOfCode(uint16_t Code);
  // The city path of a city code (13 -> 1, 28 -> 2, 33 -> 3, 81 -> 4,
  // 107 -> 0), -1 for a city without one.
  static int32_t CityPathOfCity(int32_t CityCode);
  // Map, line and direction named by a route-line code.
  static void DecodeLine(uint16_t Code, int32_t& Map, int32_t& Line, int32_t& Direction);

  TCityPath FCityPaths[CityCount];

private:
  struct TLine {
    uint8_t Line = 0;
    uint16_t Map = 0;
    uint16_t NextCode = 0;
    TRoutePoint Point[TChildRouteRecord::Points];
    uint8_t Last = 0;
  };
  const TLine* FindLine(uint16_t Code) const;
  std::vector<TLine> FLines;
  // The first five cities' points as read (100 each).
  std::vector<TCityPoint> FCityPoints;
};
extern std::unique_ptr<TChild_Route> ChildRoute;
