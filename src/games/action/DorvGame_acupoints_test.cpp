// The acupoint trials: stages, clicks and results, played on the test clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/wb_file.h"
#include "games/action/DorvGame.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "testkit/mini_game_harness.h"
#include "testkit/mini_game_pictures.h"

namespace {

class AcupointTrials : public MiniGameHarness {
protected:
  AcupointTrials() {
    Files::ForceDirectories(DataFolder + "pic");
    WriteMiniGamePictures(DataFolder);
  }
  // Waits for the click phase of a stage with nothing clicked yet.
  bool AwaitClicks() {
    return RunUntil([] { return !HitLight || (HitLight->Input && !HitLight->StageClosed && HitLight->Clicked.empty()); },
                    1000) &&
           HitLight;
  }
  // A left press at the middle of acupoint Point.
  void ClickPoint(int32_t Point) {
    const THitLight::TAcupoint& p = HitLight->Points[Point];
    Press(0, p.X + 74 + 9, p.Y + 4 + 9);
  }
  // Clicks the first Count points of the stage in order, a tenth of a
  // second apart as a quick hand does; answers the stage's size.
  int32_t PlayStage(size_t Count) {
    const std::vector<uint8_t> sequence = HitLight->Sequence;
    for (size_t i = 0; i < Count && i < sequence.size(); ++i) {
      ClickPoint(sequence[i]);
      for (int32_t f = 0; f < 5; ++f) Frame();
    }
    return int32_t(sequence.size());
  }
  // A point that is not in the current sequence.
  int32_t OffSequence() const {
    for (int32_t p = 0; p < THitLight::PointCount; ++p)
      if (std::find(HitLight->Sequence.begin(), HitLight->Sequence.end(), p) == HitLight->Sequence.end()) return p;
    return -1;
  }
};

TEST_F(AcupointTrials, EachKindRunsItsStagesAndLeavesItsResult) {
  struct Case {
    int32_t Kind;
    std::vector<int32_t> Stages;
    int32_t Result;
  };
  const Case cases[] = {{2, {3, 5, 7, 9, 11}, 11}, {46, {3, 5, 7}, 7}, {18, {3}, 1}};
  for (const Case& c : cases) {
    Restart(c.Kind);
    std::vector<int32_t> stages;
    while (!HitLight->Finished && AwaitClicks()) {
      stages.push_back(PlayStage(HitLight->StagePoints));
      ASSERT_LE(stages.size(), 6u);
      Frame();
    }
    EXPECT_EQ(stages, c.Stages) << c.Kind;
    EXPECT_EQ(MiniGameWon, c.Result) << c.Kind;
    EXPECT_TRUE(RunUntil([this] { return !Running(); }, 400)) << "ends 4 s after the win";
  }
}

TEST_F(AcupointTrials, AWrongPointEndsTheGameWithTheStagesPassed) {
  struct Case {
    int32_t Kind;
    int32_t StagesWon;
    int32_t Result;
  };
  const Case cases[] = {{2, 0, 1}, {2, 1, 3}, {2, 4, 9}, {46, 2, 5}, {18, 0, 0}};
  for (const Case& c : cases) {
    Restart(c.Kind);
    for (int32_t s = 0; s < c.StagesWon; ++s) {
      ASSERT_TRUE(AwaitClicks());
      PlayStage(HitLight->StagePoints);
    }
    ASSERT_TRUE(AwaitClicks());
    // One right point, then one off the sequence.
    PlayStage(1);
    ClickPoint(OffSequence());
    Frame();
    EXPECT_TRUE(HitLight->Failed) << c.Kind;
    EXPECT_EQ(MiniGameWon, c.Result) << c.Kind << " after " << c.StagesWon;
    const uint32_t failed = TickClock;
    EXPECT_TRUE(RunUntil([this] { return !Running(); }, 400));
    EXPECT_GT(TickClock - failed, 4000u) << "the numbered sequence shows for 4 s";
  }
}

TEST_F(AcupointTrials, ClicksThatDoNotCount) {
  Start(2);
  ASSERT_TRUE(AwaitClicks());
  THitLight& game = *HitLight;
  const std::vector<uint8_t> sequence = game.Sequence;
  PlayStage(1);
  // The point already clicked: ignored, not wrong.
  ClickPoint(sequence[0]);
  Frame();
  EXPECT_FALSE(game.Failed);
  EXPECT_EQ(game.Clicked.size(), 1u);
  // A press on the game area's left or top edge is no click.
  const THitLight::TAcupoint& next = game.Points[sequence[1]];
  THitLight::TAcupoint& edge = game.Points[OffSequence()];
  edge.X = 0;
  edge.Y = next.Y;
  Press(0, 74, next.Y + 4 + 9);
  Frame();
  EXPECT_FALSE(game.Failed);
  // A click on no point stays for the next tick without effect.
  Press(0, 74 + 600, 4 + 460);
  Frame();
  Frame();
  EXPECT_EQ(game.ClickX, 600);
  EXPECT_EQ(game.Clicked.size(), 1u);
  // Where the expected point overlaps a neighbour, the expected one wins.
  const int32_t neighbour = OffSequence();
  game.Points[neighbour].X = next.X + 4;
  game.Points[neighbour].Y = next.Y + 4;
  Press(0, next.X + 74 + 10, next.Y + 4 + 10);
  Frame();
  EXPECT_FALSE(game.Failed);
  EXPECT_EQ(game.Clicked.size(), 2u);
}

TEST_F(AcupointTrials, ThePointsLightInOrderAndTheMarkerShowsAtTheWrongOne) {
  Start(46);
  THitLight& game = *HitLight;
  const THitLight::TAcupoint& first = game.Points[game.Sequence[0]];
  const auto lit = [this](const THitLight::TAcupoint& P, int32_t Row) {
    return Pixel(P.X + 74 + 11, P.Y + 4 + 11) == AcupointLightColour(Row);
  };
  Frame();
  EXPECT_FALSE(lit(first, 0)) << "nothing lit in the first second";
  ASSERT_TRUE(RunUntil([&] { return lit(first, 0); }, 100));
  EXPECT_FALSE(lit(game.Points[game.Sequence[1]], 0));
  ASSERT_TRUE(AwaitClicks());
  const int32_t wrong = OffSequence();
  ClickPoint(wrong);
  Frame();
  ASSERT_TRUE(game.Failed);
  EXPECT_TRUE(RunUntil([&] { return lit(game.Points[wrong], 2); }, 50));
  WriteFrame("acupoints_failed.png");
}

}  // namespace
