// Entering the housing's maps: the home floors' event objects and room
// kinds, the home window closed on a home map, and the view bounded by the
// layout maps' own size.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "housing/KDraw.h"
#include "housing/house_windows.h"
#include "role/wb_role.h"
#include "scene/Mirt_EventObj.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "testkit/data_folder.h"
#include "testkit/map_entry_fixture.h"
#include "testkit/own_man.h"

namespace {

TEST_F(MapEntry, HomeFloorsLoadTheEventObjectsOfTheirZone) {
  MirtObjArray = std::make_unique<TMirt_objArray>();
  HomeHandle = std::make_unique<Tpelk_homeHandle>();
  HomeLayout = std::make_unique<TZOV_KDraw>();
  PutOwnMan(23103);
  struct Case {
    uint16_t Map;
    uint8_t Zone;
    int32_t Objects;
    uint8_t State;
  } cases[] = {{23103, 4, 23004, 4}, {23102, 4, 23002, 4}, {24001, 13, 24001, 5},
               {23101, 0, 0, 0},     {23101, 21, 0, 0}};
  for (const Case& c : cases) {
    HomeHandle->FStyle = c.Zone;
    Scene.LoadScene(c.Map);
    EXPECT_EQ(Scene.FSceneMode, TSceneMode::HomeGrounds);
    EXPECT_EQ(MirtObjArray->FLoadedMap, c.Objects) << c.Map << " zone " << int(c.Zone);
    EXPECT_EQ(HomeLayout->RoomKind, c.State) << c.Map;
    EXPECT_EQ(HomeLayout->FloorMap, c.Map);
    EXPECT_EQ(Scene.FLayoutMap, 1);
  }
  // A home map clears the layout flag and loads its own objects.
  Scene.LoadScene(21005);
  EXPECT_EQ(Scene.FLayoutMap, 0);
  EXPECT_EQ(MirtObjArray->FLoadedMap, 21005);
  EXPECT_EQ(Scene.FHomeMap, 1);
}

TEST_F(MapEntry, TheEntryShowsThePlaceNameRaceDisplayAndTheOwnMansPicture) {
  ScopedDataFolder data;  // no aspect archive: the pictures load empty
  ControlForm = std::make_unique<Twb_ControlForm>();
  CommandForm = std::make_unique<Twb_CommandForm>();
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->SetId(1001);
  HomeAttForm = std::make_unique<Tpelk_homeAttForm>();
  Twb_Man& own = PutOwnMan(1201);
  own.FSpecialPic = 0;
  CommandForm->FOwnShape = 41087;
  OwnRole->FRaceRunning = OwnRole->FRaceSprint = 1;
  Scene.LoadScene(1201);
  std::string name;
  Twb_SceneCtrl::GetPlaceName(1201, name);
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(ControlForm->FLocationText, name);
  OwnRole->FRaceRunning = OwnRole->FRaceSprint = 1;
  Scene.LoadScene(6457);
  EXPECT_EQ(OwnRole->FRaceMode, 1);
  EXPECT_EQ(OwnRole->FRaceRunning, 1);  // the race start's flag stays on its map
  EXPECT_EQ(OwnRole->FRaceSprint, 0);
  EXPECT_EQ(OwnRole->FFigureFlagByte, 1);
  for (const auto& picture : OwnRole->FAspectPics) EXPECT_NE(picture, nullptr);
  EXPECT_EQ(own.FSpecialPic, 1);
  EXPECT_EQ(own.FSpecialPicId, 41087);
  EXPECT_NE(HomeAttForm, nullptr);  // not a home map
  // Any other map ends the race display and its figures' flags; a home map
  // closes the home window.
  OwnRole->FFigureFlag1 = OwnRole->FFigureFlag2 = 1;
  Scene.LoadScene(21005);
  EXPECT_EQ(OwnRole->FFigureFlag1, 0);
  EXPECT_EQ(OwnRole->FFigureFlag2, 0);
  Twb_SceneCtrl::GetPlaceName(21005, name);
  EXPECT_EQ(ControlForm->FLocationText, name);
  EXPECT_EQ(OwnRole->FRaceMode, 0);
  EXPECT_EQ(OwnRole->FRaceRunning, 0);
  EXPECT_EQ(HomeAttForm, nullptr);
  // Without a picture of his own the entry leaves the man's as it is.
  CommandForm->FOwnShape = 0;
  own.FSpecialPic = 0;
  Scene.LoadScene(1201);
  EXPECT_EQ(own.FSpecialPic, 0);
  OwnRole.reset();
  CommandForm.reset();
  ControlForm.reset();
}

TEST_F(MapEntry, HeadquartersAndHomeLayoutMapsBoundTheViewByTheirOwnSize) {
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  HqLayout = std::make_unique<TMirt_KDraw>();
  HomeLayout = std::make_unique<TZOV_KDraw>();
  HomeHandle = std::make_unique<Tpelk_homeHandle>();
  PutOwnMan(9650, 400, 400);
  MapCtrl->SetMapSize(480, 480);  // the ground map before
  Scene.LoadScene(9650);
  EXPECT_EQ(MapCtrl->FMapWidth, HqLayout->MapWidth());
  EXPECT_EQ(MapCtrl->FMapHeight, HqLayout->MapHeight());
  MapCtrl->SetMapSize(480, 480);
  Scene.LoadScene(24003);
  EXPECT_EQ(MapCtrl->FMapWidth, HomeLayout->MapWidth());
  // The odd layout of the 24xxx maps, the even of the 23xxx.
  EXPECT_EQ(HomeBuildings->CurrentLayout, 7);
  Scene.LoadScene(23003);
  EXPECT_EQ(HomeBuildings->CurrentLayout, 6);
  HqLayout.reset();
  HqBuildings.reset();
}

}  // namespace
