/*
 * Checks the sea travel code at three levels: free geometry functions and tables, a boat manager
 * driven by direct calls, and the same manager driven by stage messages of code 186. The two ship
 * fixtures set TickClock to 50000 and share the global BoatManager; ShipManager makes a fresh one,
 * while ShipMessages starts without one so that a message has to create it. Wire input is built
 * with BodyBuilder or written as hex, low byte first, and outgoing requests are compared byte for
 * byte. Ships are named by id in calls but fetched by zero-based slot through GetBoat and
 * GetNpcBoat.
 */
#include "travel/ships.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "testkit/world_bodies.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/ship_files.h"
#include "testkit/stage_fixture.h"
#include "testkit/wire_frames.h"
#include "scene/wb_scene.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "engine/iso_projection.h"
#include "world/man_helpers.h"

namespace {

// Puts a global SceneCtrl with the given map number in place for the life of the object, because
// the area and harbour lookups take no map argument. The destructor empties the global, so two of
// these must not overlap: the end of the inner one would leave the outer one without a scene.
struct SceneOnMap {
  explicit SceneOnMap(uint16_t Map) {
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FMapNo = Map;
  }
  ~SceneOnMap() { SceneCtrl.reset(); }
};

}  // namespace

// Screen y grows downward, so a smaller Y is up. The directions run anticlockwise from up: 0 up, 2
// left, 4 down, 6 right, with 7 up and to the right. A target equal to the start gives 4.
TEST(SeaGeometry, DirectionsAndBearings) {
  struct Case {
    int32_t X, Y;
    uint8_t Direction;
  } cases[] = {{100, 50, 0}, {50, 100, 2}, {100, 150, 4}, {150, 100, 6}, {150, 50, 7}, {100, 100, 4}};
  for (const Case& c : cases) EXPECT_EQ(DirectionToPoint(100, 100, c.X, c.Y), c.Direction) << c.X << "," << c.Y;

  // Straight above and straight below both read 0; the row gives 90 or 270.
  EXPECT_EQ(CompassBearing(0, 100, 100, 100, 50), 0);
  EXPECT_EQ(CompassBearing(4, 100, 100, 100, 150), 0);
  // Bearings run clockwise from up, against the order of the directions: right is 90 and left 270,
  // direction 5 to the lower right gives 135 and direction 1 to the upper left 315.
  EXPECT_EQ(CompassBearing(6, 100, 100, 150, 100), 90);
  EXPECT_EQ(CompassBearing(2, 100, 100, 50, 100), 270);
  EXPECT_EQ(CompassBearing(5, 0, 0, 100, 100), 135);
  EXPECT_EQ(CompassBearing(7, 0, 100, 100, 0), 45);
  EXPECT_EQ(CompassBearing(1, 100, 100, 0, 0), 315);
  // A bearing a little off north-east by the table: tan 75 is 3.72 here.
  EXPECT_EQ(SeaTangentTable[75], 372);
  // 372 across and 100 up is a ratio of 3.72, exactly entry 75 in hundredths. At 373 the ratio is
  // past that entry and the result moves on to 76.
  EXPECT_EQ(CompassBearing(7, 0, 100, 372, 0), 75);
  EXPECT_EQ(CompassBearing(7, 0, 100, 373, 0), 76);
}

TEST(SeaGeometry, TablesHoldTheirKnownRows) {
  // Tangents are kept in hundredths and rounded: tan 1 is 0.0175 and becomes 2, tan 45 becomes
  // 100. At 90 degrees, where the tangent has no finite value, the entry is 65535, the largest
  // 16-bit number.
  EXPECT_EQ(SeaTangentTable[1], 2);
  EXPECT_EQ(SeaTangentTable[45], 100);
  EXPECT_EQ(SeaTangentTable[89], 5729);
  EXPECT_EQ(SeaTangentTable[90], 65535);
  EXPECT_EQ(NpcFiringRangeTable[0][0], 70);
  EXPECT_EQ(NpcFiringRangeTable[0][30], 396);
  EXPECT_EQ(NpcFiringRangeTable[6][29], 569);
  EXPECT_EQ(HeavyGunSpeedTable[0][30], 900);
  EXPECT_EQ(HeavyGunSpeedTable[6][1], 548);
  EXPECT_EQ(HeavyGunSpeedTable[11][30], 1040);
  // Bounds the first speed of a row from below and its last from above; the values between them
  // are not looked at.
  for (const auto& row : HeavyGunSpeedTable) {
    EXPECT_GE(row[0], 540);
    EXPECT_LE(row[30], 1140);
  }
  EXPECT_EQ(CompassDialIndex[6], 3);
  // This table is filled at run time, so the call has to come before the reads. It holds negated
  // sines: -1 at 90 degrees and a positive value at 270.
  FillSineTable();
  EXPECT_EQ(SeaSineTable[0], 0.0);
  EXPECT_DOUBLE_EQ(SeaSineTable[90], -1.0);
  EXPECT_LT(SeaSineTable[179], 0.0);
  EXPECT_GT(SeaSineTable[270], 0.0);
}

TEST(SeaGeometry, ProjectionFollowsTheMatrix) {
  float x = 0, y = 0, z = 0;
  // Screen y is half of map y, so 200 on the screen comes from 400 on the map and the projection
  // below leads back to 200. x passes through unchanged.
  UnprojectIsoPoint(300, 200, x, y);
  EXPECT_FLOAT_EQ(x, 300);
  EXPECT_FLOAT_EQ(y, 400);
  ProjectIsoPoint(300, 400, 0, x, y, z);
  EXPECT_FLOAT_EQ(x, 300);
  EXPECT_FLOAT_EQ(y, 200);
  // The halving and this depth belong to a tilt of 60 degrees: the cosine is 0.5 and the sine
  // 0.866, and -400 * 0.866 is -346.4.
  EXPECT_NEAR(z, -346.4, 0.01);
  ProjectIsoPoint(0, 0, -100, x, y, z);  // straight up
  // Height enters screen y through the same sine: -100 * 0.866 is -86.6, which is upward on the
  // screen.
  EXPECT_FLOAT_EQ(y, -86.6f);
}

TEST(SeaGeometry, NumeralsAndAreaNames) {
  // The lookup knows single Chinese numerals up to ten; text it does not know, such as ASCII
  // digits, gives 0.
  EXPECT_EQ(ChineseNumeralIndex(GB("十")), 10);
  EXPECT_EQ(ChineseNumeralIndex(GB("一")), 1);
  EXPECT_EQ(ChineseNumeralIndex("11"), 0);
  struct Case {
    uint16_t Map;
    const char* Name;
  } cases[] = {{9805, "第五海域"}, {9811, "第一一海域"}, {9820, "第二十海域"},
               {9821, "第二一海域"}, {9830, "第三十海域"}, {9840, ""}, {9800, ""}, {612, ""}};
  // The number in the name is the map number less 9800. 11 and 21 are written as two plain digits,
  // while 20 and 30 end in the sign for ten. Maps 9800 and 9840 lie outside the named range and
  // give an empty name, as does a land map such as 612.
  for (const Case& c : cases) {
    SceneOnMap scene(c.Map);
    EXPECT_EQ(SeaZoneName(), GB(c.Name)) << c.Map;
  }
}

TEST(SeaGeometry, HarbourZonesAreHalfOpen) {
  {
    SceneOnMap scene(9804);
    // This harbour spans 1200 to 1487 across and 4704 to 5072 down. The left and top edges belong
    // to it, the right and bottom edges do not, so 1486 is inside and 1487 outside.
    EXPECT_TRUE(IsInSeaSafeZone(1200, 4704));
    EXPECT_TRUE(IsInSeaSafeZone(1486, 5071));
    EXPECT_FALSE(IsInSeaSafeZone(1487, 4704));
    EXPECT_FALSE(IsInSeaSafeZone(1200, 5072));
    EXPECT_FALSE(IsInSeaSafeZone(1199, 4800));
  }
  for (const TSeaHarbourRect& r : SeaHarbourRects) {
    SceneOnMap scene(uint16_t(r.Map));
    EXPECT_TRUE(IsInSeaSafeZone(r.Left, r.Top)) << r.Map;
  }
  // Both points are tried on map 9802. The first is inside the harbour of 9804 above, so the map
  // has to match as well as the rectangle.
  SceneOnMap scene(9802);
  EXPECT_FALSE(IsInSeaSafeZone(1200, 4704));
  EXPECT_FALSE(IsInSeaSafeZone(10400, 1900));
}

// ---------------------------------------------------------------------------
// The manager and its ships
// ---------------------------------------------------------------------------

namespace {

// Gives each test an empty manager and a fixed clock, so that ticks depend on what the test itself
// adds to TickClock.
class ShipManager : public ::testing::Test {
protected:
  void SetUp() override {
    TickClock = 50000;
    BoatManager = std::make_unique<TDorv_BoatManager>();
  }
  void TearDown() override { BoatManager.reset(); }
  TDorv_BoatManager& M() { return *BoatManager; }
  // A 19-byte movement record.
  static std::string Move(int32_t Id, int32_t Vx, int32_t Vy, int32_t X, int32_t Y, int32_t DestX, int32_t DestY,
                          uint8_t Direction) {
    // Velocities travel with 30000 added so that negative ones fit an unsigned field: -100 is sent
    // as 29900. The fields add up to 4 + 7 * 2 + 1 = 19 bytes.
    return BodyBuilder().I32(Id).U16(uint16_t(Vx + 30000)).U16(uint16_t(Vy + 30000)).U16(0).U16(uint16_t(X))
        .U16(uint16_t(Y)).U16(uint16_t(DestX)).U16(uint16_t(DestY)).U8(Direction).Text();
  }
  // A computer ship's record of 14 bytes: id, hull, position and target. It has no field for the
  // kind, which comes from the last digit of the id.
  static std::string NpcRecord(int32_t Id, uint16_t Hull, uint16_t X, uint16_t Y, int32_t Target) {
    return BodyBuilder().I32(Id).U16(Hull).U16(X).U16(Y).I32(Target).Text();
  }
};

}  // namespace

TEST_F(ShipManager, AKnownShipOfAnotherPlayerIsNotChangedByAddBoat) {
  ASSERT_EQ(M().AddBoat(5, 3, "a", 100, 200, 400, 500), 0);
  // Id 5 is already held, so the call answers with its slot, 0, and ignores the other arguments.
  EXPECT_EQ(M().AddBoat(5, 4, "b", 900, 900, 1, 500), 0);
  const TDorv_Boat& ship = *M().GetBoat(0);
  EXPECT_EQ(ship.Name, "a");
  EXPECT_EQ(std::vector<int32_t>({ship.Kind, ship.X, ship.Y, ship.Hull}), std::vector<int32_t>({3, 100, 200, 400}));
  EXPECT_EQ(M().BoatCount, 1);
  // The own ship takes the new hull values and becomes OwnShip.
  M().OwnShipId = 5;
  // The link to OwnShip is made while adding, so OwnShipId has to be set before this call. Later
  // tests add their own ship a second time for the same reason.
  M().AddBoat(5, 3, "a", 0, 0, 10, 600);
  EXPECT_EQ(M().OwnShip, &ship);
  EXPECT_EQ(ship.MaxHull, 600);
  // A kind outside 1..8 makes no ship.
  EXPECT_EQ(M().AddBoat(6, 9, "x", 0, 0, 1, 1), -1);
  EXPECT_EQ(M().BoatCount, 1);
}

TEST_F(ShipManager, HullPicturesTurnAtThirtyPercentInSinglePrecision) {
  struct Case {
    uint8_t Kind;
    int32_t Hull;
    uint32_t Picture;
  } cases[] = {{1, 150, 20601}, {1, 149, 20609}, {3, 150, 20603}, {4, 100, 20608},
               {6, 149, 20607}, {8, 149, 20609}, {7, 1, 20602},   {7, 500, 20602}};
  int32_t id = 1;
  for (const Case& c : cases) {
    // Ids count from 1 and slots from 0. With a maximum of 500 the bound is 150, and a hull of
    // exactly 150 still shows the whole ship. The float nearest 0.3 is slightly above 0.3, so the
    // same product kept in double precision would come out just over 150 and spoil the equal case.
    const int32_t slot = M().AddBoat(id, c.Kind, "", 0, 0, 500, 500);
    M().SetHull(id, c.Hull);
    EXPECT_EQ(M().GetBoat(slot)->Picture, c.Picture) << int(c.Kind) << " " << c.Hull;
    ++id;
  }
  // Sinking: a wreck, kept from then on; the ghost ship keeps its look.
  M().SinkShip(1, 300, 300);
  EXPECT_EQ(M().GetBoat(0)->Picture, 41095u);
  // The wreck lies 70 below the given point: 300 + 70.
  EXPECT_EQ(M().GetBoat(0)->Y, 370);
  M().SetHull(1, 500);
  EXPECT_EQ(M().GetBoat(0)->Picture, 41095u);
  // Id 7 is the seventh case above, a ship of kind 7 in slot 6.
  M().SinkShip(7, 0, 0);
  EXPECT_EQ(M().GetBoat(6)->Picture, 20602u);
  // The own ship's damage follows its hull.
  M().OwnShipId = 2;
  M().AddBoat(2, 1, "", 0, 0, 149, 500);
  M().SetHull(2, 149);
  EXPECT_EQ(M().OwnShipDamaged, 1);
  M().SetHull(2, 150);
  EXPECT_EQ(M().OwnShipDamaged, 0);
}

TEST_F(ShipManager, RemovingShipsLowersTheHighWaterMark) {
  for (int32_t id = 1; id <= 3; ++id) M().AddBoat(id, 1, "", 0, 0, 1, 1);
  M().OwnShipId = 3;
  M().AddBoat(3, 1, "", 0, 0, 1, 1);
  M().RemoveShip(2);
  // BoatHigh is one past the last slot in use. Removing id 2 leaves a hole in slot 1 while slot 2
  // is still taken, so the mark stays at 3.
  EXPECT_EQ(M().BoatHigh, 3);
  M().RemoveShip(3);
  // With slot 2 free as well, the mark drops past the hole in slot 1 down to the ship in slot 0.
  EXPECT_EQ(M().BoatHigh, 1);
  EXPECT_EQ(M().OwnShip, nullptr);  // the freed ship let go of it
  M().RemoveShip(1);
  EXPECT_EQ(M().BoatHigh, 0);
  EXPECT_EQ(M().BoatCount, 0);
  M().RemoveShip(1);  // unknown: nothing
  EXPECT_EQ(M().BoatCount, 0);
}

TEST_F(ShipManager, AShipStepsAlongItsVelocityAndSailsPastItsDestination) {
  M().AddBoat(1, 1, "", 1000, 500, 1, 1);
  // The course from (1000, 500) to (1120, 500) points right, which gives the heading of 90 checked
  // below.
  M().ApplyShipMove(Move(1, 100, 0, 1000, 500, 1120, 500, 6));
  TDorv_Boat& ship = *M().GetBoat(0);
  EXPECT_EQ(ship.Heading, 90);
  std::vector<int32_t> xs;
  for (int i = 0; i < 10; ++i) {
    TickClock += 100;
    M().Tick();
    xs.push_back(ship.X);
  }
  // The ship moves 13 a tick, so it goes from 1117 to 1130 and the step crosses 1120 without
  // touching it.
  EXPECT_EQ(xs, std::vector<int32_t>({1013, 1026, 1039, 1052, 1065, 1078, 1091, 1104, 1117, 1130}));
  // 1120 was never landed on: the ship sails on.
  EXPECT_EQ(ship.State, 1);
  // One step a tick however long the tick was.
  TickClock += 1000;
  M().Tick();
  // 1130 + 13: ten times the usual time still gives a single step.
  EXPECT_EQ(ship.X, 1143);
}

TEST_F(ShipManager, ComputerShipsFromTheirRecords) {
  // A kind outside 1..6 is refused before anything is counted.
  EXPECT_EQ(M().AddNpcBoat(NpcRecord(100000017, 100, 10, 10, 0)), -1);
  EXPECT_EQ(M().AddNpcBoat(NpcRecord(100000010, 100, 10, 10, 0)), -1);
  EXPECT_EQ(M().NpcBoatCount, 0);
  EXPECT_EQ(M().NpcBoatHigh, 0);
  ASSERT_EQ(M().AddNpcBoat(NpcRecord(100000013, 1500, 5283, 5000, 0)), 0);
  const TDorv_NpcBoat& ship = *M().GetNpcBoat(0);
  EXPECT_EQ(ship.State, 0);
  EXPECT_EQ(ship.MaxHull, 1500);
  EXPECT_EQ(ship.GunCount, 2);
  // The home rectangle starts 250 left of the ship, 5283 - 250 = 5033, and 200 above it, 5000 -
  // 200 = 4800. The first patrol area is 125 wide, and the last ends at the bottom of the home
  // rectangle, 400 below its top.
  EXPECT_EQ(ship.HomeRect.Left, 5033);
  EXPECT_EQ(ship.Areas[0].Right, 5033 + 125);
  EXPECT_EQ(ship.Areas[11].Bottom, 4800 + 400);
  ASSERT_EQ(M().AddNpcBoat(NpcRecord(100000025, 100, 12700, 9500, 7)), 1);
  // A record that already names a target puts the ship into state 1 from the start.
  EXPECT_EQ(M().GetNpcBoat(1)->State, 1);
  // Near the map's edge the rectangle is held back: 12700 + 250 would be 12950 and 9500 + 200
  // would be 9700.
  EXPECT_EQ(M().GetNpcBoat(1)->HomeRect.Right, 12750);
  EXPECT_EQ(M().GetNpcBoat(1)->HomeRect.Bottom, 9550);
  // A target for an unknown computer ship changes nothing.
  M().SetNpcTarget(100000099, 3);
  M().SetNpcTarget(100000013, 3);
  EXPECT_EQ(ship.Target, 3);
  EXPECT_EQ(ship.State, 1);
}

TEST_F(ShipManager, AFiringAngleNeedsADistanceInsideTheBrackets) {
  M().AddNpcBoat(NpcRecord(100000011, 100, 1000, 1000, 0));
  const TDorv_NpcBoat& ship = *M().GetNpcBoat(0);
  // North: the first bracket starts at 70.
  EXPECT_EQ(ship.ChooseFiringAngle(1000, 1000 - 69), -1);
  EXPECT_EQ(ship.ChooseFiringAngle(1000, 1000 - 500), -1);  // past the last
  // Two angles reach this distance and the answer may differ from call to call, so the test asks
  // 20 times and accepts either.
  for (int i = 0; i < 20; ++i) {
    const int32_t angle = ship.ChooseFiringAngle(1000, 1000 - 72);  // bracket 15
    EXPECT_TRUE(angle == 15 || angle == 25) << angle;
  }
}

TEST_F(ShipManager, SteeringSendsOnlyARealChangeOfCourse) {
  ScopedRequestBuilder requests;
  M().OwnShipId = 1;
  M().AddBoat(1, 1, "", 5000, 5000, 1, 1);
  TDorv_Boat& ship = *M().GetBoat(0);
  ship.Heading = 45;
  // The ship already heads 45 degrees, so no request goes out, yet it starts moving.
  ship.SteerTo(5100, 4900);  // 45 degrees
  EXPECT_TRUE(requests.Queued().empty());
  EXPECT_EQ(ship.State, 1);
  ship.SteerTo(5500, 5500);
  // 87 00 is the new heading, 135; 7C 15 is 5500, once for x and once for y; 05 is the direction
  // to the lower right.
  EXPECT_EQ(requests.Queued(), std::vector<std::string>{Hex("9C 10 87 00 7C 15 7C 15 05")});
  requests.Clear();
  ship.DestX = ship.DestY = 5500;
  // Heading 0 differs from the bearing of 135, so it is the equal destination alone that holds the
  // request back here.
  ship.Heading = 0;
  ship.SteerTo(5500, 5500);  // its own destination
  EXPECT_TRUE(requests.Queued().empty());
  // Another ship than the manager's own sends nothing.
  M().OwnShipId = 2;
  ship.SteerTo(6000, 6000);
  EXPECT_TRUE(requests.Queued().empty());
}

// ---------------------------------------------------------------------------
// Ship messages (code 186)
// ---------------------------------------------------------------------------

namespace {

class ShipMessages : public StageFixture {
protected:
  void SetUp() override {
    StageFixture::SetUp();
    TickClock = 50000;
    // The tests need to see which message creates the manager, so none may be left over.
    BoatManager.reset();
  }
  void TearDown() override {
    BoatManager.reset();
    StageFixture::TearDown();
  }
};

}  // namespace

TEST_F(ShipMessages, ComputerShipsMoveTargetsAndBrokenRecords) {
  // 101 before any manager is dropped; 100 makes the manager.
  Stage->Dispatch(186, Hex("65 15 E1 F5 05"));
  EXPECT_EQ(BoatManager, nullptr);
  // Two complete records of 14 bytes, then two stray bytes that are too short for a third and must
  // not produce a ship.
  Stage->Dispatch(186, Hex("64") + BodyBuilder().I32(100000013).U16(1500).U16(5283).U16(5000).I32(0).Text() +
                           BodyBuilder().I32(100000025).U16(900).U16(100).U16(100).I32(0).Text() + Hex("01 02"));
  ASSERT_NE(BoatManager, nullptr);
  EXPECT_EQ(BoatManager->NpcBoatCount, 2);
  const TDorv_NpcBoat& ship = *BoatManager->GetNpcBoat(0);
  EXPECT_EQ(std::vector<int32_t>({ship.X, ship.Y, ship.State, ship.Hull}),
            std::vector<int32_t>({5283, 5000, 0, 1500}));
  // At home: the harbour table is empty here, so at (0, 0) with a full hull.
  Stage->Dispatch(186, Hex("65 16 E1 F5 05"));
  ASSERT_NE(BoatManager->GetNpcBoat(2), nullptr);
  // The message carries just an id, 100000022, so the hull comes from the kind in its last digit.
  EXPECT_EQ(BoatManager->GetNpcBoat(2)->Hull, 1000);  // kind 2

  // The id 100000013 followed by the target, E9 03 00 00, which is 1001.
  Stage->Dispatch(186, Hex("66 0D E1 F5 05 E9 03 00 00"));
  EXPECT_EQ(ship.Target, 1001);
  EXPECT_EQ(ship.State, 1);

  // A movement record: velocity, position, destination and direction.
  Stage->Dispatch(186, Hex("1B") + BodyBuilder().I32(100000013).U16(30100).U16(29900).U16(0).U16(6000).U16(6100)
                                       .U16(7000).U16(5000).U8(7).Text());
  EXPECT_EQ(std::vector<int32_t>({ship.VelocityX, ship.VelocityY, ship.X, ship.Y, ship.DestX, ship.Direction}),
            std::vector<int32_t>({100, -100, 6000, 6100, 7000, 7}));
  // A direction past 7 is a broken record (the dispatcher logs it):
  // nothing changes.
  EXPECT_ANY_THROW(Stage->Dispatch(186, Hex("1B") + BodyBuilder().I32(100000013).U16(30000).U16(30000).U16(0)
                                                        .U16(1).U16(1).U16(1).U16(1).U8(8).Text()));
  // The refused record held position 1 and velocity 0. Seeing 6000 and 100 shows that the
  // direction is checked before anything is stored.
  EXPECT_EQ(ship.X, 6000);
  EXPECT_EQ(ship.VelocityX, 100);
}

TEST_F(ShipManager, HitListsTakeTheShipsAroundALandingPoint) {
  M().OwnShipId = 1;
  M().AddBoat(1, 1, "", 5000, 5000, 1, 1);
  M().AddBoat(2, 1, "", 5499, 5399, 1, 1);
  M().AddBoat(3, 1, "", 5500, 5000, 1, 1);
  M().AddNpcBoat(NpcRecord(100000011, 1, 4500, 4600, 0));
  // The list holds ids of four bytes: 2 and 100000011. Ship 2 is 499 across and 399 down from the
  // landing; the computer ship is 500 left and 400 up, and that edge still counts. Ship 3, 500 to
  // the right, is out, and the own ship is left out although it sits at the centre.
  EXPECT_EQ(M().CollectHitShips(5000, 5000), Hex("02 00 00 00 0B E1 F5 05"));
  // The computer ship does not appear in this list.
  EXPECT_EQ(M().CollectHitPlayerShips(5000, 5000), Hex("01 00 00 00 02 00 00 00"));
}

TEST_F(ShipManager, DetectionNeedsTheOwnShipAndAPatrolAreaMayBeTooNarrowToDrawIn) {
  ScopedRequestBuilder requests;
  M().AddNpcBoat(NpcRecord(100000011, 1, 5000, 5000, 0));
  TDorv_NpcBoat& ship = *M().GetNpcBoat(0);
  // Without an own ship the pass does nothing (and reads nothing).
  M().UpdateNpcAggro();
  EXPECT_TRUE(requests.Queued().empty());
  // Added twice on purpose: the call after OwnShipId is set is the one that makes ship 9 the own
  // ship.
  M().AddBoat(9, 3, "", 5100, 5100, 1, 1);
  M().OwnShipId = 9;
  M().AddBoat(9, 3, "", 0, 0, 1, 1);
  M().UpdateNpcAggro();
  EXPECT_EQ(requests.Queued(), std::vector<std::string>{Hex("9C 3F 0B E1 F5 05 01")});
  // The target is set at once, without waiting for an answer to the request.
  EXPECT_EQ(ship.Target, 9);
  // A patrol area one pixel wide gives its middle instead of drawing for
  // ever.
  for (TRect& area : ship.Areas) area = {700, 300, 701, 300};
  // The areas are made alike, so the result does not depend on which one is chosen.
  ASSERT_TRUE(ship.ChooseDestination());
  EXPECT_EQ(ship.DestX, 700);
  EXPECT_EQ(ship.DestY, 300);
}

TEST(SeaTables, CountsAndNamesAreHeldToTheBytes) {
  TShipItemRecord mast;
  mast.Code = 5;
  mast.Name = "Mast";
  // The last element of each array is filled, so a field read from a wrong offset shows up.
  mast.MaterialItem[4] = 44155;
  mast.MaterialCount[4] = 10;
  mast.LifeSkillLevel[2] = 9;
  mast.Power = -3;
  mast.HullKind = 2;
  mast.Capacity = 7;
  // A count far past the records is held to what the bytes hold.
  for (int32_t declared : {1, 1000000}) {
    const auto items = ReadShipItemTable(ShipItemFileBytes({mast}, declared));
    ASSERT_EQ(items.size(), 1u) << declared;
    EXPECT_EQ(items[0].Name, "Mast");
    EXPECT_EQ(items[0].MaterialItem[4], 44155);
    EXPECT_EQ(items[0].LifeSkillLevel[2], 9);
    EXPECT_EQ(std::vector<int32_t>({items[0].Power, items[0].HullKind, items[0].Capacity}),
              std::vector<int32_t>({-3, 2, 7}));
  }
  // A negative count gives an empty table and no error.
  EXPECT_TRUE(ReadShipItemTable(ShipItemFileBytes({mast}, -5)).empty());
  // A name length byte past its field keeps the field's bytes only.
  std::string bytes = ShipItemFileBytes({mast});
  // Byte 5 is the length byte of the first name. 200 exceeds the field, and the name is cut to the
  // field's 20 bytes.
  bytes[5] = char(200);
  EXPECT_EQ(ReadShipItemTable(bytes)[0].Name.size(), 20u);
  std::string harbour = HarbourShipFileBytes({{100000013, "Junk", 5283, 5000}, {100000016, "Tall", 1, 2}});
  // The harbour file starts directly with a record, so byte 4, after the four-byte id, is the
  // length of the first name.
  harbour[4] = char(255);
  harbour += "xyz";  // a record cut short is not read
  const auto ships = ReadHarbourShipTable(harbour);
  ASSERT_EQ(ships.size(), 2u);
  EXPECT_EQ(ships[0].Name.size(), 22u);
  EXPECT_EQ(ships[1].Name, "Tall");
  // The fields behind the name sit at fixed places, so a wrong length does not shift them.
  EXPECT_EQ(ships[0].X, 5283);
}

TEST_F(ShipMessages, HullMovingSinkingRemovalShotsAndLandings) {
  BoatManager = std::make_unique<TDorv_BoatManager>();
  TDorv_BoatManager& m = *BoatManager;
  m.OwnShipId = 5;
  m.AddBoat(5, 3, "", 300, 300, 500, 500);
  m.AddBoat(6, 5, "", 400, 300, 500, 500);
  Stage->Dispatch(186, Hex("35") + BodyBuilder().I32(6).U16(149).Text());
  // 149 is below 30 percent of 500, so the picture is the damaged one.
  EXPECT_EQ(m.GetBoat(1)->Picture, 20607u);
  // Moving flags and removals leave the own ship alone.
  Stage->Dispatch(186, Hex("4B 05 00 00 00 01"));
  EXPECT_EQ(m.GetBoat(0)->State, 0);
  Stage->Dispatch(186, Hex("4B 06 00 00 00 01"));
  EXPECT_EQ(m.GetBoat(1)->State, 1);
  // A shot of ship 6 at (600, 300): its shell and its flash.
  Stage->Dispatch(186, Hex("33") + BodyBuilder().I32(6).U8(10).U16(44).U16(600).U16(300).U8(30).U8(1).U8(1).Text());
  EXPECT_EQ(m.ProjectileCount, 1);
  EXPECT_EQ(m.Projectiles[0]->Tag, 44u);
  EXPECT_EQ(m.FireCount, 1);
  // A landing on ship 6 (a large ship, kind 5): the blast and the wreckage.
  Stage->Dispatch(186, Hex("34") + BodyBuilder().U16(44).U16(30400).U16(30300).I32(6).U8(5).U8(0).Text());
  // The flash of the shot plus the two new effects. Landing positions are sent with 30000 added,
  // so 30400 means 400.
  EXPECT_EQ(m.FireCount, 3);
  EXPECT_EQ(m.Fires[1]->Kind, 9);
  EXPECT_EQ(m.Fires[2]->Kind, 8);
  // The blast is drawn by the kind the message names, also on a ship this
  // client does not hold: a small ship's blast at (x - 105, y - 185).
  Stage->Dispatch(186, Hex("34") + BodyBuilder().U16(45).U16(30500).U16(30300).I32(77).U8(1).U8(0).Text());
  // Just the blast is added this time, with no wreckage.
  ASSERT_EQ(m.FireCount, 4);
  EXPECT_EQ(std::vector<int32_t>({m.Fires[3]->Kind, m.Fires[3]->X, m.Fires[3]->Y}),
            std::vector<int32_t>({2, 500 - 105, 300 - 185}));
  // Two sinkings in one message, the own ship among them.
  if (!OwnRole) OwnRole = std::make_unique<Twb_Role>();
  // Ship 5 is the one this player is aboard; its sinking has to clear the field.
  OwnRole->FBoatId = 5;
  Stage->Dispatch(186, Hex("4D") + BodyBuilder().I32(6).U8(0).ByteText("Six").U16(410).U16(320).U8(0).I32(5)
                                       .U8(0).ByteText("").U16(300).U16(300).U8(0).Text());
  EXPECT_EQ(m.GetBoat(1)->State, 3);
  // 320 + 70, the same lowering of the wreck as with a direct call.
  EXPECT_EQ(m.GetBoat(1)->Y, 390);
  EXPECT_EQ(m.GetBoat(0)->State, 3);
  EXPECT_EQ(OwnRole->FBoatId, 0);
  Stage->Dispatch(186, Hex("3E 05 00 00 00"));
  Stage->Dispatch(186, Hex("3E 06 00 00 00"));
  EXPECT_EQ(m.IndexOfBoat(5), 0);
  EXPECT_EQ(m.IndexOfBoat(6), -1);
  // OwnRole is a global, so it is dropped here and does not reach the tests that follow.
  OwnRole.reset();
}
