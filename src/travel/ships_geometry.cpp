// The sea's geometry: bearings, harbour rectangles, sea-area names and the
// constant tables every ship, shell and ship window reads.
#include <cmath>
#include <cstdlib>

#include "platform/gb_text.h"
#include "scene/place_names.h"
#include "scene/wb_scene.h"
#include "travel/ships.h"

// IsInSeaSafeZone stops at the first row whose map matches, so a second rectangle for the same map
// would not be looked at.
const std::array<TSeaHarbourRect, 5> SeaHarbourRects = {{
    {9804, 1200, 4704, 1487, 5072},
    {9801, 10320, 1776, 10512, 2016},
    {9813, 9936, 720, 10176, 912},
    {9812, 10944, 8736, 11088, 9120},
    {9823, 11616, 4752, 11808, 5040},
}};

// Rounded to the nearest whole number, except 75 degrees (372); the last
// entry ends the search.
const std::array<uint16_t, 91> SeaTangentTable = {
    0,   2,   3,   5,   7,   9,    11,   12,   14,   16,   18,   19,   21,   23,    25,   27,
    29,  31,  32,  34,  36,  38,   40,   42,   45,   47,   49,   51,   53,   55,    58,   60,
    62,  65,  67,  70,  73,  75,   78,   81,   84,   87,   90,   93,   97,   100,   104,  107,
    111, 115, 119, 123, 128, 133,  138,  143,  148,  154,  160,  166,  173,  180,   188,  196,
    205, 214, 225, 236, 248, 261,  275,  290,  308,  327,  349,  372,  401,  433,   470,  514,
    567, 631, 712, 814, 951, 1143, 1430, 1908, 2864, 5729, 65535};

// The row macro drops its first argument, so a row's place in the included file, not the direction
// written in it, decides its index.
const std::array<std::array<uint16_t, 31>, 8> NpcFiringRangeTable = {{
#define NPC_FIRING_RANGE_ROW(Direction, ...) {{__VA_ARGS__}},
#include "travel/npc_firing_ranges.def"
#undef NPC_FIRING_RANGE_ROW
}};

// The row is a heavy shell's Direction, 0 to 11, and the column its angle less 15, so 31 columns
// cover 15 to 45 degrees. As above, the order of the rows counts, not the sector written in them.
const std::array<std::array<uint16_t, 31>, 12> HeavyGunSpeedTable = {{
#define HEAVY_GUN_SPEED_ROW(Sector, ...) {{__VA_ARGS__}},
#include "travel/heavy_gun_speeds.def"
#undef HEAVY_GUN_SPEED_ROW
}};

// With rows counted from 1 the links go both ways: row 1 lists 6 and row 6 lists 1. A changed link
// must be changed in both rows to keep this.
const std::array<std::array<uint8_t, 5>, 12> PatrolAreaGraph = {{
    {6, 8, 10, 11, 12},
    {8, 9, 10, 11, 12},
    {7, 9, 10, 11, 12},
    {5, 7, 9, 10, 11},
    {4, 6, 8, 11, 12},
    {1, 5, 7, 9, 10},
    {3, 4, 6, 8, 12},
    {1, 2, 5, 7, 9},
    {2, 3, 4, 6, 8},
    {1, 2, 3, 4, 6},
    {1, 2, 3, 4, 5},
    {1, 2, 3, 5, 7},
}};

const std::array<uint8_t, 8> CompassDialIndex = {1, 8, 7, 6, 5, 4, 3, 2};

std::array<double, 361> SeaSineTable{};

// Stores the negative sine, so 90 gives -1 and an added height moves up the screen. Until this has
// run the table is zero and a Mode 4 shell flies without an arc.
void FillSineTable() {
  const long double pi = 3.14159265358979323846264338327950288L;
  for (int i = 0; i <= 360; ++i) SeaSineTable[size_t(i)] = double(-sinl(i * pi / 180));
}

// The angle from the vertical is the first table entry not below the ratio of the distances;
// Direction then picks the quadrant. From (0, 0) to (100, 100) the ratio is 1, entry 45 holds 100,
// so k is 45, and Direction 5 gives 180 - 45 = 135.
int32_t CompassBearing(uint8_t Direction, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  const double fx = std::abs(double(X1) - X2), fy = std::abs(double(Y1) - Y2);
  if (Y1 == Y2) return X2 < X1 ? 270 : 90;
  const double x = fx / fy;
  if (x == 0) return 0;
  int32_t k = 0;
  for (int32_t i = 1; i <= 90; ++i)
    if (x <= SeaTangentTable[size_t(i)] / 100.0) {
      k = i;
      break;
    }
  if (k == 0) return 0;
  switch (Direction) {
    case 7: return k;
    case 0: return X1 < X2 ? k : 360 - k;
    case 1: return 360 - k;
    case 2: return Y1 >= Y2 ? 360 - k : 180 + k;
    case 3: return 180 + k;
    case 4: return X1 >= X2 ? 180 + k : 180 - k;
    case 5: return 180 - k;
    case 6: return Y1 < Y2 ? 180 - k : k;
    default: return 0;
  }
}

namespace {
const char* const SeaNumerals[10] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
}  // namespace

std::string SeaNumeral(int32_t Value) {
  return Value >= 1 && Value <= 10 ? GB(SeaNumerals[Value - 1]) : std::string();
}

int32_t ChineseNumeralIndex(const std::string& Text) {
  for (int32_t i = 1; i <= 10; ++i)
    if (Text == SeaNumeral(i)) return i;
  return 0;
}

bool IsInSeaSafeZone(int32_t X, int32_t Y) {
  if (!SceneCtrl) return false;
  for (const TSeaHarbourRect& r : SeaHarbourRects)
    if (r.Map == SceneCtrl->FMapNo) return X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom;
  return false;
}

std::string SeaZoneName() {
  if (!SceneCtrl) return {};
  const int32_t map = SceneCtrl->FMapNo;
  if (map == 9853) return GB(PlaceNames[15]);
  if (map == 9854) return GB(PlaceNames[14]);
  // Map 9812 gives 12, written digit by digit as 一二; for 20 the remainder 0 is written as 十,
  // giving 二十. Maps 9853 and 9854 would give 53 and 54, past the limit of 30, so they are answered
  // first.
  const int32_t n = map % 9800;
  if (map < 9800 || n < 1 || n > 30) return {};
  if (n <= 10) return GB("第") + SeaNumeral(n) + GB("海域");
  return GB("第") + SeaNumeral(n / 10) + SeaNumeral(n % 10 == 0 ? 10 : n % 10) + GB("海域");
}

void GetSeaEntryPoint(uint16_t Map, int32_t& X, int32_t& Y, uint32_t& SeaMap) {
  struct TEntry {
    uint16_t Map;
    int32_t X, Y;
    uint32_t Sea;
  };
  static constexpr TEntry Harbours[] = {{66, 1318, 4869, 9804},     {10100, 10089, 865, 9813},
                                        {10110, 3984, 4848, 9804},  {10200, 11084, 8944, 9812},
                                        {10300, 11708, 4875, 9823}, {10400, 10300, 1945, 9801}};
  // Cleared first, so a map that is not listed comes back with zeros and SeaMap 0.
  X = Y = 0;
  SeaMap = 0;
  if (Map >= 9853 && Map <= 9856) {
    X = 422;
    Y = 800;
    SeaMap = Map;
    return;
  }
  for (const TEntry& e : Harbours)
    if (e.Map == Map) {
      X = e.X;
      Y = e.Y;
      SeaMap = e.Sea;
      return;
    }
}
