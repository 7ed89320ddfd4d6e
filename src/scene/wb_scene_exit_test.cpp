// The scene-change effect: who may go, what stays behind, the target pixel,
// and the requests of a move on the spot, within the map group and beyond.
#include <gtest/gtest.h>

#include "battle/DZ_Unit.h"
#include "engine/wb_util.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/B_Weather.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "testkit/effect_fixture.h"
#include "testkit/layout_drawers_fixture.h"
#include "testkit/map_exit_fixture.h"
#include "testkit/own_man.h"
#include "testkit/wire_frames.h"
#include "skills/advanced/HighLevelSkill.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

TEST_F(MapExit, TargetPixelsByTheExitsOwnListOfGroundMaps) {
  struct Case {
    int32_t Map, X, Y;
  } cases[] = {{2000, 168, 216}, {1234, 70, 90},   {9000, 168, 216}, {9359, 168, 216},
               {9360, 70, 90},   {9364, 168, 216}, {8201, 70, 90},   {5000, 168, 216}};
  for (const Case& c : cases) {
    SceneCtrl->FSceneChangePending = 0;
    Exit(c.Map);
    EXPECT_EQ(SceneCtrl->FPendingMap, c.Map);
    EXPECT_EQ(SceneCtrl->FPendingX, c.X) << c.Map;
    EXPECT_EQ(SceneCtrl->FPendingY, c.Y) << c.Map;
  }
}

TEST_F(MapExit, WithinTheMapGroupTheChangeIsLoggedAndAskedDirectly) {
  Exit(1299, 3, 4, 2);
  // The own man stops first and reports where he stands.
  EXPECT_EQ(TakeRequests(), (std::vector<std::string>{Hex("24 05 02"), Hex("07 01 64 00 64 00 00"),
                                                       Hex("5D 13 05 46 00 5A 00 02")}));
  EXPECT_TRUE(Pending());
  EXPECT_EQ(SceneCtrl->FPendingTime, 700000u);
  EXPECT_EQ(SceneCtrl->FPendingDir, 2);
  // A second exit while the change is pending does nothing.
  Exit(1298);
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(SceneCtrl->FPendingMap, 1299);
}

TEST_F(MapExit, BeyondTheGroupTheServerRelaysTheRequest) {
  Exit(1301, 3, 4, 2);
  const std::vector<std::string> sent = TakeRequests();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], Hex("24 05 02"));
  EXPECT_EQ(sent[1], Hex("07 01 64 00 64 00 00"));
  EXPECT_EQ(sent[2].substr(0, 8), Hex("08 15 05 46 00 5A 00 02"));
}

TEST_F(MapExit, OnTheSameMapTheManIsPlacedAndThePositionReported) {
  Exit(1201, 3, 4, 6);
  EXPECT_EQ(TakeRequests(), (std::vector<std::string>{Hex("12 03"), Hex("07 01 46 00 5A 00 06")}));
  EXPECT_EQ(wb_Mans->MyRole->GetX(), 70);
  EXPECT_EQ(wb_Mans->MyRole->GetY(), 90);
  EXPECT_EQ(MapCtrl->FCenterX, 70);
  EXPECT_FALSE(Pending());
}

TEST_F(MapExit, OnlyTheLeaderMovesAndTakesTheTeamAlong) {
  PutTeam(2002, {1001});
  Exit(1299);
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_FALSE(Pending());
  GroupManager->Clear();
  PutTeam(1001, {2002});
  Exit(1299);
  EXPECT_TRUE(Pending());
  // The member goes along: the team scene change after the own one, the
  // member 8 pixels right of the leader's point.
  const std::vector<std::string> sent = TakeRequests();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), Hex("2F 13 05 02 D2 07 00 00 4E 00 5A 00"));
  // Into a player's home no team goes.
  SceneCtrl->FSceneChangePending = 0;
  Exit(21003);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("组队中,无法进入玩家的家")});
}

TEST_F(MapExit, StairsOfALayoutMapLeadOneFloorUpOrDown) {
  PutHouse(23501, 3);
  StandOn(23500);
  SceneCtrl->FLayoutMap = 1;
  Exit(24002);
  EXPECT_EQ(SceneCtrl->FPendingMap, 23501);
  // A floor down that is not the player's house is refused.
  SceneCtrl->FSceneChangePending = 0;
  StandOn(23504);
  Exit(23001);
  EXPECT_FALSE(Pending());
}

TEST_F(MapExit, BoardingAtSeaRefusesWithTheFirstReasonOnly) {
  StandOn(66);
  OwnRole->FCurPet = 5;
  wb_Mans->MyRole->SetHorse(9);
  Exit(2885);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("宠物不能带上船")});
  EXPECT_FALSE(Pending());
  OwnRole->FCurPet = 0;
  Exit(2885);
  EXPECT_EQ(Notices().back(), GB("带马不能上船"));
  EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(MapExit, HeadquartersZonesTheirWarsAndHolders) {
  DZ = std::make_unique<TDZ>();
  OwnOrganisation(77);
  OrgManager->FHqOrgIds[3] = 77;  // zone 4
  for (int32_t refused : {9600, 9614, 9608}) {
    Exit(refused);
    EXPECT_FALSE(Pending()) << refused;
  }
  DZ->FZoneWar[4] = 1;
  Exit(9609);
  Exit(9609);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("开战期间,请找总坛看守员")});
  DZ->FZoneWar[4] = 0;
  Exit(9609);
  EXPECT_TRUE(Pending());
  EXPECT_EQ(SceneCtrl->FPendingMap, 9609);
}

TEST_F(MapExit, AForcedWeatherOutlastsAnExit) {
  // The forced snow of a scene, as its loader leaves it: the season switch
  // on, to be switched off again when the snow ends.
  SceneCtrl->FWeatherSeason = 1;
  SceneCtrl->FWeatherRestore = 2;
  WeatherManager = std::make_unique<TB_WeatherManager>();
  WeatherManager->SetWeather(1, 3);
  const size_t flakes = WeatherManager->FElements.size();
  StepOntoExit(4, 1299, 3, 4);
  EXPECT_TRUE(Pending());
  ASSERT_NE(WeatherManager, nullptr);
  EXPECT_EQ(WeatherManager->FKind, 1);
  EXPECT_EQ(WeatherManager->FElements.size(), flakes);
}

TEST_F(MapExit, AnExitOnTheSameMapEndsTheRouteHeWasWalking) {
  ManPathFinderSmall = std::make_unique<Twb_FindPath>();
  // A route of several legs towards (400, 300) was under way.
  wb_Mans->PathState = 2;
  wb_Mans->PathTargetX = 400;
  wb_Mans->PathTargetY = 300;
  StepOntoExit(4, 1201, 3, 4);
  EXPECT_EQ(wb_Mans->PathState, -1);
  for (int i = 0; i < 5; ++i) {
    TickClock += 100;
    Tick();
  }
  const Twb_Man& own = *wb_Mans->MyRole;
  EXPECT_EQ(std::vector<int32_t>({own.FDestX, own.FDestY}), std::vector<int32_t>({70, 90}))
      << "he stays where the exit put him";
}

TEST_F(MapExit, RefusedWhileABattleIsPendingOrOnAndForTheClosedMaps) {
  SceneCtrl->FBattlePending = 1;
  Exit(1299);
  SceneCtrl->FBattlePending = 0;
  SceneCtrl->FSceneMode = TSceneMode::Battle;
  Exit(1299);
  SceneCtrl->FSceneMode = TSceneMode::Town;
  for (int32_t closed : {10600, 10609, 16001, 16100}) Exit(closed);
  EXPECT_FALSE(Pending());
  EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(MapExit, AHorseThatMayNotComeIsStabledAndOneThatMayIsKept) {
  Twb_Man& own = *wb_Mans->MyRole;
  own.SetHorse(9);
  own.FRiding = 1;
  Exit(1301);
  std::vector<std::string> sent = TakeRequests();
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent[0], Hex("9F 02 02"));
  EXPECT_EQ(sent[1], Hex("9F 04"));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("马匹寄放至马厩")});
  EXPECT_EQ(wb_Mans->HorseSaved, 0);
  SceneCtrl->FSceneChangePending = 0;
  Exit(2000);
  EXPECT_EQ(wb_Mans->HorseSaved, 1);
  EXPECT_EQ(wb_Mans->SavedRiding, 1);
}

}  // namespace
