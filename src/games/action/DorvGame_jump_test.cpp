// Light-foot jumping: landing, jumps, hurting stones, sinking logs, spikes,
// the loss and the gauge, played on the test clock.
#include <gtest/gtest.h>

#include "engine/wb_file.h"
#include "games/action/DorvGame.h"
#include "engine/wb_graph.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/mini_game_harness.h"
#include "testkit/mini_game_pictures.h"
#include "ui/wb_menu_type.h"

namespace {

// Tests put the hero and a single stone into a known state, advance the clock with Frame and then
// read the hero's fields.
class LightFootJumping : public MiniGameHarness {
protected:
  LightFootJumping() {
    Files::ForceDirectories(DataFolder + "pic");
    WriteMiniGamePictures(DataFolder);
  }
  // Kind 4 past its opening second, with one still stone of Type under the
  // hero's feet (the river rises and drifts no more) and the mouse on the
  // hero.
  TStone& Standing(int32_t Type, int32_t StoneY = 300) {
    Restart(4);
    // At 59 or more the river would still set the hero on the first stone in each step, so the
    // counter goes to 58.
    FlyStone->Counter = 58;
    FlyStone->ActiveStones = 1;
    FlyStone->RiseSpeed = FlyStone->SideSpeed = 0;
    TStone& s = JumpObjects[0];
    s.Type = Type;
    // With both ends and the target at the same X the stone has no range to drift in.
    s.X = s.OriginX = s.MinX = s.MaxX = s.TargetX = 200;
    s.Y = s.OriginY = StoneY;
    TPlayerJump& hero = *PlayerJump;
    hero.X = hero.OriginX = 240;
    // The feet are probed at Y + 72, here two pixels below the stone's top, so the first step
    // counts as a landing.
    hero.Y = hero.OriginY = StoneY - 70;
    hero.Airborne = false;
    // 74 leads from the screen to the game area and 42 to the hero's middle, which keeps DX near
    // zero so that he does not walk.
    MenuHandler->FMouseX = 74 + 240 + 42;
    MenuHandler->FMouseY = 300;
    return s;
  }
};

TEST_F(LightFootJumping, EachStoneTypeCarriesTheHeroAtItsLandingOffset) {
  struct Case {
    int32_t Type, Offset;
  };
  for (const Case c : {Case{1, 7}, Case{2, 15}, Case{3, 24}, Case{4, 7}}) {
    Standing(c.Type);
    Frame();
    EXPECT_FALSE(PlayerJump->Airborne) << c.Type;
    // The type 3 rock, for example, has offset 24, so the hero stands at 300 + 24 - 75 = 249.
    EXPECT_EQ(PlayerJump->Y, 300 + c.Offset - 75) << c.Type;
  }
}

TEST_F(LightFootJumping, AJumpMovesUpAndAsideAtOnceAndNeverFromTheAir) {
  struct Case {
    int32_t Button, DX;
  };
  for (const Case c : {Case{0, -65}, Case{1, 65}}) {
    Standing(1);
    // The first frame lets him settle at the landing height, so the jump is measured from a stable
    // place.
    Frame();
    const int32_t x = PlayerJump->X, y = PlayerJump->Y;
    Press(c.Button, 74 + 240 + 42, 300);
    MenuHandler->FMouseX = 74 + 240 + 42;
    Frame();
    EXPECT_EQ(PlayerJump->X, x + c.DX) << c.Button;
    EXPECT_EQ(PlayerJump->Y, y - 50) << c.Button;
    EXPECT_FALSE(PlayerJump->JumpLeft || PlayerJump->JumpRight);
    // After the jump his feet are at 254, above the stone's box that begins at 295, so this step
    // finds no ground.
    Frame();
    EXPECT_TRUE(PlayerJump->Airborne) << "the fall begins";
  }
  // A press in the air does not jump there.
  Standing(1, 400);
  PlayerJump->Y = 100;
  Frame();
  ASSERT_TRUE(PlayerJump->Airborne);
  const int32_t y = PlayerJump->Y;
  Press(1, 74 + 240 + 42, 300);
  Frame();
  // A jump would have lifted him by 50; a larger Y shows that he simply kept falling.
  EXPECT_GT(PlayerJump->Y, y);
}

TEST_F(LightFootJumping, RocksHurtEveryOneAndAHalfSecondsAndTheSharpOneThrows) {
  struct Case {
    int32_t Type;
    int32_t Health;  // after 1.5 s and a tick
    bool Thrown;
  };
  for (const Case c : {Case{1, 37, false}, Case{2, 32, true}, Case{3, 32, false}}) {
    TStone& s = Standing(c.Type);
    Frame();
    // The hurt clock starts when the hero is created, so the first contact costs nothing.
    EXPECT_EQ(PlayerJump->Health, 37) << c.Type;
    // This brings the time just past 1500 ms, when a rock takes its 5 points from 37.
    Frame(1481);
    EXPECT_EQ(PlayerJump->Health, c.Health) << c.Type;
    if (c.Thrown) { EXPECT_EQ(PlayerJump->X, s.X + 188); }
  }
}

TEST_F(LightFootJumping, ALogSinksAfterOneAndAHalfSeconds) {
  Standing(4);
  Frame();
  EXPECT_TRUE(FlyStone->Sinking);
  // 1400 ms on the log is still below the limit of 1500; the 200 ms that follow go past it.
  Frame(1400);
  EXPECT_FALSE(PlayerJump->Airborne);
  Frame(200);
  EXPECT_TRUE(PlayerJump->Airborne) << "pulled down with the log";
}

TEST_F(LightFootJumping, SpikesHurtOnePointEveryOneAndAHalfSeconds) {
  // A stone holding the hero up against the spikes (spike 2 at (87, 49)).
  Standing(1, 100);
  // The stone at height 100 holds the hero at Y 32, so his body covers x 60 to 104 and y 37 to
  // 117, with just the one spike tip inside.
  PlayerJump->X = PlayerJump->OriginX = 60;
  JumpObjects[0].X = JumpObjects[0].OriginX = JumpObjects[0].MinX = JumpObjects[0].MaxX = JumpObjects[0].TargetX = 20;
  MenuHandler->FMouseX = 74 + 60 + 42;
  Frame(1501);
  EXPECT_EQ(PlayerJump->Health, 36);
  // The hit restarted the wait, so a short frame costs nothing more.
  Frame();
  EXPECT_EQ(PlayerJump->Health, 36);
  Frame(1501);
  EXPECT_EQ(PlayerJump->Health, 35);
}

TEST_F(LightFootJumping, TheGameIsLostAboveTheTopBelowTheRiverOrWithoutHealth) {
  struct Case {
    int32_t Y, Health;
    bool Dead;
  };
  // The cases lie on both sides of each limit: -6 and 481 lose, -5 does not, and health is lost at
  // -1 but not at 0.
  const Case cases[] = {{-6, 37, true}, {481, 37, true}, {200, -1, true}, {-5, 37, false}, {200, 0, false}};
  for (const Case& c : cases) {
    Restart(4);
    FlyStone->ActiveStones = 0;
    PlayerJump->Y = PlayerJump->OriginY = c.Y;
    // A fall that has not moved a pixel by the next tick.
    PlayerJump->MoveStart = TickClock + 20;
    PlayerJump->Airborne = true;
    PlayerJump->FallSpeed = 0;
    PlayerJump->Health = c.Health;
    Frame();
    EXPECT_EQ(PlayerJump->Dead, c.Dead) << c.Y << " " << c.Health;
    if (!c.Dead) continue;
    // Death is noticed at the end of one step; the next one writes the result and starts the wait
    // before the end.
    Frame();
    EXPECT_EQ(MiniGameWon, 0);
    EXPECT_TRUE(RunUntil([this] { return !Running(); }, 300));
  }
}

TEST_F(LightFootJumping, TheGaugeIsRedForTheHealthLeft) {
  Standing(1);
  PlayerJump->Health = 20;
  for (const bool rgb555 : {false, true}) {
    Rgb555Display = rgb555;
    Surface display(800, 600);
    PlayerJump->PaintGauge(display);
    const int32_t x = PlayerJump->X + 95, y = PlayerJump->Y - 4;
    EXPECT_EQ(display.Pixel(x, y), rgb555 ? 0x7C00 : 0xF800);
    EXPECT_EQ(display.Pixel(x + 19, y + 2), rgb555 ? 0x7C00 : 0xF800);
    // The colour value has red in its low byte: 0xFFEEEE is full blue with slightly less green and
    // red, which packs to 0xEF7F or, with five bits of green, 0x77BF.
    EXPECT_EQ(display.Pixel(x + 20, y), rgb555 ? 0x77BF : 0xEF7F);
    EXPECT_EQ(display.Pixel(x + 36, y + 2), rgb555 ? 0x77BF : 0xEF7F);
    EXPECT_EQ(display.Pixel(x + 37, y), 0);
    EXPECT_EQ(display.Pixel(x, y + 3), 0);
  }
  // The display format is global, so it is put back before anything else draws.
  Rgb555Display = false;
  PlayerJump->Dead = true;
  Surface display(800, 600);
  PlayerJump->PaintGauge(display);
  EXPECT_EQ(display.Pixel(PlayerJump->X + 95, PlayerJump->Y - 4), 0) << "no gauge once lost";
}

}  // namespace
