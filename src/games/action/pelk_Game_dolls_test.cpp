// The mud dolls: the pause, the spots that find a doll, the stages and their
// limits, the loss, the win and the blinking dolls of the time-up display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/action/pelk_Game.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/mini_game_harness.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/picture_fill.h"
#include "testkit/wire_frames.h"
#include "platform/app.h"

namespace {

// Plays the doll game on the test clock, from the pause of stage 1 through its stages to the win
// or the loss. The tests press at the coordinates the game drew for its dolls, so the random
// layout need not be known beforehand. Time moves through Frame, and StageElapsed lets a test land
// exactly on a limit. A second fixture adds a light map and a spot picture to check the time-up
// display.
class MudDolls : public MiniGameHarness {
protected:
  MudDolls() {
    Files::ForceDirectories(DataFolder + "pic");
    // The pictures must be on disk before Start, because the game opens its archives while it is
    // constructed.
    WriteMiniGamePictures(DataFolder);
    Start(23);
    Frame();
    // Drops what the start has queued, so a later TakeRequests holds only what came after it.
    TakeRequests();
  }
  Tpelk_FindDirtDollGame& Game() { return *FindDirtDollGame; }
  void PressDoll(int32_t D, int32_t Dx = 0, int32_t Dy = 0) {
    // A find empties the spot but leaves X and Y, so a doll already found can still be pressed
    // here.
    const TMudDoll& doll = Game().FDolls[size_t(D)];
    Press(mbLeft, doll.X + Dx, doll.Y + Dy);
  }
  // The search opens only when more than PauseMs has passed, hence the extra millisecond.
  void EndPause() { Frame(Tpelk_FindDirtDollGame::PauseMs + 1); }
  // Plays the active stage to its end: the pause, then every doll.
  void Clear() {
    EndPause();
    // Read once before the loop, since the press on the last doll already moves ActiveStage on.
    const int32_t stage = Game().ActiveStage();
    // Going up by index makes overlaps harmless: every lower doll is found by then, so the press
    // at doll d reaches d itself.
    for (int32_t d = 0; d < Tpelk_FindDirtDollGame::DollsOf(stage); ++d) PressDoll(d);
  }
  uint32_t StageElapsed() { return TickClock - Game().FStageStart; }
};

TEST_F(MudDolls, OnlyTheSpotOfADollFindsItAndOnlyAfterThePause) {
  PressDoll(0);
  EXPECT_EQ(Game().FFoundInStage, 0) << "the pause";
  EndPause();
  EXPECT_TRUE(Game().FPlaying);
  PressDoll(0, 6, 0);
  PressDoll(0, 0, 10);
  EXPECT_EQ(Game().FFoundInStage, 0) << "beside the 6 x 10 spot";
  // The right and bottom edges lie outside the spot, so (5, 9) is its last point.
  PressDoll(0, 5, 9);
  EXPECT_EQ(Game().FDolls[0].Found, 1);
  PressDoll(0, 5, 9);
  EXPECT_EQ(Game().FFoundInStage, 1) << "a found doll is found once";
  // Two dolls under one point: one press finds the first.
  TMudDoll& second = Game().FDolls[1];
  TMudDoll& third = Game().FDolls[2];
  // Both the position and the spot are copied: PressDoll aims by X and Y, while the game tests the
  // spot.
  third.X = second.X;
  third.Y = second.Y;
  third.Spot = second.Spot;
  PressDoll(1);
  EXPECT_EQ(Game().FFoundInStage, 2);
  EXPECT_EQ(Game().FDolls[2].Found, 0);
  PressDoll(2);
  EXPECT_EQ(Game().ActiveStage(), 2) << "the last doll opens the next stage at once";
  EXPECT_TRUE(Game().FPause);
  EXPECT_EQ(Game().FFoundInStage, 0);
}

TEST_F(MudDolls, EachStageHasItsDollsAndItsLimit) {
  const int32_t dolls[6] = {3, 6, 9, 12, 15, 18};
  const uint32_t limits[6] = {40000, 40000, 40000, 50000, 60000, 70000};
  for (int32_t stage = 1; stage <= 6; ++stage) {
    SCOPED_TRACE(stage);
    ASSERT_EQ(Game().ActiveStage(), stage);
    // BeginStage resets every slot before it fills those of the stage, so the spots that are not
    // empty are the dolls in play.
    const auto hidden = std::count_if(Game().FDolls.begin(), Game().FDolls.end(),
                                      [](const TMudDoll& d) { return !d.Spot.IsEmpty(); });
    EXPECT_EQ(hidden, dolls[stage - 1]);
    EXPECT_EQ(Tpelk_FindDirtDollGame::LimitOf(stage), limits[stage - 1]);
    for (const TMudDoll& doll : Game().FDolls) {
      if (doll.Spot.IsEmpty()) continue;
      // The bounds follow from the draw: 92 + 579 = 671 and 25 + 429 = 454 are the largest values.
      EXPECT_TRUE(doll.X >= 92 && doll.X < 672 && doll.Y >= 25 && doll.Y < 455);
    }
    // Stage 6 is left unsolved, so that its limit can run out below.
    if (stage < 6) Clear();
  }
  // The last stage runs to its limit and not a frame further.
  Frame(limits[5] - StageElapsed());
  // At exactly 70000 ms the stage still plays; the time is up only beyond the limit.
  EXPECT_TRUE(Game().FPlaying);
  Frame(1);
  EXPECT_FALSE(Game().FPlaying);
  EXPECT_EQ(MiniGameWon, 0);
}

TEST_F(MudDolls, RunningOutOfTimeInStageThreeLosesAfterTwoClearedStages) {
  Clear();
  Clear();
  ASSERT_EQ(Game().ActiveStage(), 3);
  // Stage 3 began at the press that cleared stage 2, so this lands on 40001 ms, the first moment
  // past the limit.
  Frame(40000 - StageElapsed() + 1);
  EXPECT_EQ(MiniGameWon, 0);
  PressDoll(0);
  EXPECT_EQ(Game().FFoundInStage, 0) << "presses count no more";
  // 40001 + 4999 = 45000 is exactly the limit plus 5 s, and the game leaves only beyond that, at
  // 45001.
  Frame(4999);
  EXPECT_TRUE(Running()) << "the time-up shows for 5 s";
  EXPECT_TRUE(TakeRequests().empty());
  Frame(1);
  EXPECT_FALSE(Running());
  const std::vector<std::string> sent = TakeRequests();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], Hex("98 BE 00 03"));
  EXPECT_EQ(sent[1], Hex("98 16 05 00"));
}

TEST_F(MudDolls, TheLastStageWinsAndLeavesFiveSecondsLater) {
  for (int32_t stage = 1; stage <= 6; ++stage) Clear();
  EXPECT_TRUE(Game().FWon);
  Frame();
  EXPECT_EQ(MiniGameWon, 1);
  // The five seconds count from the press on the last doll, not from the first frame that shows
  // the win.
  Frame(5000);
  EXPECT_FALSE(Running());
  EXPECT_EQ(TakeRequests().front(), Hex("98 BE 00 03"));
}

// The time-up display: the dolls not found blink once a second, dimmed on
// even seconds, and each lies in a light spot while the scene shows the own
// man's map.
class MudDollSpots : public MudDolls {
protected:
  MudDollSpots() {
    LightMap = std::make_unique<Twb_PlainPic>();
    LightMap->SetSize(800, 600);
    ResetLight();
    auto spot = std::make_unique<Twb_PlainPic>();
    spot->SetSize(8, 8);
    for (int32_t y = 0; y < 8; ++y) std::fill_n(spot->ScanLine(y), 8, TColor565{100});
    MaskPictures.Pictures[0][0] = std::move(spot);
  }
  // The light map and the mask pictures are globals, so they are emptied here to keep them out of
  // the tests that follow.
  ~MudDollSpots() override {
    MaskPictures.Pictures[0][0].reset();
    LightMap.reset();
  }
  void ResetLight() {
    FillPicture(*LightMap, 64);
  }
  uint16_t Light(int32_t X, int32_t Y) const { return LightMap->ScanLine(Y)[X]; }
  // The dolls lie at random, so the spot of a lost doll may reach the found one; the light there
  // is checked only when none is near. Three dolls are looked at because the test stays in stage
  // 1.
  bool NearAnUnfoundDoll(int32_t X, int32_t Y) {
    for (int32_t d = 0; d < 3; ++d) {
      const TMudDoll& doll = Game().FDolls[size_t(d)];
      if (!doll.Found && std::abs(doll.X - X) <= 4 && std::abs(doll.Y - Y) <= 4) return true;
    }
    return false;
  }
};

TEST_F(MudDollSpots, UnfoundDollsBlinkInTheirSpotsAfterTheTimeUp) {
  EndPause();
  PressDoll(0);
  const TMudDoll found = Game().FDolls[0], lost = Game().FDolls[1];
  // Stops at 39999 ms, one short of the limit, so the 21 ms added below give 40020.
  Frame(40000 - 1 - StageElapsed());
  EXPECT_EQ(Light(lost.X, lost.Y), 64) << "no spot before the time-up";
  std::vector<uint16_t> body;
  for (int32_t second = 0; second < 3; ++second) {
    // Puts the light back to 64 before each frame, so that the value read comes from that frame
    // alone.
    ResetLight();
    Frame(second == 0 ? 21 : 1000);  // 40.02 s, 41.02 s, 42.02 s
    EXPECT_EQ(Light(lost.X, lost.Y), 200) << "twice the spot over the light";
    if (!NearAnUnfoundDoll(found.X, found.Y)) { EXPECT_EQ(Light(found.X, found.Y), 64) << "a found doll has none"; }
    body.push_back(Pixel(lost.X + 7, lost.Y + 13));
  }
  EXPECT_NE(body[0], body[1]);
  // Seconds 40 and 42 are even and 41 is odd, so the first and third samples match and the second
  // differs.
  EXPECT_EQ(body[0], body[2]);
  // The low five bits of a 565 pixel are its blue part.
  EXPECT_LT(body[0] & 0x1F, 4) << "dimmed nearly black on even seconds";
  // Away from the own man's map no spot is lit.
  SceneCtrl->FMapNo = uint16_t(SceneCtrl->FMapNo + 1);
  ResetLight();
  Frame();
  EXPECT_EQ(Light(lost.X, lost.Y), 64);
}

}  // namespace
