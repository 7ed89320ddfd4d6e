// Spot the differences: the stages and their patches, finds and wrong
// clicks, the hint tokens, the time limit and the frozen board.
#include "games/action/Morel_FindError.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/wb_graph.h"
#include "games/action/DorvGame.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/catch_game_pictures.h"
#include "testkit/data_folder.h"
#include "testkit/mini_game_harness.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"

namespace {

// A plain 8-bit picture of Width x Height.
std::string SizedBlock(int32_t Width, int32_t Height) {
  Pic8EntryFields f;
  f.Width = Width;
  f.Height = Height;
  f.Palette = {0, 0x7BEF};
  f.Packed = PackPic8Rows(std::vector<uint8_t>(size_t(Width) * size_t(Height), 1), Width, Height);
  return BuildPic8Entry(f);
}

class DifferencesGame : public MiniGameHarness {
protected:
  DifferencesGame() {
    Files::ForceDirectories(FData.Path() + "pic");
    MrgWriter pictures;
    AddDifferencePictures(pictures);
    pictures.Write(FData.Path() + "pic\\DorvGame4.mrg");
    MrgWriter background;
    background.Add("GMIST", BuildJpegEntry(640, 480, 3, 25));
    background.Write(FData.Path() + "pic\\DorvGB3.mrg");
  }
  // Starts kind 32 with its first stage loaded and the game begun.
  TMorel_FindError& Begin() {
    Start(32);
    Frame();
    Press(mbLeft, 400, 300);
    return *FindError;
  }
  void Click(int32_t X, int32_t Y) {
    Press(mbLeft, X, Y);
    Frame();
  }
  static TPoint Middle(const TRect& R) { return {R.Left + R.Width() / 2, R.Top + R.Height() / 2}; }
  ScopedDataFolder FData;
};

TEST_F(DifferencesGame, AFullGameFindsThirtyFiveDifferencesOnFiveDifferentPictures) {
  TMorel_FindError& game = Begin();
  EXPECT_EQ(game.FState, 1);
  std::set<int32_t> pictures;
  int32_t found = 0;
  for (int32_t stage = 0; stage < 5; ++stage) {
    ASSERT_EQ(game.FCount, 3 + 2 * stage);
    pictures.insert(game.FPicture);
    if (stage == 2) WriteFrame("differences_stage.png");
    const size_t slots = game.FSlotDifference.size();
    for (size_t i = 0; i < slots; ++i) {
      if (!game.FSlotUnfound[i]) continue;  // found with an overlapping one
      const TPoint p = Middle(game.SlotRect(i));
      Click(p.X, p.Y);
    }
    found += int32_t(slots);
    EXPECT_EQ(game.FLives, TMorel_FindError::Lives);
  }
  EXPECT_EQ(found, 35);
  EXPECT_EQ(pictures.size(), 5u);
  EXPECT_EQ(game.FState, 3);
  EXPECT_EQ(MiniGameWon, 1);
  ASSERT_TRUE(RunUntil([this] { return !Running(); }, 400));
  EXPECT_FALSE(FindError);
  EXPECT_FALSE(NumberBoard);
}

TEST_F(DifferencesGame, EachSlotShowsThePatchOfItsPictureAndDifference) {
  // Patches of their own sizes: width the difference, height the picture.
  MrgWriter pictures;
  for (int32_t p = 1; p <= 15; ++p) {
    pictures.Add("GB" + std::to_string(p), SizedBlock(DifferenceBaseWidth, DifferenceBaseHeight));
    for (int32_t d = 1; d <= 20; ++d)
      pictures.Add("G" + std::to_string(p) + (d < 10 ? "0" : "") + std::to_string(d), SizedBlock(d, p));
  }
  pictures.Write(FData.Path() + "pic\\DorvGame4.mrg");
  bool first = false, last = false;
  for (int32_t game = 0; game < 200 && !(first && last); ++game) {
    FClock->Advance(7);  // a new seed for the game's choices
    TMorel_FindError g;
    // Two stages a game: the first and, with every other picture used, the last.
    for (const int8_t left : {4, 0}) {
      if (left == 0) {
        g.FPictureUsed.fill(1);
        g.FPictureUsed[size_t(game % 15)] = 0;
      }
      g.FStagesLeft = left;
      g.Step();
      ASSERT_EQ(g.FCount, 11 - 2 * left);
      ASSERT_EQ(g.FPatch.size(), size_t(g.FCount));
      std::set<int32_t> differences(g.FSlotDifference.begin(), g.FSlotDifference.end());
      EXPECT_EQ(differences.size(), size_t(g.FCount));
      for (size_t i = 0; i < g.FPatch.size(); ++i) {
        EXPECT_EQ(g.FPatch[i]->Width, g.FSlotDifference[i] + 1);
        EXPECT_EQ(g.FPatch[i]->Height, g.FPicture + 1);
        first = first || (g.FPicture == 0 && g.FSlotDifference[i] == 0);    // G101
        last = last || (g.FPicture == 14 && g.FSlotDifference[i] == 19);   // G1520
      }
    }
  }
  EXPECT_TRUE(first);
  EXPECT_TRUE(last);
}

TEST_F(DifferencesGame, WrongClicksCostLivesTheFifthLosesTheLeftPictureIsNeutral) {
  TMorel_FindError& game = Begin();
  // The left picture and the space beside the pictures.
  for (const TPoint p : {TPoint{200, 200}, TPoint{130, 60}, TPoint{700, 470}}) Click(p.X, p.Y);
  EXPECT_EQ(game.FLives, 5);
  EXPECT_EQ(game.FLastWrong, -1);
  // A point of the right picture that no patch covers.
  TPoint miss{TMorel_FindError::RightX + 1, TMorel_FindError::PictureY + 1};
  for (size_t i = 0; i < game.FSlotDifference.size(); ++i) ASSERT_FALSE(game.SlotRect(i).Contains(miss.X, miss.Y));
  for (int32_t wrong = 1; wrong <= 5; ++wrong) {
    Click(miss.X, miss.Y);
    EXPECT_EQ(game.FLives, 5 - wrong);
    EXPECT_EQ(game.FLastWrong, wrong - 1);
    EXPECT_EQ(game.FState, wrong == 5 ? 2 : 1) << wrong;
  }
  // The cross is centred on the click.
  EXPECT_EQ(game.FWrongMark[0].X, miss.X - 10);
  EXPECT_EQ(game.FWrongMark[0].Y, miss.Y - 10);
  EXPECT_EQ(MiniGameWon, 0);
  // A found difference clicked again is neither a find nor a wrong click.
  TMorel_FindError other;
  other.Step();
  other.MouseDown(0, 0);
  const TPoint p = Middle(other.SlotRect(0));
  other.MouseDown(p.X, p.Y);
  other.MouseDown(p.X, p.Y);
  EXPECT_EQ(other.FRemaining, other.FCount - 1);
  EXPECT_EQ(other.FLives, 5);
}

TEST_F(DifferencesGame, TwoOverlappingPatchesAreBothFoundByOneClick) {
  TMorel_FindError game;
  game.Step();
  game.MouseDown(0, 0);
  // Picture 3's differences 3 and 5 lie 19 and 14 pixels apart.
  game.FPicture = 2;
  game.FSlotDifference[0] = 2;
  game.FSlotDifference[1] = 4;
  const TRect both = IntersectRect(game.SlotRect(0), game.SlotRect(1));
  ASSERT_FALSE(both.IsEmpty());
  game.MouseDown(both.Left, both.Top);
  EXPECT_EQ(game.FSlotUnfound[0], 0);
  EXPECT_EQ(game.FSlotUnfound[1], 0);
  EXPECT_EQ(game.FRemaining, 1);
  EXPECT_EQ(game.FFound, (std::vector<int32_t>{2, 4}));
}

TEST_F(DifferencesGame, HintTokensPointOutAnUnfoundDifferenceUntilNoneIsLeft) {
  TMorel_FindError& game = Begin();
  const int32_t token = 36;  // the token picture's height
  // Below the column of three tokens nothing happens.
  Click(TMorel_FindError::TokenX + 1, TMorel_FindError::TokenY + 3 * token);
  EXPECT_EQ(game.FHints, 3);
  for (int32_t left = 3; left >= 1; --left) {
    Click(TMorel_FindError::TokenX + 1, TMorel_FindError::TokenY + left * token - 1);
    EXPECT_EQ(game.FHints, left - 1);
    EXPECT_EQ(game.FHintTime, TickClock - 20);
    // The circle is centred on an unfound patch.
    bool onPatch = false;
    for (size_t i = 0; i < game.FSlotDifference.size(); ++i) {
      const TRect r = game.SlotRect(i);
      const TPoint centre{game.FHintPoint.X + 74 + 15, game.FHintPoint.Y + 4 + 15};
      onPatch = onPatch || (game.FSlotUnfound[i] && centre == Middle(r));
    }
    EXPECT_TRUE(onPatch);
  }
  // No token left: the column has no height and the click is nothing.
  Click(TMorel_FindError::TokenX + 1, TMorel_FindError::TokenY);
  EXPECT_EQ(game.FHints, 0);
  EXPECT_EQ(game.FLives, 5);
  // A stage with every difference found uses no token.
  TMorel_FindError found;
  found.Step();
  found.FSlotUnfound.assign(found.FSlotUnfound.size(), 0);
  found.UseHint();
  EXPECT_EQ(found.FHints, 3);
}

TEST_F(DifferencesGame, OutOfTimeAtNinetyNineSecondsTheBoardFreezesAtTheEnd) {
  TMorel_FindError& game = Begin();
  ASSERT_TRUE(RunUntil([&] { return game.FSecondsLeft == 50; }, 5000));
  ASSERT_TRUE(RunUntil([&] { return game.FOver; }, 5000));
  EXPECT_EQ(game.FState, 4);
  EXPECT_EQ(game.FSecondsLeft, 0);
  EXPECT_EQ(TickClock - game.FStartTime, 99000u);
  // A game lost by wrong clicks keeps the seconds it had.
  Restart(32);
  TMorel_FindError& lost = Begin();
  for (int32_t i = 0; i < 150; ++i) Frame();
  const TPoint miss{TMorel_FindError::RightX + 1, TMorel_FindError::PictureY + 1};
  for (int32_t i = 0; i < 5; ++i) Click(miss.X, miss.Y);
  ASSERT_EQ(lost.FState, 2);
  const int32_t shown = lost.FSecondsLeft;
  EXPECT_EQ(shown, 99 - 3);
  for (int32_t i = 0; i < 100; ++i) {
    Frame();
    ASSERT_TRUE(FindError);
    EXPECT_EQ(lost.FSecondsLeft, shown);
  }
  ASSERT_TRUE(RunUntil([this] { return !Running(); }, 200));
  EXPECT_EQ(MiniGameWon, 0);
}

}  // namespace
