#pragma once
// The race map's routes: 4 routes of 75 points (race_routes.def). The walk
// request checks the own man against his route's next point, and the own
// character's place marker shows that same point, so both read this one
// table.
#include <cstdint>

// One point of a race route: a finish (kind 0) or an intermediate point
// (1..12); other kinds are not checked. The kind is also the number of the
// marker picture shown at the point.
struct TRacePoint {
  int32_t X, Y;
  uint8_t Kind;
};
constexpr int RaceRoutes = 4;
constexpr int RacePoints = 75;

// Point Point (1..75) of route Route (1..4); null outside those ranges.
const TRacePoint* FindRacePoint(int32_t Route, int32_t Point);
