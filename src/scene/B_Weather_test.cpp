/*
 * These tests drive the weather managers and free elements by setting the tick clock, the random
 * seed, the view corner and the scene state by hand, then check positions, kinds, picture sizes
 * and drawn pixels. The fixture writes small picture archives into its own data folder and creates
 * the globals that the weather code reads. A test either builds a field through the shared manager
 * or moves a hand-made element through Update. An element takes its start time from the clock when
 * it is made, so a test has to advance the clock after that and before the step it checks.
 */
#include "scene/B_Weather.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "engine/wb_graph.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"

namespace {

// The two colours differ from each other and from 0, so a drawn falling picture, a drawn splash
// and a cleared background can be told apart in the buffer.
constexpr uint16_t Rain = 0x1234, RainSplash = 0x4321;

// A seed whose next draw of Random(50) is 0: the 1-in-50 landing happens.
uint32_t SeedForLanding() {
  // Drawing moves the seed on, so the value returned is the one set before the draw. The caller
  // has to assign it to RandSeed again to get the 0.
  for (uint32_t s = 0;; ++s) {
    RandSeed = s;
    if (Random(50) == 0) return s;
  }
}

class Weather : public ::testing::Test {
protected:
  Weather() {
    // The rain archive: row 0's falling picture and the splash every row
    // shares; the other names are missing and load empty.
    MrgWriter rain;
    rain.Add("rain1", BuildPic8FromPixels(2, 2, std::vector<uint16_t>(4, Rain)));
    rain.Add("rain11", BuildPic8FromPixels(2, 2, std::vector<uint16_t>(4, RainSplash)));
    rain.Write(Data.Path() + "pic\\ItemNpc3.mrg");
    MrgWriter twelve;
    twelve.Add("Twelve31", BuildPic8FromPixels(1, 1, {Rain}));
    twelve.Add("Twelve35", BuildPic8FromPixels(1, 1, {RainSplash}));
    twelve.Write(Data.Path() + "pic\\Twelve.mrg");
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FMapNo = 2000;
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    // The tests step the clock forward from this value themselves.
    TickClock = 100000;
  }
  // The managers are globals that outlive a test, so they are released here. A manager left behind
  // would be picked up by Shared() in the next test with its old kind and elements.
  ~Weather() override {
    WeatherManager.reset();
    ZodiacWeatherManager.reset();
    DZ_Fight.reset();
    DZ.reset();
    BackBuffer.reset();
    MapCtrl.reset();
    SceneCtrl.reset();
  }
  // Repeated calls return the same manager until something frees it, as UpdateMapWeather can. A
  // reference obtained before that must not be used afterwards.
  TB_WeatherManager& Shared() {
    if (!WeatherManager) WeatherManager = std::make_unique<TB_WeatherManager>();
    return *WeatherManager;
  }
  // One falling element of kind 3 standing still at its base until moved.
  static TB_WeatherElement Element(uint8_t Density, int32_t SizeClass) {
    // Sway and fall keep their default 0, so only the wrapping or values set by the test can
    // change the position.
    TB_WeatherElement e;
    e.FKind = 3;
    e.FDensity = Density;
    e.FSizeClass = SizeClass;
    e.FCycleTime = 1000;
    e.FFrameTime = 300;
    e.FStartTime = TickClock;
    return e;
  }
  ScopedDataFolder Data;
};

// Kinds 1, 3 and 7 give 200, 400 or 700 elements by density, kinds 4, 5 and 9 give 8, 25 or 50,
// and kind 10 gives 200 at either density tried. One manager runs through the cases, so each build
// must also replace the field before it.
TEST_F(Weather, AFieldOfEachKindAndDensity) {
  struct Case {
    uint8_t Kind, Density;
    size_t Count;
    int32_t MaxClass;
  } cases[] = {
      {3, 1, 200, 1}, {3, 2, 400, 4}, {3, 3, 700, 4}, {1, 1, 200, 1}, {7, 3, 700, 4},
      {4, 1, 8, 1},   {5, 2, 25, 4},  {9, 3, 50, 4},  {10, 1, 200, 6}, {10, 3, 200, 6},
  };
  for (const Case& c : cases) {
    // The trace number joins kind and density: kind 3 at density 1 reads 31, kind 10 at density 3
    // reads 103.
    SCOPED_TRACE(int(c.Kind) * 10 + c.Density);
    Shared().SetWeather(c.Kind, c.Density);
    const auto& elements = WeatherManager->FElements;
    ASSERT_EQ(elements.size(), c.Count);
    int32_t maxClass = 0;
    for (size_t k = 0; k < elements.size(); ++k) {
      const TB_WeatherElement& e = elements[k];
      EXPECT_EQ(e.FKind, c.Kind);
      // The size class also picks the picture row, so the two must stay equal.
      EXPECT_EQ(e.FRow, e.FSizeClass);
      maxClass = std::max(maxClass, e.FSizeClass);
      if (c.Kind == 10) {
        EXPECT_EQ(e.FVisible, 0);
        EXPECT_EQ(e.FFall, 60);
        // The first hundred pieces start in columns 149 to 298, the second hundred in 501 to 650.
        // LaunchPieces relies on the same split by index.
        const int32_t low = k < 100 ? 149 : 501;
        EXPECT_TRUE(e.FBaseX >= low && e.FBaseX < low + 150) << k << " " << e.FBaseX;
        EXPECT_TRUE(e.FBaseY > 167 && e.FBaseY <= 237);
      } else {
        // The field reaches 200 pixels beyond the left, right and top of an 800 by 600 view whose
        // corner is at 0, but not below it.
        EXPECT_TRUE(e.FBaseX >= -200 && e.FBaseX < 1000);
        EXPECT_TRUE(e.FBaseY >= -200 && e.FBaseY < 600);
        // Larger classes sway and fall further in a cycle: class 4 gets 2 + 8 = 10 and 60 + 40 =
        // 100.
        EXPECT_EQ(e.FSway, 2 + 2 * e.FSizeClass);
        EXPECT_EQ(e.FFall, 60 + 10 * e.FSizeClass);
      }
    }
    // This is an upper limit only, because the classes are drawn at random and a field need not
    // contain the largest one.
    EXPECT_LE(maxClass, c.MaxClass);
    if (c.Density == 1 && c.Kind != 10) { EXPECT_EQ(maxClass, 1); }  // both small classes drawn
  }
  // The cycle and landing times of the rain and the leaves.
  Shared().SetWeather(3, 3);
  for (const auto& e : WeatherManager->FElements) {
    ASSERT_TRUE(e.FCycleTime >= 50 && e.FCycleTime < 200);
    ASSERT_TRUE(e.FFrameTime >= 200 && e.FFrameTime < 500);
  }
  Shared().SetWeather(4, 3);
  for (const auto& e : WeatherManager->FElements) {
    ASSERT_TRUE(e.FCycleTime >= 600 && e.FCycleTime < 4600);
    ASSERT_TRUE(e.FFrameTime >= 1500 && e.FFrameTime < 2300);
  }
}

TEST_F(Weather, TheFieldIsBuiltAroundTheViewAndReseededFromTheClock) {
  ScopedTestClock clock;
  MapCtrl->FViewLeft = 5000;
  MapCtrl->FViewTop = 3000;
  RandSeed = 1;
  Shared().SetWeather(3, 3);
  // This has to be a copy, since the second SetWeather rebuilds the vector that a reference would
  // look into.
  const std::vector<TB_WeatherElement> first = WeatherManager->FElements;
  for (const auto& e : first) {
    ASSERT_TRUE(e.FBaseX >= 4800 && e.FBaseX < 6000);
    ASSERT_TRUE(e.FBaseY >= 2800 && e.FBaseY < 3600);
  }
  RandSeed = 2;  // the build reseeds: the same clock gives the same field
  Shared().SetWeather(3, 3);
  EXPECT_EQ(WeatherManager->FElements[0].FBaseX, first[0].FBaseX);
  // Comparing the last element as well as the first shows that the random sequence stayed in step
  // through the whole build.
  EXPECT_EQ(WeatherManager->FElements[699].FBaseY, first[699].FBaseY);
}

TEST_F(Weather, KindZeroRemovesTheElementsAndABadDensityKeepsThem) {
  Shared().SetWeather(3, 2);
  ASSERT_EQ(WeatherManager->FPictures.size(), 5u);
  // The manager's kind and the kind of its elements can therefore differ: the field is still the
  // 400 elements of kind 3.
  WeatherManager->SetWeather(4, 0);  // stored, nothing built
  EXPECT_EQ(WeatherManager->FKind, 4);
  ASSERT_EQ(WeatherManager->FElements.size(), 400u);
  EXPECT_EQ(WeatherManager->FElements[0].FKind, 3);
  WeatherManager->SetWeather(0, 3);
  EXPECT_TRUE(WeatherManager->FElements.empty());
  EXPECT_EQ(WeatherManager->FPictures.size(), 5u);  // the pictures stay
  EXPECT_EQ(WeatherManager->FArchive, "pic\\ItemNpc3.mrg");
  WeatherManager->SetWeather(11, 2);  // no such kind: nothing built
  EXPECT_EQ(WeatherManager->FKind, 11);
  EXPECT_TRUE(WeatherManager->FElements.empty());
}

TEST_F(Weather, PicturesAreFoundByTheirKindsNames) {
  Shared().SetWeather(3, 1);
  const auto& rain = WeatherManager->FPictures;
  ASSERT_EQ(rain.size(), 5u);
  ASSERT_EQ(rain[0].size(), 4u);
  // Width tells a loaded picture from a missing one. A missing name still leaves a picture object
  // of width 0 in the grid, not a null pointer.
  EXPECT_EQ(rain[0][0]->Width, 2);  // "rain1"
  EXPECT_EQ(rain[0][1]->Width, 2);  // "rain11"
  EXPECT_EQ(rain[3][1]->Width, 2);  // "rain11" again: every row splashes alike
  EXPECT_EQ(rain[1][0]->Width, 0);  // "rain2" is missing
  EXPECT_EQ(rain[0][2]->Width, 0);  // "rain12" is missing
  Shared().SetWeather(9, 1);
  // This names the same member as the reference above, so the rain checks have to be finished
  // before the kind changes.
  const auto& twelve = WeatherManager->FPictures;
  ASSERT_EQ(twelve.size(), 5u);
  ASSERT_EQ(twelve[0].size(), 5u);
  EXPECT_EQ(twelve[0][0]->Width, 1);  // "Twelve31"
  EXPECT_EQ(twelve[0][1]->Width, 1);  // "Twelve35"
  EXPECT_EQ(twelve[0][4]->Width, 1);  // "Twelve35" once more
  EXPECT_EQ(twelve[4][0]->Width, 1);  // "Twelve35": row 4's falling picture
}

TEST_F(Weather, ElementsLandAtTheirDepthBelowTheViewTop) {
  MapCtrl->FViewTop = 1000;
  Shared().SetWeather(3, 1);  // a shared sway table (constant for rain)
  struct Case {
    uint8_t Density;
    int32_t SizeClass, Depth;
  } cases[] = {{1, 4, 350}, {1, 0, 350}, {2, 0, 150}, {2, 1, 250}, {3, 3, 400}, {3, 4, 450}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Depth);
    // Each depth is tried on its last line and one line below it. With depth 350 the element ends
    // at 1350 and keeps falling, or at 1351 and lands.
    for (int32_t below : {c.Depth, c.Depth + 1}) {
      TB_WeatherElement e = Element(c.Density, c.SizeClass);
      // The base lies 50 above the wanted line because half a cycle of a fall of 100 adds 50.
      e.FBaseY = 1000 + below - 50;
      e.FFall = 100;
      TickClock += 500;  // half a cycle: 50 pixels down
      // The seed is set right before the step so that the landing draw succeeds in both tries. The
      // element at the exact depth then stays up because of its depth and not by luck.
      RandSeed = SeedForLanding();
      e.Update();
      EXPECT_EQ(e.FY, 1000 + below);
      EXPECT_EQ(e.FLanding, below > c.Depth ? 1 : 0);
    }
  }
}

// An element that leaves the field returns on the opposite side by the field's size, 1200 across
// or 800 down: 1799 + 1200 = 2999, 3001 - 1200 = 1801 and 799 + 800 = 1599. Positions exactly on a
// limit stay.
TEST_F(Weather, TheFieldWrapsAroundTheView) {
  MapCtrl->FViewLeft = 2000;
  MapCtrl->FViewTop = 1000;
  struct Case {
    int32_t BaseX, BaseY, WantX, WantY;
  } cases[] = {
      {1799, 900, 2999, 900},  // more than 200 left of the view
      {1800, 900, 1800, 900},
      {3001, 900, 1801, 900},  // past the right of the field
      {3000, 900, 3000, 900},
      {2100, 799, 2100, 1599},  // more than 200 above the view top
      {2100, 800, 2100, 800},
  };
  for (const Case& c : cases) {
    TB_WeatherElement e = Element(2, 0);
    e.FBaseX = c.BaseX;
    e.FBaseY = c.BaseY;
    // No time has passed since the start, so the fall adds nothing and the base shows the wrapping
    // alone.
    e.Update();
    EXPECT_EQ(e.FBaseX, c.WantX) << c.BaseX;
    EXPECT_EQ(e.FBaseY, c.WantY) << c.BaseY;
  }
}

TEST_F(Weather, AnElementFallsCycleAfterCycleThenSplashesAndRespawnsAboveTheView) {
  Shared().SetWeather(4, 1);  // the sine sway of the leaves
  TB_WeatherElement e = Element(2, 2);
  e.FKind = 4;
  e.FSway = 6;
  e.FFall = 80;
  e.FBaseX = 300;
  e.FBaseY = 0;
  // At 250 of 1000 the sway is full, 300 + 6 = 306, and the fall is a quarter of 80, which is 20.
  TickClock += 250;  // a quarter cycle: the sine's top
  e.Update();
  EXPECT_EQ(e.FX, 306);
  EXPECT_EQ(e.FY, 20);
  // The elapsed time is now 1001 of 1000. The new base is the last position reached, 20, and not
  // the full fall of 80, so a late frame causes no jump.
  TickClock += 751;  // past the cycle: the next starts where this one ended
  e.Update();
  EXPECT_EQ(e.FBaseY, 20);
  EXPECT_EQ(e.FStartTime, TickClock);
  // Landing frames by the share of the animation, then the respawn.
  e.FLanding = 1;
  // Landing reuses the start time as the beginning of its animation, with FFrameTime as the
  // length.
  e.FStartTime = TickClock;
  e.FFrameTime = 1000;
  const uint32_t start = TickClock;
  // The frame changes lie between 240 and 260, 540 and 560, and 840 and 860. At exactly 1000 the
  // last frame still shows; the respawn needs one tick more.
  for (const auto& [at, frame] : {std::pair{240u, 0}, {260u, 1}, {540u, 1}, {560u, 2}, {840u, 2}, {860u, 3}, {1000u, 3}}) {
    TickClock = start + at;
    e.Update();
    EXPECT_EQ(e.FFrame, frame) << at;
  }
  // The view moves before the animation ends, which shows that the respawn uses the present view
  // and not the one the element landed in.
  MapCtrl->FViewLeft = 400;
  MapCtrl->FViewTop = 100;
  TickClock = start + 1001;
  e.Update();
  EXPECT_EQ(e.FLanding, 0);
  EXPECT_EQ(e.FFrame, 0);
  EXPECT_TRUE(e.FBaseX >= 200 && e.FBaseX < 1400);
  // The new base lies from 199 above the view top down to the top line itself.
  EXPECT_TRUE(e.FBaseY > -100 && e.FBaseY <= 100);
  // The position is set together with the base, so the element is not drawn once more at its
  // landing place.
  EXPECT_EQ(e.FX, e.FBaseX);
  EXPECT_EQ(e.FY, e.FBaseY);
}

// In battle kind 3, numbers 5633 to 5640, a cycle longer than 3000 is cut: 3400 becomes 400 and
// 3001 becomes 1, while exactly 3000 stays. The numbers on either side of the range and another
// battle kind change nothing.
TEST_F(Weather, ScriptedBattleGroundsShortenTheLongCycles) {
  DZ = std::make_unique<TDZ>();
  DZ_Fight = std::make_unique<TDZ_Fight>();
  struct Case {
    uint8_t Kind;
    int32_t Number, Cycle, Want;
  } cases[] = {
      {3, 5633, 3400, 400}, {3, 5640, 3001, 1}, {3, 5640, 3000, 3000},
      {3, 5632, 3400, 3400}, {3, 5641, 3400, 3400}, {4, 5635, 3400, 3400},
  };
  for (const Case& c : cases) {
    DZ->FBattleKind = c.Kind;
    DZ->FBattleNumber = c.Number;
    TB_WeatherElement e = Element(2, 0);
    e.FCycleTime = c.Cycle;
    e.Update();
    EXPECT_EQ(e.FCycleTime, c.Want) << c.Number;
  }
  // The unit data still names a matching battle, so only the absent fight object can keep the
  // cycle at 3400.
  DZ_Fight.reset();  // no battle: no change
  DZ->FBattleKind = 3;
  DZ->FBattleNumber = 5633;
  TB_WeatherElement e = Element(2, 0);
  e.FCycleTime = 3400;
  e.Update();
  EXPECT_EQ(e.FCycleTime, 3400);
}

TEST_F(Weather, PaintDrawsEveryElementIntoTheBackBufferAtItsViewPoint) {
  MapCtrl->FViewLeft = 1000;
  MapCtrl->FViewTop = 500;
  Shared().SetWeather(3, 1);
  // Two elements are enough to count the drawn pixels exactly.
  WeatherManager->FElements.resize(2);
  for (auto& e : WeatherManager->FElements) {
    e.FRow = 0;
    e.FSizeClass = 0;
    // Paint moves the elements before drawing them, and a started element would overwrite the
    // positions set below.
    e.FStartTime = TickClock + 1;  // not yet moving
  }
  WeatherManager->FElements[0].FX = 1010;
  WeatherManager->FElements[0].FY = 520;
  WeatherManager->FElements[1].FX = 1100;
  WeatherManager->FElements[1].FY = 600;
  // The frame picks the picture column, and column 1 holds the splash.
  WeatherManager->FElements[1].FFrame = 1;  // splashing
  uint16_t* px = static_cast<uint16_t*>(BackBuffer->Bits);
  std::fill_n(px, 800 * 600, uint16_t(0));
  WeatherManager->Paint();
  // Map point (1010, 520) less the view corner (1000, 500) gives column 10, row 20.
  EXPECT_EQ(px[20 * 800 + 10], Rain);
  EXPECT_EQ(px[21 * 800 + 11], Rain);
  EXPECT_EQ(px[100 * 800 + 100], RainSplash);
  // Two pictures of 2 by 2 cover 8 pixels; any other count would mean a stray or missing picture.
  EXPECT_EQ(std::count(px, px + 800 * 600, 0), 800 * 600 - 8);
}

// Snow starts and stops only in the cases where FWeatherRestore is 0 and the mode is Town: values
// 1 and 2 and the mini game leave the kind alone. Kind 2 stays even with the season off.
TEST_F(Weather, TheSeasonalSnowSwitchesItselfByTheSeasonTheHourAndTheMap) {
  // Kind 0 -> 1 needs the season, a snowy hour and a map with weather.
  struct Case {
    uint8_t Season, Hour, MapHas, Restore;
    TSceneMode Mode;
    uint8_t From, Want;
  } cases[] = {
      {1, 0, 1, 0, TSceneMode::Town, 0, 1},     {1, 11, 1, 0, TSceneMode::Town, 0, 1},
      {1, 2, 1, 0, TSceneMode::Town, 0, 0},     {0, 0, 1, 0, TSceneMode::Town, 0, 0},
      {1, 0, 0, 0, TSceneMode::Town, 0, 0},     {1, 0, 1, 1, TSceneMode::Town, 0, 0},
      {0, 0, 1, 0, TSceneMode::Town, 1, 0},     {1, 3, 1, 0, TSceneMode::Town, 1, 0},
      {1, 0, 0, 0, TSceneMode::Town, 1, 0},     {0, 0, 1, 0, TSceneMode::MiniGame, 1, 1},
      {0, 0, 1, 2, TSceneMode::Town, 1, 1},     {0, 0, 1, 0, TSceneMode::Town, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    SceneCtrl->FWeatherSeason = c.Season;
    SceneCtrl->FDoubleHour = c.Hour;
    SceneCtrl->FWeatherRestore = c.Restore;
    SceneCtrl->FSceneMode = c.Mode;
    Shared().SetWeather(c.From, 1);
    // The flag is set by hand, so a case can deny weather although map 2000 itself has it.
    WeatherManager->FMapHasWeather = c.MapHas;
    WeatherManager->Paint();
    EXPECT_EQ(WeatherManager->FKind, c.Want);
    if (c.Want == 1 && c.From == 0) { EXPECT_EQ(WeatherManager->FElements.size(), 700u); }  // map 2000: density 3
  }
}

// The steps build on each other: the manager left by one call is what the next call frees, keeps
// or finds missing.
TEST_F(Weather, UpdateMapWeatherStartsFreesOrStillsTheSnow) {
  SceneCtrl->FWeatherSeason = 1;
  SceneCtrl->FDoubleHour = 6;
  UpdateMapWeather(20);  // made when missing, density 2
  ASSERT_TRUE(WeatherManager);
  EXPECT_EQ(WeatherManager->FKind, 1);
  EXPECT_EQ(WeatherManager->FElements.size(), 400u);
  SceneCtrl->FDoubleHour = 2;  // the season on, outside the weather hours
  UpdateMapWeather(20);
  EXPECT_FALSE(WeatherManager);
  UpdateMapWeather(20);  // nothing to free, nothing made
  EXPECT_FALSE(WeatherManager);
  SceneCtrl->FDoubleHour = 6;
  UpdateMapWeather(25);  // no snow on this map
  EXPECT_FALSE(WeatherManager);
  // The manager was freed above, so this makes a new one. Its rain shows that the season being off
  // stills another kind too, not just the snow.
  Shared().SetWeather(3, 2);
  SceneCtrl->FWeatherSeason = 0;  // the season off: stilled, kept
  UpdateMapWeather(20);
  ASSERT_TRUE(WeatherManager);
  EXPECT_EQ(WeatherManager->FKind, 0);
  EXPECT_TRUE(WeatherManager->FElements.empty());
}

TEST_F(Weather, MapTables) {
  // In each row the density is 0 exactly when the map has no snow, so the two functions have to
  // agree.
  struct Case {
    uint16_t Map;
    bool Has;
    uint8_t Density;
  } cases[] = {
      {19, false, 0},   {20, true, 2},     {24, true, 2},     {25, false, 0},    {66, true, 1},
      {1305, true, 2},  {1306, true, 1},   {1309, false, 0},  {1400, true, 3},   {2806, true, 1},
      {3306, true, 1},  {9122, true, 3},   {9522, true, 1},   {9523, false, 0},  {10102, true, 3},
      {21007, true, 2}, {22006, true, 2},  {22007, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapHasWeather(c.Map), c.Has) << c.Map;
    EXPECT_EQ(MapWeatherDensity(c.Map), c.Density) << c.Map;
  }
  struct Allow {
    uint16_t Map;
    uint8_t Kind;
    bool Want;
  } allows[] = {
      {1400, 2, true},  {3202, 2, true},   {10109, 2, true}, {10110, 2, false}, {2000, 2, false},
      {2000, 3, true},  {1100, 4, true},   {1101, 4, false}, {10706, 5, true},  {22007, 0, true},
      {22008, 3, false}, {3202, 6, true},
  };
  for (const Allow& a : allows) {
    // This rule reads the map from the scene controller, while the two functions above take it as
    // an argument.
    SceneCtrl->FMapNo = a.Map;
    EXPECT_EQ(MapAllowsWeatherKind(a.Kind), a.Want) << a.Map << " " << int(a.Kind);
  }
  for (uint8_t hour = 0; hour < 12; ++hour) {
    SceneCtrl->FDoubleHour = hour;
    const bool snowy = hour == 0 || hour == 1 || hour == 5 || hour == 6 || hour == 7 || hour == 11;
    EXPECT_EQ(IsWeatherHour(), snowy) << int(hour);
  }
}

TEST_F(Weather, ZodiacPiecesFlyOnlyOnceLaunched) {
  ZodiacWeatherManager = std::make_unique<TB_WeatherManager>();
  TB_WeatherManager& zodiac = *ZodiacWeatherManager;
  // The manager has no elements yet, so the launch must cope with an empty field.
  zodiac.LaunchPieces(1, 325, 287);  // not kind 10 yet: nothing
  zodiac.SetWeather(10, 2);
  zodiac.LaunchPieces(3, 325, 287);  // no such group
  for (const auto& e : zodiac.FElements) ASSERT_EQ(e.FVisible, 0);
  // Group 1 wakes pieces 0 to 99 only. They start up to 149 right of the point and up to 69 above
  // it.
  zodiac.LaunchPieces(1, 325, 287);
  for (size_t k = 0; k < 200; ++k) {
    const TB_WeatherElement& e = zodiac.FElements[k];
    ASSERT_EQ(e.FVisible, k < 100 ? 1 : 0) << k;
    if (k < 100) {
      ASSERT_TRUE(e.FBaseX >= 325 && e.FBaseX < 475);
      ASSERT_TRUE(e.FBaseY > 217 && e.FBaseY <= 287);
    }
  }
  // A piece falls by its cycle's share of 60 and hides below line 600; the
  // pieces use the zodiac manager's sine, whatever the shared manager holds.
  Shared().SetWeather(3, 1);  // a constant table
  TB_WeatherElement& piece = zodiac.FElements[0];
  piece.FBaseX = 400;
  piece.FBaseY = 590;
  piece.FSway = 10;
  piece.FCycleTime = 1000;
  // The long frame time keeps the flight animation near its start, so it cannot end and respawn
  // the piece during this step.
  piece.FFrameTime = 100000;
  piece.FStartTime = TickClock;
  TickClock += 250;
  zodiac.UpdateElements();
  EXPECT_EQ(piece.FX, 410);
  EXPECT_EQ(piece.FY, 605);
  EXPECT_EQ(piece.FVisible, 0);
}

}  // namespace
