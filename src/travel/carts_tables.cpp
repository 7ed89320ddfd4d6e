// The fixed tables of the carriage and ferry routes.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "travel/carts.h"
#include "travel/carts_tables.h"

namespace {

// Answers look-ups for routes 1 to 6 from constant tables, with no state that changes after
// start-up. Routes, stops, segments, map points and seats count from 1, so each accessor checks
// its range first and then indexes with the number minus one. Segment order comes from the key
// lists. The stop and map entry tables say on which key a vehicle starts a stretch, and the
// placement rows find the key from map and progress. Names and stop lists are expanded from one
// shared definition file, and a stop's name is reached through its station code. Input out of
// range gives 0, null, false or an empty string, except in CartHomeStation.
bool IsCartRoute(int32_t Route) { return Route >= 1 && Route <= 6; }

// Routes 5 and 6 share their path points.
constexpr int16_t Segments1[] = {102,  304,  506,  607,  809,  1011, 1112, 1314, 1516, 1617, 1718, 1920, 2122, 2324,
                                 2425, 2627, 2728, 2930, 3132, 3334, 3435, 3637, 3839, 4041, 4142, 4344, 4546};
// Where neighbouring keys share a point, as 506 and 607 share 6, that point is in the route's
// station points. Where they do not, as 102 and 304, the second key is one of the route's entries
// in MapEntryTable. A change to one table has to keep the others in step.
constexpr int16_t Segments2[] = {102,  304,  506,  607,  809,  1011, 1213, 1314, 1516, 1718, 1920, 2021, 2223, 2324,
                                 2526, 2728, 2930, 3031, 3132, 3334, 3536, 3637, 3839, 4041, 4142, 4344, 4546};
constexpr int16_t Segments3[] = {102,  203,  405,  506,  708,  910,  1011, 1213, 1415, 1516, 1718, 1819,
                                 2021, 2122, 2223, 2425, 2627, 2728, 2829, 3031, 3132, 3334, 3536};
constexpr int16_t Segments4[] = {102,  304,  506,  607,  809,  910,  1011, 1213, 1415, 1516, 1617, 1819,
                                 1920, 2122, 2223, 2425, 2627, 2728, 2930, 3132, 3233, 3435, 3536};
constexpr int16_t Segments56[] = {102, 304, 506, 708, 809, 1011, 1213, 1415};

// A view of a constant array without its length in the type, so that lists of different sizes can
// go through one loop. It owns nothing, and a null pointer with Count 0 is the empty list. The
// station point lists use it too, and there Keys holds single points.
struct TKeyList {
  const int16_t* Keys;
  size_t Count;
};
// Taking the array by reference lets N be deduced, so the count cannot drift from the data. The
// result points into the argument, which therefore has to outlive it, as the constant arrays here
// do.
template <size_t N>
constexpr TKeyList List(const int16_t (&Keys)[N]) {
  return {Keys, N};
}
TKeyList SegmentsOf(int32_t Route) {
  switch (Route) {
    case 1: return List(Segments1);
    case 2: return List(Segments2);
    case 3: return List(Segments3);
    case 4: return List(Segments4);
    case 5:
    case 6: return List(Segments56);
    // An unknown route gets the empty list, so callers need no route check of their own.
    default: return {nullptr, 0};
  }
}

constexpr int16_t StationPoints1[] = {1, 6, 11, 16, 17, 24, 27, 34, 41};
constexpr int16_t StationPoints2[] = {1, 6, 13, 20, 23, 30, 31, 36, 41};
constexpr int16_t StationPoints3[] = {1, 2, 5, 10, 15, 18, 21, 22, 27, 28, 31, 36};
constexpr int16_t StationPoints4[] = {1, 6, 9, 10, 15, 16, 19, 22, 27, 32, 35, 36};
constexpr int16_t StationPoints56[] = {1, 8, 15};

using TFacings = std::vector<TCartSegmentFacing>;
// Row Route - 1, column Stop - 1. The last entry of each row leads back onto 102 for the next run,
// and its facing may differ from that of stop 1: route 1 leaves stop 1 facing 5 and stop 10 facing
// 1.
const TFacings StopTable[6] = {
    {{102, 5}, {607, 0}, {1112, 3}, {1617, 5}, {1718, 3}, {2425, 6}, {2728, 5}, {3435, 5}, {4142, 3}, {102, 1}},
    {{102, 3}, {607, 3}, {1314, 3}, {2021, 5}, {2324, 6}, {3031, 6}, {3132, 7}, {3637, 7}, {4142, 6}, {102, 7}},
    {{102, 3}, {203, 4}, {506, 6}, {1011, 7}, {1516, 4}, {1819, 2}, {2122, 4}, {2223, 7}, {2728, 5}, {2829, 2},
     {3132, 4}, {102, 1}},
    {{102, 6}, {607, 5}, {910, 2}, {1011, 5}, {1516, 6}, {1617, 3}, {1920, 2}, {2223, 4}, {2728, 7}, {3233, 2},
     {3536, 4}, {102, 6}},
    {{102, 7}, {809, 1}, {102, 3}},
    {{102, 7}, {809, 3}, {102, 3}},
};

// Holds the segments that do not begin at a station point, in travel order. With the stop table it
// covers each route's key list exactly once, apart from the closing 102: route 1 has 9 departures
// and 18 entries for its 27 segments.
const TFacings MapEntryTable[6] = {
    {{304, 4}, {506, 4}, {809, 0}, {1011, 2}, {1314, 2}, {1516, 4}, {1920, 0}, {2122, 0}, {2324, 3}, {2627, 2},
     {2930, 6}, {3132, 6}, {3334, 5}, {3637, 5}, {3839, 0}, {4041, 0}, {4344, 4}, {4546, 4}},
    {{304, 0}, {506, 0}, {809, 4}, {1011, 4}, {1213, 2}, {1516, 1}, {1718, 3}, {1920, 2}, {2223, 6}, {2526, 6},
     {2728, 4}, {2930, 4}, {3334, 0}, {3536, 6}, {3839, 5}, {4041, 4}, {4344, 0}, {4546, 7}},
    {{405, 6}, {708, 4}, {910, 6}, {1213, 3}, {1415, 4}, {1718, 7}, {2021, 5}, {2425, 0}, {2627, 0}, {3031, 2},
     {3334, 1}, {3536, 3}},
    {{304, 6}, {506, 5}, {809, 6}, {1213, 4}, {1415, 4}, {1819, 0}, {2122, 2}, {2425, 2}, {2627, 4}, {2930, 0},
     {3132, 0}, {3435, 2}},
    {{304, 6}, {506, 6}, {708, 5}, {1011, 0}, {1213, 2}, {1415, 2}},
    {{304, 6}, {506, 6}, {708, 7}, {1011, 2}, {1213, 2}, {1415, 2}},
};

// The first index is Route - 3. The first and last docks of a row are equal because the run ends
// where it began.
constexpr int16_t FixedDocks[2][12][2] = {
    {{5686, 3727}, {550, 2095}, {3574, 8287}, {8422, 5359}, {4438, 5647}, {2854, 6367}, {4582, 4639},
     {8614, 5551}, {9334, 3007}, {3766, 3103}, {5158, 1759}, {5686, 3727}},
    {{5926, 3823}, {5158, 1759}, {3766, 3103}, {9334, 3007}, {8614, 5551}, {4582, 4639}, {2854, 6367},
     {4486, 5647}, {8422, 5359}, {3958, 8335}, {454, 2335}, {5926, 3823}},
};

// One group of 20 seats for each pair of routes: 1 and 2, 3 and 4, 5 and 6.
constexpr int16_t Seats[3][20][2] = {
    {{491, 314}, {551, 334}, {610, 354}, {671, 373}, {431, 334}, {492, 353}, {552, 373}, {612, 393}, {371, 354},
     {432, 373}, {492, 394}, {552, 414}, {314, 374}, {372, 393}, {432, 414}, {491, 434}, {251, 394}, {312, 413},
     {373, 433}, {191, 413}},
    {{393, 353}, {431, 374}, {469, 391}, {510, 411}, {553, 430}, {354, 374}, {391, 392}, {430, 413}, {471, 431},
     {513, 453}, {309, 391}, {350, 411}, {391, 433}, {431, 453}, {471, 473}, {269, 413}, {310, 432}, {352, 451},
     {230, 433}, {276, 451}},
    {{610, 410}, {670, 390}, {750, 370}, {810, 350}, {870, 330}, {930, 310}, {730, 550}, {790, 510}, {870, 490},
     {930, 470}, {990, 450}, {1050, 410}, {550, 430}, {590, 510}, {1030, 330}, {1090, 350}, {650, 550},
     {1130, 310}, {1190, 310}, {530, 550}},
};

// The timetable placement: on Map, a vehicle of a route in Routes (bit r)
// with Progress travels the segment Key.
struct TPlacement {
  uint16_t Map;
  uint8_t Routes;
  // Even values are rides between stops: 2k is the way from stop k to stop k + 1. One ride can
  // cross several maps, so Map is needed as well: route 1 at progress 2 is on 102 on map 5000, on
  // 304 on map 7000 and on 506 on map 8000.
  uint8_t Progress;
  int16_t Key;
};
// Route 6 gives 64, which still fits the byte, and a route above 7 would be cut to 0. Bits let
// routes 5 and 6 share one row where they run on the same map.
constexpr uint8_t R(int32_t Route) { return uint8_t(1u << Route); }
constexpr TPlacement Placements[] = {
    {1000, R(1), 10, 2122}, {1000, R(1), 14, 3132}, {1000, R(2), 6, 1516},  {1000, R(2), 10, 2526},
    {1000, R(3), 4, 405},   {1000, R(3), 6, 506},   {1000, R(3), 22, 3334}, {1000, R(4), 2, 304},
    {1000, R(4), 18, 3132}, {1000, R(4), 20, 3233}, {2000, R(1), 14, 3334}, {2000, R(1), 16, 3435},
    {2000, R(2), 4, 1213},  {2000, R(2), 6, 1314},  {2000, R(3), 20, 3031}, {2000, R(3), 22, 3132},
    {2000, R(4), 2, 506},   {2000, R(4), 4, 607},   {3000, R(1), 6, 1314},  {3000, R(1), 10, 1920},
    {3000, R(2), 10, 2728}, {3000, R(2), 14, 3334}, {3000, R(3), 6, 708},   {3000, R(3), 8, 1213},
    {3000, R(4), 16, 2425}, {3000, R(4), 18, 2930}, {4000, R(1), 4, 1011},  {4000, R(1), 6, 1112},
    {4000, R(2), 14, 3536}, {4000, R(2), 16, 3637}, {4000, R(3), 8, 1415},  {4000, R(3), 10, 1516},
    {4000, R(4), 14, 2122}, {4000, R(4), 16, 2223}, {5000, R(1), 2, 102},   {5000, R(1), 16, 3637},
    {5000, R(1), 18, 4546}, {5000, R(2), 2, 102},   {5000, R(2), 4, 1011},  {5000, R(2), 18, 4546},
    {5000, R(3), 16, 2627}, {5000, R(3), 18, 2728}, {5000, R(3), 20, 2829}, {5000, R(4), 4, 809},
    {5000, R(4), 6, 910},   {5000, R(4), 8, 1011},  {6000, R(1), 10, 2324}, {6000, R(1), 12, 2425},
    {6000, R(1), 14, 2930}, {6000, R(2), 6, 1718},  {6000, R(2), 8, 2223},  {6000, R(2), 10, 2324},
    {6000, R(3), 2, 102},   {6000, R(3), 4, 203},   {6000, R(3), 22, 3536}, {6000, R(4), 2, 102},
    {6000, R(4), 20, 3435}, {6000, R(4), 22, 3536}, {7000, R(1), 2, 304},   {7000, R(1), 4, 809},
    {7000, R(2), 16, 3839}, {7000, R(2), 18, 4344}, {7000, R(3), 10, 1718}, {7000, R(3), 12, 1819},
    {7000, R(3), 16, 2425}, {7000, R(4), 8, 1213},  {7000, R(4), 12, 1819}, {7000, R(4), 14, 1920},
    {8000, R(1), 2, 506},   {8000, R(1), 4, 607},   {8000, R(2), 16, 4041}, {8000, R(2), 18, 4142},
    {8000, R(3), 12, 2021}, {8000, R(3), 14, 2122}, {8000, R(3), 16, 2223}, {8000, R(4), 8, 1415},
    {8000, R(4), 10, 1516}, {8000, R(4), 12, 1617}, {9151, R(1), 16, 3839}, {9151, R(1), 18, 4344},
    {9151, R(2), 2, 304},   {9151, R(2), 4, 809},   {9350, R(1), 16, 4041}, {9350, R(1), 18, 4142},
    {9350, R(2), 2, 506},   {9350, R(2), 4, 607},   {9351, R(1), 6, 1516},  {9351, R(1), 8, 1617},
    {9351, R(1), 10, 1718}, {9351, R(2), 10, 2930}, {9351, R(2), 12, 3031}, {9351, R(2), 14, 3132},
    {9351, R(3), 6, 910},   {9351, R(3), 8, 1011},  {9351, R(4), 16, 2627}, {9351, R(4), 18, 2728},
    {9352, R(1), 12, 2627}, {9352, R(1), 14, 2728}, {9352, R(2), 6, 1920},  {9352, R(2), 8, 2021},
    {9804, R(5) | R(6), 2, 102},  {9804, R(5) | R(6), 4, 1415}, {9809, R(5) | R(6), 2, 304},
    {9809, R(5) | R(6), 4, 1213}, {9819, R(5) | R(6), 2, 506},  {9819, R(5) | R(6), 4, 1011},
    {9853, R(5), 2, 708},   {9853, R(5), 4, 809},   {9854, R(6), 2, 708},   {9854, R(6), 4, 809},
};

// The name tables.
#define CART_STATION(Code, Name) Name,
#define CART_ROUTE(Route, Name, Short)
#define CART_ROUTE_STOPS(Route, ...)
// The definition file is included once per table, with the macro of the wanted rows giving output
// and the others expanding to nothing. The code in a row is dropped here, so the rows must stand
// in code order from 1 for the look-up by Code - 1 to hit the right name.
const char* const StationNames[19] = {
#include "travel/cart_names.def"
};
#undef CART_STATION
#undef CART_ROUTE
#define CART_STATION(Code, Name)
#define CART_ROUTE(Route, Name, Short) Name,
const char* const RouteNames[6] = {
#include "travel/cart_names.def"
};
#undef CART_ROUTE
#define CART_ROUTE(Route, Name, Short) Short,
const char* const RouteShortNames[6] = {
#include "travel/cart_names.def"
};
#undef CART_ROUTE
#undef CART_ROUTE_STOPS
#define CART_ROUTE(Route, Name, Short)
// The stops are a variadic argument because their list contains commas, which would otherwise
// split it into separate macro arguments.
#define CART_ROUTE_STOPS(Route, ...) std::vector<int32_t>{__VA_ARGS__},
// These vectors are filled during start-up, so initializers of static objects in other source
// files must not rely on them: the order between source files is not fixed.
const std::vector<int32_t> RouteStops[6] = {
#include "travel/cart_names.def"
};
#undef CART_ROUTE_STOPS
#undef CART_ROUTE
#undef CART_STATION

}  // namespace

int32_t CartSegmentKey(int32_t Route, int32_t Segment) {
  const TKeyList list = SegmentsOf(Route);
  // The test for at least 1 comes before the cast, since a negative number would turn into a huge
  // size_t. Route 5, segment 8 gives 1415 and segment 9 gives 0, which cannot be mistaken for a
  // key because the smallest is 102.
  return Segment >= 1 && size_t(Segment) <= list.Count ? list.Keys[Segment - 1] : 0;
}

int32_t CartNextSegmentKey(int32_t Route, int32_t Key) {
  const TKeyList list = SegmentsOf(Route);
  // Writing i + 1 < Count rather than i < Count - 1 keeps the empty list from wrapping round. It
  // also leaves out the last key, so on route 1 102 gives 304 and 4546 gives 0.
  for (size_t i = 0; i + 1 < list.Count; ++i)
    if (list.Keys[i] == Key) return list.Keys[i + 1];
  return 0;
}

bool CartIsStationPoint(int32_t Route, int32_t Point) {
  TKeyList list{nullptr, 0};
  switch (Route) {
    case 1: list = List(StationPoints1); break;
    case 2: list = List(StationPoints2); break;
    case 3: list = List(StationPoints3); break;
    case 4: list = List(StationPoints4); break;
    case 5:
    case 6: list = List(StationPoints56); break;
    default: break;
  }
  for (size_t i = 0; i < list.Count; ++i)
    if (list.Keys[i] == Point) return true;
  return false;
}

const TCartSegmentFacing* CartStopEntry(int32_t Route, int32_t Stop) {
  if (!IsCartRoute(Route) || Stop < 1 || size_t(Stop) > StopTable[Route - 1].size()) return nullptr;
  // The pointer goes into the table itself, so it stays valid while the program runs and the
  // caller must not free it.
  return &StopTable[Route - 1][size_t(Stop - 1)];
}

const TCartSegmentFacing* CartMapEntry(int32_t Route, int32_t MapPoint) {
  if (!IsCartRoute(Route) || MapPoint < 1 || size_t(MapPoint) > MapEntryTable[Route - 1].size()) return nullptr;
  return &MapEntryTable[Route - 1][size_t(MapPoint - 1)];
}

bool CartFixedDock(int32_t Route, int32_t Stop, int32_t& X, int32_t& Y) {
  // On false X and Y keep their old values, so the caller has to check the result before using
  // them.
  if ((Route != 3 && Route != 4) || Stop < 1 || Stop > 12) return false;
  X = FixedDocks[Route - 3][Stop - 1][0];
  Y = FixedDocks[Route - 3][Stop - 1][1];
  return true;
}

bool CartSeatPosition(int32_t Route, int32_t Seat, int32_t& X, int32_t& Y) {
  if (!IsCartRoute(Route) || Seat < 1 || Seat > 20) return false;
  // Integer division pairs the routes: 1 and 2 give 0, 3 and 4 give 1, 5 and 6 give 2.
  const int32_t group = (Route - 1) / 2;
  X = Seats[group][Seat - 1][0];
  Y = Seats[group][Seat - 1][1];
  return true;
}

int32_t CartPlacementSegment(int32_t Map, int32_t Route, int32_t Progress) {
  // This check also has to precede the shift in R, which is undefined for a negative route.
  if (!IsCartRoute(Route)) return 0;
  for (const TPlacement& p : Placements)
    if (p.Map == Map && (p.Routes & R(Route)) && p.Progress == Progress) return p.Key;
  return 0;
}

// There is no range check: 0 or less gives station 1 and anything above 4 gives 14.
int32_t CartHomeStation(int32_t Route) { return Route <= 2 ? 1 : Route <= 4 ? 4 : 14; }

std::string CartStationName(int32_t Code) { return Code >= 1 && Code <= 19 ? GB(StationNames[Code - 1]) : ""; }

std::string CartRouteName(int32_t Route) { return IsCartRoute(Route) ? GB(RouteNames[Route - 1]) : ""; }

int32_t CartStopCount(int32_t Route) { return IsCartRoute(Route) ? int32_t(RouteStops[Route - 1].size()) : 0; }

std::string CartStopName(int32_t Route, int32_t Stop) {
  // CartStopCount is 0 for an unknown route, so this one test also guards the index Route - 1
  // below.
  if (Stop < 1 || Stop > CartStopCount(Route)) return "";
  return CartStationName(RouteStops[Route - 1][size_t(Stop - 1)]);
}

int32_t CartStopStation(int32_t Route, int32_t Stop) {
  return Stop >= 1 && Stop <= CartStopCount(Route) ? RouteStops[Route - 1][size_t(Stop - 1)] : 0;
}

// Searches from the first stop, so a station listed twice, as at the start and end of a round
// trip, gives its lower position. A caller that means the later visit needs the progress to tell
// them apart.
int32_t CartStationPosition(int32_t Route, int32_t Station) {
  for (int32_t p = 1; p <= CartStopCount(Route); ++p)
    if (CartStopStation(Route, p) == Station) return p;
  return 0;
}

std::string CartRouteShortName(int32_t Route) {
  return IsCartRoute(Route) ? GB(RouteShortNames[Route - 1]) : "";
}
