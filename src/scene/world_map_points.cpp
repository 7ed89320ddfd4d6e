/*
 * Turns a map number, and on large ground maps a position, into a point on the world picture, and
 * picks the page the map opens on. The own marker, the server's place markers and the traced mark
 * each have an entry function that chooses between the scaled ground rule and the fixed scene
 * table. On the table path ScenePointWithExtra applies the marker changes and then the extra
 * point, which wins over both. The tables are filled from .def files and checked for order when
 * compiled; nothing here changes at run time.
 */
#include "scene/world_map_points.h"

#include "platform/gb_text.h"
#include "scene/map_ranges.h"
#include "scene/place_names.h"

namespace {

struct TGroundBaseRow {
  uint16_t Map;
  int32_t X, Y;
};

// Multiples of the ground map size, 12,816 by 9,600 map pixels, but for 9350.
constexpr TGroundBaseRow kGroundBase[] = {
    {1000, 12816, 0},      {2000, 25632, 0},     {3000, 12816, 9600},   {4000, 25632, 9600},
    {5000, 38448, 0},      {6000, 0, 0},         {7000, 38448, 9600},   {8000, 38448, 19200},
    {9000, 12816, -9600},  {9151, 38448, -9600}, {9350, 38448, -19620}, {9351, 12816, 19200},
    {9352, -12816, 0},     {9802, 51264, 0},     {9803, 51264, 9600},   {9804, 51264, 19200},
};

struct TPointRange {
  uint16_t First, Last;
  TPoint Point;
};

constexpr TPointRange kScenePoints[] = {
#define SCENE_POINT(First, Last, X, Y) {First, Last, {X, Y}},
#include "scene/world_map_scene_points.def"
#undef SCENE_POINT
};

// kPoint replaces the scene table's point, kNone removes it and kSame leaves it, for a range where
// only the other kind of marker differs.
enum TChangeKind : uint8_t { kPoint, kNone, kSame };
struct TChange {
  TChangeKind Kind;
  TPoint Point;
};
struct TChangeRange {
  uint16_t First, Last;
  TChange Place, Traced;
};

constexpr TChangeRange kMarkerChanges[] = {
#define MARKER_CHANGE(First, Last, PK, PX, PY, TK, TX, TY) {First, Last, {PK, {PX, PY}}, {TK, {TX, TY}}},
#include "scene/world_map_marker_changes.def"
#undef MARKER_CHANGE
};

// Lies outside the page rows -2 to 1, so it can stand for "leave the row as it is".
constexpr int32_t kKeepRow = 99;
struct TPageRange {
  uint16_t First, Last;
  int32_t Column, Row;
};

// The .def file holds both kinds of page row, so each table defines the other kind's macro as
// empty and takes only its own rows.
constexpr TPageRange kGroundPages[] = {
#define GROUND_PAGE(First, Last, Column, Row) {First, Last, Column, Row},
#define SCENE_PAGE(First, Last, Column, Row)
#include "scene/world_map_pages.def"
#undef GROUND_PAGE
#undef SCENE_PAGE
};

constexpr TPageRange kScenePages[] = {
#define GROUND_PAGE(First, Last, Column, Row)
#define SCENE_PAGE(First, Last, Column, Row) {First, Last, Column, Row},
#include "scene/world_map_pages.def"
#undef GROUND_PAGE
#undef SCENE_PAGE
};

// With sorted, disjoint ranges a map number falls in at most one row, so a lookup has a single
// possible answer.
static_assert(SortedDisjointRanges(kScenePoints), "scene points must be sorted and disjoint");
static_assert(SortedDisjointRanges(kMarkerChanges), "marker changes must be sorted and disjoint");
static_assert(SortedDisjointRanges(kGroundPages), "ground pages must be sorted and disjoint");
static_assert(SortedDisjointRanges(kScenePages), "scene pages must be sorted and disjoint");

int32_t ScaleToWorld(int64_t MapPixels) {
  // The conversion truncates towards zero, as the rule wants, also below 0.
  return static_cast<int32_t>(static_cast<long double>(MapPixels) * WorldMapScale);
}

// Maps 9353 to 9355 stand at fixed points whatever the position.
void FixedGroundPoint(uint16_t Map, TPoint& Point) {
  // Any other map number leaves Point as the ground rule computed it.
  if (Map == 9353) Point = {1426, -521};
  else if (Map == 9354) Point = {581, 860};
  else if (Map == 9355) Point = {-372, 61};
}

// The ground mode on maps 9000 to 9999 other than 9300-9399 and 9800-9899:
// the start point, then each later rule replacing an earlier one.
TPoint OwnPointOnMaps9000(uint16_t Map, int32_t X, int32_t Y) {
  TPoint p = (Map == 9000 || Map == 9151) ? GroundRulePoint(Map, X, Y) : TPoint{0, 0};
  if (Map >= 9001 && Map <= 9020) p = {345, 444};
  // The ranges overlap on purpose of the order: map 9112 gets (271, 209) here and (8, 254) two
  // lines down, and 9123 ends off the map. Moving this line below the narrower rules would undo
  // them.
  if (Map >= 9100 && Map <= 9199 && Map != 9151) p = {271, 209};
  if (Map >= 9200 && Map <= 9299) p = {360, 32};
  if (Map >= 9111 && Map <= 9114) p = {8, 254};
  if (Map >= 9125 && Map <= 9129) p = {748, 800};
  if (Map >= 9130 && Map <= 9133) p = {410, 866};
  if (Map == 9122 || Map == 9123 || Map == 9140 || Map == 9141) p = kOffWorldMap;
  if (Map == 9135) p = {464, -286};
  return p;
}

// The scene point, changed by Change when given, then the extra point rule.
std::optional<TPoint> ScenePointWithExtra(uint16_t Map, const TChange* Change) {
  std::optional<TPoint> p = SceneTablePoint(Map);
  if (Change && Change->Kind == kNone) p.reset();
  else if (Change && Change->Kind == kPoint) p = Change->Point;
  // Tested last, so it also overrides a change that removed the point. The view is (0, 0) to keep
  // the result in world-map space; numbers above 32767 turn negative in the cast and match no
  // extra rule.
  if (TPoint extra; WorldMapExtraPoint(static_cast<int16_t>(Map), 0, 0, extra)) p = extra;
  return p;
}

}  // namespace

TPoint GroundBase(uint16_t Map) {
  for (const TGroundBaseRow& row : kGroundBase)
    if (row.Map == Map) return {row.X, row.Y};
  return {0, 0};
}

TPoint GroundRulePoint(uint16_t Map, int32_t X, int32_t Y) {
  const TPoint base = GroundBase(Map);
  // The sum is made in 64 bits so that base plus position cannot overflow. On map 1000 at (0, 0),
  // 12816 scales to 401.14, is cut to 401 and gives x 395; y is 0 - 6.
  return {ScaleToWorld(int64_t{base.X} + X) - 6, ScaleToWorld(int64_t{base.Y} + Y) - 6};
}

std::optional<TPoint> SceneTablePoint(uint16_t Map) {
  if (const TPointRange* row = FindMapRange(kScenePoints, Map)) return row->Point;
  return std::nullopt;
}

bool WorldMapExtraPoint(int16_t MapNumber, int32_t ViewX, int32_t ViewY, TPoint& Point) {
  const int32_t m = MapNumber;
  TPoint p;
  if (m == 1368 || m == 1640 || (m >= 15935 && m <= 15950)) p = {215, 86};
  else if (m >= 16081 && m <= 16100) p = {-250, 110};
  else {
    Point = {0, 0};
    return false;
  }
  Point = {p.X - ViewX, p.Y - ViewY};
  return true;
}

std::optional<TPoint> OwnWorldPoint(bool GroundMode, uint16_t Map, int32_t X, int32_t Y) {
  if (!GroundMode) return ScenePointWithExtra(Map, nullptr);
  // Of the maps 9000 to 9999 only the hundreds 93 and 98 scale here: 9350 and 9802 take the ground
  // rule, 9135 goes to the special rules.
  if (Map / 1000 != 9 || Map / 100 == 93 || Map / 100 == 98) {
    TPoint p = GroundRulePoint(Map, X, Y);
    FixedGroundPoint(Map, p);
    return p;
  }
  return OwnPointOnMaps9000(Map, X, Y);
}

std::optional<TPoint> PlaceMarkerPoint(const TWorldMapMarker& Marker) {
  const uint16_t m = Marker.Map;
  // Map 0 counts as a multiple of 1000 and is scaled too. Map 9802 does not pass, so as a place
  // marker it is looked up in the tables, unlike the own marker.
  if (m % 1000 == 0 || m == 9151 || (m >= 9350 && m <= 9355)) {
    TPoint p = GroundRulePoint(m, Marker.X, Marker.Y);
    FixedGroundPoint(m, p);
    return p;
  }
  const TChangeRange* change = FindMapRange(kMarkerChanges, m);
  return ScenePointWithExtra(m, change ? &change->Place : nullptr);
}

std::optional<TPoint> TracedMarkPoint(uint16_t Map, int32_t X, int32_t Y) {
  // Maps 21000, 22000, 23000 and 24000 are left to the tables here, although a place marker on
  // them is scaled; 9350 to 9355 go to the tables as well.
  if ((Map % 1000 == 0 && (Map < 21000 || Map > 24999)) || Map == 9151)
    return GroundRulePoint(Map, X, Y);
  const TChangeRange* change = FindMapRange(kMarkerChanges, Map);
  return ScenePointWithExtra(Map, change ? &change->Traced : nullptr);
}

void OpeningPage(bool GroundMode, uint16_t Map, int32_t& Column, int32_t& Row) {
  const TPageRange* page = GroundMode ? FindMapRange(kGroundPages, Map) : FindMapRange(kScenePages, Map);
  // The caller's page stays, so the map keeps its last page when the player enters an unlisted
  // map.
  if (!page) return;
  Column = page->Column;
  if (page->Row != kKeepRow) Row = page->Row;
}

// The size is fixed: a row too many does not compile, while a row too few would leave a zeroed
// label, region 0 at (0, 0). Change the 76 together with the .def file.
const std::array<TWorldMapLabel, 76> WorldMapLabels = {{
#define WORLD_MAP_LABEL(Table, Entry, X, Y, Colour) \
  {TWorldMapLabelTable::Table, Entry, {X, Y}, Colour},
#include "scene/world_map_labels.def"
#undef WORLD_MAP_LABEL
}};

// An entry beyond its table makes at() throw instead of reading past the end. Hidden places leave
// the switch and are served by the last return.
const std::string& WorldMapLabelText(const TWorldMapLabel& Label) {
  switch (Label.Table) {
    case TWorldMapLabelTable::kRegion: return GB(RegionNames.at(Label.Entry));
    case TWorldMapLabelTable::kVillage: return GB(VillageNames.at(Label.Entry));
    case TWorldMapLabelTable::kPlace: return GB(PlaceNames.at(Label.Entry));
    case TWorldMapLabelTable::kHiddenPlace: break;
  }
  return GB(HiddenPlaceNames.at(Label.Entry));
}
