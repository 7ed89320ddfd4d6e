#pragma once
// The fixed tables of the carriage and ferry routes 1-6: their segments
// (a segment is a pair of path points, its key from x 100 + to), station
// points, stops, map entries, interior seats and the timetable placement.
#include <cstdint>

struct TCartSegmentFacing {
  int16_t Key = 0;
  uint8_t Facing = 0;
};

// The key of segment Segment (1-based) of the route; 0 outside its list.
int32_t CartSegmentKey(int32_t Route, int32_t Segment);
// The key of the segment after Key in the route's list; 0 for the last one
// or a key not on the route.
int32_t CartNextSegmentKey(int32_t Route, int32_t Key);
bool CartIsStationPoint(int32_t Route, int32_t Point);
// The segment a vehicle leaves stop Stop on and its facing there; null past
// the route's stops.
const TCartSegmentFacing* CartStopEntry(int32_t Route, int32_t Stop);
// The segment a vehicle enters the map of map point MapPoint (1-based) on and
// its facing; null past the route's entries.
const TCartSegmentFacing* CartMapEntry(int32_t Route, int32_t MapPoint);
// The dock of stop Stop of routes 3 and 4, which the stations do not hold;
// false for the other routes and past the stops.
bool CartFixedDock(int32_t Route, int32_t Stop, int32_t& X, int32_t& Y);
// The interior scene's place of seat 1-20 for the route; false outside.
bool CartSeatPosition(int32_t Route, int32_t Seat, int32_t& X, int32_t& Y);
// The segment key a vehicle of the route travels on the map during the even
// progress; 0 when the timetable does not place it there.
int32_t CartPlacementSegment(int32_t Map, int32_t Route, int32_t Progress);
// The station where the route's runs end.
int32_t CartHomeStation(int32_t Route);
