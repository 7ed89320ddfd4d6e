// The men's walks at sea and on the deck, and the riders of the own cart
// and the crew of the own ship registered for drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "shell/wb_stage.h"
#include "social/family/children.h"
#include "testkit/man_walk_fixture.h"
#include "testkit/own_man.h"
#include "testkit/wire_frames.h"
#include "travel/carts.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "world/pets.h"
#include "world/wb_man.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

// The draw list's entry of an object: its keys, or {-1, -1} when absent.
std::pair<int32_t, int32_t> Listed(const TMapObject* Object) {
  for (int32_t i = 0; i < MapCtrl->FDrawCount; ++i)
    if (MapCtrl->FDrawList[size_t(i)].Obj == Object)
      return {MapCtrl->FDrawList[size_t(i)].Depth, MapCtrl->FDrawList[size_t(i)].SubKey};
  return {-1, -1};
}

}  // namespace

TEST_F(ManWalk, AtSeaTheSeaPositionWalks) {
  BoatManager = std::make_unique<TDorv_BoatManager>();
  BoatManager->AtSea = 1;
  Twb_Man& man = Man(7);
  man.PlaceAt(50, 60, 4);
  man.FLastDestX = 1000;
  man.FLastDestY = 1000;
  man.SeaWalkTo(1260, 1000);
  After(1000);
  EXPECT_EQ(man.FLastDestX, 1130);
  EXPECT_EQ(man.GetX(), 50);
  EXPECT_EQ(man.GetY(), 60);
  BoatManager.reset();
}

TEST_F(ManWalk, TheOwnCartsRidersAndTheirChildrenAreRegistered) {
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  CartManager = std::make_unique<TDorv_CartManager>();
  ChildManager = std::make_unique<TDorv_ChildManager>();
  Own().PlaceAt(400, 300, 4);
  auto rider = [&](int32_t Id, int32_t X, int32_t Y) -> Twb_Man& {
    Twb_Man& man = Man(Id);
    man.PlaceAt(X, Y, 4);
    return man;
  };
  Twb_Man& seated = rider(11, 799, 539);
  Twb_Man& outside = rider(12, 800, 300);  // the rectangle's right edge
  outside.FHasChild = 1;
  TDorv_ChildMan& child =
      *ChildManager->GetChild(ChildManager->AddChild(12 + TDorv_ChildMan::IdOffset));
  child.X = 810;
  child.Y = 310;
  Twb_Man& hidden = rider(13, 100, 100);
  hidden.FDisplayFlag = 0;
  Twb_Man& last = rider(14, 0, 0);
  Twb_Man& other = rider(15, 200, 200);  // in another cart
  // Vehicle 500 with riders 11, 12, 13, 99 (nobody held) and 14; 600 with
  // 15. Their seats as the vehicle list gives them, the riders put back
  // where the test wants them.
  CartManager->HandleMessage(Hex("01 58 02 00 01 0F 00 00 00 01  F4 01 00 05 0B 00 00 00 01 0C 00 00 00 02"
                                 " 0D 00 00 00 03 63 00 00 00 05 0E 00 00 00 14"));
  seated.PlaceAt(799, 539, 4);
  outside.PlaceAt(800, 300, 4);
  hidden.PlaceAt(100, 100, 4);
  last.PlaceAt(0, 0, 4);
  other.PlaceAt(200, 200, 4);
  child.X = 810;
  child.Y = 310;
  OwnRole->FCartId = 500;
  wb_Mans->RegisterCartRiders(1000, 1000);  // a cart up to 500 uses the screen
  EXPECT_EQ(Listed(&seated), std::make_pair(539, 799));
  EXPECT_EQ(Listed(&outside).first, -1);
  EXPECT_EQ(Listed(&child), std::make_pair(310, 810));  // his child still is
  EXPECT_EQ(Listed(&hidden).first, -1);
  EXPECT_EQ(Listed(&last), std::make_pair(0, 0));
  EXPECT_EQ(Listed(&other).first, -1);
  EXPECT_EQ(MapCtrl->FDrawCount, 3);
  // A bigger cart uses the view; a cart not on the map registers nobody.
  MapCtrl->ForgetDrawList();
  OwnRole->FCartId = 600;
  other.PlaceAt(1000 - 60, 1000, 4);
  wb_Mans->RegisterCartRiders(1000, 1000);
  EXPECT_EQ(Listed(&other), std::make_pair(1000, 940));
  MapCtrl->ForgetDrawList();
  OwnRole->FCartId = 601;
  wb_Mans->RegisterCartRiders(1000, 1000);
  EXPECT_EQ(MapCtrl->FDrawCount, 0);
  ChildManager.reset();
  CartManager.reset();
}

TEST_F(ManWalk, TheOwnShipsCrewIsRegisteredAtItsSeaPositions) {
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  BoatManager = std::make_unique<TDorv_BoatManager>();
  CtrlBoat = std::make_unique<TDorv_CtrlBoat>();
  Own().PlaceAt(400, 300, 4);
  BoatManager->AddBoat(1001, 1, "", 0, 0, 0, 0);
  auto crew = [&](int32_t Entry, int32_t Id, int32_t SeaX, int32_t SeaY) -> Twb_Man& {
    Twb_Man& man = Man(Id);
    man.PlaceAt(5, 5, 4);
    man.FLastDestX = SeaX;
    man.FLastDestY = SeaY;
    CtrlBoat->FCrew[Entry].Id = Id;
    return man;
  };
  Twb_Man& sailor = crew(1, 21, 1200, 1300);
  Twb_Man& flying = crew(4, 22, 1100, 1200);
  flying.FEffectFlags = 2;  // the flight bit
  flying.FFlight.PicturesShown = 0;
  flying.FFlight.Height = 40;
  Twb_Man& far = crew(7, 23, 1000 + 860, 1300);
  Twb_Man& hidden = crew(2, 24, 1200, 1300);
  hidden.FDisplayFlag = 0;
  OwnRole->FBoatId = 1002;  // not the boat of the map
  wb_Mans->RegisterShipCrew(1000, 1000);
  EXPECT_EQ(MapCtrl->FDrawCount, 0);
  OwnRole->FBoatId = 1001;
  wb_Mans->RegisterShipCrew(1000, 1000);
  EXPECT_EQ(Listed(&sailor), std::make_pair(1300, 1200));
  EXPECT_EQ(Listed(&flying), std::make_pair(1240, 1100));
  EXPECT_EQ(Listed(&far).first, -1);
  EXPECT_EQ(Listed(&hidden).first, -1);
  CtrlBoat.reset();
  BoatManager.reset();
}

TEST_F(ManWalk, OnTheDeckAManWalksHisChildOnTheDeck) {
  ChildManager = std::make_unique<TDorv_ChildManager>();
  BoatManager = std::make_unique<TDorv_BoatManager>();
  Twb_Man& sailor = Man(12);
  sailor.PlaceAt(400, 300, 4);
  sailor.FHasChild = 1;
  TDorv_ChildMan& child = *ChildManager->GetChild(ChildManager->AddChild(12 + TDorv_ChildMan::IdOffset));
  child.X = 410;
  child.Y = 310;
  child.DeckX = 1000;
  child.DeckY = 900;
  // On the deck the child sets off from its deck position, beside the
  // parent's deck destination.
  BoatManager->OnDeck = 1;
  sailor.MoveFromTo(400, 300, 700, 500);
  EXPECT_EQ(child.StartX, 1000);
  EXPECT_EQ(child.StartY, 900);
  EXPECT_LE(std::abs(child.DestX - 700), 60);
  BoatManager.reset();
  ChildManager.reset();
}
