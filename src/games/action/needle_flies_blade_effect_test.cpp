// The needle tattoo of kind 19, fly stabbing and the quick-blade duel as a
// type-26 effect starts them: each is played to a win, and the win runs
// the effect's won event.
#include <gtest/gtest.h>

#include "engine/wb_file.h"
#include "scene/Mirt_EventClass.h"
#include "games/action/Fim_FastBlade.h"
#include "games/action/kiv_FlapFly.h"
#include "games/action/tul_CarveBee.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/mini_game_harness.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu_type.h"

namespace {

class WonByEffect : public MiniGameHarness {
protected:
  WonByEffect() {
    Files::ForceDirectories(DataFolder + "pic");
    WriteMiniGamePictures(DataFolder);
  }
  // Starts the game of Number from a type-26 effect whose won event shows a
  // notice.
  void StartFrom(int32_t Number) {
    TMirt_Effect row = Row(26);
    row.NumB = Number;
    const int32_t n = AddRow(1, row);
    TMirt_Effect notice = Row(14);
    notice.NumB = 40;
    SetText(40, "won");
    AddRow(101, notice);
    EventPack->Effects.At(n)->FBattle.WinEvent = 101;
    Fire(1);
    Frame();
    TakeRequests();
  }
  // The game ends by itself; the won event follows.
  void ExpectWonEnd() {
    ASSERT_TRUE(RunUntil([this] { return !Running(); }, 2000));
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{Hex("8A 13"), Hex("24 05 01")}));
    ASSERT_FALSE(SceneCtrl->FEffects.empty());
    EXPECT_EQ(SceneCtrl->FEffects.back()->FType, 14);
  }
};

TEST_F(WonByEffect, TheTattooOfKindNineteen) {
  StartFrom(19);
  ASSERT_EQ(SceneCtrl->FMiniGameKind, 19u);
  ASSERT_TRUE(CarveBee && CarveNeedle);
  EXPECT_EQ(CarveBee->Mode, 1);
  for (int i = 0; i < 520; ++i) Frame();
  WriteFrame("needle_tattoo_creatures.png");
  // The player grabs the needle by its middle and drags it from checkpoint
  // to checkpoint.
  const TRect grab = CarveNeedle->GrabRect;
  const int32_t pressX = (grab.Left + grab.Right) / 2, pressY = (grab.Top + grab.Bottom) / 2;
  const int32_t offsetX = CarveNeedle->X - pressX, offsetY = CarveNeedle->Y - pressY;
  Press(mbLeft, pressX, pressY);
  const int32_t path[6][2] = {{116, 196}, {196, 367}, {446, 399}, {251, 117}, {452, 114}, {647, 205}};
  for (const auto& at : path) {
    MenuHandler->FMouseX = at[0] - offsetX;
    MenuHandler->FMouseY = at[1] - offsetY;
    Frame();
  }
  EXPECT_EQ(CarveBee->State, 88);
  ExpectWonEnd();
}

TEST_F(WonByEffect, FlyStabbing) {
  StartFrom(27);
  ASSERT_EQ(SceneCtrl->FMiniGameKind, 27u);
  ASSERT_TRUE(FlapFly);
  for (int i = 0; i < 30; ++i) Frame();
  WriteFrame("fly_stabbing.png");
  // Every fly in the left zone at once: one stab kills them all.
  for (auto& fly : FlyTable) {
    fly->X = 80;
    fly->Y = 50;
  }
  Key(37);
  EXPECT_EQ(FlapFly->FliesLeft, 0);
  const uint32_t won = TickClock;
  ExpectWonEnd();
  EXPECT_GT(TickClock - won, 6000u);
}

TEST_F(WonByEffect, TheQuickBladeDuel) {
  StartFrom(28);
  ASSERT_EQ(SceneCtrl->FMiniGameKind, 28u);
  ASSERT_TRUE(FastBlade);
  constexpr uint16_t keys[4] = {38, 40, 37, 39};
  for (int bout = 0; bout < 5; ++bout) {
    ASSERT_TRUE(RunUntil([] { return FastBlade->InputOpen == 1; }, 1000));
    for (int i = 0; i < 8; ++i) {
      Key(keys[FastBlade->Sequence[size_t(i)]]);
      Frame();
    }
    if (bout == 0) {
      Frame();
      WriteFrame("blade_duel_bout.png");
    }
    ASSERT_TRUE(RunUntil([] { return FastBlade->Shuffling == 1 || FastBlade->Ending == 1; }, 1000));
  }
  EXPECT_EQ(FastBlade->Outcome, 1u);
  ExpectWonEnd();
}

}  // namespace
