#include <gtest/gtest.h>

#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// The own man 1 and the men 2 and 3 on the map.
class ManMarkers : public ::testing::Test {
protected:
  ManMarkers() {
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(1);
    for (int32_t id = 1; id <= 3; ++id) wb_Mans->AddMan(id);
    wb_Mans->MyRole = wb_Mans->FindMan(1);
    TickClock = 1000;
  }
  ~ManMarkers() override {
    wb_Mans.reset();
    OwnRole.reset();
    PlayerManager.reset();
    TickClock = 0;
  }
  static Twb_Man& Of(int32_t Id) { return *wb_Mans->FindMan(Id); }
  static int32_t Slot(int32_t Id) { return wb_Mans->IndexOf(Id); }
  static bool Flying(int32_t Id) { return Of(Id).FEffectFlags & 2; }
};

}  // namespace

TEST_F(ManMarkers, TimedPicturesSetTheirBitAndRestart) {
  wb_Mans->MarkMan(2);
  TickClock = 4000;
  wb_Mans->MarkMan(2);
  EXPECT_EQ(Of(2).FEffectFlags, 4);
  EXPECT_EQ(Of(2).FEffectTime, 4000u);
  EXPECT_EQ(Of(2).FEffectInterval, 180);
  wb_Mans->MarkMan(99);  // not held: nothing
  wb_Mans->UnmarkMan(Slot(2));
  EXPECT_EQ(Of(2).FEffectFlags, 0);

  wb_Mans->MarkVariant = 1;
  wb_Mans->StartAnimationA(Slot(3));
  EXPECT_EQ(Of(3).FEffectInterval, 250);
  EXPECT_EQ(Of(3).FEffectKind, 1);
  wb_Mans->StartAnimationB(Slot(3));
  EXPECT_EQ(Of(3).FEffectFlags, 1 | 16);
  EXPECT_EQ(Of(3).FEffectInterval, 80);
  // Variant 0 keeps the interval that was there.
  wb_Mans->MarkVariant = 0;
  Of(2).FEffectInterval = 33;
  wb_Mans->StartAnimationB(Slot(2));
  EXPECT_EQ(Of(2).FEffectFlags, 16);
  EXPECT_EQ(Of(2).FEffectInterval, 33);
  wb_Mans->StartAnimationA(Slot(2));
  EXPECT_EQ(Of(2).FEffectInterval, 180);
}

TEST_F(ManMarkers, AFlightCirclesACentreLeftOfTheMan) {
  Of(2).FPosX = 300;
  Of(2).FPosY = 200;
  wb_Mans->StartFlight(Slot(2));
  const Twb_Man& man = Of(2);
  EXPECT_TRUE(Flying(2));
  // K = round(30 / sqrt 2) = 21; y halves the ground-plane value.
  const uint16_t expected[8][2] = {{270, 185}, {249, 189}, {240, 200}, {249, 210},
                                   {270, 215}, {291, 210}, {300, 200}, {291, 189}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(man.FFlightPoints[i].X, expected[i][0]) << i;
    EXPECT_EQ(man.FFlightPoints[i].Y, expected[i][1]) << i;
  }
  EXPECT_EQ(man.FPosX, 300);
  EXPECT_EQ(man.FPosY, 200);
  EXPECT_EQ(man.FDestX, 291);
  EXPECT_EQ(man.FDestY, 189);
  EXPECT_EQ(man.FAnchorX, 300);
  EXPECT_EQ(man.FActionState, Twb_Man::FlightLoop);
  EXPECT_EQ(man.FFlight.PointIndex, 7);
  EXPECT_EQ(man.FFlight.Speed, 255);
  EXPECT_EQ(man.FFlight.Active, 0);
  EXPECT_EQ(man.FFlight.Duration, 10000);
  wb_Mans->ClearFlight(Slot(2));
  EXPECT_FALSE(Flying(2));
  EXPECT_EQ(Of(2).FAnchorX, 0);
  EXPECT_EQ(Of(2).FFlight.PointIndex, 0);
}

TEST_F(ManMarkers, TheJoiningManTakesTheOppositePointAndTheShorterFlight) {
  // The own man's look is below 128: Jing / 50 = 60 s of his own.
  OwnRole->FJing = 3000;
  Of(2).FPosX = 300;
  Of(2).FPosY = 200;
  wb_Mans->StartFlight(Slot(2));
  Of(2).FFlight.Duration = 40;
  wb_Mans->JoinFlight(1, 2);  // swapped: man 2 already flies
  EXPECT_TRUE(Flying(1));
  EXPECT_EQ(Of(1).FPosX, 240);
  EXPECT_EQ(Of(1).FPosY, 200);
  EXPECT_EQ(Of(1).FDestX, 249);
  EXPECT_EQ(Of(1).FDestY, 210);
  EXPECT_EQ(Of(1).FFlight.PointIndex, 3);
  EXPECT_EQ(Of(1).FFlight.PicturesShown, 0);
  EXPECT_EQ(Of(1).FFlight.Duration, 40);
  EXPECT_EQ(Of(2).FFlight.Duration, 40);
  EXPECT_EQ(Of(1).FFlight.Active, 1);
  EXPECT_EQ(Of(2).FFlight.Active, 1);
  // Both flying: a second join changes nothing; an absent man neither.
  Of(1).FPosX = 5;
  wb_Mans->JoinFlight(2, 1);
  wb_Mans->JoinFlight(3, 99);
  EXPECT_EQ(Of(1).FPosX, 5);
  EXPECT_FALSE(Flying(3));
  // Neither flies: A starts, then B joins.
  Of(3).FPosX = 100;
  Of(3).FPosY = 100;
  wb_Mans->ClearFlight(Slot(1));
  wb_Mans->JoinFlight(3, 1);
  EXPECT_TRUE(Flying(3));
  EXPECT_EQ(Of(1).FFlight.Duration, 60);
  EXPECT_EQ(Of(3).FFlight.Duration, 60);
}

TEST_F(ManMarkers, EndingAFlightOfOneFlierClearsBoth) {
  Of(2).FPosY = 200;
  wb_Mans->StartFlight(Slot(2));
  Of(2).FFlight.Height = 30;
  const int32_t y = Of(2).FPosY;
  wb_Mans->EndFlight(2, 3);
  EXPECT_FALSE(Flying(2));
  EXPECT_EQ(Of(2).FDestY, y + 30);  // its descent was prepared first
  EXPECT_EQ(Of(2).FFlight.Descending, 0);
  // Both flying: both come down and keep flying until they land.
  wb_Mans->StartFlight(Slot(2));
  wb_Mans->JoinFlight(2, 3);
  wb_Mans->EndFlight(2, 3);
  EXPECT_TRUE(Flying(2) && Flying(3));
  EXPECT_EQ(Of(2).FFlight.Descending, 1);
  EXPECT_EQ(Of(3).FFlight.Speed, 101);
}

// The couple flies its loop leg by leg, rising 2 pixels a leg toward the
// next way point, and lands when its descent reaches the ground.
TEST_F(ManMarkers, ACoupleFliesItsLoopRisingAndLandsAfterTheDescent) {
  Of(2).FPosX = 300;
  Of(2).FPosY = 200;
  wb_Mans->StartFlight(Slot(2));
  wb_Mans->JoinFlight(2, 3);
  TickClock += 1000;  // long enough for either first leg
  wb_Mans->Tick();
  const Twb_Man& a = Of(2);
  EXPECT_EQ(a.FPosX, 291);
  EXPECT_EQ(a.FPosY, 189);
  EXPECT_EQ(a.FFlight.PointIndex, 0);
  EXPECT_EQ(a.FFlight.Height, 2);
  EXPECT_EQ(a.FDestX, 270);
  EXPECT_EQ(a.FDestY, 183);
  EXPECT_EQ(a.FDirection, 4);
  const Twb_Man& b = Of(3);
  EXPECT_EQ(b.FPosX, 249);
  EXPECT_EQ(b.FPosY, 210);
  EXPECT_EQ(b.FFlight.PointIndex, 4);
  EXPECT_EQ(b.FDestY, 213);
  EXPECT_EQ(b.FDirection, 0);
  // Half way along the next leg the man is between its ends.
  TickClock += 80;
  wb_Mans->Tick();
  EXPECT_LT(a.FPosX, 291);
  EXPECT_GT(a.FPosX, 270);
  EXPECT_EQ(a.FActionState, Twb_Man::FlightLoop);

  wb_Mans->EndFlight(2, 3);
  ASSERT_EQ(a.FFlight.Descending, 1);
  const int32_t groundY = a.FDestY;
  TickClock += 1000;
  wb_Mans->Tick();
  EXPECT_EQ(a.FPosY, groundY);
  EXPECT_FALSE(Flying(2) || Flying(3));
  EXPECT_EQ(a.FActionState, Twb_Man::Idle);
  EXPECT_EQ(a.FFlight.Active, 0);
}
