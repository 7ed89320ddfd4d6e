// The needle tattoo: the creatures' paths, boxes and tests, the needle's
// drag, lives, checkpoints and the end, and the kinds started by effects.
#include "games/action/tul_CarveBee.h"

#include <gtest/gtest.h>

#include "engine/wb_graph.h"
#include "engine/wb_file.h"
#include "scene/Mirt_EventClass.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/mini_game_harness.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu_type.h"

namespace {

struct TPointCase {
  int32_t X, Y;
};
// The centres of the six checkpoints, in order.
constexpr TPointCase CheckpointCentres[6] = {{116, 196}, {196, 367}, {446, 399}, {251, 117}, {452, 114}, {647, 205}};

class NeedleTattoo : public MiniGameHarness {
protected:
  NeedleTattoo() {
    Files::ForceDirectories(DataFolder + "pic");
    WriteMiniGamePictures(DataFolder);
  }
  Ttul_CarveBee& Begin(int32_t Kind) {
    Start(Kind);
    EXPECT_TRUE(CarveBee);
    return *CarveBee;
  }
  // The player grabs the needle by its grab square's middle.
  void Grab() {
    const TRect grab = CarveNeedle->GrabRect;
    FPressX = (grab.Left + grab.Right) / 2;
    FPressY = (grab.Top + grab.Bottom) / 2;
    FOffsetX = CarveNeedle->X - FPressX;
    FOffsetY = CarveNeedle->Y - FPressY;
    Press(mbLeft, FPressX, FPressY);
  }
  // Moves the held needle's corner to (X, Y) and plays a frame.
  void DragTo(int32_t X, int32_t Y) {
    MenuHandler->FMouseX = X - FOffsetX;
    MenuHandler->FMouseY = Y - FOffsetY;
    Frame();
  }
  int32_t FPressX = 0, FPressY = 0, FOffsetX = 0, FOffsetY = 0;
};

TEST_F(NeedleTattoo, TheSlotsFollowTheirPaths) {
  Ttul_CarveBee& game = Begin(9);
  game.OffsetX = {10, 20, 30};
  struct Case {
    uint8_t Mode;
    int32_t Slot, Phase, Y;        // before the step
    int32_t WantX, WantY;
    uint8_t WantDirection;
  };
  const Case cases[] = {
      // Slot 1: the steeper half above 200, the flatter below.
      {0, 1, 0, 150, 260 - 6 + 10, 151, 7},
      {0, 1, 0, 299, 260 - 74 + 10, 300, 1},
      {0, 1, 409, 205, 260 - 0 + 10, 206, 0},
      {0, 1, 410, 230, 260 - 6 + 10, 229, 5},
      {1, 1, 0, 150, 260 - 6 + 10, 151, 5},
      {1, 1, 410, 230, 260 - 6 + 10, 229, 7},
      // Slot 2: a slanted line; negative heights divide towards zero.
      {0, 2, 0, 99, 438 - 31 - 20, 100, 1},
      {0, 2, 0, -20, 438 + 5 - 20, -19, 1},
      {1, 2, 500, 100, 438 - 31 - 20, 99, 7},
      // Slot 3: the right half circle going down, the left going up.
      {0, 3, 0, 199, 680 - 30, 200, 6},
      {0, 3, 0, 70, 566 - 30, 71, 6},
      {0, 3, 300, 201, 420 - 30, 200, 3},
      {1, 3, 300, 201, 420 - 30, 200, 1},
      {1, 3, 500, 201, 420 - 30, 200, 6},
  };
  for (const Case& c : cases) {
    game.Mode = c.Mode;
    game.Phase[size_t(c.Slot - 1)] = c.Phase;
    int32_t x = 0, y = c.Y;
    uint8_t direction = 99;
    game.MoveSlot(c.Slot, x, y, direction);
    EXPECT_EQ(x, c.WantX) << "slot " << c.Slot << " Y " << c.Y;
    EXPECT_EQ(y, c.WantY) << "slot " << c.Slot << " Y " << c.Y;
    EXPECT_EQ(direction, c.WantDirection) << "slot " << c.Slot << " mode " << int(c.Mode);
  }
  game.Phase = {819, 819, 519};
  game.AdvancePhases();
  EXPECT_EQ(game.Phase, (std::array<int32_t, 3>{0, 0, 0}));
  game.Phase = {519, 819, 518};
  game.AdvancePhases();
  EXPECT_EQ(game.Phase, (std::array<int32_t, 3>{520, 0, 519}));
}

TEST_F(NeedleTattoo, OnlyTheModesCreaturesMoveAndAreTested) {
  Ttul_CarveBee& game = Begin(9);
  Frame();
  const auto insectsBefore = game.InsectY;
  const int32_t beeY = game.BeeY[0];
  Frame();
  EXPECT_EQ(game.BeeY[0], beeY + 1);
  EXPECT_EQ(game.InsectY, insectsBefore) << "the creatures of mode 1 stay";
  // A bee's box lies 72 px left of the bee: 70 x 26 for a 100 x 120 sheet.
  const TRect box = game.BeeBoxes[0];
  EXPECT_EQ(box, MakeRect(game.BeeX[0] - 72, game.BeeY[0] + 18, game.BeeX[0] - 2, game.BeeY[0] + 44));
  EXPECT_EQ(game.CreatureAt(box.Left, box.Top), 1);
  EXPECT_EQ(game.CreatureAt(box.Right, box.Top), game.BeeBoxes[1].Contains(box.Right, box.Top) ? 2 : 0);
  game.Mode = 1;
  const int32_t insectY = game.InsectY[2];
  Frame();
  EXPECT_EQ(game.InsectY[2], insectY + 1);
  EXPECT_EQ(game.BeeY[0], beeY + 1) << "the bees stay";
  EXPECT_EQ(game.CreatureAt(box.Left, box.Top) != 0,
            game.Insects[0]->HitTest(box.Left, box.Top) || game.Insects[1]->HitTest(box.Left, box.Top) ||
                game.Insects[2]->HitTest(box.Left, box.Top));
}

TEST_F(NeedleTattoo, TheCreaturesBoxesFollowTheirShapesAndDirections) {
  Ttul_CarveBee& game = Begin(19);
  // 128 x 128 frames: the spider's one box is 32 x 32 at (X + 60, Y + 60),
  // tested with the needle point moved 87 px right.
  Ttul_Insect& spider = *game.Insects[2];
  spider.SetPosition(100, 100);
  ASSERT_EQ(spider.HitBoxes.size(), 1u);
  EXPECT_EQ(spider.HitBoxes[0], MakeRect(160, 160, 192, 192));
  EXPECT_TRUE(spider.HitTest(160 - 87, 160));
  EXPECT_FALSE(spider.HitTest(159 - 87, 160));
  EXPECT_FALSE(spider.HitTest(192 - 87, 191));
  // The snake's seven boxes (u = v = 8) turn with it.
  Ttul_Insect& snake = *game.Insects[0];
  struct Case {
    uint8_t Direction;
    TRect First, Last;
  };
  const Case cases[] = {
      {0, {167, 122, 175, 160}, {167, 170, 175, 208}},
      {4, {167, 122, 175, 160}, {167, 170, 175, 208}},
      {5, {137, 142, 145, 150}, {185, 190, 193, 198}},
      {2, {132, 124, 140, 140}, {180, 124, 188, 140}},
      {7, {137, 198, 145, 206}, {185, 150, 193, 158}},
  };
  for (const Case& c : cases) {
    snake.Direction = c.Direction;
    snake.SetPosition(100, 100);
    ASSERT_EQ(snake.HitBoxes.size(), 7u);
    EXPECT_EQ(snake.HitBoxes.front(), c.First) << int(c.Direction);
    EXPECT_EQ(snake.HitBoxes.back(), c.Last) << int(c.Direction);
  }
}

TEST_F(NeedleTattoo, TheNeedleStartsOnThePatternAndAHitStaysUntilItIsPutBack) {
  Ttul_CarveBee& game = Begin(9);
  EXPECT_EQ(CarveNeedle->X, 0);
  EXPECT_EQ(CarveNeedle->Y, 250);
  Frame();
  EXPECT_EQ(game.State, 0);
  // A creature's touch on the pattern: the needle stops and counts as off
  // the pattern everywhere but on a checkpoint.
  Grab();
  game.BeeBoxes[0] = MakeRect(60, 300, 80, 320);
  game.BeeBoxes[1] = game.BeeBoxes[2] = TRect{};
  game.NeedleTargetX = 68;  // in pattern strip 3 and the box
  game.NeedleTargetY = 312;
  game.Step();
  EXPECT_EQ(game.State, 2);
  EXPECT_EQ(game.HitFlag, 1);
  EXPECT_EQ(game.CreatureText, GB("刺到蜜蜂"));
  game.BeeBoxes[0] = TRect{};
  game.Step();
  EXPECT_EQ(game.State, 1) << "on the pattern, yet hit";
  EXPECT_EQ(CarveNeedle->X, 68);
}

TEST_F(NeedleTattoo, LeavingThePatternCostsALifeAfterFiftyFramesOrFailsWithTheLast) {
  Ttul_CarveBee& game = Begin(9);
  Frame();
  Grab();
  DragTo(300, 500);  // off the pattern, below every creature
  EXPECT_EQ(game.State, 1);
  for (int i = 1; i < 51; ++i) Frame();
  EXPECT_EQ(game.Lives, 5);
  Frame();
  EXPECT_EQ(game.Lives, 4);
  EXPECT_EQ(CarveNeedle->X, 0) << "back at the start";
  EXPECT_EQ(CarveNeedle->Y, 250);
  EXPECT_EQ(game.Dragging, 0);
  Frame();
  EXPECT_EQ(game.State, 0);
  // With the last life the tattoo fails in the same frame and ends 3 s on.
  game.Lives = 1;
  Grab();
  DragTo(300, 500);
  EXPECT_EQ(game.State, 77);
  EXPECT_EQ(game.Lives, 0);
  for (int i = 0; i < 140; ++i) Frame();
  EXPECT_TRUE(Running());
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FALSE(Running());
  EXPECT_FALSE(CarveBee);
  EXPECT_FALSE(CarveNeedle);
}

TEST_F(NeedleTattoo, ALifeLostAfterTheLastCheckpointPutsTheNeedleBackOnIt) {
  Ttul_CarveBee& game = Begin(9);
  Frame();
  game.Reached = {1, 0, 0, 0, 0, 1};
  Grab();
  DragTo(300, 500);
  for (int i = 0; i < 52; ++i) Frame();
  EXPECT_EQ(game.Lives, 4);
  EXPECT_EQ(CarveNeedle->X, 647);
  EXPECT_EQ(CarveNeedle->Y, 205);
  EXPECT_EQ(game.State, 4);
  // It can be grabbed and moved on again.
  Grab();
  DragTo(196, 367);
  EXPECT_EQ(CarveNeedle->X, 196);
  EXPECT_EQ(game.Reached[1], 1);
}

TEST_F(NeedleTattoo, AllCheckpointsWinOverTheTimeRunningOut) {
  Ttul_CarveBee& game = Begin(9);
  Frame();
  game.Reached = {1, 1, 1, 1, 1, 0};
  game.EndTime = TickClock;
  Grab();
  DragTo(647, 205);
  EXPECT_EQ(game.RemainingSeconds, 0u);
  EXPECT_EQ(game.State, 88);
  game.Reached[0] = 0;
  game.Step();
  EXPECT_EQ(game.State, 99);
}

// The kinds as the effect runner starts them, played to the end.
class NeedleTattooEffect : public NeedleTattoo {
protected:
  void Begin(uint8_t Type, int32_t Number) {
    TMirt_Effect row = Row(Type);
    row.NumB = Number;
    AddRow(1, row);
    Fire(1);
    Frame();
  }
  // Drags the needle from the start through the six checkpoints.
  void PlayThrough() {
    ASSERT_TRUE(CarveBee);
    Grab();
    for (const TPointCase& at : CheckpointCentres) DragTo(at.X, at.Y);
  }
};

TEST_F(NeedleTattooEffect, KindNineOfAServerEffectReportsTheWin) {
  Begin(18, 10);
  ASSERT_EQ(SceneCtrl->FMiniGameKind, 9u);
  EXPECT_EQ(TakeRequests(), (std::vector<std::string>{Hex("24 05 02"), Hex("8A 0F")}));
  for (int i = 0; i < 500; ++i) Frame();  // past the 10 seconds
  PlayThrough();
  EXPECT_EQ(CarveBee->State, 88);
  WriteFrame("needle_tattoo_done.png");
  ASSERT_TRUE(RunUntil([this] { return !Running(); }, 400));
  const std::vector<std::string> requests = TakeRequests();
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[0], Hex("6E 08 01"));
  EXPECT_EQ(requests.back(), Hex("24 05 01"));
  for (const std::string& r : requests) EXPECT_NE(r, Hex("8A 13"));
}

}  // namespace
