// Entering maps: scene modes and groups of map numbers, a blocked start, the
// repeated change request and the game master's jump.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "engine/wb_file.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "role/wb_role.h"
#include "scene/TVW_Scene.h"
#include "world/wb_party.h"
#include "scene/Mirt_EventObj.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/B_Weather.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/map_entry_fixture.h"
#include "testkit/mrg_writer.h"
#include "testkit/own_man.h"
#include "testkit/scene_writer.h"
#include "testkit/wire_frames.h"
#include "world/wb_man.h"

namespace {

// The numbers sit on both sides of the borders between modes: 9360 and 9363 are Town while their
// neighbours 9359 and 9364 are OpenMap, and 109 turns into Town at 110. A multiple of a thousand
// does not settle the mode either, since 1000 is OpenMap and 21000 is Town.
TEST(SceneEntry, SceneModeOfMap) {
  struct Case {
    int32_t Map;
    TSceneMode Mode;
  } cases[] = {{9360, TSceneMode::Town},       {9363, TSceneMode::Town},
               {9359, TSceneMode::OpenMap},    {9364, TSceneMode::OpenMap},
               {9650, TSceneMode::HqMap},      {9799, TSceneMode::HqMap},
               {23105, TSceneMode::HomeGrounds}, {24999, TSceneMode::HomeGrounds},
               {109, TSceneMode::OpenMap},     {110, TSceneMode::Town},
               {9902, TSceneMode::OpenMap},    {1000, TSceneMode::OpenMap},
               {1001, TSceneMode::Town},       {6457, TSceneMode::OpenMap},
               {21000, TSceneMode::Town}};
  for (const Case& c : cases) EXPECT_EQ(Twb_SceneCtrl::SceneModeOfMap(c.Map), c.Mode) << c.Map;
}

// The group decides how a change is requested: within it directly, beyond it by the relayed
// request. It does not simply follow the hundreds: 9612 and 9712 share group 123, while 9602 has
// 122.
TEST(SceneEntry, MapGroups) {
  struct Case {
    int32_t Map, Group;
  } cases[] = {{9602, 122}, {9712, 123}, {9612, 123}, {8, 28},    {2850, 28},  {4320, 46},
               {4650, 46},  {4310, 43},  {1, 101},    {2, 106},   {100, 106},  {101, 1},
               {16, 103},   {35, 106},   {47, 111},   {55, 115},  {1235, 107}, {9104, 214},
               {9160, 360}, {9211, 218}, {9517, 237}, {9855, 455}, {9861, 98}};
  for (const Case& c : cases) EXPECT_EQ(Twb_SceneCtrl::GetMapGroup(c.Map), c.Group) << c.Map;
  EXPECT_FALSE(Twb_SceneCtrl::IsSameMapGroup(9602, 9712));
  EXPECT_TRUE(Twb_SceneCtrl::IsSameMapGroup(9612, 9712));
  EXPECT_TRUE(Twb_SceneCtrl::IsSameMapGroup(1201, 1299));
  EXPECT_FALSE(Twb_SceneCtrl::IsSameMapGroup(1201, 1301));
}

TEST_F(MapEntry, ABlockedStartIsMovedAndReportedOnce) {
  ScopedDataFolder data;
  // Map 1000 with the start tile (2, 2) blocked.
  GroundFileFields ground(10, 10);
  // A tile is three by three ground cells, so tile (2, 2) starts at cell 2 * 3 = 6 and the nine
  // values of k cover columns and rows 6 to 8.
  for (int32_t k = 0; k < 9; ++k) ground.Block(6 + k % 3, 6 + k / 3);
  MrgWriter archive;
  archive.Add("1000", PackGroundEntry(BuildGroundFile(ground)));
  Files::WriteAllAtomic(DataFolder + "pic\\MapMrg5.mrg", archive.Build());
  MirtDraw = std::make_unique<TMirt_Draw>();
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  // Pixel (116, 126) lies inside tile (2, 2), as both divided by 48 give 2, so the load finds the
  // man on blocked ground.
  Twb_Man& own = PutOwnMan(1000, 2 * 48 + 20, 2 * 48 + 30);
  own.FDirection = 3;
  Scene.LoadScene(1000);
  const TPoint fallback{own.FDestX, own.FDestY};
  EXPECT_NE(fallback.X, -1);
  // The replacement point is a tile corner. The start's 116 leaves 20 when divided by 48, so this
  // also proves that he was moved.
  EXPECT_EQ(fallback.X % 48, 0);
  // Exactly one relocation request and one position report are expected. The report carries the
  // new point as two low-byte-first words and ends with the direction 3 set above, so moving him
  // keeps his facing.
  EXPECT_EQ(Queued(), (std::vector<std::string>{Hex("12 03"),
                                                "\x07\x01" + Twb_MsgSender::WordToLEBytes2(fallback.X) +
                                                    Twb_MsgSender::WordToLEBytes2(fallback.Y) + "\x03"}));
  // Ten tiles of 48 pixels.
  EXPECT_EQ(MapCtrl->FMapWidth, 480);
  EXPECT_EQ(Scene.FLastGroundMap, 1000);
  EXPECT_EQ(Scene.FAwaitArrival, 1);
  // A free start reports nothing.
  Commute->FThrottledQueue.clear();
  // Pixel 240 is tile 5 both ways, clear of the single blocked tile.
  own.PlaceAt(48 * 5, 48 * 5, 0);
  Scene.LoadScene(1000);
  EXPECT_TRUE(Queued().empty());
}

TEST_F(MapEntry, JumpAnswersAndTheirRepeat) {
  Twb_Man& own = PutOwnMan(1201, 100, 100);
  // The destination differs from his x of 100, so the later comparison of the two can hold only if
  // the repeated request really stopped him.
  own.FDestX = 5;
  // An answer needs exactly three numbers parted by dashes. These have too few or too many parts,
  // a letter, a map number beyond 16 bits, no text, or an empty middle part.
  for (const char* bad : {"1000-30", "1000-30-40-5", "1000-30-x", "70000-1-1", "", "1000--40"}) {
    Scene.OnJumpInput(true, bad);
    EXPECT_EQ(Scene.FSceneChangePending, 0) << bad;
  }
  // The text is well formed here, so only the false flag can be what stops the jump.
  Scene.OnJumpInput(false, "1000-30-40");
  EXPECT_EQ(Scene.FSceneChangePending, 0);
  EXPECT_TRUE(Queued().empty());

  Scene.OnJumpInput(true, "1299-100-120");
  EXPECT_EQ(Scene.FSceneChangePending, 1);
  EXPECT_EQ(Scene.FPendingMap, 1299);
  EXPECT_EQ(Scene.FPendingX, 100);
  EXPECT_EQ(Scene.FPendingY, 120);
  EXPECT_EQ(Scene.FPendingDir, 4);
  // Map 1299 is 0x0513 and goes out as 13 05, followed by 100 and 120 as 64 00 and 78 00. The
  // direction 4 is kept in the pending fields but is not part of this request.
  EXPECT_EQ(Queued(), std::vector<std::string>{Hex("9B 39 13 05 64 00 78 00")});
  // While it is pending another jump does nothing.
  Scene.OnJumpInput(true, "1000-30-40");
  EXPECT_EQ(Scene.FPendingMap, 1299);

  Commute->FThrottledQueue.clear();
  // Moving the clock on makes the next check show that the repeat stamps a new time.
  TickClock += 5000;
  Scene.RechangeScene();  // the same group: the plain change request
  EXPECT_EQ(Scene.FPendingTime, TickClock);
  // The own man stopped where he stands and reported it.
  EXPECT_EQ(own.FDestX, own.GetX());
  EXPECT_EQ(Queued(), (std::vector<std::string>{Hex("24 05 02"), Hex("07 01 64 00 64 00 00"),
                                                "]" + Hex("13 05 64 00 78 00 04")}));
  Commute->FThrottledQueue.clear();
  Scene.FPendingMap = 1301;  // another group: the relayed request 8
  Scene.RechangeScene();  // the place already reported is not again
  ASSERT_EQ(Queued().size(), 2u);
  // 1301 is 0x0515, hence 15 05. Only the first eight bytes are pinned: the request number, map,
  // point and direction.
  EXPECT_EQ(Queued()[1].substr(0, 8), Hex("08 15 05 64 00 78 00 04"));
}

TEST_F(MapEntry, AHomeSceneTakesTheStoredElementStates) {
  ScopedDataFolder data;
  SceneHandle = std::make_unique<TVW_SceneHandle>();
  PutOwnMan(21005);
  // The stored states must be there before the load, which copies them onto the elements (3, 0) to
  // (3, 2).
  StageCtrl->FPlotElements = {5, 5, 5};
  Scene.LoadScene(21005);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(SceneHandle->Element(3, i).FVisibility, 5) << i;
  // Only a home map takes them.
  SceneHandle->Element(3, 0).FVisibility = 1;
  // The element was set to 1, unlike the stored 5, so a copy made for this town map would show.
  Scene.LoadScene(1201);
  EXPECT_EQ(SceneHandle->Element(3, 0).FVisibility, 1);
  SceneHandle.reset();
}

TEST_F(MapEntry, AMapServedByAnotherScenesRecordLoadsThatScene) {
  ScopedDataFolder data;
  // The last keys of the 13000 group and of the 15811 group.
  MrgWriter wsg;
  for (const auto& [name, cols] : {std::pair{"1806", 41}, {"1810", 43}, {"15599", 47}}) {
    SceneRecordFields f;
    f.GroundName = name;
    f.Rows = 30;
    f.Cols = uint16_t(cols);
    // The pixel size has to agree with the cell counts at 20 pixels a cell: 41 columns give 820,
    // and 30 rows give the height of 600.
    f.Width = uint16_t(cols * 20);
    f.Height = 600;
    wsg.Add(name, BuildSceneRecord(f));
  }
  wsg.Write(DataFolder + "dat\\WSG.dat");
  SceneHandle = std::make_unique<TVW_SceneHandle>();
  // No record exists under these map numbers themselves, so a load can succeed only by finding the
  // scene that serves the map.
  const std::pair<uint16_t, const char*> cases[] = {{13180, "1810"}, {13185, "1806"}, {15950, "15599"}};
  for (const auto& [map, scene] : cases) {
    PutOwnMan(map);
    Scene.LoadScene(map);
    EXPECT_EQ(Scene.FSceneMode, TSceneMode::Town) << map;
    EXPECT_TRUE(SceneHandle->FSceneLoaded) << map;
    EXPECT_EQ(SceneHandle->FSceneName, scene) << map;
  }
  SceneHandle.reset();
}

TEST_F(MapEntry, TheRepeatedRequestBringsTheLeadersTeam) {
  PutOwnMan(1201, 100, 100);
  // The first number is the leader, here the own man's 1001, and the list holds the members.
  PutTeam(1001, {1002});
  Scene.FPendingMap = 1299;
  Scene.FPendingX = 100;
  Scene.FPendingY = 120;
  Scene.FPendingDir = 4;
  Scene.RechangeScene();
  const std::vector<std::string> sent = Queued();
  const auto change = std::find(sent.begin(), sent.end(), "]" + Hex("13 05 64 00 78 00 04"));
  ASSERT_NE(change, sent.end());
  // The change must not be the last request, or the next line would read past the end.
  ASSERT_NE(change + 1, sent.end());
  EXPECT_EQ((change + 1)->substr(0, 4), "/" + Hex("13 05 04")) << "the team's change follows";
  GroupManager.reset();
}

TEST_F(MapEntry, TheEntryAppliesTheAnnouncedWeatherOrTheSeasonalSnowOfTheMap) {
  ScopedDataFolder data;  // the weather's archives are made empty where missing
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  PutOwnMan(1201);
  TickClock = 5000;
  // The weather's map rules read the scene controller of the stage.
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  Twb_SceneCtrl& scene = *SceneCtrl;
  struct Case {
    uint16_t Map;
    uint8_t Restore, Thunder, FromKind;
    uint8_t Kind;
    size_t Elements;
    uint32_t ThunderTime;
  } cases[] = {
      {1200, 0, 1, 0, 3, 700, 5000},  // rain allowed: the announced weather, lightning timed from now
      {1201, 0, 1, 3, 0, 0, 0},       // not allowed here: stilled, no lightning
      {1200, 1, 0, 0, 0, 0, 77},      // a forced weather: nothing changes
  };
  for (const Case& c : cases) {
    AnnouncedWeather = {3, 3};
    WeatherManager = std::make_unique<TB_WeatherManager>();
    WeatherManager->FKind = c.FromKind;
    scene.FWeatherRestore = c.Restore;
    scene.FThunder = c.Thunder;
    // The 77 is a marker: it survives if the load leaves the lightning alone, becomes 0 when
    // lightning is stilled and 5000 when it is timed from the clock.
    scene.FThunderTime = 77;
    scene.LoadScene(c.Map);
    EXPECT_EQ(WeatherManager->FKind, c.Kind) << c.Map;
    EXPECT_EQ(WeatherManager->FElements.size(), c.Elements) << c.Map;
    EXPECT_EQ(scene.FThunderTime, c.ThunderTime) << c.Map;
  }
  // The seasonal snow follows the map: outside the weather hours with the
  // season on, the manager goes.
  scene.FWeatherRestore = 0;
  // The last row left a forced weather, under which a load changes nothing, so that flag is
  // cleared before the season is switched on.
  scene.FWeatherSeason = 1;
  scene.FDoubleHour = 3;
  // A running weather is put in place first, so that the manager's disappearance is the work of
  // the load.
  WeatherManager->SetWeather(1, 2);
  scene.LoadScene(1200);
  EXPECT_FALSE(WeatherManager);
  AnnouncedWeather = {};
  SceneCtrl.reset();
}

}  // namespace
