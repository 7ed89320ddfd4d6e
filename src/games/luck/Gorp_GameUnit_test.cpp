// The shark screens' sprite: frames, the motion kinds inside each owner's
// area, the clipping at the edges and the saturating conversions.
#include "games/luck/Gorp_GameUnit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/wb_graph.h"
#include "platform/tick_clock.h"
#include "testkit/data_folder.h"
#include "testkit/picture_fill.h"
#include "testkit/shark_pictures.h"
#include "ui/wb_menu_type.h"

namespace {

// Gives each test a fixed clock, a mouse far from the units and an empty 800 by 600 back buffer.
// FData is constructed before SetUp writes the pictures and outlives TearDown.
class SharkUnit : public testing::Test {
protected:
  void SetUp() override {
    WriteSharkPictures();
    // Tests advance time by hand from here. Being far above 30, it lets a unit whose FStepTime is
    // still 0 step on its first tick.
    TickClock = 100000;
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    MenuHandler->FMouseX = -100;
    MenuHandler->FMouseY = -100;
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    BackBuffer.reset();
    MenuHandler.reset();
  }
  // Counts the pixels that are not 0; Right and Bottom are excluded.
  static int32_t Pixels(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
    int32_t n = 0;
    for (int32_t y = Top; y < Bottom; ++y)
      for (int32_t x = Left; x < Right; ++x) n += BackBuffer->ScanLine(y)[x] != 0;
    return n;
  }
  static void Clear() {
    FillPicture(*BackBuffer, 0);
  }
  ScopedDataFolder FData;
};

TEST(SharkUnitNumbers, SharkColoursNameTheirPictures) {
  EXPECT_EQ(SharkPictureName(2), "A_S_Blue");
  EXPECT_EQ(SharkPictureName(5), "") << "a colour outside 1-4 has no picture";
}

TEST_F(SharkUnit, AStripPlayedOnceStaysOnItsLastFrame) {
  TGorp_GameUnit gate("A_S_Paling", TGorp_UnitOwner::Race, 8);
  gate.SetLayout(407, 95, ukOnce, 0, 296, 148);
  // Eight frames need seven advances, and 301 ms is the shortest wait that passes the 300 ms
  // interval.
  for (int32_t frame = 1; frame <= 7; ++frame) {
    TickClock += 301;
    gate.Tick();
    EXPECT_EQ(gate.FFrame, frame);
  }
  for (int32_t more = 0; more < 5; ++more) {
    TickClock += 301;
    gate.Tick();
  }
  EXPECT_EQ(gate.FFrame, 7);
  EXPECT_EQ(gate.FX, 407);
  // 300 ms is not more than the interval.
  TGorp_GameUnit slow("A_S_Paling", TGorp_UnitOwner::Race, 8);
  slow.SetLayout(0, 0, ukOnce, 0, 296, 148);
  // The constructor stamped the frame time at the current clock, so exactly 300 ms have passed.
  TickClock += 300;
  slow.Tick();
  EXPECT_EQ(slow.FFrame, 0);
}

TEST_F(SharkUnit, AFollowerStepsTowardItsGoalAndStopsUnderTheMouse) {
  TGorp_GameUnit shark("A_S_Blue", TGorp_UnitOwner::Training, 8);
  shark.SetLayout(268, 243, ukFollow, 600, 50, 123);
  const int32_t x0 = shark.FPosX, y0 = shark.FPosY;
  shark.Tick();
  EXPECT_EQ(shark.FPosX, x0) << "the goal is its position";
  // Speed 600 makes a step of 4.5 px whatever the distance, so the three steps below are equal
  // although the goal comes nearer.
  shark.FGoalX = x0 + 100;
  for (int32_t step = 1; step <= 3; ++step) {
    shark.Tick();
    EXPECT_EQ(shark.FPosX, x0 + 4 * step) << "trunc of 4.5";
    EXPECT_EQ(shark.FPosY, y0);
    EXPECT_EQ(shark.FX, shark.FPosX - 61);
  }
  // The mouse on its centre line: within 5 px and inside its height.
  const struct {
    // Dx counts from the centre, Dy from the top edge, so 49 is the last row of a height of 50.
    int32_t Dx, Dy;
    bool Stops;
  } mice[] = {{0, 0, true}, {4, 0, true}, {-5, 49, true}, {5, 0, false}, {0, 50, false}, {0, -1, false}};
  for (const auto& m : mice) {
    // Set anew for each row, since a stop pulls the goal back onto the position.
    shark.FGoalX = shark.FPosX + 100;
    shark.FGoalY = shark.FPosY;
    MenuHandler->FMouseX = shark.FPosX + m.Dx;
    MenuHandler->FMouseY = shark.FY + m.Dy;
    const int32_t before = shark.FPosX;
    shark.Tick();
    EXPECT_EQ(shark.FPosX == before, m.Stops) << m.Dx << "," << m.Dy;
    EXPECT_EQ(shark.FGoalX == shark.FPosX, m.Stops);
  }
  // Held inside the area's inset: the centre line never above 45 + h/2.
  MenuHandler->FMouseX = -100;
  shark.FGoalY = -5000;
  // The centre has 198 px to climb at 4 px a tick, so about 50 ticks reach the limit and the rest
  // show that it holds.
  for (int32_t step = 0; step < 200; ++step) shark.Tick();
  EXPECT_EQ(shark.FPosY, 0 + 25 + 45);
}

TEST_F(SharkUnit, ASwimmerStepsOncePer30MsAndAtLeastOnePixelAtTheTopFactor) {
  TGorp_GameUnit racer("A_S_Red", TGorp_UnitOwner::Race, 8);
  racer.SetLayout(400, 200, ukSwim, 0, 50, 123);
  racer.FSpeedFactor = 10000;
  // So small that the computed step truncates to 0; the pixel moved comes from the minimum at
  // factor 10000.
  racer.FSpeedScale = 1e-9;
  racer.FGoalX = racer.FPosX - 50;
  const int32_t x0 = racer.FPosX;
  racer.Tick();
  EXPECT_EQ(racer.FPosX, x0 - 1);
  TickClock += 29;
  racer.Tick();
  EXPECT_EQ(racer.FPosX, x0 - 1) << "a second tick within 30 ms";
  TickClock += 1;
  racer.Tick();
  EXPECT_EQ(racer.FPosX, x0 - 2);
  // Below the top factor a tiny step is none.
  racer.FSpeedFactor = 9999;
  TickClock += 30;
  racer.Tick();
  EXPECT_EQ(racer.FPosX, x0 - 2);
  // Speeds from the wire that are not numbers, or huge, step no further
  // than the goal and never leave the int32 range.
  for (const double scale : {std::nan(""), double(INFINITY), 1e308, -1e308}) {
    racer.FSpeedFactor = 200;
    racer.FSpeedScale = scale;
    // A goal 10 px away makes the limit visible: a step without the clamp would leave the range of
    // 10 on either side.
    racer.FGoalX = racer.FPosX - 10;
    const int32_t before = racer.FPosX;
    TickClock += 30;
    racer.Tick();
    EXPECT_GE(racer.FPosX, before - 10) << scale;
    EXPECT_LE(racer.FPosX, before + 10) << scale;
  }
}

TEST_F(SharkUnit, ASwimmerAtTheLeftEdgeShowsLessOfItselfAndNothingPastHalfItsWidth) {
  TGorp_GameUnit racer("A_S_Red", TGorp_UnitOwner::Race, 8);
  racer.SetLayout(300, 200, ukSwim, 0, 50, 123);
  racer.FSpeedFactor = 10000;
  racer.FSpeedScale = 1e-9;  // 1 px a step
  racer.FGoalX = -38;
  // With the frame fixed, the pixel counts below can change through the clipping alone.
  racer.FFrameInterval = 1u << 30;  // one frame throughout
  int32_t lastLeft = -1, shownBefore = 1 << 30;
  // Closer than w/2 + 12 to Left (97): drawn at Left, less and less of it.
  while (racer.FPosX > 97 - 61 + 1) {
    TickClock += 30;
    racer.Tick();
    if (racer.FPosX < 97 + 61 + 12) {
      EXPECT_EQ(racer.FX, 97);
      EXPECT_EQ(racer.FVisible, 1);
      EXPECT_GE(racer.FSrcRect.Left, lastLeft);
      lastLeft = racer.FSrcRect.Left;
      // Compares the count at every tenth position, as each count reads the whole buffer.
      if (racer.FPosX % 10 == 0) {
        Clear();
        racer.Paint();
        const int32_t shown = Pixels(0, 0, 800, 600);
        EXPECT_LE(shown, shownBefore);
        shownBefore = shown;
      }
    }
  }
  // Past Left - w/2 the rectangle turns over: nothing is drawn, and the
  // unit still counts as visible.
  for (int32_t step = 0; step < 60; ++step) {
    // Sixty more steps of 1 px take the centre from 37 to -23, still short of the goal at -38, so
    // the racer is moving throughout.
    TickClock += 30;
    racer.Tick();
  }
  EXPECT_LT(racer.FPosX, 97 - 61);
  EXPECT_GT(racer.FSrcRect.Left, racer.FSrcRect.Right);
  // FX is pinned to the left edge, and visibility looks at that corner, not at the rectangle.
  EXPECT_EQ(racer.FVisible, 1);
  Clear();
  racer.Paint();
  EXPECT_EQ(Pixels(0, 0, 800, 600), 0);
}

TEST_F(SharkUnit, APassingUnitSlidesInWholeAndVanishesPastTheRightEdge) {
  TGorp_GameUnit bomb("f_S_Bomb", TGorp_UnitOwner::Training, 1);
  bomb.SetLayout(0, 0, ukPass, 1, 25, 28);
  // Starts at the left edge of the training area, which sets the goal to 715 - 28 = 687.
  bomb.Launch(85, 100, 4);
  bomb.Tick();
  EXPECT_EQ(bomb.FX, 85);
  EXPECT_EQ(bomb.FSrcRect.Left, 28 - 4) << "its rightmost 4 columns first";
  int32_t ticks = 1;
  // The unit vanishes on tick 165, at 85 + 4 x 165 = 745; the bound of 1000 ends the loop if it
  // never does.
  while (bomb.FVisible && ticks < 1000) {
    bomb.Tick();
    ++ticks;
    if (bomb.FVisible) {
      EXPECT_LE(bomb.FPosX, 715 + 28);
    }
  }
  EXPECT_GT(bomb.FPosX, 715 + 28);
  EXPECT_EQ(bomb.FVisible, 0);
}

TEST_F(SharkUnit, AFallingItemEntersFromTheTopEdgeAndAScrollCoversTheArea) {
  TGorp_GameUnit leg("", TGorp_UnitOwner::Catching, 1);
  // SetLayout is not called here: the kind is set directly, and Place supplies the size and the
  // picture.
  leg.FKind = ukFall;
  leg.Place(200, 12, "F_S_Leg", 5, 95, 43);
  leg.Tick();
  EXPECT_EQ(leg.FY, 12);
  EXPECT_EQ(leg.FSrcRect.Top, 95 - 5);
  // Falling 5 px a tick from 12, the item passes 458 + 95 = 553 on tick 109, well within the 200.
  for (int32_t step = 0; step < 200 && leg.FVisible; ++step) leg.Tick();
  EXPECT_EQ(leg.FVisible, 0);
  EXPECT_GT(leg.FPosY, 458 + 95);
  // Kind 1 draws two copies; after any number of steps the area's columns
  // are covered.
  TGorp_GameUnit water("F_S_Deep", TGorp_UnitOwner::Race, 3);
  // The layout spans 85 to 715, the race area widened by 12 px on each side, which are the limits
  // Scroll wraps at.
  water.SetLayout(85, 0, ukScroll, 1, 470, 630);
  water.FSpeed = 6;
  // At 6 px a step the goal wraps on ticks 53, 159 and 265, so the samples fall before and after
  // several wraps.
  for (int32_t step = 0; step < 300; ++step) {
    water.Tick();
    if (step % 37 != 0) continue;
    Clear();
    water.Paint();
    for (const int32_t x : {100, 300, 500, 700})
      EXPECT_NE(BackBuffer->ScanLine(200)[x], 0) << "step " << step << " x " << x;
  }
}

TEST_F(SharkUnit, AUnitWithoutAPictureOrOwnerDrawsNothing) {
  // This unit has a picture but no owner, the next an owner but no picture. SetLayout makes both
  // visible, so it is Draw that must refuse them.
  TGorp_GameUnit none("A_S_Blue", TGorp_UnitOwner::None, 8);
  none.SetLayout(300, 200, ukStill, 0, 50, 123);
  TGorp_GameUnit plain("", TGorp_UnitOwner::Race, 8);
  plain.SetLayout(300, 200, ukSwim, 0, 50, 123);
  Clear();
  none.Paint();
  plain.Paint();
  EXPECT_EQ(Pixels(0, 0, 800, 600), 0);
  TGorp_GameUnit blue("A_S_Blue", TGorp_UnitOwner::Race, 8);
  blue.SetLayout(300, 200, ukStill, 0, 50, 123);
  blue.Paint();
  EXPECT_GT(Pixels(300, 200, 423, 250), 0);
  EXPECT_EQ(Pixels(423, 200, 800, 250), 0) << "one frame of the strip";
}

}  // namespace
