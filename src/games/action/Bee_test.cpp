// Swat the bees: the press distance, the hive's reach, the full field, the
// hand's states and the end with its report.
#include "games/action/Bee.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/app.h"
#include "platform/cursors.h"
#include "scene/wb_scene.h"
#include "testkit/catch_game_pictures.h"
#include "testkit/data_folder.h"
#include "testkit/mini_game_harness.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"

namespace {

// These tests drive CBee directly through its public fields, placing bees and hands on either side
// of each limit, and the last one runs a whole game through the harness. The fixture writes the
// game's pictures into its own data folder before a test makes a game. Cursor checks go through
// the shared MouseCursor, so they also cover what a game leaves behind when it is destroyed.
class BeeGame : public MiniGameHarness {
protected:
  BeeGame() { WriteCatchGamePictures(FData.Path()); }
  ScopedDataFolder FData;
};

TEST_F(BeeGame, APressTakesABeeWithinTwelvePixels) {
  struct Case {
    int32_t Dx, Dy;
    bool Taken;
  };
  for (const Case c : {Case{12, 0, true}, Case{0, -12, true}, Case{13, 0, false}, Case{0, 13, false}}) {
    CBee game;
    // The fields in order are State, X, Y, Facing, TargetX and TargetY: a bee flying at (300,
    // 300).
    game.FSlot[2] = {1, 300, 300, 1, 400, 300};
    game.MouseDown(300 + c.Dx, 300 + c.Dy);
    EXPECT_EQ(game.FSlot[2].State, c.Taken ? -1 : 1) << c.Dx << " " << c.Dy;
    EXPECT_EQ(game.FHand, c.Taken ? CBee::HandHolding : CBee::HandMissed);
    EXPECT_EQ(MouseCursor->Table().Applied(), game.FHand);
    // A second press with that hand takes nothing.
    game.FSlot[3] = {1, 300 + c.Dx, 300 + c.Dy, 1, 400, 300};
    game.MouseDown(300 + c.Dx, 300 + c.Dy);
    EXPECT_EQ(game.FSlot[3].State, 1);
  }
  // The last game went out of scope with the loop, so its destructor has run by now.
  EXPECT_EQ(MouseCursor->Table().Applied(), 0) << "the destructor puts the default cursor back";
}

// The hands come from the data folder, wherever the client was started.
TEST_F(BeeGame, TheHandsAreTheDataFoldersCursors) {
  CBee game;
  for (int32_t slot : {CBee::HandReady, CBee::HandMissed, CBee::HandHolding})
    EXPECT_TRUE(MouseCursor->Table().HasCursor(slot)) << slot;
  EXPECT_EQ(MouseCursor->Table().FileOf(CBee::HandHolding), FData.Path() + "cursor\\Cur82_03.ani");
}

TEST_F(BeeGame, AReleaseWithinTwentyNinePixelsOfTheActiveHiveScores) {
  struct Case {
    int32_t X, Y;
    int32_t Score;
  };
  // Hive 0 has its centre at (210, 86): 239 is 29 away and scores, 240 is 30 away and does not;
  // (181, 57) is 29 off on both axes.
  for (const Case c : {Case{239, 100, 1}, Case{240, 100, 0}, Case{181, 57, 1}, Case{210, 116, 0}}) {
    CBee game;
    game.FHive = 0;
    game.FHand = CBee::HandHolding;
    game.MouseUp(c.X, c.Y);
    EXPECT_EQ(game.FScore, c.Score) << c.X << " " << c.Y;
    EXPECT_EQ(game.FHand, CBee::HandReady);
  }
}

TEST_F(BeeGame, BeesLeaveTheFieldAndAFullFieldTakesNoMore) {
  CBee game;
  // Two calls more than there are slots; they find none free and change nothing.
  for (int32_t i = 0; i < 7; ++i) game.Spawn();
  EXPECT_TRUE(std::all_of(game.FSlot.begin(), game.FSlot.end(), [](const CBee::TSlot& s) { return s.State == 1; }));
  struct Case {
    int32_t X, Y;
    bool Stays;
  };
  for (const Case c : {Case{69, 300, false}, Case{70, 300, true}, Case{681, 300, false}, Case{300, 441, false}}) {
    // The target equals the position, so Retarget also draws a new one, but the edge test looks at
    // X and Y alone and the random draw cannot change the result.
    game.FSlot[0] = {1, c.X, c.Y, 1, c.X, c.Y};
    game.Retarget(0);
    EXPECT_EQ(game.FSlot[0].State == 1, c.Stays) << c.X << " " << c.Y;
  }
}

TEST_F(BeeGame, KindThirteenCountsDownSixtySecondsAndReportsTheScore) {
  TMirt_Effect row = Row(18);
  row.NumB = 13;
  AddRow(1, row);
  Fire(1);
  Frame();
  ASSERT_TRUE(Bee);
  EXPECT_EQ(MouseCursor->Table().Applied(), CBee::HandReady);
  // Fill the field: the spawns stop but the seconds still run.
  for (int32_t i = 0; i < 5; ++i) Bee->Spawn();
  Bee->FScore = 4;
  WriteFrame("bee_game.png");
  const int32_t before = BeeSecondsLeft;
  // One millisecond over the interval, since the clock fires only when 1000 is exceeded.
  Frame(1001);
  EXPECT_EQ(BeeSecondsLeft, before - 1);
  // Drops what was sent so far, so the search below sees the requests of the game's end alone.
  TakeRequests();
  ASSERT_TRUE(RunUntil([] { return !Bee; }, 5000));
  EXPECT_EQ(MiniGameWon, 4);
  std::vector<std::string> sent = TakeRequests();
  // The last byte is the score of 4 set above.
  EXPECT_NE(std::find(sent.begin(), sent.end(), Hex("6E 09 04")), sent.end());
  EXPECT_EQ(MouseCursor->Table().Applied(), 0);
}

}  // namespace
