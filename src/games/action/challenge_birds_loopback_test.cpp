// The server's bird challenge end to end: the headless stage on the test
// clock against the local test gateway playing "challenge_birds" on the
// sample scene 1201. The player looks for a bird in the frame, presses on it, carries it
// to the basket that blinks and lets go there, until every bird is in a
// basket; the second challenge is left to run out, and the server's event
// no longer shown takes the panel's counter away. The gateway checks the
// reports byte for byte. Frames are left in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "frame/wb_controlform.h"
#include "games/action/DorvGame.h"
#include "platform/app.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/bird_player.h"
#include "testkit/gateway_process.h"
#include "testkit/mini_game_loopback.h"
#include "ui/wb_cursor.h"

namespace {

class BirdsLoopback : public MiniGameLoopback {
protected:
  // The panel's event counter ("剩余黄金猪：" and the count, in its orange)
  // in a frame of the windows, at either of its two heights.
  bool EventCounterDrawn() {
    Frame();
    const int32_t top = ControlForm->FTop;
    for (const int32_t y0 : {top - 100, top - 60})
      for (int32_t y = std::max(y0, 0); y < y0 + 20 && y < 600; ++y)
        for (int32_t x = 570; x < 800; ++x)
          if (FFrame.Pixel(x, y) == 0xFC00) return true;
    return false;
  }
  bool TickUntil(const std::function<bool()>& Done, int32_t Ticks) {
    for (int32_t i = 0; i < Ticks; ++i) {
      if (Done()) return true;
      Tick();
    }
    return Done();
  }
  // One bird from the frame into the basket that blinks.
  void CatchOne(bool& Shown) {
    int32_t x = 0, y = 0;
    if (!TickUntil([&] { return !Bird || FindBirdOnScreen(*BackBuffer, x, y); }, 100) || !Bird) return;
    MenuHandler->MouseMove(0, x, y);
    MenuHandler->MouseDown(mbLeft, 0, x, y);
    Tick();
    if (MouseCursor->Table().Applied() != 18) {
      MenuHandler->MouseUp(mbLeft, 0, x, y);
      Tick();
      return;
    }
    int32_t basket = 0;
    TickUntil([&] { return (basket = LitBasketOnScreen(*BackBuffer)) != 0; }, 100);
    if (!Shown && basket) {
      WriteGameFrame("challenge_birds_lit_basket.png");
      Shown = true;
    }
    BasketMiddle(basket ? basket : 1, x, y);
    MenuHandler->MouseMove(0, x, y);
    Tick();
    MenuHandler->MouseUp(mbLeft, 0, x, y);
    Tick();
  }
};

}  // namespace

TEST_F(BirdsLoopback, TheBirdChallengeIsWonByDropsAndLostByTime) {
  GatewayProcess gateway(ScenarioFile("challenge_birds"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] {
    GameFrame();
    return Bird && Flushed();
  })) << gateway.Output();
  EXPECT_EQ(SceneCtrl->FMiniGameKind, 64u);
  EXPECT_EQ(ControlForm->FEventKind, 3);
  EXPECT_TRUE(EventCounterDrawn());
  ASSERT_EQ(BirdList.size(), 15u);
  bool shown = false;
  for (int32_t tries = 0; tries < 400 && Bird && Bird->Remaining > 0 && Bird->Counter > 0; ++tries) CatchOne(shown);
  ASSERT_TRUE(Bird);
  EXPECT_EQ(Bird->Remaining, 0) << "every bird in a basket in time";
  Tick();
  WriteGameFrame("challenge_birds_result.png");
  ASSERT_TRUE(TickUntil([] { return !Bird; }, 400));
  ASSERT_TRUE(RunUntil([] {
    GameFrame();
    return Flushed();
  })) << gateway.Output();
  // The second challenge, left alone: 3 + 60 seconds and the result's 3.
  ASSERT_TRUE(RunUntil([] {
    GameFrame();
    return Bird != nullptr;
  })) << gateway.Output();
  ASSERT_TRUE(TickUntil([] { return !Bird; }, 4000));
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();
  // The server's event kind 3 no longer shown takes the counter away.
  ASSERT_TRUE(RunUntil([this] { return !EventCounterDrawn(); })) << gateway.Output();
  EXPECT_EQ(ControlForm->FEventKind, 3);
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}
