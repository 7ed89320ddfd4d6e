/*
 * Simulates falling weather over the map and the pieces of the zodiac effect. SetWeather picks a
 * kind, and Build loads its pictures, fills a sway table and scatters the elements. Each Paint
 * then switches the seasonal snow if needed, moves the elements by the tick clock and draws them.
 * Map weather lives in map coordinates around the view and is reused endlessly, while zodiac
 * pieces use screen coordinates and stay hidden until LaunchPieces. UpdateMapWeather creates or
 * drops the shared manager according to map, hour and season.
 */
#include "scene/B_Weather.h"

#include <cmath>

#include "battle/DZ_Fight_Unit_type.h"
#include "battle/DZ_Unit.h"
#include "engine/rounding.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/map_ranges.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"

std::unique_ptr<TB_WeatherManager> WeatherManager;
// Elements find their sway table through these two globals by kind, so a manager of kind 10 has to
// be stored here and any other in WeatherManager.
std::unique_ptr<TB_WeatherManager> ZodiacWeatherManager;
TAnnouncedWeather AnnouncedWeather;

namespace {

constexpr uint8_t ZodiacKind = 10;
// The next three tables are indexed by size class 0 to 4. Larger elements sway wider, fall further
// in each cycle and, on the whole, land lower in the view.
constexpr int32_t SizeSway[5] = {2, 4, 6, 8, 10};
constexpr int32_t SizeFall[5] = {60, 70, 80, 90, 100};
constexpr int32_t SizeLandingDepth[5] = {150, 250, 250, 400, 450};
constexpr int32_t ThinLandingDepth = 350;  // every element of density 1
// Map weather fills a field larger than the view, reaching 200 pixels beyond its left and top
// edges, so scrolling does not at once uncover an empty strip.
constexpr int32_t FieldWidth = 1200, FieldHeight = 800, FieldMargin = 200;

// What one weather kind builds.
struct TKindInfo {
  const char* Archive;
  int32_t Rows, Columns;
  int32_t Count[3];  // by density 1, 2, 3
  bool Sine;         // the sway table is a sine, else constant 1
  // Each element draws its own times in milliseconds as base plus a random part of the spread,
  // which keeps the elements out of step.
  int32_t CycleBase, CycleSpread, FrameBase, FrameSpread;
};

// Row k - 1 describes kind k. The zodiac row repeats 200 because its count does not depend on the
// density.
constexpr TKindInfo Kinds[ZodiacKind] = {
    {"pic\\ItemNpc1.mrg", 5, 4, {200, 400, 700}, true, 3000, 500, 1000, 500},
    {"pic\\ItemNpc1.mrg", 5, 4, {200, 400, 700}, true, 3000, 500, 1000, 500},
    {"pic\\ItemNpc3.mrg", 5, 4, {200, 400, 700}, false, 50, 150, 200, 300},
    {"pic\\ItemNpc3.mrg", 5, 6, {8, 25, 50}, true, 600, 4000, 1500, 800},
    {"pic\\ItemNpc3.mrg", 5, 6, {8, 25, 50}, true, 600, 4000, 1500, 800},
    {"pic\\ItemNpc3.mrg", 5, 6, {8, 25, 50}, true, 600, 4000, 1500, 800},
    {"pic\\Twelve2.mrg", 5, 5, {200, 400, 700}, false, 50, 150, 200, 300},
    {"pic\\Twelve2.mrg", 5, 5, {200, 400, 700}, false, 50, 150, 200, 300},
    {"pic\\Twelve.mrg", 5, 5, {8, 25, 50}, false, 600, 4000, 1500, 800},
    {"pic\\ItemNpc6.mrg", 7, 6, {200, 200, 200}, true, 600, 1000, 1500, 800},
};

// Kind must be 1 to 10; 0 would read before the table, so callers sort it out first.
const TKindInfo& InfoOf(uint8_t Kind) { return Kinds[Kind - 1]; }

std::string Num(int32_t N) { return std::to_string(N); }

// The entry name of row i, column j of a kind's picture grid.
std::string PictureName(uint8_t Kind, int32_t i, int32_t j) {
  switch (Kind) {
    case 1:
    case 2:
      return "snow" + Num(i + 1) + "_" + Num(j + 1);
    case 3:
      // Column 0 differs by row, but the later columns are shared by all rows: column 2 is
      // "rain12" everywhere.
      return "rain" + Num(j == 0 ? i + 1 : j + 10);
    case 4:
      // Here every row has its own later columns: row 2, column 0 is "leaf3", and row 2, column 3
      // is "leaf33".
      return "leaf" + Num(j == 0 ? i + 1 : (i + 1) * 10 + j);
    case 5:
      return "flower" + Num(j == 0 ? i + 1 : (i + 1) * 10 + j);
    case 6:
      return "maple" + Num(j == 0 ? i + 1 : (i + 1) * 10 + j);
    case 7:
      return "Ice" + Num(j == 0 ? i + 1 : j + 10);
    case 8:
      return "Flame" + Num(j == 0 ? i + 1 : j + 10);
    case 9: {
      // The offset belongs to the column and the row is added, so row 1, column 2 is "Twelve40".
      // Columns 1 and 4 share their pictures.
      constexpr int32_t Offsets[5] = {31, 35, 39, 42, 35};
      return "Twelve" + Num(i + Offsets[j]);
    }
    default:
      return "Piece0" + Num(i + 1) + "0" + Num(j);
  }
}

// The sway table an element reads: the zodiac manager's for its pieces, the
// shared manager's for the map weather; an absent or unbuilt table gives
// no sway.
double SwayAt(uint8_t Kind, int32_t Index) {
  const TB_WeatherManager* owner =
      Kind == ZodiacKind ? ZodiacWeatherManager.get() : WeatherManager.get();
  // The bounds test matters because a manager exists before its first Build has filled the table.
  if (!owner || Index < 0 || size_t(Index) >= owner->FSwayTable.size()) return 0.0;
  return owner->FSwayTable[size_t(Index)];
}

// Scripted battles (kind 3) on these grounds drop the weather faster.
bool FastFallBattle() {
  if (!DZ_Fight || !DZ || DZ->FBattleKind != 3) return false;
  return DZ->FBattleNumber >= 5633 && DZ->FBattleNumber <= 5640;
}

struct TWeatherMapRange {
  uint32_t First, Last;
};
struct TDensityRange {
  uint32_t First, Last;
  uint8_t Density;
};

// The maps with seasonal snow, by its thickness.
constexpr TDensityRange DensityRanges[] = {
    {20, 24, 2},       {66, 66, 1},       {1000, 1000, 2},   {1200, 1200, 1},   {1300, 1305, 2},
    {1306, 1308, 1},   {1400, 1401, 3},   {1500, 1500, 1},   {1602, 1603, 1},   {1900, 1901, 1},
    {1907, 1907, 1},   {2000, 2000, 3},   {2100, 2102, 1},   {2107, 2108, 1},   {2200, 2201, 1},
    {2203, 2203, 1},   {2300, 2303, 1},   {2400, 2402, 1},   {2500, 2501, 1},   {2800, 2803, 2},
    {2806, 2810, 1},   {3000, 3000, 1},   {3100, 3100, 1},   {3200, 3201, 3},   {3300, 3304, 2},
    {3305, 3306, 1},   {3501, 3501, 1},   {3701, 3701, 1},   {4000, 4000, 1},   {4100, 4100, 1},
    {4200, 4200, 1},   {4300, 4300, 1},   {4400, 4400, 1},   {4500, 4500, 1},   {4600, 4600, 1},
    {5000, 5000, 2},   {5100, 5100, 1},   {5200, 5200, 1},   {6000, 6000, 2},   {8000, 8000, 1},
    {8100, 8106, 2},   {9122, 9122, 3},   {9501, 9522, 1},   {10100, 10102, 3}, {21000, 21007, 2},
    {22000, 22006, 2},
};
// Checked at compile time: a new row has to go in its sorted place and may not overlap a
// neighbour, so a map matches at most one density.
static_assert(SortedDisjointRanges(DensityRanges));

// The maps that allow announced weather of kinds other than 2.
constexpr TWeatherMapRange AllowedRanges[] = {
    {66, 66},       {1000, 1000},   {1100, 1100},   {1200, 1200},   {1300, 1305},   {1400, 1401},
    {1500, 1502},   {1510, 1510},   {1600, 1602},   {1700, 1700},   {1900, 1901},   {2000, 2000},
    {2100, 2102},   {2108, 2108},   {2200, 2201},   {2203, 2203},   {2300, 2303},   {2400, 2402},
    {2449, 2449},   {2500, 2501},   {2800, 2803},   {2806, 2810},   {3000, 3000},   {3100, 3100},
    {3200, 3202},   {3300, 3304},   {3400, 3400},   {3404, 3404},   {3500, 3502},   {3701, 3701},
    {3706, 3706},   {3800, 3800},   {3802, 3802},   {3809, 3809},   {4000, 4000},   {4100, 4100},
    {4200, 4200},   {4300, 4302},   {4500, 4501},   {4600, 4600},   {4802, 4802},   {4901, 4901},
    {5000, 5000},   {5100, 5100},   {5200, 5200},   {5301, 5302},   {6000, 6000},   {6100, 6100},
    {6200, 6200},   {6301, 6301},   {6400, 6400},   {6450, 6450},   {7000, 7000},   {7101, 7102},
    {7201, 7202},   {7301, 7301},   {7303, 7303},   {7305, 7305},   {8000, 8000},   {8100, 8106},
    {9000, 9000},   {9121, 9124},   {9501, 9524},   {10100, 10109}, {10200, 10201}, {10300, 10301},
    {10307, 10307}, {10309, 10309}, {10400, 10400}, {10701, 10706}, {21000, 21009}, {22000, 22007},
};
static_assert(SortedDisjointRanges(AllowedRanges));

// The maps that allow the server's snow (kind 2).
constexpr TWeatherMapRange SnowAllowedRanges[] = {
    {1400, 1401}, {3200, 3202}, {9122, 9122}, {10100, 10109},
};
static_assert(SortedDisjointRanges(SnowAllowedRanges));

}  // namespace

// --- Elements ------------------------------------------------------------------

void TB_WeatherElement::Update() {
  if (FKind < 1 || FKind > ZodiacKind) return;
  const uint32_t now = TickClock;
  // The signed difference makes a start time in the future mean "not yet" and still works when the
  // clock wraps.
  if (int32_t(now - FStartTime) < 0) return;
  // While landing, an element keeps its place and only its frame changes.
  if (FLanding) {
    LandStep();
    return;
  }
  // Zodiac pieces run through their frames while they fall. Both movements read FStartTime, so
  // resetting it for one restarts the other.
  if (FKind == ZodiacKind) LandStep();
  // The cut is stored in the element, so it lasts: a cycle of 3200 becomes 200 and is then too
  // short to be cut again.
  if (FastFallBattle() && FCycleTime > 3000) FCycleTime -= 3000;
  double t = double(now - FStartTime) / double(FCycleTime > 0 ? FCycleTime : 1);
  if (t > 1) {
    FStartTime = now;
    t = 0;
    // The next cycle starts from the height just reached; without this the element would jump back
    // up by its fall.
    FBaseY = FY;
  }
  // t runs from 0 to 1 and is scaled to the table's 1000 steps, so half a cycle reads entry 500.
  const double sway = SwayAt(FKind, RoundToInt(t * 1000));
  if (FKind == ZodiacKind) {
    FX = FBaseX + RoundToInt(sway * FSway);
    FY = FBaseY + RoundToInt(FFall * t);
    // Below the 600-pixel screen a piece is hidden, and UpdateElements skips it until it is
    // launched again.
    if (FY > 600) FVisible = 0;
    return;
  }
  const int32_t left = MapViewLeft(), top = MapViewTop();
  // Moves an element by a whole field width when the view has scrolled away from it. With the view
  // at 0, a base of 1001 becomes -199, just inside the left margin.
  if (FBaseX > left + FieldWidth - FieldMargin)
    FBaseX -= FieldWidth;
  else if (FBaseX < left - FieldMargin)
    FBaseX += FieldWidth;
  // Only elements left too far above are moved here; those that sink low are brought back by
  // landing.
  if (FBaseY < top - FieldMargin) FBaseY += FieldHeight;
  FX = FBaseX + RoundToInt(sway * FSway);
  FY = FBaseY + RoundToInt(FFall * t);
  const int32_t depth =
      FDensity == 1 ? ThinLandingDepth : SizeLandingDepth[FSizeClass >= 0 && FSizeClass < 5 ? FSizeClass : 0];
  // Past its depth an element lands with a chance of one in fifty per update, so landings spread
  // out instead of forming a line.
  if (FY - top > depth && Random(50) == 0) {
    FLanding = 1;
    // From here the start time measures the landing, and LandStep begins with its first frame.
    FStartTime = now;
  }
}

// Picks the frame from the share of FFrameTime that has passed. At the end map weather starts anew
// above the view at a random place, and a zodiac piece disappears.
void TB_WeatherElement::LandStep() {
  const uint32_t now = TickClock;
  const double t = double(now - FStartTime) / double(FFrameTime > 0 ? FFrameTime : 1);
  if (t > 1) {
    FStartTime = now;
    FLanding = 0;
    if (FKind == ZodiacKind) {
      FVisible = 0;
    } else {
      FBaseX = MapViewLeft() - FieldMargin + Random(FieldWidth);
      FBaseY = MapViewTop() - Random(FieldMargin);
    }
    FX = FBaseX;
    FY = FBaseY;
    FFrame = 0;
    return;
  }
  if (FKind == ZodiacKind) {
    // At t = 1 this gives 11 / 2 = 5, so the result stays within the six zodiac columns 0 to 5.
    FFrame = uint8_t(RoundToInt(t * 11) / 2);
  } else {
    const int32_t n = RoundToInt(t * 10);
    // The steps are uneven: t = 0.2 gives 2 and frame 0, t = 0.6 gives 6 and frame 2, and from 9
    // on it is frame 3.
    FFrame = uint8_t(n <= 2 ? 0 : n <= 5 ? 1 : n <= 8 ? 2 : 3);
  }
}

// --- The manager ----------------------------------------------------------------

TB_WeatherManager::TB_WeatherManager() = default;
TB_WeatherManager::~TB_WeatherManager() = default;

void TB_WeatherManager::SetWeather(uint8_t Kind, uint8_t Density) {
  FKind = Kind;
  // Kind 0 drops the elements only; pictures and sway table stay until the next Build replaces
  // them.
  if (Kind == 0) {
    FElements.clear();
    return;
  }
  if (Kind > ZodiacKind) return;
  FArchive = InfoOf(Kind).Archive;
  Build(Density, Kind);
}

// For map weather a density outside 1 to 3 returns before anything is changed. The zodiac kind
// ignores the density for its count and always builds 200 pieces.
void TB_WeatherManager::Build(uint8_t Density, uint8_t Kind) {
  const TKindInfo& info = InfoOf(Kind);
  const bool zodiac = Kind == ZodiacKind;
  if (!zodiac && (Density < 1 || Density > 3)) return;
  const int32_t count = info.Count[zodiac ? 0 : Density - 1];
  // A constant 1 turns the sway into a fixed sideways offset, so kinds without a sine fall
  // straight.
  FSwayTable.assign(SwayEntries, 1.0);
  if (info.Sine)
    for (int32_t k = 0; k < SwayEntries; ++k) FSwayTable[size_t(k)] = std::sin(2 * M_PI * k / 1000);
  LoadPictures(Kind);
  Randomize();
  FElements.assign(size_t(count), TB_WeatherElement{});
  const int32_t left = MapViewLeft(), top = MapViewTop();
  for (int32_t k = 0; k < count; ++k) {
    TB_WeatherElement& e = FElements[size_t(k)];
    e.FKind = Kind;
    e.FDensity = Density;
    if (!zodiac) {
      e.FBaseX = left - FieldMargin + Random(FieldWidth);
      e.FBaseY = top - FieldMargin + Random(FieldHeight);
    } else {
      // The first hundred pieces wait on the left and the second hundred on the right, the same
      // split into groups that LaunchPieces uses.
      e.FBaseX = k < 100 ? 149 + Random(150) : 501 + Random(150);
      e.FBaseY = 237 - Random(70);
      e.FVisible = 0;
    }
    e.FX = e.FBaseX;
    e.FY = e.FBaseY;
    e.FStartTime = TickClock;
    // Thin weather uses just the two smallest sizes.
    e.FSizeClass = Density == 1 ? Random(2) : Random(5);
    if (!zodiac) {
      e.FRow = uint8_t(e.FSizeClass);
      e.FSway = SizeSway[e.FSizeClass];
      e.FFall = SizeFall[e.FSizeClass];
    } else {
      // The zodiac grid has seven rows, more than the size tables have entries, so the sway is
      // drawn separately and the fall is fixed.
      e.FSizeClass = Random(7);
      e.FRow = uint8_t(e.FSizeClass);
      e.FSway = SizeSway[Random(5)];
      e.FFall = 60;
    }
    e.FCycleTime = info.CycleBase + Random(info.CycleSpread);
    e.FFrameTime = info.FrameBase + Random(info.FrameSpread);
  }
}

// Reads the archive named in FArchive, which SetWeather has to set beforehand. The grid is indexed
// by FRow and FFrame when drawing.
void TB_WeatherManager::LoadPictures(uint8_t Kind) {
  const TKindInfo& info = InfoOf(Kind);
  FPictures.clear();
  // A data folder without room for the archive, or a spoiled one, gives
  // empty pictures.
  const std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional(FArchive);
  FPictures.resize(size_t(info.Rows));
  for (int32_t i = 0; i < info.Rows; ++i)
    for (int32_t j = 0; j < info.Columns; ++j) {
      FPictures[size_t(i)].push_back(LoadKeyedPicture(archive.get(), PictureName(Kind, i, j)));
    }
}

// Runs at every paint and switches only between no weather and kind 1, so announced weather of
// other kinds is left alone. Nothing changes while FWeatherRestore is set, and a minigame keeps
// snow that is already falling.
void TB_WeatherManager::SwitchSeasonalSnow() {
  if (!SceneCtrl || SceneCtrl->FWeatherRestore != 0) return;
  const Twb_SceneCtrl& scene = *SceneCtrl;
  const bool snowy = scene.FWeatherSeason && IsWeatherHour() && FMapHasWeather;
  if (FKind == 0 && snowy)
    SetWeather(1, MapWeatherDensity(scene.FMapNo));
  else if (FKind == 1 && !snowy && scene.FSceneMode != TSceneMode::MiniGame)
    SetWeather(0, 2);
}

void TB_WeatherManager::UpdateElements() {
  for (TB_WeatherElement& e : FElements)
    if (FKind != ZodiacKind || e.FVisible) e.Update();
}

void TB_WeatherManager::DrawElements() {
  if (!BackBuffer) return;
  const bool zodiac = FKind == ZodiacKind;
  if (!zodiac && (FKind < 1 || FKind > ZodiacKind)) return;
  const int32_t left = zodiac ? 0 : MapViewLeft(), top = zodiac ? 0 : MapViewTop();
  for (const TB_WeatherElement& e : FElements) {
    if (zodiac && !e.FVisible) continue;
    // A frame or row beyond the loaded grid is skipped instead of read, as kinds differ in their
    // number of columns.
    if (e.FRow >= FPictures.size() || e.FFrame >= FPictures[e.FRow].size()) continue;
    BackBuffer->Draw(e.FX - left, e.FY - top, *FPictures[e.FRow][e.FFrame], true);
  }
}

void TB_WeatherManager::Paint() {
  SwitchSeasonalSnow();
  UpdateElements();
  DrawElements();
}

// Group 1 starts pieces 0 to 99 and group 2 pieces 100 to 199; group 3 would end at 300, past the
// 200 pieces, and does nothing. FX and FY follow from the new base at the next update, which Paint
// runs before drawing.
void TB_WeatherManager::LaunchPieces(uint8_t Group, int32_t X, int32_t Y) {
  if (FKind != ZodiacKind || Group < 1) return;
  const size_t first = size_t(100) * (Group - 1), last = size_t(100) * Group;
  if (last > FElements.size()) return;
  for (size_t k = first; k < last; ++k) {
    TB_WeatherElement& e = FElements[k];
    e.FVisible = 1;
    e.FStartTime = TickClock;
    e.FFrame = 0;
    e.FBaseX = X + Random(150);
    e.FBaseY = Y - Random(70);
  }
}

// --- Map rules ------------------------------------------------------------------

bool MapHasWeather(uint16_t MapNo) { return FindMapRange(DensityRanges, MapNo) != nullptr; }

uint8_t MapWeatherDensity(uint16_t MapNo) {
  const TDensityRange* row = FindMapRange(DensityRanges, MapNo);
  // 0 stands for a map without snow, a density that Build turns down.
  return row ? row->Density : 0;
}

bool MapAllowsWeatherKind(uint8_t Kind) {
  // Without a scene the map counts as 0, which neither table contains, so the answer is no.
  const uint16_t map = SceneCtrl ? SceneCtrl->FMapNo : 0;
  if (Kind == 2) return FindMapRange(SnowAllowedRanges, map) != nullptr;
  return FindMapRange(AllowedRanges, map) != nullptr;
}

bool IsWeatherHour() {
  if (!SceneCtrl) return false;
  switch (SceneCtrl->FDoubleHour) {
    case 0:
    case 1:
    case 5:
    case 6:
    case 7:
    case 11:
      return true;
    default:
      return false;
  }
}

// In season, a wrong hour or map frees the manager and its pictures. Out of season the manager is
// kept but emptied, and its paint can bring the snow back by itself.
void UpdateMapWeather(uint16_t MapNo) {
  const bool season = SceneCtrl && SceneCtrl->FWeatherSeason;
  if (IsWeatherHour() && season && MapHasWeather(MapNo)) {
    if (!WeatherManager) WeatherManager = std::make_unique<TB_WeatherManager>();
    WeatherManager->SetWeather(1, MapWeatherDensity(MapNo));
  } else if (WeatherManager) {
    if (season)
      WeatherManager.reset();
    else
      WeatherManager->SetWeather(0, 2);
  }
}
