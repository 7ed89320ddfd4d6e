// The needle tattoo, fly stabbing and the quick-blade duel end to end: the
// headless stage on the test clock against the local test gateway playing
// "needle_flies_blade" on the sample scene 1201. Each game is asked of the
// scene's embroidery master: a press on his name, then on the row of his
// question whose map effect starts it (no server message starts them). Each
// is played as a player plays it: the needle dragged by the mouse,
// the flies and the arrows answered by the arrow keys as the screen shows
// them. Frames are left in the build folder.
#include <gtest/gtest.h>

#include <string>

#include "games/action/Fim_FastBlade.h"
#include "games/action/kiv_FlapFly.h"
#include "games/action/tul_CarveBee.h"
#include "platform/app.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/mini_game_loopback.h"

namespace {

class NeedleFliesBladeLoopback : public MiniGameLoopback {
protected:
  // Drags the needle from the start through the six checkpoints. A
  // creature's touch or a slip puts the needle back: the player waits until
  // it may be moved, grabs it again and goes on from where it lies.
  void DragThroughCheckpoints() {
    const int32_t path[6][2] = {{116, 196}, {196, 367}, {446, 399}, {251, 117}, {452, 114}, {647, 205}};
    int32_t offsetX = 0, offsetY = 0;
    for (int32_t tries = 0; tries < 200 && CarveBee && CarveBee->State != 88; ++tries) {
      Ttul_CarveBee& game = *CarveBee;
      if (!game.Dragging) {
        for (int32_t i = 0; i < 500 && ((game.State != 0 && game.State != 4) || game.HitFlag); ++i) Tick();
        const TRect grab = CarveNeedle->GrabRect;
        const int32_t pressX = (grab.Left + grab.Right) / 2, pressY = (grab.Top + grab.Bottom) / 2;
        offsetX = CarveNeedle->X - pressX;
        offsetY = CarveNeedle->Y - pressY;
        MenuHandler->MouseMove(0, pressX, pressY);
        MenuHandler->MouseDown(mbLeft, 0, pressX, pressY);
      }
      // The first checkpoint not reached yet.
      size_t next = 0;
      while (next < 5 && game.Reached[next]) ++next;
      MenuHandler->MouseMove(0, path[next][0] - offsetX, path[next][1] - offsetY);
      Tick();
    }
    MenuHandler->MouseUp(mbLeft, 0, 0, 0);
  }
  void Press(uint16_t Key) {
    MenuHandler->KeyDown(Key, 0);
    Tick();
  }
  void Release(uint16_t Key) { MenuHandler->KeyUp(Key, 0); }
  // Fly stabbing: the player stabs into the zone a fly is in, once the man
  // may stab again, and lets the key go. Answers whether the screen showed
  // the success.
  bool StabFlies() {
    const uint16_t keys[3] = {37, 38, 39};
    bool shown = false;
    for (int32_t i = 0; i < 4000 && FlapFly && FlapFly->FliesLeft > 0 && Playing(); ++i) {
      Tkiv_FlapFly& game = *FlapFly;
      int32_t zone = -1;
      if (TickClock.Peek() - game.PoseTime > 500 && TickClock.Peek() - game.StartTime < 50000)
        for (int32_t z = 0; z < 3 && zone < 0; ++z)
          for (const auto& fly : FlyTable)
            if (fly && !fly->Dead && fly->HitTest(game.Zones[size_t(z)])) zone = z;
      if (zone < 0) {
        Tick();
        continue;
      }
      Press(keys[zone]);
      if (!shown && game.HitZone != 0) WriteGameFrame("flies_stab.png");
      shown = shown || game.HitZone != 0;
      Release(keys[zone]);
    }
    return FlapFly && FlapFly->FliesLeft == 0;
  }
  // The quick-blade duel: once the row stops and the input row shows, the
  // player types the eight arrows it shows, one a frame.
  void TypeBladeRows() {
    const uint16_t keys[4] = {38, 40, 37, 39};
    bool shown = false;
    for (int32_t i = 0; i < 6000 && FastBlade && FastBlade->Ending == 0; ++i) {
      TFim_FastBlade& game = *FastBlade;
      if (game.ShowTimer && game.InputOpen && game.EnteredCount < 8) {
        if (!shown && game.EnteredCount == 4) WriteGameFrame("blade_typing.png");
        shown = shown || game.EnteredCount == 4;
        Press(keys[game.Sequence[game.EnteredCount] & 3]);
      } else {
        Tick();
      }
    }
  }
  // The game ends by itself (the test clock runs on) and its requests go out.
  void UntilLeft() {
    for (int32_t i = 0; i < 3000 && Playing(); ++i) Tick();
    EXPECT_FALSE(Playing());
    ASSERT_TRUE(RunUntil([] { return Flushed(); }));
  }
};

}  // namespace

TEST_F(NeedleFliesBladeLoopback, EachGameOfAMapEffectIsPlayedToItsEnd) {
  GatewayProcess gateway(ScenarioFile("needle_flies_blade"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201)) << gateway.Output();
  Later(10100);

  // The tattoo of the master's type-18 row: played after its ten seconds,
  // reported.
  ASSERT_TRUE(StartFromNpc(18, 10)) << gateway.Output();
  ASSERT_TRUE(CarveBee);
  Tick(520);
  DragThroughCheckpoints();
  EXPECT_EQ(CarveBee->State, 88);
  WriteGameFrame("needle_flies_blade_tattoo.png");
  UntilLeft();

  // Kind 19, the tattoo with the snake, the centipede and the spider, of a
  // type-26 row: its follow-up runs the won event.
  Later(10100);
  ASSERT_TRUE(StartFromNpc(26, 19)) << gateway.Output();
  ASSERT_TRUE(CarveBee);
  EXPECT_EQ(CarveBee->Mode, 1);
  Tick(520);
  WriteGameFrame("needle_creatures.png");
  DragThroughCheckpoints();
  const bool tattooed = CarveBee && CarveBee->State == 88;
  UntilLeft();
  EXPECT_TRUE(tattooed);
  EXPECT_TRUE(FollowedUp(tattooed, 19));

  // Kind 27, fly stabbing: the follow-up says what the screen said.
  RandSeed = 20261216;
  ASSERT_TRUE(StartFromNpc(26, 27)) << gateway.Output();
  const bool stabbed = StabFlies();
  UntilLeft();
  EXPECT_TRUE(FollowedUp(stabbed, 27));

  // Kind 28, the quick-blade duel: five rows typed win it.
  ASSERT_TRUE(StartFromNpc(26, 28)) << gateway.Output();
  TypeBladeRows();
  ASSERT_TRUE(FastBlade);
  EXPECT_EQ(FastBlade->Outcome, 1u);
  Tick();
  WriteGameFrame("blade_won.png");
  UntilLeft();
  EXPECT_TRUE(FollowedUp(true, 28));

  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}
