// The game clock in ke, the day light and the lightning of a thunderstorm,
// the scene music kind and the world origin of the current map.
#include <algorithm>
#include <array>
#include <tuple>

#include "battle/DZ_Fight_Unit.h"
#include "engine/SarnSound.h"
#include "engine/game_clock.h"
#include "platform/frame_changes.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "scene/scene_modes.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

uint32_t GameKe = 0;

namespace {

constexpr uint32_t KeMs = 75000;
constexpr uint32_t GameMinuteMs = 5000;
constexpr int32_t FlashLight = 78;
constexpr int32_t BurstTicks = 30;
constexpr uint32_t ThunderPauseMs = 38000;

// Light level and tint parts (red, green, blue) of each double-hour.
struct TDayLight {
  int32_t Level, Red, Green, Blue;
};
constexpr std::array<TDayLight, 12> DayLight = {{{22, 0, 3, 5},
                                                 {48, 0, 3, 5},
                                                 {58, 0, 0, 4},
                                                 {62, 0, 0, 3},
                                                 {65, 0, 0, 2},
                                                 {68, 0, 0, 1},
                                                 {72, 0, 0, 0},
                                                 {68, 0, 0, 0},
                                                 {64, 2, 0, 0},
                                                 {58, 1, 0, 0},
                                                 {48, 0, 0, 0},
                                                 {26, 0, 2, 5}}};

int32_t Tint(int32_t Red, int32_t Green, int32_t Blue) { return Red * 2048 + Green * 32 + Blue; }

struct TDayLightRange {
  int32_t First, Last;
};

// The maps that follow the day light by their number, as sorted ranges.
constexpr TDayLightRange DayLightMaps[] = {
    {4, 4},         {14, 14},       {20, 24},       {56, 60},       {66, 66},
    {88, 88},       {1100, 1100},   {1200, 1205},   {1300, 1308},   {1400, 1401},
    {1500, 1504},   {1510, 1510},   {1600, 1607},   {1615, 1615},   {1700, 1702},
    {1900, 1901},   {2100, 2102},   {2107, 2108},   {2200, 2201},   {2203, 2203},
    {2208, 2208},   {2210, 2217},   {2300, 2305},   {2400, 2402},   {2412, 2414},
    {2449, 2450},   {2500, 2501},   {2800, 2803},   {2806, 2810},   {2851, 2864},
    {3100, 3101},   {3103, 3103},   {3200, 3201},   {3300, 3308},   {3400, 3400},
    {3500, 3501},   {3505, 3509},   {3701, 3701},   {3706, 3706},   {3708, 3708},
    {3800, 3802},   {3809, 3809},   {4100, 4100},   {4108, 4109},   {4200, 4202},
    {4300, 4302},   {4400, 4400},   {4500, 4501},   {4506, 4506},   {4600, 4600},
    {4802, 4802},   {4901, 4901},   {5100, 5100},   {5200, 5200},   {5301, 5303},
    {6100, 6100},   {6110, 6116},   {6200, 6200},   {6300, 6301},   {6304, 6304},
    {6400, 6400},   {6450, 6450},   {7101, 7102},   {7111, 7114},   {7201, 7201},
    {7301, 7301},   {7303, 7303},   {7305, 7305},   {7309, 7309},   {8100, 8106},
    {8132, 8135},   {9601, 9613},   {10100, 10102}, {10200, 10201}, {10300, 10301},
    {10307, 10307}, {10309, 10309}, {10400, 10400}, {10701, 10706}, {21000, 21000},
    {22000, 22000}};

bool InDayLightRanges(const TDayLightRange* First, const TDayLightRange* Last, int32_t Map) {
  const TDayLightRange* at =
      std::upper_bound(First, Last, Map, [](int32_t m, const TDayLightRange& r) { return m < r.First; });
  return at != First && Map <= (at - 1)->Last;
}

struct TWorldOrigin {
  int32_t Map;
  uint16_t X, Y;
};
constexpr size_t WorldOriginRows = 372;
constexpr TWorldOrigin KnownOrigins[] = {
#define WORLD_ORIGIN(Map, X, Y) {Map, X, Y},
#include "scene/world_origins.def"
#undef WORLD_ORIGIN
};

// The known rows, then filler rows that match no map.
const std::array<TWorldOrigin, WorldOriginRows>& WorldOrigins() {
  static const std::array<TWorldOrigin, WorldOriginRows> table = [] {
    std::array<TWorldOrigin, WorldOriginRows> rows;
    rows.fill(TWorldOrigin{-1, 0, 0});
    std::copy(std::begin(KnownOrigins), std::end(KnownOrigins), rows.begin());
    return rows;
  }();
  return table;
}

}  // namespace

bool Twb_SceneCtrl::IsDayLightMap(int32_t Map) {
  return InDayLightRanges(std::begin(DayLightMaps), std::end(DayLightMaps), Map);
}

void Twb_SceneCtrl::SetGameClock(uint32_t Ke) {
  const uint32_t r = Ke % 4;
  GameKe = Ke - r;
  FClockBase = TickClock - r * KeMs;
  UpdateClock();
}

void Twb_SceneCtrl::SetGameClockExact(int32_t Ke) {
  // A negative value would read as a huge clock: it is ignored.
  if (Ke < 0) return;
  GameKe = uint32_t(Ke);
  FClockBase = TickClock;
}

void Twb_SceneCtrl::UpdateClockAndLight() {
  // Both read the clock on every tick; what they set changes a few times a
  // game hour (more often while it thunders).
  const auto shown = [this] {
    return std::tuple(FYear, FMonth, FDay, FDoubleHour, FKe, FLightBlendTime, FAmbientLight, FTint,
                      FThunderTime, FThunderCount);
  };
  const auto before = shown();
  {
    FrameChangesHeld held;
    UpdateClock();
    UpdateDayLight();
  }
  if (shown() != before) MarkFrameChanged();
}

void Twb_SceneCtrl::UpdateClock() {
  // The clock runs on by at most 3 ke past the value received.
  const uint32_t e = TickClock - FClockBase;
  const uint32_t c = std::min<uint32_t>(e / KeMs, 3);
  const uint32_t v = GameKe + c;
  const uint8_t oldDoubleHour = FDoubleHour, oldKe = FKe;
  FYear = uint16_t(v / KePerYear);
  FMonth = uint8_t(v % KePerYear / KePerMonth);
  FDay = uint8_t(v % KePerMonth / KePerDay);
  FDoubleHour = uint8_t(v % KePerDay / KePerDoubleHour);
  FKe = uint8_t(v % KePerDoubleHour);
  if (FKe == 0) FLightBlendTime = FClockBase + c * KeMs;
  if (FKe == 7) FLightBlendTime = FClockBase + (c + 1) * KeMs;
  if (FDoubleHour != oldDoubleHour && NPCManager) NPCManager->OnDoubleHourChanged(FDoubleHour);
  if (FKe != oldKe && NPCManager &&
      (FMapNo == 3313 || FMapNo == 3324 || FMapNo == 3501 || FMapNo == 9113))
    NPCManager->OnKeChanged();
}

int32_t Twb_SceneCtrl::GetDayMinute() const {
  // The minutes since the clock was stored count on past midnight: the
  // carriages' timetable adds them to the stored ke's minute as they are.
  const uint32_t minute = GameKe % KePerDay * 15 + (TickClock - FClockBase) / GameMinuteMs;
  return int32_t(minute);
}

void Twb_SceneCtrl::UpdateDayLight() {
  const uint32_t now = TickClock;
  const bool dayLightMap = IsDayLightMap(FMapNo) || (FMapNo >= 21000 && FMapNo <= 22999);
  if (FThunder && FThunderTime != 0) {
    if (FThunderCount >= BurstTicks) {
      if (now - FThunderTime > ThunderPauseMs) {
        PlaySoundEffect("lighten", true);
        FThunderTime = now;
        FThunderCount = 0;
      }
    } else {
      const uint32_t r = uint32_t(Random(300) + 1);
      const uint32_t e = now - FThunderTime;
      if (e <= r) {
        FThunderTime = now;
        ++FThunderCount;
      } else {
        // A flash: brighter than full light for this tick, the tint kept.
        if (e >= 301) FThunderTime = now;
        FAmbientLight = FlashLight;
        return;
      }
    }
  }
  const bool fullLight = (!dayLightMap && FSceneMode != TSceneMode::OpenMap) ||
                         (DZ_Fight && DZ_Fight->FBattleKind == 5) ||
                         (FSceneMode == TSceneMode::ShipBuilding && SceneModes().Present(TSceneMode::ShipBuilding)) ||
                         (FMapNo >= 9601 && FMapNo <= 9613) ||
                         FSceneMode == TSceneMode::DiceTable ||
                         FSceneMode == TSceneMode::HqLayoutEditing;
  if (fullLight) {
    FAmbientLight = FullLight;
    FTint = 0;
    return;
  }
  ApplyDayLight();
}

void Twb_SceneCtrl::ApplyDayLight() {
  const int32_t d = FDoubleHour % 12;
  const TDayLight& t = DayLight[size_t(d)];
  if (FKe != 0 && FKe != 7) {
    FAmbientLight = t.Level;
    FTint = Tint(t.Red, t.Green, t.Blue);
    return;
  }
  // At the ends of a double-hour the light blends halfway to the
  // neighbouring one: a weight W of this double-hour and 150,000 - W of the
  // other, in 150,000ths.
  const uint32_t now = TickClock;
  const TDayLight* other;
  int64_t w;
  if (FKe == 0) {
    other = &DayLight[size_t(d == 0 ? 11 : d - 1)];
    const uint32_t e = std::min<uint32_t>(now - FLightBlendTime, KeMs);
    w = int64_t(e) + KeMs;
  } else {
    other = &DayLight[size_t(d == 11 ? 0 : d + 1)];
    const int64_t f =
        int32_t(FLightBlendTime - now) < 0 ? 0 : std::min<int64_t>(FLightBlendTime - now, KeMs);
    w = f + KeMs;
  }
  const auto blend = [w](int32_t Mine, int32_t Other) {
    return int32_t((Mine * w + Other * (150000 - w)) / 150000);
  };
  FAmbientLight = blend(t.Level, other->Level);
  FTint = Tint(blend(t.Red, other->Red), blend(t.Green, other->Green), blend(t.Blue, other->Blue));
}

int32_t Twb_SceneCtrl::GetMusicKind() const {
  const int32_t m = OwnManMap();
  const int32_t region = m / 100;
  if (region == 13 || region == 28 || region == 33 || region == 81 || (m >= 20 && m <= 24) ||
      (m >= 56 && m <= 60))
    return 2;
  if (m >= 9801 && m <= 9899) return 3;
  return TickClock % 2 ? 1 : 4;
}

void Twb_SceneCtrl::LookupWorldOrigin() {
  FWorldX = FWorldY = 0;
  for (const TWorldOrigin& row : WorldOrigins())
    if (row.Map == FMapNo) {
      FWorldX = row.X;
      FWorldY = row.Y;
      return;
    }
}
