// The carriages and ferries: the registry and its messages, the route files
// and their look-ups, movement and timetable placement, the draw list and
// the hover caption.
#include "travel/carts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "social/family/children.h"
#include "testkit/cart_files.h"
#include "testkit/data_folder.h"
#include "testkit/own_man.h"
#include "testkit/toolkit_harness.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "world/wb_man.h"

namespace {

constexpr int32_t OwnRiderId = 1001;

// Stations 1 and 10 on map 1000; route 1 (stops 1, 10, 2, ..., 1; stop k
// arrives at minute 60 (k - 1) and leaves ten minutes later) enters map 8000
// at minute 30, map 1000 at 100 and two more maps later; its first segment runs
// 700 pixels east of station 1's dock and on, its ninth (15-16) has three
// points.
TCartStationRecord Station(uint16_t Code, uint16_t X) {
  TCartStationRecord s;
  s.Code = Code;
  s.DockX[0] = X, s.DockY[0] = 800, s.DockX[1] = uint16_t(X + 100), s.DockY[1] = 800;
  s.AlightX[0] = uint16_t(X - 20), s.AlightY[0] = 860, s.AlightX[1] = uint16_t(X + 120), s.AlightY[1] = 860;
  return s;
}

TCartRouteRecord Route1() {
  TCartRouteRecord r;
  const uint16_t stops[] = {1, 10, 2, 3, 18, 4, 19, 5, 17, 1};
  for (int32_t k = 0; k < 10; ++k) r.Stops.push_back({stops[k], 60 * k, 60 * k + 10});
  r.MapPoints = {{8000, 30, 500, 500}, {1000, 100, 3000, 900}, {1001, 200, 9, 9}, {1002, 300, 9, 9}};
  return r;
}

class Carts : public ::testing::Test {
protected:
  void SetUp() override {
    TickClock = 100000;
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FMapNo = 1000;
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(OwnRiderId);
    PutOwnMan(1000, 1000, 1000, OwnRiderId);
    WriteCartFiles({Station(1, 1000), Station(10, 2400)}, {Route1()},
                   {{1, 1, {{1700, 800}, {2400, 800}}}, {1, 9, {{100, 200}, {150, 230}, {180, 260}}},
                    {1, 2, {{100, 100}, {100, 100}, {200, 100}}}});
    CartManager = std::make_unique<TDorv_CartManager>();
  }
  void TearDown() override {
    CartManager.reset();
    wb_Mans.reset();
    OwnRole.reset();
    MapCtrl.reset();
    SceneCtrl.reset();
  }
  void Receive(const std::string& Body) { CartManager->HandleMessage(Body); }
  static Twb_Man& Man(int32_t Id) {
    int index = wb_Mans->IndexOf(Id);
    if (index < 0) index = wb_Mans->AddMan(Id);
    return *wb_Mans->GetMan(index);
  }
  TDorv_Cart& Cart(int32_t Id) {
    TDorv_Cart* cart = CartManager->GetCart(CartManager->IndexOfCart(Id));
    EXPECT_NE(cart, nullptr) << Id;
    return *cart;
  }
  // Advances the tick clock and ticks the vehicles once.
  void Later(uint32_t Ms) {
    TickClock += Ms;
    CartManager->Tick();
  }

  // The scene's busy period as the cursor starts it, installed while the
  // test runs.
  struct WaitRecordingGame : TCursorGame {
    WaitRecordingGame() { CursorGame = this; }
    ~WaitRecordingGame() override { CursorGame = nullptr; }
    int32_t BusyStamps = 0, BusyFlag = 0;
    void StampBusyTime() override { ++BusyStamps; }
    void SetWorkBusy(bool Busy) override { BusyFlag = Busy ? 1 : 0; }
  };

  ScopedDataFolder FData;
  ToolkitHarness FToolkit;
  FakeToolkitGame FGame;
  WaitRecordingGame FCursorGame;
};

// --- The registry and the messages ------------------------------------------------

TEST_F(Carts, TheIdNamesRouteRunPictureAndSpeed) {
  struct Case {
    int32_t Id;
    uint8_t Route, Run;
    int32_t Picture, Speed;
  } cases[] = {{103, 1, 3, 42104, 700}, {305, 3, 5, 42106, 850}, {612, 6, 12, 20605, 600}};
  for (const Case& c : cases) {
    ASSERT_GE(CartManager->AddCart(c.Id), 0);
    const TDorv_Cart& cart = Cart(c.Id);
    EXPECT_EQ(cart.FRoute, c.Route);
    EXPECT_EQ(cart.FRun, c.Run);
    EXPECT_EQ(cart.FPicture, c.Picture);
    EXPECT_EQ(cart.FSpeed, c.Speed);
  }
  // An id of no route is no vehicle.
  for (int32_t id : {99, 700, 65535}) EXPECT_EQ(CartManager->AddCart(id), -1) << id;
  EXPECT_EQ(CartManager->FCount, 3);
}

TEST_F(Carts, AListedVehicleDocksWithItsRidersSeated) {
  Man(7).PlaceAt(0, 0, 0);
  Receive(Hex("01 67 00 01 02 07 00 00 00 03 E9 03 00 00 05"));
  const TDorv_Cart& cart = Cart(103);
  EXPECT_EQ(cart.FStation, 1);
  EXPECT_EQ(cart.FDocked, 1);
  EXPECT_EQ(cart.FMoving, 0);
  EXPECT_EQ(cart.FX, 1000);
  EXPECT_EQ(cart.FY, 800);
  EXPECT_EQ(cart.FDirection, 5);
  EXPECT_EQ(cart.FFromPoint * 100 + cart.FToPoint, 102);
  EXPECT_EQ(cart.FSeats[3], 7);
  EXPECT_EQ(cart.FSeats[5], OwnRiderId);
  // The riders on the map sit in the interior scene; the own character's
  // riding state waits for the boarding message.
  EXPECT_EQ(wb_Mans->FindMan(7)->FCartId, 103);
  EXPECT_EQ(wb_Mans->FindMan(7)->FPosX, 610);
  EXPECT_EQ(wb_Mans->FindMan(7)->FPosY, 354);
  EXPECT_EQ(OwnRole->FCartId, 0);
}

TEST_F(Carts, ABadRiderEndsTheMessage) {
  // Seat 21 in the first entry: neither it nor the second vehicle.
  Receive(Hex("01 67 00 01 01 07 00 00 00 15  68 00 01 00"));
  EXPECT_EQ(Cart(103).FSeats[1], 0);
  EXPECT_EQ(CartManager->IndexOfCart(104), -1);
  // A negative id on an arrival frees no seat after it.
  Cart(103).FSeats[2] = 8;
  Receive(Hex("02 67 00 0A FF FF FF FF 01 08 00 00 00 02"));
  EXPECT_EQ(Cart(103).FSeats[2], 8);
}

TEST_F(Carts, AnUnknownArrivalDocksFreesItsRidersAndTellsTheOwnManNearBy) {
  struct Case {
    TSceneMode Mode;
    int32_t OwnX, OwnY;
    bool Told;
  } cases[] = {{TSceneMode::OpenMap, 2400 + 500, 800 - 400, true},
               {TSceneMode::OpenMap, 2400 + 501, 800, false},
               {TSceneMode::OpenMap, 2400, 800 + 401, false},
               {TSceneMode::Town, 2400, 800, false}};
  for (const Case& c : cases) {
    CartManager->Clear();
    FGame.Notices.clear();
    SceneCtrl->FSceneMode = c.Mode;
    OwnMan()->PlaceAt(c.OwnX, c.OwnY, 0);
    Man(7).FCartId = 103;
    Receive(Hex("02 67 00 0A 07 00 00 00 04"));
    const TDorv_Cart& cart = Cart(103);
    EXPECT_EQ(cart.FDocked, 1);
    EXPECT_EQ(cart.FX, 2400);
    EXPECT_EQ(cart.FStation, 10);
    EXPECT_EQ(cart.FCountdown, 30);
    EXPECT_EQ(wb_Mans->FindMan(7)->FCartId, 0);
    EXPECT_EQ(wb_Mans->FindMan(7)->FPosX, 2380);  // route 1 alights at the first pair
    const std::vector<std::string> told{CartRouteName(1) + GB("的") + CartStationName(10) +
                                        GB("已靠站，请把握时间上下车")};
    EXPECT_EQ(FGame.Notices, c.Told ? told : std::vector<std::string>{}) << c.OwnX << "," << c.OwnY;
  }
}

TEST_F(Carts, RidersOffAtAStationWithoutARecordStayBesideTheVehicle) {
  // Carriage 103 leaves station 10 for station 2, which has no record; ferry
  // 501 has no route record and so no place on the map.
  struct Case {
    uint16_t Id;
    std::vector<const char*> Messages;
    int32_t X, Y;
  } cases[] = {{103, {"01 67 00 03 00", "03 67 00 02"}, 2400, 800}, {501, {"01 F5 01 01 00"}, 1000, 1000}};
  for (const Case& c : cases) {
    CartManager->Clear();
    OwnMan()->PlaceAt(1000, 1000, 0);
    Man(7).PlaceAt(1000, 1000, 0);
    for (const char* message : c.Messages) Receive(Hex(message));
    OwnRole->FCartId = Man(7).FCartId = OwnMan()->FCartId = c.Id;
    Receive(Hex(c.Id == 103 ? "02 67 00 02 E9 03 00 00 01 07 00 00 00 02"
                            : "02 F5 01 10 E9 03 00 00 01 07 00 00 00 02"));
    EXPECT_EQ(OwnRole->FCartId, 0) << c.Id;
    for (const Twb_Man* man : std::initializer_list<const Twb_Man*>{OwnMan(), wb_Mans->FindMan(7)}) {
      EXPECT_EQ(man->FCartId, 0) << c.Id;
      EXPECT_EQ(man->FPosX, c.X) << c.Id;
      EXPECT_EQ(man->FPosY, c.Y) << c.Id;
    }
  }
}

TEST_F(Carts, TheRunsEndAtTheHomeStation) {
  Receive(Hex("01 67 00 11 00"));  // docked at stop 9 (station 17)
  Receive(Hex("02 67 00 01"));     // stop 10: station 1 again, late in the run
  EXPECT_EQ(Cart(103).FRunOpen, 0);
  EXPECT_EQ(FGame.Notices.back(), CartRouteName(1) + GB("的第 ") + "3" + GB(" 班车已到终点站"));
}

TEST_F(Carts, BoardingSeatsTheRidersAndTheOwnCharacterLooksInside) {
  CartManager->FBoardingPending = 1;
  Receive(Hex("01 67 00 01 00"));
  Receive(Hex("04 67 00 00 E9 03 00 00 01 07 00 00 00 02"));
  EXPECT_EQ(OwnRole->FCartId, 103);
  EXPECT_EQ(CartManager->FBoardingPending, 0);
  EXPECT_EQ(Cart(103).FSeats[1], OwnRiderId);
  EXPECT_EQ(Cart(103).FSeats[2], 7);  // not on the map, seated all the same
  // Riders leaving without a station.
  Man(7).FCartId = 103;
  Man(7).FKindFlags = 3;
  Receive(Hex("05 67 00 E9 03 00 00 07 00 00 00"));
  EXPECT_EQ(OwnRole->FCartId, 0);
  EXPECT_EQ(wb_Mans->FindMan(7)->FCartId, 0);
  EXPECT_EQ(wb_Mans->FindMan(7)->FKindFlags, 0);
  EXPECT_EQ(Cart(103).FSeats[1], 0);
  EXPECT_EQ(Cart(103).FSeats[2], 0);
}

// A rider's child boards with him only while it follows him (mode 0); a
// busy child stays where it is, and one that got busy on the way still gets
// off with him.
TEST_F(Carts, ARidersChildBoardsOnlyWhileItFollowsHim) {
  ChildManager = std::make_unique<TDorv_ChildManager>();
  for (int32_t id : {7, 8}) {
    Twb_Man& man = Man(id);
    man.FPosX = 1200, man.FPosY = 900;
    man.FHasChild = 1;
  }
  TDorv_ChildMan& follower = *ChildManager->GetChild(ChildManager->AddChild(TDorv_ChildMan::ChildIdOf(7)));
  TDorv_ChildMan& busy = *ChildManager->GetChild(ChildManager->AddChild(TDorv_ChildMan::ChildIdOf(8)));
  follower.X = busy.X = 300, follower.Y = busy.Y = 300;
  busy.Mode = 1;
  Receive(Hex("01 67 00 01 00"));
  Receive(Hex("04 67 00 00 07 00 00 00 01 08 00 00 00 02"));
  EXPECT_EQ(follower.CartId, 103);
  EXPECT_LE(std::abs(follower.X - 1200) + std::abs(follower.Y - 900), 80) << "beside its parent";
  EXPECT_EQ(busy.CartId, 0);
  EXPECT_EQ(busy.X, 300) << "the busy child stays";
  EXPECT_EQ(busy.Y, 300);
  // 7's child gets busy on the ride; both men leave the vehicle.
  follower.Mode = 2;
  Receive(Hex("05 67 00 07 00 00 00 08 00 00 00"));
  EXPECT_EQ(follower.CartId, 0) << "off with its parent";
  EXPECT_EQ(busy.CartId, 0);
  ChildManager.reset();
}

TEST_F(Carts, TheNoticeSubCodes) {
  struct Case {
    const char* Body;
    const char* Notice;
  } cases[] = {{"08", "马车空位不足"}, {"09", "上车失败"}, {"0A", "下车失败"}, {"0B 01", "买票成功"},
               {"0B 02", "买票失败"},  {"0B 03", nullptr}, {"00 01 02", nullptr}};
  for (const Case& c : cases) {
    FGame.Notices.clear();
    CartManager->FBoardingPending = 1;
    Receive(Hex(c.Body));
    EXPECT_EQ(FGame.Notices, c.Notice ? std::vector<std::string>{GB(c.Notice)} : std::vector<std::string>{})
        << c.Body;
    EXPECT_EQ(CartManager->FBoardingPending, std::string(c.Body) == "09" ? 0 : 1) << c.Body;
  }
}

TEST_F(Carts, PassengerIdsNameTheOthersOnTheMap) {
  Receive(Hex("01 67 00 01 00"));
  Receive(Hex("04 67 00 00 E9 03 00 00 01"));
  EXPECT_EQ(CartManager->BuildPassengerIds(), Hex("00"));  // alone
  Man(7);
  Receive(Hex("04 67 00 00 07 00 00 00 04 08 00 00 00 05"));  // 8 is not on the map
  EXPECT_EQ(CartManager->BuildPassengerIds(), Hex("01 07 00 00 00"));
  OwnRole->FCartId = 0;
  EXPECT_EQ(CartManager->BuildPassengerIds(), Hex("00"));
}

TEST_F(Carts, TheRegistrySlotsAndItsLimit) {
  for (int32_t run = 1; run <= 3; ++run) CartManager->AddCart(100 + run);
  Receive(Hex("07 65 00"));  // 101 leaves a hole
  EXPECT_EQ(CartManager->FUsed, 3);
  EXPECT_EQ(CartManager->AddCart(105), 0);  // the hole is taken first
  Receive(Hex("07 66 00"));
  EXPECT_EQ(CartManager->FUsed, 3);
  Receive(Hex("07 67 00"));  // the highest slot: the empty one below goes too
  EXPECT_EQ(CartManager->FUsed, 1);
  Receive(Hex("07 69 00"));
  EXPECT_EQ(CartManager->FUsed, 0);
  EXPECT_EQ(CartManager->FCount, 0);
  // A hundred vehicles; the next one is refused.
  for (int32_t i = 0; i < 100; ++i) ASSERT_EQ(CartManager->AddCart(100 + (i % 6) * 100 + i / 6), i);
  EXPECT_EQ(CartManager->AddCart(199), -1);
  EXPECT_EQ(CartManager->FCount, 100);
  CartManager->Clear();
  EXPECT_EQ(CartManager->FUsed, 0);
  EXPECT_EQ(CartManager->GetCart(0), nullptr);
}

// --- The route files -----------------------------------------------------------------

TEST_F(Carts, PathRecordsFillTheirSegmentsLists) {
  ASSERT_GE(CartManager->AddCart(101), 0);
  const std::vector<uint32_t>* list = Cart(101).FindSegmentPath(1516);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(*list, (std::vector<uint32_t>{100 + 200 * 65536, 150 + 230 * 65536, 180 + 260 * 65536}));
  const auto paths = ReadCartPaths(CartPathFileBytes({{7, 1, {{1, 1}}}, {1, 0, {{1, 1}}}, {1, 28, {{1, 1}}},
                                                      {5, 8, {{5, 6}}}, {6, 9, {{5, 6}}}}));
  for (int32_t route = 1; route <= 4; ++route) EXPECT_TRUE(paths[size_t(route)].empty()) << route;
  EXPECT_EQ(paths[5].at(1415), std::vector<uint32_t>{5 + 6 * 65536});
  EXPECT_TRUE(paths[6].empty());
}

TEST_F(Carts, FileCountsReachAsFarAsTheTablesAndTheBytes) {
  EXPECT_EQ(ReadCartStations(CartStationFileBytes({Station(1, 0), Station(2, 0)}, 1000)).size(), 2u);
  EXPECT_EQ(ReadCartStations(CartStationFileBytes(std::vector<TCartStationRecord>(201), 201)).size(), 200u);
  EXPECT_EQ(ReadCartStations(CartStationFileBytes({Station(1, 0)}, -1)).size(), 1u);
  EXPECT_TRUE(ReadCartStations("\x01").empty());
  EXPECT_EQ(ReadCartRoutes(CartRouteFileBytes(std::vector<TCartRouteRecord>(151))).size(), 150u);
  TCartRouteRecord longRoute;
  longRoute.Stops.resize(31, {4, 1, 2});
  longRoute.MapPoints.resize(40, {1000, 5, 6, 7});
  const auto routes = ReadCartRoutes(CartRouteFileBytes({longRoute}));
  ASSERT_EQ(routes.size(), 1u);
  EXPECT_EQ(routes[0].Stops.size(), 30u);
  EXPECT_EQ(routes[0].MapPoints.size(), 30u);
  EXPECT_EQ(routes[0].Stops[29].Station, 4);
  TCartPathFixture full{1, 1, std::vector<std::pair<uint16_t, uint16_t>>(50, {3, 4})};
  EXPECT_EQ(ReadCartPaths(CartPathFileBytes({full}))[1].at(102).size(), 49u);
  std::vector<TCartPathFixture> many(150, full);
  many.push_back({1, 2, {{3, 4}}});  // the 151st
  EXPECT_EQ(ReadCartPaths(CartPathFileBytes(many))[1].count(304), 0u);
}

TEST_F(Carts, MissingFilesLeaveEmptyTables) {
  Files::DeleteFile(DataFolder + "dat\\CartSta.dat");
  Files::DeleteFile(DataFolder + "dat\\CartRoot.dat");
  Files::DeleteFile(DataFolder + "dat\\CartPath.dat");
  CartManager = std::make_unique<TDorv_CartManager>();
  EXPECT_TRUE(CartManager->FStations.empty());
  EXPECT_TRUE(CartManager->FRoutes.empty());
  EXPECT_TRUE(CartManager->FPaths[1].empty());
  // The registry still works; nothing is placed.
  Receive(Hex("01 67 00 01 01 E9 03 00 00 01"));
  EXPECT_EQ(Cart(103).FX, 0);
  EXPECT_EQ(Cart(103).FSeats[1], OwnRiderId);
}

TEST_F(Carts, StopsAndProgress) {
  const TDorv_CartManager& m = *CartManager;
  EXPECT_EQ(m.FindStation(10), 2);
  EXPECT_EQ(m.FindStation(2), -1);
  // Stop 1 and stop 10 are both station 1.
  for (int32_t progress : {0, 1, 2}) EXPECT_EQ(m.ProgressOfStation(1, 1, progress), 1) << progress;
  for (int32_t progress : {3, 18, 19}) EXPECT_EQ(m.ProgressOfStation(1, 1, progress), 19) << progress;
  EXPECT_EQ(m.ProgressOfStation(6, 1, 0), 0);
  EXPECT_EQ(m.StationOfProgress(3, 1), 10);
  EXPECT_EQ(m.StationOfProgress(4, 1), 10);
  EXPECT_EQ(m.StationOfProgress(5, 1), 1);  // station 2 has no record
  EXPECT_EQ(m.StationOfProgress(21, 1), 0);
  // Map points at minutes 30 and 100: after stop 1 (leaves at 10) the
  // first; after stop 2 (70) the second; after stop 3 (130) none.
  EXPECT_EQ(m.MapPointAfterStop(1, 1, 0), 0);
  EXPECT_EQ(m.MapPointAfterStop(1, 4, 0), 1);
  EXPECT_EQ(m.MapPointAfterStop(1, 0, 3), 2);
  EXPECT_EQ(m.MapPointAfterStop(1, 0, 0), 0);
  EXPECT_EQ(m.MapPointAfterStop(1, 0, 6), 4);  // leaves at 310: after every map point
}

// --- Movement and placement --------------------------------------------------------------

TEST_F(Carts, AVehicleMovesAtItsSpeedAndGoesOn) {
  Receive(Hex("01 67 00 01 00"));
  Receive(Hex("03 67 00 01"));
  TDorv_Cart& cart = Cart(103);
  EXPECT_EQ(CartManager->FInteriorDrawn, 1);
  Later(0);  // the first leg starts
  Later(1000);
  EXPECT_EQ(cart.FX, 1350);
  EXPECT_EQ(cart.FY, 800);
  EXPECT_EQ(cart.FDirection, 6);
  Later(1000);  // on the first waypoint: the next leg starts
  EXPECT_EQ(cart.FX, 1700);
  EXPECT_EQ(cart.FTargetX, 2400);
  EXPECT_EQ(cart.FMoving, 1);
  Later(5000);  // far past the end: on it, and stopped there
  EXPECT_EQ(cart.FX, 2400);
  EXPECT_EQ(cart.FMoving, 0);
}

TEST_F(Carts, FacingsAndTheEvenDiagonal) {
  struct Case {
    int32_t X, Y;
    uint8_t Facing;
  } cases[] = {{100, 50, 0}, {50, 100, 2}, {150, 150, 5}, {100, 100, 4}, {50, 50, 1}, {150, 100, 6}, {150, 50, 7},
               {50, 150, 3}, {100, 150, 4}};
  for (const Case& c : cases) EXPECT_EQ(TDorv_Cart::DirectionTo(100, 100, c.X, c.Y), c.Facing) << c.X << "," << c.Y;
  // A leg ending on (101, 100) stands on (102, 100)... and is then put on
  // its target; one ending on (100, 100) stays.
  ASSERT_GE(CartManager->AddCart(101), 0);
  TDorv_Cart& cart = Cart(101);
  cart.FMoving = 1;
  cart.FStartX = 0, cart.FStartY = 100, cart.FTargetX = 1001, cart.FTargetY = 100;
  cart.FSpeed = 202;
  cart.FMoveStart = TickClock;
  Later(1000);  // 101 pixels
  EXPECT_EQ(cart.FX, 102);
  cart.FStartX = 0, cart.FMoveStart = TickClock;
  cart.FSpeed = 200;
  Later(1000);
  EXPECT_EQ(cart.FX, 100);
}

TEST_F(Carts, TwoEqualWaypointsAreALegOfNoLength) {
  Receive(Hex("01 67 00 01 00"));
  TDorv_Cart& cart = Cart(103);
  // Segment 3-4: (100, 100) twice, then (200, 100).
  CartManager->SetOnWaypoint(0, *cart.FindSegmentPath(304), 0, 304);
  Later(10);
  EXPECT_EQ(cart.FX, 100);
  EXPECT_EQ(cart.FTargetX, 200);
  EXPECT_EQ(cart.FMoving, 1);
}

TEST_F(Carts, TheOwnVehicleCarriesTheViewAndTheOwnMan) {
  Receive(Hex("01 67 00 01 00"));
  Receive(Hex("04 67 00 00 E9 03 00 00 01"));
  Receive(Hex("03 67 00 01"));
  Later(0);
  Later(1000);
  EXPECT_EQ(MapCtrl->FViewLeft, 1350 - 400);
  EXPECT_EQ(MapCtrl->FViewTop, 800 - 270);
  EXPECT_EQ(OwnMan()->FPosX, 1350);
  EXPECT_EQ(CartManager->FOwnCartX, 1350);
  // Inside, the view stays; the ride's position is still kept.
  CartManager->FInsideView = 1;
  Later(200);
  EXPECT_EQ(MapCtrl->FViewLeft, 950);
  EXPECT_EQ(CartManager->FOwnCartX, 1420);
  // Outside again, a step past the leg's end (1,700) carries the view to
  // where it went; the vehicle itself stands on the waypoint.
  CartManager->FInsideView = 0;
  Later(900);  // 1,000 + 2,100 ms x 0.35 = 1,735, on the even diagonal 1,736
  EXPECT_EQ(MapCtrl->FViewLeft, 1736 - 400);
  EXPECT_EQ(OwnMan()->FPosX, 1736);
  EXPECT_EQ(Cart(103).FX, 1700);
  EXPECT_EQ(Cart(103).FTargetX, 2400);
}

TEST_F(Carts, TheWaitCursorOnlyAtAMapEdgeOfTheOwnVehicle) {
  // Segment 1-2 ends on a map-edge point, 15-16 on a station point.
  struct Case {
    int32_t Key;
    bool Own;
    bool Waits;
  } cases[] = {{102, true, true}, {1516, true, false}, {102, false, false}};
  for (const Case& c : cases) {
    CartManager->Clear();
    MouseCursor->SetLocked(false);
    MouseCursor->SetShape(0);
    FCursorGame.BusyStamps = FCursorGame.BusyFlag = 0;
    Receive(Hex("01 67 00 01 00"));
    OwnRole->FCartId = c.Own ? 103 : 0;
    TDorv_Cart& cart = Cart(103);
    const std::vector<uint32_t>& path = *cart.FindSegmentPath(c.Key);
    CartManager->SetOnWaypoint(0, path, int32_t(path.size()) - 1, c.Key);
    Later(10);  // the last waypoint reached: the segment ends
    EXPECT_EQ(cart.FMoving, 0) << c.Key;
    EXPECT_EQ(MouseCursor->FShape == 55 && MouseCursor->FLocked, c.Waits) << c.Key << c.Own;
    // The scene's wait starts with it.
    EXPECT_EQ(FCursorGame.BusyStamps, c.Waits ? 1 : 0) << c.Key << c.Own;
    EXPECT_EQ(FCursorGame.BusyFlag, c.Waits ? 1 : 0) << c.Key << c.Own;
  }
}

TEST_F(Carts, TheTimetablePutsATravellingVehicleBackAlongItsSegment) {
  // Route 1, run 3 (leaves at minute 360), progress 2 on map 8000: segment
  // 5-6, reaching stop 2 at minute 60 of the run.
  SceneCtrl->FMapNo = 8000;
  std::vector<std::pair<uint16_t, uint16_t>> points;
  for (uint16_t i = 0; i < 9; ++i) points.push_back({uint16_t(1000 + 100 * i), 500});
  WriteCartFiles({Station(1, 1000), Station(10, 2400)}, {Route1()}, {{1, 3, points}});
  CartManager = std::make_unique<TDorv_CartManager>();
  struct Case {
    uint32_t Ke;
    uint32_t Later;
    int32_t X;
  } cases[] = {{26, 50000, 1400},  // minute 400: 30,435 pixels back, beyond the list: the middle
               {28, 5000, 1800}};  // 421: behind it, the last waypoint
  for (const Case& c : cases) {
    CartManager->Clear();
    GameKe = c.Ke;
    SceneCtrl->FClockBase = TickClock - c.Later;
    Receive(Hex("01 67 00 02 00"));
    const TDorv_Cart& cart = Cart(103);
    EXPECT_EQ(cart.FX, c.X) << c.Ke;
    EXPECT_EQ(cart.FMoving, 1);
    EXPECT_EQ(cart.FStation, 1);
    EXPECT_EQ(cart.FFromPoint * 100 + cart.FToPoint, 506);
  }
  // A distance within the list: the first waypoint walked back past it.
  std::vector<uint32_t> list;
  for (const auto& p : points) list.push_back(p.first + p.second * 65536u);
  struct Walk {
    double Distance;
    int32_t Index;
  } walks[] = {{250, 6}, {300, 6}, {300.5, 5}, {800, 1}, {801, 4}, {-3, 8}};
  for (const Walk& w : walks) {
    CartManager->FWalked = 0;
    EXPECT_EQ(CartManager->FindDistanceBack(list, w.Distance), w.Index) << w.Distance;
  }
}

TEST_F(Carts, AProgressOutsideTheRoutesTablesLeavesTheVehicleUnplaced) {
  TCartRouteRecord route = Route1();
  for (int32_t k = 10; k < 12; ++k) route.Stops.push_back({1, 60 * k, 60 * k + 10});
  route.MapPoints.assign(18, {1001, 20, 1, 1});
  route.MapPoints.push_back({1000, 40, 77, 77});  // map point 19: past the 18 entries
  WriteCartFiles({Station(1, 1000), Station(10, 2400)}, {route}, {});
  CartManager = std::make_unique<TDorv_CartManager>();
  Receive(Hex("01 67 00 15 00"));  // docked at stop 11 of 10
  EXPECT_EQ(Cart(103).FX, 0);
  Receive(Hex("06 68 00 01"));  // on the map from map point 19 of 18
  EXPECT_EQ(Cart(104).FX, 0);
  EXPECT_EQ(Cart(104).FMoving, 0);
}

TEST_F(Carts, AVehicleComesOnTheMapAtItsEntryWithTheOwnRider) {
  Receive(Hex("06 67 00 03 E9 03 00 00 02"));
  const TDorv_Cart& cart = Cart(103);
  EXPECT_EQ(cart.FX, 3000);
  EXPECT_EQ(cart.FY, 900);
  EXPECT_EQ(cart.FMoving, 1);
  EXPECT_EQ(cart.FDocked, 0);
  EXPECT_EQ(cart.FFromPoint * 100 + cart.FToPoint, 506);  // map entry 2
  EXPECT_EQ(cart.FDirection, 4);
  EXPECT_EQ(cart.FProgress, 2);
  EXPECT_EQ(OwnRole->FCartId, 103);
  EXPECT_EQ(MapCtrl->FViewLeft, 2600);
  EXPECT_EQ(MapCtrl->FViewTop, 630);
  EXPECT_EQ(OwnMan()->FPosX, 3000);
  EXPECT_EQ(CartManager->FInteriorDrawn, 1);
}

// --- Drawing and the caption ------------------------------------------------------

TEST_F(Carts, TheDrawListTakesVehiclesNearTheView) {
  ASSERT_GE(CartManager->AddCart(101), 0);
  TDorv_Cart& cart = Cart(101);
  cart.FX = 1000, cart.FY = 800;
  struct Case {
    int32_t Left, Top;
    TSceneMode Mode;
    bool Listed;
  } cases[] = {{1150, 800, TSceneMode::OpenMap, true}, {1151, 800, TSceneMode::OpenMap, false},
               {50, 800, TSceneMode::OpenMap, false},  {51, 800, TSceneMode::OpenMap, true},
               {700, 810, TSceneMode::OpenMap, true},  {700, 811, TSceneMode::OpenMap, false},
               {700, 160, TSceneMode::OpenMap, false}, {700, 161, TSceneMode::OpenMap, true},
               {700, 500, TSceneMode::Town, false}};
  for (const Case& c : cases) {
    MapCtrl->ForgetDrawList();
    SceneCtrl->FSceneMode = c.Mode;
    CartManager->AddToDrawList(c.Left, c.Top);
    EXPECT_EQ(MapCtrl->FDrawCount, c.Listed ? 1 : 0) << c.Left << "," << c.Top;
  }
}

TEST_F(Carts, TheCaptionNamesRunNextStopRidersAndCountdown) {
  Receive(Hex("01 67 00 05 00"));  // docked at stop 3 (station 2: no record)
  TDorv_Cart& cart = Cart(103);
  cart.FX = 1000, cart.FY = 800;
  cart.FStation = 2;
  cart.FCountdown = 30;
  TDorv_Cart::TCaption caption = cart.BuildCaption(700, 500);
  EXPECT_EQ(caption.X, 250);
  EXPECT_EQ(caption.Y, 180);
  EXPECT_EQ(caption.Lines[0], CartRouteName(1) + "  " + GB("第") + " 3 " + GB("班"));
  EXPECT_EQ(caption.Lines[1], GB("下一站：") + CartStopName(1, 4));
  EXPECT_EQ(caption.Lines[2], GB("车内人数： ") + "0 " + GB("人"));
  EXPECT_EQ(caption.Lines[3], GB("约 ") + "30 " + GB("秒过后出发"));
  // At the tenth stop there is no next one; a station off the route names
  // the first.
  cart.FStation = 1;
  cart.FProgress = 5;
  EXPECT_EQ(cart.BuildCaption(0, 0).Lines[1], "");
  cart.FStation = 16;
  EXPECT_EQ(cart.BuildCaption(0, 0).Lines[1], GB("下一站：") + CartStopName(1, 1));
  // A ferry with three riders at the end of its run.
  ASSERT_GE(CartManager->AddCart(502), 0);
  TDorv_Cart& ferry = Cart(502);
  ferry.FSeats[1] = 5, ferry.FSeats[7] = 6, ferry.FSeats[20] = 9;
  ferry.FCountdown = 12;
  EXPECT_EQ(ferry.BuildCaption(0, 0).Lines[2], GB("船内人数： ") + "3 " + GB("人"));
  EXPECT_NE(ferry.BuildCaption(0, 0).Lines[3], "");
  ferry.FRunOpen = 0;
  EXPECT_EQ(ferry.BuildCaption(0, 0).Lines[3], "");
}

TEST_F(Carts, TheCountdownRunsWhileTheVehicleIsDrawn) {
  Receive(Hex("02 67 00 01"));
  TDorv_Cart& cart = Cart(103);
  EXPECT_EQ(cart.FCountdown, 30);
  TickClock += 1000;
  cart.Draw(0, 0);
  EXPECT_EQ(cart.FCountdown, 30);
  TickClock += 1;
  cart.Draw(0, 0);
  EXPECT_EQ(cart.FCountdown, 29);
  // Off the view for a while: the value waits.
  Later(5000);
  EXPECT_EQ(cart.FCountdown, 29);
}

}  // namespace
