// The house doors of the village maps as event objects: the pointer over a
// door names that house.
#include <gtest/gtest.h>

#include <memory>

#include "housing/home_handle.h"
#include "platform/gb_text.h"
#include "scene/Mirt_EventClass.h"
#include "scene/Mirt_EventObj.h"
#include "testkit/event_archive_writer.h"
#include "testkit/event_objects_fixture.h"
#include "testkit/own_man.h"
#include "world/wb_man.h"

// On a village map the pointer over a house's door names that house: the
// door's hit test hands the house's first-floor map to the hover label,
// and the label of the plot whose house it is shows.
TEST_F(EventObjects, ThePointerOnAHouseDoorShowsThatHousesLabel) {
  PutOwnMan(21000);
  MapObjectFields door = Object(0, 0, 1, 3, 4);
  door.Width = 48;
  door.Height = 30;
  door.Events = {1};
  Write("NpcMrg3.mrg", "21000", BuildMapObjects("townMap", {door}));
  Load(21000);
  TMirt_Effect enter;
  enter.FType = 3;
  enter.S1 = 23009;
  AddEventEffect(*EventPack, 1, enter);
  HouseMapQuery = &HouseDoorHit;  // as the game's seams install it
  HomeHandle = std::make_unique<Tpelk_homeHandle>();
  Rpelk_EmptySpace other, house;
  other.FloorMap[0] = 23011;
  other.OwnerName = "other";
  house.FloorMap[0] = 23009;
  house.Style = 5;
  house.OwnerId = 424242;
  HomeHandle->FPlots = {other, house};

  EXPECT_TRUE(MirtObjArray->Objects[0].HitTest(70, 90, {20, false}));
  EXPECT_EQ(HomeHandle->FHoverShown, 1);
  EXPECT_EQ(HomeHandle->FHoverHouseMap, 23009);
  HomeHandle->DrawHoverLabel();
  EXPECT_EQ(HomeHandle->FPlots[1].OwnerName, GB("主人不在家")) << "the owner is away";
  EXPECT_EQ(HomeHandle->FPlots[0].OwnerName, "other");
  HomeHandle.reset();
  HouseMapQuery = &NoHouseMap;
  wb_Mans.reset();
}
