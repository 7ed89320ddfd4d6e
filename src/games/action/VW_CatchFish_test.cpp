// Fishing: the gauge and the water, the fish's hit rectangles, the spawn
// limit, the end after 60 seconds and kind 11's report.
#include "games/action/VW_CatchFish.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/app.h"
#include "platform/cursors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "testkit/catch_game_pictures.h"
#include "testkit/data_folder.h"
#include "testkit/mini_game_harness.h"
#include "testkit/mrg_writer.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"

namespace {

// Pins the fishing game's rules from two sides. Most tests build a handle by hand, write its
// gauge, fish lists and counters directly and call MouseDown, MouseUp, Paint or Animate; the last
// two run the game through the scene and look at what is left when it ends. The constructor has to
// write the pictures before a test body builds a game.
class FishingGame : public MiniGameHarness {
protected:
  FishingGame() {
    WriteCatchGamePictures(FData.Path());
    // Built once a run: the snow sheet alone is over a million pixels.
    static const std::string catchPic = [] {
      MrgWriter archive;
      AddFishingPictures(archive);
      return archive.Build();
    }();
    Files::WriteAllAtomic(FData.Path() + "pic\\CatchPic.mrg", catchPic);
  }
  ScopedDataFolder FData;
};

// Sets no counter: a near fish pushed into the list this way needs FNearAlive raised by hand if
// the test looks at that count.
TVW_CatchFishHandle::TSprite Fish(int32_t X, int32_t Y, int32_t Direction) {
  TVW_CatchFishHandle::TSprite f;
  f.X = X;
  f.Y = Y;
  f.Direction = Direction;
  f.Visible = 1;
  return f;
}

TEST_F(FishingGame, AReleaseCastsOnlyWithAFullGaugeOverTheWater) {
  struct Case {
    int32_t Gauge, X, Y;
    bool Casts;
  };
  // A gauge of 19 is enough and 18 is not. The water has two parts: above y 320 a release at x 575
  // casts and one at 576 does not, while lower down x 781 still casts and 782 does not; y 500 is
  // out again.
  for (const Case c : {Case{18, 300, 400, false}, Case{19, 300, 400, true}, Case{22, 300, 300, true},
                       Case{22, 30, 400, false}, Case{22, 300, 276, false}, Case{22, 575, 319, true},
                       Case{22, 576, 300, false}, Case{22, 40, 320, true}, Case{22, 781, 499, true},
                       Case{22, 782, 400, false}, Case{22, 400, 500, false}}) {
    TVW_CatchFishHandle game;
    game.MouseDown(mbLeft, 0, c.X, c.Y);
    EXPECT_TRUE(game.FButtonHeld);
    game.FGauge = c.Gauge;
    game.MouseUp(mbLeft, 0, c.X, c.Y);
    EXPECT_FALSE(game.FButtonHeld);
    EXPECT_EQ(game.FGauge, 0);
    EXPECT_EQ(game.FCast.Visible, c.Casts ? 1 : 0) << c.Gauge << " " << c.X << "," << c.Y;
    EXPECT_EQ(game.FHand.Visible, c.Casts ? 1 : 0);
  }
}

TEST_F(FishingGame, HeldButtonFillsTheGaugeOnePiecePerFrameUpToTwentyTwo) {
  TVW_CatchFishHandle game;
  game.MouseDown(mbLeft, 0, 300, 400);
  // The test does not advance the clock, so the gauge counts calls of Paint. Frames 23 to 25 check
  // that it stays at 22.
  for (int32_t frame = 1; frame <= 25; ++frame) {
    game.Paint();
    EXPECT_EQ(game.FGauge, std::min(frame, 22));
  }
}

TEST_F(FishingGame, TheHitRectanglesOfNearAndSpecialFish) {
  struct Case {
    const char* Name;
    bool Special;       // the fish released over is special
    bool OtherKindToo;  // a fish of the other kind has appeared
    int32_t Direction, Dx, Dy;
    bool Caught;
  };
  // Offsets are from the fish's top-left at (200, 350). A near fish swimming across is caught at x
  // + 90, a release at x 290, and missed at x + 91; in direction 1 or 3 it has another rectangle.
  // With no special fish in the game a near one is not caught.
  const Case cases[] = {
      {"near across, left edge", false, true, 0, 30, 20, true},
      {"near across, x + 90", false, true, 2, 90, 39, true},
      {"near across, x + 91", false, true, 0, 91, 30, false},
      {"near across, y + 40", false, true, 0, 50, 40, false},
      {"near up, x + 69 y + 44", false, true, 1, 69, 44, true},
      {"near up, x + 70", false, true, 3, 70, 30, false},
      {"near up, y + 11", false, true, 1, 50, 11, false},
      {"near before any special fish", false, false, 0, 50, 30, false},
      {"special across, x + 89", true, false, 0, 89, 30, true},
      {"special across, x + 90", true, true, 2, 90, 30, false},
      {"special up, x + 40 y + 12", true, true, 3, 40, 12, true},
  };
  for (const Case& c : cases) {
    TVW_CatchFishHandle game;
    const int32_t fx = 200, fy = 350;
    std::vector<TVW_CatchFishHandle::TSprite>& list = c.Special ? game.FSpecialFish : game.FNearFish;
    std::vector<TVW_CatchFishHandle::TSprite>& other = c.Special ? game.FNearFish : game.FSpecialFish;
    list.push_back(Fish(fx, fy, c.Direction));
    if (!c.Special) game.FNearAlive = 1;
    if (c.OtherKindToo) other.push_back(Fish(600, 450, 0));  // far from the release
    game.FGauge = 22;
    game.MouseUp(mbLeft, 0, fx + c.Dx, fy + c.Dy);
    EXPECT_EQ(list[0].Visible, c.Caught ? 0 : 1) << c.Name;
    // Near catches go to FScore and special ones to FCatchCount, so a catch must leave the other
    // count at 0.
    EXPECT_EQ(game.FScore, !c.Special && c.Caught ? 1 : 0) << c.Name;
    EXPECT_EQ(game.FCatchCount, c.Special && c.Caught ? 1 : 0) << c.Name;
    if (!c.Special) EXPECT_EQ(game.FNearAlive, c.Caught ? 0 : 1) << c.Name;
    EXPECT_EQ(game.FCatchMarker, c.Caught ? 1 : 0) << c.Name;
    EXPECT_EQ(game.FCast.Visible, 1) << c.Name;
    // The cast ends in the column of its outcome, above the release point.
    for (int32_t frame = 0; frame < 7; ++frame) game.Animate();
    const TVW_CatchFishHandle::TSprite& column = c.Caught ? game.FFullColumn : game.FEmptyColumn;
    EXPECT_EQ(column.Visible, 1) << c.Name;
    // The column's top-left lies 90 left of and 260 above the release: a release at (230, 370)
    // gives (140, 110).
    EXPECT_EQ(column.X, fx + c.Dx - 90) << c.Name;
    EXPECT_EQ(column.Y, fy + c.Dy - 260) << c.Name;
    EXPECT_EQ((c.Caught ? game.FEmptyColumn : game.FFullColumn).Visible, 0) << c.Name;
  }
}

TEST_F(FishingGame, TenNearAndFarFishStopTheSpawningHoweverManySpecialOnesSwim) {
  struct Case {
    int32_t Near, Far, Special;
    bool Spawns;
  };
  for (const Case c : {Case{6, 4, 0, false}, Case{5, 4, 30, true}, Case{0, 9, 0, true}, Case{10, 0, 0, false}}) {
    TVW_CatchFishHandle game;
    // The counters are set while the near and far lists stay empty: 6 + 4 reaches ten and stops
    // the spawning, 5 + 4 leaves room for one more, even beside 30 special fish.
    game.FNearAlive = c.Near;
    game.FFarAlive = c.Far;
    game.FSpecialFish.resize(size_t(c.Special));
    game.TrySpawnFarFish();
    ASSERT_EQ(game.FFarFish.size(), c.Spawns ? 1u : 0u) << c.Near << " " << c.Far;
    if (!c.Spawns) continue;
    const TVW_CatchFishHandle::TSprite& f = game.FFarFish[0];
    EXPECT_EQ(f.X, 100 * f.Lane + 234);
    EXPECT_EQ(f.Y, 280);
    EXPECT_GE(f.Interval, 5u);
    EXPECT_LE(f.Interval, 104u);
  }
}

TEST_F(FishingGame, FarFishSinkAndBecomeSwimmersInTheirLane) {
  TVW_CatchFishHandle game;
  game.SpawnFarFish(2);
  // At most 400 steps of 110 ms, 44 seconds of game time; a fish still sinking by then fails the
  // check below.
  for (int32_t i = 0; i < 400 && game.FFarFish[0].Visible; ++i) {
    FClock->Advance(110);
    game.Animate();
  }
  EXPECT_EQ(game.FFarFish[0].Visible, 0);
  EXPECT_EQ(game.FFarFish[0].Sink, 10);
  EXPECT_EQ(game.FFarAlive, 0);
  ASSERT_EQ(game.FNearFish.size() + game.FSpecialFish.size(), 1u);
  // The fish may turn into either kind, so the one filled list is picked. The reference lasts only
  // as long as nothing is added to that list.
  const auto& swimmer = game.FNearFish.empty() ? game.FSpecialFish[0] : game.FNearFish[0];
  EXPECT_EQ(swimmer.Lane, 2);
  EXPECT_EQ(swimmer.Interval, game.FFarFish[0].Interval);
  // Holds for both outcomes: 1 for a near swimmer, 0 for a special one.
  EXPECT_EQ(game.FNearAlive, int32_t(game.FNearFish.size()));
  // Swimmers keep to the pool.
  for (int32_t i = 0; i < 2000; ++i) {
    FClock->Advance(110);
    game.Animate();
    // The bounds allow an overshoot of less than 36 across and 13 down, so x runs from 5 to 735
    // and y from 308 to 462.
    EXPECT_GT(swimmer.X, 40 - 36);
    EXPECT_LT(swimmer.X, 700 + 36);
    EXPECT_GT(swimmer.Y, 320 - 13);
    EXPECT_LT(swimmer.Y, 450 + 13);
  }
}

TEST_F(FishingGame, AfterSixtySecondsReleasesDoNothingAndTheGameEndsThreeSecondsLater) {
  Start(11);
  ASSERT_TRUE(CatchFish);
  EXPECT_EQ(MouseCursor->Table().Shown(), TShownPointer::Hidden) << "the game draws its own rod";
  ASSERT_TRUE(RunUntil([] { return CatchFish->FFinished; }, 4000));
  // The release at (250, 380) is 50 right of and 30 below this fish, a spot that would catch it
  // during play, with the special fish below as the second condition.
  CatchFish->FNearFish.push_back(Fish(200, 350, 0));
  CatchFish->FSpecialFish.push_back(Fish(600, 450, 0));
  CatchFish->FGauge = 22;
  Release(mbLeft, 250, 380);
  EXPECT_EQ(CatchFish->FScore, 0);
  EXPECT_EQ(CatchFish->FCast.Visible, 0);
  // An untouched gauge shows that the release was dropped whole, since a release in play would
  // have set it to 0.
  EXPECT_EQ(CatchFish->FGauge, 22);
  WriteFrame("fishing_finished.png");
  // 3000 ms of the end clock, then the scene ends it at its next tick.
  int32_t frames = 0;
  // The comma counts the frame before the check. At 20 ms a frame the bounds below mean 150 to 154
  // frames.
  ASSERT_TRUE(RunUntil([&] { return ++frames, !Running(); }, 400));
  EXPECT_GE(frames * 20, 3000);
  EXPECT_LE(frames * 20, 3080);
  EXPECT_FALSE(CatchFish);
  EXPECT_EQ(MouseCursor->Table().Applied(), 0);
  EXPECT_EQ(MouseCursor->Table().Shown(), TShownPointer::Arrow);
}

TEST_F(FishingGame, KindElevenReportsNearPlusThreeTimesSpecialAndItsNotice) {
  struct Case {
    int32_t Near, Special, Value;
  };
  for (const Case c : {Case{1, 0, 1}, Case{0, 1, 3}, Case{2, 3, 11}}) {
    // Started by a map effect, so that its end is judged and reported.
    TMirt_Effect row = Row(18);
    row.NumB = 11;
    AddRow(c.Value, row);
    Fire(c.Value);
    Frame();
    EXPECT_EQ(TakeRequests(), (std::vector<std::string>{Hex("24 05 02"), Hex("8A 0F")}));
    ASSERT_TRUE(CatchFish);
    // Casts over fish that swim at the release point.
    CatchFish->FSpecialFish.push_back(Fish(600, 450, 0));
    for (int32_t i = 0; i < c.Near + c.Special; ++i) {
      Press(mbLeft, 250, 380);
      for (int32_t f = 0; f < 22; ++f) Frame();
      // The one fish shown swims under the release point.
      for (auto* list : {&CatchFish->FFarFish, &CatchFish->FNearFish, &CatchFish->FSpecialFish})
        for (auto& fish : *list) fish.Visible = 0;
      (i >= c.Near ? CatchFish->FSpecialFish : CatchFish->FNearFish).push_back(Fish(200, 350, 0));
      Release(mbLeft, 250, 380);
      Frame();
    }
    EXPECT_EQ(CatchFish->FScore, c.Near);
    EXPECT_EQ(CatchFish->FCatchCount, c.Special);
    // The rest of the minute and the pause after it in half-second frames:
    // the report hangs on the catches alone.
    ASSERT_TRUE(RunUntil([this] { return !Running(); }, 200, 500));
    const std::vector<std::string> sent = TakeRequests();
    EXPECT_NE(std::find(sent.begin(), sent.end(), Hex("6E 0A") + char(c.Value)), sent.end()) << c.Value;
    const std::vector<std::string> notices = Notices();
    EXPECT_NE(std::find(notices.begin(), notices.end(),
                        GB("基本内功熟练度上升") + std::to_string(10 * c.Value) + GB("点")),
              notices.end())
        << c.Value;
  }
}

}  // namespace
