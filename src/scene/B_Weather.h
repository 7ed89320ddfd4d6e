#pragma once
// The weather of the map scene: a field of small falling pictures (snow,
// rain, leaves, blossoms, maple leaves, ice, flames, zodiac pieces) moved and
// drawn into the back buffer once per frame, and the map-number rules of the
// seasonal snow.
//
// Two managers exist at most: the shared one (WeatherManager) for the map
// weather of kinds 1 to 9, made by whoever needs it first, and the zodiac
// ball window's (ZodiacWeatherManager) for the flying pieces of kind 10.
// Kind 1 is the map's seasonal snow, which Paint switches on and off by the
// season flag, the double-hour and the map; every other kind stays until a
// caller sets another.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Twb_Mem8bit;

// One falling element; map pixels for kinds 1 to 9, screen pixels for
// kind 10.
class TB_WeatherElement {
public:
  // One movement step at the tick clock's present value.
  void Update();
  // One step of the landing animation (and of a kind-10 piece's flight
  // frames); respawns the element when the animation is over.
  void LandStep();

  uint8_t FDensity = 0;
  uint8_t FLanding = 0;
  int32_t FFrameTime = 0;
  uint8_t FKind = 0;
  int32_t FBaseX = 0, FBaseY = 0;  // start point of the current fall cycle
  int32_t FX = 0, FY = 0;
  int32_t FSizeClass = 0;
  int32_t FSway = 0;
  int32_t FFall = 0;
  uint8_t FRow = 0, FFrame = 0;
  uint32_t FStartTime = 0;
  int32_t FCycleTime = 0;
  uint8_t FVisible = 1;  // kind 10: the piece flies and is drawn
};

class TB_WeatherManager {
public:
  static constexpr int32_t SwayEntries = 1001;

  TB_WeatherManager();
  ~TB_WeatherManager();
  TB_WeatherManager(const TB_WeatherManager&) = delete;
  TB_WeatherManager& operator=(const TB_WeatherManager&) = delete;

  // Kind 0 removes the elements (the pictures stay); kinds 1 to 10 rebuild
  // the elements and pictures; higher kinds build nothing. The kind is
  // stored in every case.
  void SetWeather(uint8_t Kind, uint8_t Density);
  // Once per frame: the seasonal snow's switching, one movement step of
  // every element and their drawing into the back buffer.
  void Paint();
  void UpdateElements();
  // Kind 10: shows the hundred pieces of Group (1 or 2) flying from around
  // the screen point (X, Y).
  void LaunchPieces(uint8_t Group, int32_t X, int32_t Y);

  std::string FArchive;
  std::vector<TB_WeatherElement> FElements;
  // [row][column], the picture grid of the current kind.
  std::vector<std::vector<std::unique_ptr<Twb_Mem8bit>>> FPictures;
  std::vector<double> FSwayTable;
  uint8_t FKind = 0;
  uint8_t FMapHasWeather = 0;

private:
  void Build(uint8_t Density, uint8_t Kind);
  void LoadPictures(uint8_t Kind);
  void SwitchSeasonalSnow();
  void DrawElements();
};

// The shared manager of the map weather and the zodiac ball window's.
extern std::unique_ptr<TB_WeatherManager> WeatherManager;
extern std::unique_ptr<TB_WeatherManager> ZodiacWeatherManager;

// The weather the server announced last (both 0 at start).
struct TAnnouncedWeather {
  uint8_t Kind = 0, Density = 0;
};
extern TAnnouncedWeather AnnouncedWeather;

// Whether a map shows the seasonal snow, and how thick (0 for a map
// without it).
bool MapHasWeather(uint16_t MapNo);
uint8_t MapWeatherDensity(uint16_t MapNo);
// Whether the scene controller's map allows weather of Kind.
bool MapAllowsWeatherKind(uint8_t Kind);
// Whether the scene controller's double-hour is one of the snowy ones.
bool IsWeatherHour();
// Re-evaluates the seasonal snow for a map: starts it when the hour, the
// season and the map allow it; otherwise frees the shared manager while the
// season is on, or stills it while the season is off.
void UpdateMapWeather(uint16_t MapNo);

