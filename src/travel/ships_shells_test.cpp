#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/SarnSound.h"
#include "frame/wb_commandform.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

class SeaShells : public ::testing::Test {
protected:
  void SetUp() override {
    TickClock = 50000;
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FMapNo = 9802;
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    BoatManager = std::make_unique<TDorv_BoatManager>();
  }
  void TearDown() override {
    BoatManager.reset();
    MapCtrl.reset();
    CtrlBoat.reset();
    wb_Mans.reset();
    SceneCtrl.reset();
  }
  TDorv_BoatManager& M() { return *BoatManager; }
  // Ticks in 50 ms steps until every projectile has gone (at most 10 s).
  void TickUntilLanded() {
    for (int i = 0; i < 200 && M().ProjectileCount > 0; ++i) {
      TickClock += 50;
      M().Tick();
    }
  }
  int32_t FiresOfKind(uint8_t Kind) const {
    int32_t n = 0;
    for (const auto& fire : BoatManager->Fires) n += fire && fire->Kind == Kind;
    return n;
  }
};

}  // namespace

TEST_F(SeaShells, BallisticsByDirectionGroupAndAngleBand) {
  struct Case {
    int32_t Angle;
    uint8_t ShooterClass;
    int32_t Speed;
    float Gravity;
  } cases[] = {{30, 1, 390, 900}, {45, 1, 480, 720}, {15, 3, 500, 1000}, {44, 2, 520, 750}, {30, 5, 0, 900}};
  for (const Case& c : cases) {
    // Straight east: the horizontal row.
    const TDorv_Ammunition shell(1, c.Angle, 1000, 1000, 1400, 1000, c.ShooterClass);
    EXPECT_EQ(shell.Direction, 6);
    if (c.ShooterClass != 5) { EXPECT_EQ(shell.Speed, c.Speed) << c.Angle; }
    EXPECT_FLOAT_EQ(shell.Gravity, c.Gravity) << c.Angle;
  }
  // North-east, diagonal: band A of class 2.
  EXPECT_EQ(TDorv_Ammunition(1, 20, 1000, 1000, 1300, 700, 2).Speed, 430);
  // A heavy gun outside 15..45 makes no shell.
  EXPECT_THROW(TDorv_Ammunition(1, 46, 0, 0, 100, 100, 4), std::invalid_argument);
}

// Points far out, whose products leave 32 bits, keep their side: a flight
// run far past its line is still seen beyond it.
TEST_F(SeaShells, SideOfLineHoldsForPointsFarOut) {
  TDorv_Ammunition shell(1, 30, 0, 0, 100, 0, 1);
  EXPECT_EQ(shell.SideOfLine(50, -10), 1);
  EXPECT_EQ(shell.SideOfLine(50, 10), -1);
  EXPECT_EQ(shell.SideOfLine(70, 0), 7);
  shell.SetReferenceLine(0, 0, 2000000000, 2000000000);
  EXPECT_EQ(shell.SideOfLine(-2000000000, 2000000000), -1);
  EXPECT_EQ(shell.SideOfLine(2000000000, -2000000000), 1);
  EXPECT_EQ(shell.SideOfLine(-2147483647 - 1, -2147483647 - 1), 7);
}

TEST_F(SeaShells, ALandingReportsTheShipsAroundItButNotInAHarbour) {
  ScopedRequestBuilder requests;
  M().AddBoat(7, 1, "", 1300, 4950, 1, 1);
  // On a map without a harbour the hit list follows the three fields.
  M().AddProjectile(5, 1, 30, 1210, 4900, 1450, 4900, 1, 0, 1);
  TickUntilLanded();
  ASSERT_EQ(requests.Queued().size(), 1u);
  const std::string report = requests.Queued()[0];
  ASSERT_EQ(report.size(), 2u + 6u + 4u);
  EXPECT_EQ(report.substr(0, 4), Hex("9C 20 05 00"));
  const int32_t x = uint8_t(report[4]) | uint8_t(report[5]) << 8;
  EXPECT_GT(x, 1300);
  EXPECT_LT(x, 1487);
  EXPECT_EQ(report.substr(8), Hex("07 00 00 00"));
  EXPECT_EQ(M().ProjectileCount, 0);
  // The same flight lands in the harbour of 9804: six bytes only, and for a
  // computer ship's shell sub-code 64.
  requests.Clear();
  SceneCtrl->FMapNo = 9804;
  M().AddProjectile(6, 1, 30, 1210, 4900, 1450, 4900, 1, 1, 1);
  TickUntilLanded();
  ASSERT_EQ(requests.Queued().size(), 1u);
  EXPECT_EQ(requests.Queued()[0].size(), 8u);
  EXPECT_EQ(requests.Queued()[0].substr(0, 4), Hex("9C 40 06 00"));
}

TEST_F(SeaShells, ALobPeaksAtTwoThirdsOfItsDistanceHalfWay) {
  FillSineTable();
  TDorv_Ammunition lob(13, 0, 1000, 1000, 1300, 1000, 5);
  lob.Mode = 4;
  EXPECT_EQ(lob.ArcHeight, 200);
  TickClock += 600;  // 150 of 300 px at 250 px/s
  lob.Update();
  EXPECT_EQ(lob.X, 1150);
  EXPECT_EQ(lob.Height, -200);
  TickClock += 600;
  lob.Update();
  EXPECT_EQ(lob.Mode, 0);
  EXPECT_EQ(lob.X, 1300);
  EXPECT_EQ(lob.Height, 0);
}

TEST_F(SeaShells, ShellsWithoutAListOfTheirOwnLeaveTheirSlotAfterLanding) {
  // Wreckage (7) and festival (13) shells have no list that takes them
  // off; they go with the update after their landing, as a gun shell (2)
  // goes at its landing.
  for (uint8_t kind : {7, 13, 2}) ASSERT_GE(M().AddProjectile(kind, kind, 30, 500, 500, 800, 500, 0, 0, 1), 0);
  EXPECT_EQ(M().ProjectileCount, 3);
  TickUntilLanded();
  EXPECT_EQ(M().ProjectileCount, 0);
  EXPECT_EQ(M().FindFreeProjectileSlot(), 0);
  // A shell whose start and target share their ground point lands at once.
  ASSERT_EQ(M().AddProjectile(9, 13, 30, 500, 500, 500, 500, 1, 0, 1), 0);
  TickClock += 50;
  M().Tick();
  EXPECT_EQ(M().Projectiles[0]->Mode, 0);
  TickClock += 50;
  M().Tick();
  EXPECT_EQ(M().ProjectileCount, 0);
}

TEST_F(SeaShells, WreckageEndsInEightSplashes) {
  ASSERT_EQ(M().AddFire(3, 7, 1000, 1000, 0), 0);
  for (int i = 0; i < 10; ++i) {
    TickClock += 101;
    M().DrawFires(0, 0);
  }
  EXPECT_TRUE(M().Fires[0]->Finished);
  EXPECT_EQ(FiresOfKind(6), 8);
  EXPECT_EQ(M().FireCount, 9);
  for (const auto& fire : M().Fires)
    if (fire && fire->Kind == 6) {
      EXPECT_GE(fire->X, 1000 - 99 + 60);
      EXPECT_LE(fire->X, 1000 + 99 + 200);
    }
  // The tick frees the finished wreckage.
  M().Tick();
  EXPECT_EQ(M().FireCount, 8);
  EXPECT_EQ(M().Fires[0], nullptr);
  // An unknown kind makes nothing.
  EXPECT_EQ(M().AddFire(1, 22, 0, 0, 0), -1);
}

TEST_F(SeaShells, HitEffectsByShipKindAndTheMuzzleFlash) {
  SoundForm = std::make_unique<TsoundForm>();
  if (!SoundForm->EffectsOn()) SoundForm->ToggleEffects();
  M().AddBoat(9, 3, "", 500, 500, 1, 1);
  M().GetBoat(0)->Direction = 0;
  M().ShowHitEffects(4, 3, 500, 500, 9, 0);
  EXPECT_EQ(FiresOfKind(3), 1);
  EXPECT_EQ(FiresOfKind(7), 1);
  // Attached to the ship: it follows it.
  const TDorv_AmmuFire& blast = *M().Fires[0];
  EXPECT_EQ(blast.Anchor, 0);
  EXPECT_EQ(blast.OffsetX, 105);
  // The ghost and the explosive ship show nothing, but are heard.
  const int32_t before = M().FireCount;
  LastEffectName.clear();
  M().ShowHitEffects(5, 7, 500, 500, 9, 0);
  M().ShowHitEffects(5, 8, 500, 500, 9, 1);
  EXPECT_EQ(M().FireCount, before);
  EXPECT_EQ(LastEffectName, "AMMU08");
  // A medium ship heading north fires north from its gun, with its flash.
  M().FireFromShip(9, 500, 100, 77, 1, 30, 1, 1);
  ASSERT_EQ(M().ProjectileCount, 1);
  const TDorv_Ammunition& shell = *M().Projectiles[0];
  EXPECT_EQ(shell.StartX, 500);
  EXPECT_EQ(shell.StartY, 490);
  EXPECT_EQ(shell.Tag, 77u);
  EXPECT_EQ(FiresOfKind(1), 1);
  SoundForm.reset();
}

TEST_F(SeaShells, ATwoMinuteBarGrowsAPixelEveryTwoAndAHalfSeconds) {
  TDorv_TimeBar bar;
  bar.Setup(3, {0, 0, 48, 6}, {10, 10, 60, 20}, 21, 31, 120);
  struct Step {
    uint32_t At;
    int32_t Width;
  } steps[] = {{2499, 0}, {2500, 1}, {5000, 2}, {119999, 47}, {120000, 48}};
  const uint32_t start = TickClock;
  for (const Step& s : steps) {
    TickClock = start + s.At;
    bar.Update();
    EXPECT_EQ(bar.BarRect.Right - bar.BarRect.Left, s.Width) << s.At;
    EXPECT_EQ(bar.Full, s.Width == 48) << s.At;
  }
}

TEST_F(SeaShells, OnlyTheCaptainSteersAndTheSailedDistanceStopsAt800) {
  ScopedRequestBuilder requests;
  CtrlBoat = std::make_unique<TDorv_CtrlBoat>();
  PutOwnMan(9804, 5000, 5000, 2);
  M().OwnShipId = 1;
  M().AddBoat(1, 1, "", 5000, 5000, 1, 1);
  // A crew member (own man 2) on captain 1's ship: nothing.
  M().SteerOwnShip(5500, 5500);
  EXPECT_TRUE(requests.Queued().empty());
  EXPECT_EQ(M().SailedDistance, 0);
  wb_Mans.reset();
  PutOwnMan(9804, 5000, 5000, 1);
  CtrlBoat->FAnchorX = 5000;
  CtrlBoat->FAnchorY = 5000;
  M().SteerOwnShip(5600, 5800);  // 1000 px
  EXPECT_EQ(requests.Queued().size(), 1u);
  EXPECT_EQ(M().SailedDistance, 800);
  M().SteerOwnShip(5000, 5000);
  EXPECT_EQ(M().SailedDistance, 800);
  EXPECT_EQ(CtrlBoat->FAnchorX, 5600);  // no longer counted from
}

TEST_F(SeaShells, ABowOnLandStopsTheShipButKeepsItMoving) {
  MirtDraw = std::make_unique<TMirt_Draw>();
  // Land on the tile east of (1000, 480): a small ship's bow reaches it.
  const int32_t col = 1040 / TileSize, row = 480 / TileSize;
  MirtDraw->FLandBits[size_t(col / 8) * MaxMapRows + size_t(row)] |= uint8_t(1 << (col % 8));
  M().AddBoat(1, 1, "", 990, 480, 1, 1);
  M().ApplyShipMove(BodyBuilder().I32(1).U16(30100).U16(30000).U16(0).U16(990).U16(480).U16(3000).U16(480).U8(6));
  TDorv_Boat& ship = *M().GetBoat(0);
  for (int i = 0; i < 5; ++i) {
    TickClock += 100;
    M().Tick();
  }
  EXPECT_EQ(ship.VelocityX, 0);
  EXPECT_EQ(ship.State, 1);
  const int32_t stoppedAt = ship.X;
  TickClock += 100;
  M().Tick();
  EXPECT_EQ(ship.X, stoppedAt);
  MirtDraw.reset();
}

TEST_F(SeaShells, AnExplosiveShipReportsOnlyTheFirstShipItTouches) {
  ScopedRequestBuilder requests;
  PutOwnMan(9802, 3000, 3000, 1);
  M().OwnShipId = 1;
  M().AddBoat(1, 8, "", 3000, 3000, 1, 1);
  M().AddBoat(2, 1, "", 3020, 3010, 1, 1);
  M().AddNpcBoat(BodyBuilder().I32(100000011).U16(1).U16(2990).U16(2990).I32(0).Text());
  for (int i = 0; i < 3; ++i) {
    TickClock += 100;
    M().Tick();
  }
  // The player ship before the computer ship, with the own position.
  EXPECT_EQ(requests.Queued(), std::vector<std::string>{Hex("9E 45 B8 0B B8 0B")});
  EXPECT_EQ(M().GetBoat(0)->Exploded, 1);
}

// In the sea war on the headquarters map an explosive ship sails past the
// ships of its own side and goes off on the other side's.
TEST_F(SeaShells, InTheSeaWarAnExplosiveShipSparesItsOwnSide) {
  ScopedRequestBuilder requests;
  SceneCtrl->FMapNo = 9857;
  CommandForm = std::make_unique<Twb_CommandForm>();
  CommandForm->FSeaBattle = 1;
  PutOwnMan(9857, 3000, 3000, 1);
  M().OwnShipId = 1;
  M().AddBoat(1, 8, "", 3000, 3000, 1, 1);
  M().AddBoat(2, 1, "", 3020, 3010, 1, 1);
  M().GetBoat(0)->Side = M().GetBoat(1)->Side = 1;
  const auto ticks = [this] {
    for (int i = 0; i < 3; ++i) {
      TickClock += 100;
      M().Tick();
    }
  };
  ticks();
  EXPECT_TRUE(requests.Queued().empty());
  EXPECT_EQ(M().GetBoat(0)->Exploded, 0);
  M().AddBoat(3, 1, "", 2980, 3020, 1, 1);
  M().GetBoat(2)->Side = 2;
  ticks();
  EXPECT_EQ(requests.Queued(), std::vector<std::string>{Hex("9E 45 B8 0B B8 0B")});
  EXPECT_EQ(M().GetBoat(0)->Exploded, 1);
  CommandForm.reset();
}

TEST_F(SeaShells, TheViewShakesElevenTimesByTheSeededDraws) {
  MapCtrl->FViewLeft = MapCtrl->FViewTop = 1000;
  RandSeed = 12345;
  int32_t dx = 0, dy = 0;
  for (int i = 0; i < 11; ++i) {
    dx += Random(100) - 50;
    dy += Random(100) - 50;
  }
  RandSeed = 12345;
  M().Shaking = 1;
  for (int i = 0; i < 20; ++i) {
    TickClock += 101;
    M().Tick();
  }
  EXPECT_EQ(M().Shaking, 0);
  EXPECT_EQ(M().ShakeCount, 0);
  EXPECT_EQ(MapCtrl->FViewLeft, 1000 + dx);
  EXPECT_EQ(MapCtrl->FViewTop, 1000 + dy);
}

// On the deck with a rod in hand, the scene's tick turns the cursor to the
// hot-spot shape over a spot and keeps it there tick after tick; off the
// spots it turns back.
TEST_F(SeaShells, OnTheDeckTheCursorKeepsTheHotSpotUnderTheMouse) {
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  MouseCursor = std::make_unique<Twb_Cursor>();
  MirtDraw = std::make_unique<TMirt_Draw>();
  SceneCtrl->FSceneMode = TSceneMode::Town;
  PutOwnMan(9802, 1070, 370, 1);
  M().OwnShipId = 1;
  M().AtSea = 1;
  M().AddBoat(1, 3, "", 500, 500, 1, 1);
  M().GetBoat(0)->MapPress(0, 0);
  ASSERT_EQ(M().OnDeck, 1);
  MouseCursor->SetShape(20);  // the rod in hand
  const auto tick = [] {
    TickClock += 50;
    SceneCtrl->Tick();
  };
  tick();  // the view settles on the own man
  // The medium ship's spot (1057, 351)-(1100, 400), then beside it.
  const auto mouseAt = [](int32_t X, int32_t Y) {
    MenuHandler->MouseMove(0, X - MapCtrl->FViewLeft, Y - MapCtrl->FViewTop);
  };
  mouseAt(1070, 370);
  for (int i = 0; i < 3; ++i) {
    tick();
    EXPECT_EQ(MouseCursor->FShape, 21) << i;
    EXPECT_EQ(MirtDraw->FWorkSpotKind, 2) << i;
  }
  mouseAt(1100, 370);
  tick();
  EXPECT_EQ(MouseCursor->FShape, 20);
  EXPECT_EQ(MirtDraw->FWorkSpotKind, -1);
  MirtDraw.reset();
  MouseCursor.reset();
  MenuHandler.reset();
}

TEST_F(SeaShells, GatePolygonsAndAPressOnTheOwnShip) {
  struct Case {
    int32_t X, Y, Gate;
  } cases[] = {{5350, 5500, 1}, {5455, 5700, 1}, {5200, 5400, 0}, {4800, 5900, 2}, {4640, 5800, 0}, {0, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(TDorv_Boat::GateRegionAt(c.X, c.Y), c.Gate) << c.X << "," << c.Y;

  M().OwnShipId = 1;
  M().AddBoat(1, 3, "", 500, 500, 1, 1);
  M().AddBoat(2, 3, "", 900, 500, 1, 1);
  // Not at sea yet, or another's ship: nothing.
  M().GetBoat(0)->MapPress(0, 0);
  M().AtSea = 1;
  M().GetBoat(1)->MapPress(0, 0);
  EXPECT_EQ(M().OnDeck, 0);
  M().GetBoat(0)->MapPress(0, 0);
  EXPECT_EQ(M().OnDeck, 1);
}

TEST_F(SeaShells, ADamagedShipBurnsOnItsDeckUntilItsHullIsMended) {
  M().OwnShipId = 1;
  M().AtSea = 1;
  M().AddBoat(1, 3, "", 500, 500, 100, 500);
  M().SetHull(1, 100);
  ASSERT_EQ(M().OwnShipDamaged, 1);
  // Going on deck lights the medium ship's 18 small and 10 large flames.
  M().GetBoat(0)->MapPress(0, 0);
  EXPECT_EQ(M().DeckFiresShown, 1);
  int32_t small = 0, large = 0;
  for (const auto& fire : M().DeckFires) {
    ASSERT_TRUE(fire);
    (fire->Kind == 1 ? small : large) += 1;
  }
  EXPECT_EQ(std::make_pair(small, large), std::make_pair(18, 10));
  EXPECT_EQ(M().DeckFires[0]->X, 223 - 125);
  EXPECT_EQ(M().DeckFires[27]->Y, 480 - 205);
  M().SetHull(1, 400);
  EXPECT_EQ(M().DeckFiresShown, 0);
  for (const auto& fire : M().DeckFires) EXPECT_FALSE(fire);
  // The hot spots of a medium ship's deck, in map points.
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  MapCtrl->FViewLeft = 1000;
  MapCtrl->FViewTop = 300;
  MenuHandler->FMouseX = 60;
  MenuHandler->FMouseY = 60;
  EXPECT_TRUE(M().IsMouseOnDeckSpot());  // (1060, 360)
  MenuHandler->FMouseX = 100;  // (1100, 360): the right edge is outside
  EXPECT_FALSE(M().IsMouseOnDeckSpot());
  MenuHandler.reset();
}
