// The jigsaw: grids, dragging from the tray and on the board, stages, the
// countdown, the item of kind 50 and the grid lines over the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/wb_graph.h"
#include "engine/wb_file.h"
#include "games/action/DorvGame.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "testkit/mini_game_harness.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/wire_frames.h"

namespace {

// The fixture drives the jigsaw through mouse presses and releases at computed screen points, and
// the tests then read the fields of the game object directly.
class JigsawGame : public MiniGameHarness {
protected:
  JigsawGame() {
    // The folder has to exist before the pictures are written into it, and both have to be there
    // before a test calls Start.
    Files::ForceDirectories(DataFolder + "pic");
    WriteMiniGamePictures(DataFolder);
  }
  // The screen centre of tray position or board cell Place.
  static int32_t CentreX(const TDorv_Jigsaw& G, int32_t Place, int32_t Left) {
    // Places count row by row from zero. With 4 columns of 80 pixels, place 5 is column 1, so its
    // centre lies at Left + 80 + 40.
    return Left + (Place % G.FColumns) * G.FPieceWidth + G.FPieceWidth / 2;
  }
  static int32_t CentreY(const TDorv_Jigsaw& G, int32_t Place) {
    // Both grids begin at y 4. With 4 columns and pieces 60 high, place 5 is in row 1 and its
    // centre is at 4 + 60 + 30 = 94.
    return 4 + (Place / G.FColumns) * G.FPieceHeight + G.FPieceHeight / 2;
  }
  // Position is an index into FTrayOrder, not a piece number; the piece dragged is
  // FTrayOrder[Position].
  void DragFromTray(const TDorv_Jigsaw& G, int32_t Position, int32_t Cell) {
    Press(0, CentreX(G, Position, TDorv_Jigsaw::TrayLeft), CentreY(G, Position));
    Release(0, CentreX(G, Cell, TDorv_Jigsaw::BoardLeft), CentreY(G, Cell));
  }
  void DragOnBoard(const TDorv_Jigsaw& G, int32_t From, int32_t To) {
    Press(0, CentreX(G, From, TDorv_Jigsaw::BoardLeft), CentreY(G, From));
    Release(0, CentreX(G, To, TDorv_Jigsaw::BoardLeft), CentreY(G, To));
  }
  // Puts every piece in its own cell, as a player would.
  void Solve(const TDorv_Jigsaw& G) {
    // The count is copied because the last correct drop can start the next stage and raise
    // FPieceCount; a live bound would carry the loop on into the new stage.
    const int32_t pieces = G.FPieceCount;
    for (int32_t cell = 0; cell < pieces; ++cell) {
      // The tray order is shuffled, so the position of the piece numbered like the cell is looked
      // up. Pieces that have left keep their entry, which keeps the other positions valid.
      const auto at = std::find(G.FTrayOrder.begin(), G.FTrayOrder.end(), uint8_t(cell));
      DragFromTray(G, int32_t(at - G.FTrayOrder.begin()), cell);
    }
  }
};

TEST_F(JigsawGame, TheGridOfEachVariantAndStage) {
  struct Case {
    uint8_t Variant, Stage, Pieces, Width, Height, Columns, Rows;
    int16_t Seconds;
  };
  // In each row Columns times Width is 320 and Rows times Height is 480, for example 5 x 64 and 10
  // x 48, so the grid covers the whole picture.
  const Case cases[] = {{0, 1, 50, 64, 48, 5, 10, 300}, {0, 2, 75, 64, 32, 5, 15, 300}, {0, 3, 100, 32, 48, 10, 10, 300},
                        {1, 3, 32, 80, 60, 4, 8, 180},  {2, 3, 48, 40, 80, 8, 6, 240},  {3, 3, 64, 40, 60, 8, 8, 600}};
  for (const Case& c : cases) {
    TDorv_Jigsaw game(c.Variant);
    // Variant 0 begins at stage 1 and the other variants directly at stage 3, which is why their
    // rows above name stage 3.
    EXPECT_EQ(game.FStage, c.Variant == 0 ? 1 : 3);
    EXPECT_EQ(game.FSeconds, c.Variant == 0 ? 300 : c.Seconds);
    // Setting the stage and calling SetupGrid reaches the later grids without solving the earlier
    // ones.
    game.FStage = c.Stage;
    game.SetupGrid();
    EXPECT_EQ(game.FPieceCount, c.Pieces) << int(c.Variant) << " " << int(c.Stage);
    EXPECT_EQ(game.FPieceWidth, c.Width);
    EXPECT_EQ(game.FPieceHeight, c.Height);
    EXPECT_EQ(game.FColumns, c.Columns);
    EXPECT_EQ(game.FRows, c.Rows);
    // Every piece once in the tray; the last piece's rectangle ends at the
    // picture's corner.
    std::vector<uint8_t> sorted = game.FTrayOrder;
    // Comparing the sorted tray with 0, 1, 2 and so on catches both a piece that occurs twice and
    // one left out.
    std::sort(sorted.begin(), sorted.end());
    std::vector<uint8_t> all(c.Pieces);
    std::iota(all.begin(), all.end(), uint8_t(0));
    EXPECT_EQ(sorted, all);
    EXPECT_EQ(game.FPieces[c.Pieces - 1].Source, MakeRect(320 - c.Width, 480 - c.Height, 320, 480));
    // The picture names differ from one stage to the next; previews follow.
    EXPECT_NE(game.FNames[1], game.FNames[2]);
    EXPECT_NE(game.FNames[2], game.FNames[3]);
    // A preview name keeps the first and third characters of the picture name and has an S between
    // them.
    EXPECT_EQ(game.FPreviewNames[2], game.FNames[2].substr(0, 1) + "S" + game.FNames[2].substr(2, 1));
  }
}

TEST_F(JigsawGame, DropsMoveSwapOrReturnToTheTray) {
  Start(33);
  ASSERT_TRUE(Jigsaw);
  TDorv_Jigsaw& game = *Jigsaw;
  // The numbers are copied before any drag, so the later checks can follow these two pieces
  // wherever they go.
  const uint8_t first = game.FTrayOrder[0], second = game.FTrayOrder[1];
  DragFromTray(game, 0, 5);
  EXPECT_TRUE(game.FBoard[5].Present);
  EXPECT_EQ(game.FBoard[5].Number, first);
  EXPECT_FALSE(game.FPieces[first].Present) << "gone from the tray";
  // Onto an occupied cell or outside the board: back in the tray.
  DragFromTray(game, 1, 5);
  Press(0, CentreX(game, 1, TDorv_Jigsaw::TrayLeft), CentreY(game, 1));
  // The point (20, 300) lies left of the board, so this drop has no cell to land in.
  Release(0, 20, 300);
  EXPECT_TRUE(game.FPieces[second].Present);
  EXPECT_EQ(game.FBoard[5].Number, first);
  // 255 means that nothing is held; a refused drop has to let go of the piece as well.
  EXPECT_EQ(game.FPickedTray, 255);
  // Board onto an empty cell moves, onto an occupied one swaps, onto the
  // tray does nothing.
  DragOnBoard(game, 5, 9);
  EXPECT_FALSE(game.FBoard[5].Present);
  EXPECT_EQ(game.FBoard[9].Number, first);
  DragFromTray(game, 1, 2);
  // Cell 2 holds the second piece and cell 9 the first, so this drop exchanges them and loses
  // neither.
  DragOnBoard(game, 2, 9);
  EXPECT_EQ(game.FBoard[9].Number, second);
  EXPECT_EQ(game.FBoard[2].Number, first);
  Press(0, CentreX(game, 9, TDorv_Jigsaw::BoardLeft), CentreY(game, 9));
  Release(0, CentreX(game, 3, TDorv_Jigsaw::TrayLeft), CentreY(game, 3));
  EXPECT_EQ(game.FBoard[9].Number, second);
  EXPECT_EQ(game.FPickedCell, 255);
}

TEST_F(JigsawGame, CompleteOnlyWithEveryPieceInItsOwnCell) {
  Start(34);
  TDorv_Jigsaw& game = *Jigsaw;
  // All pieces placed, two of them swapped.
  Solve(game);
  ASSERT_TRUE(game.FWon);
  Start(34);
  // The second Start begins a new game, so the object is fetched again instead of going on with
  // the earlier reference.
  TDorv_Jigsaw& again = *Jigsaw;
  for (int32_t cell = 0; cell < again.FPieceCount; ++cell) {
    // Cell 0 gets piece 1 and cell 1 gets piece 0, so the board is full but not solved.
    const int32_t wanted = cell == 0 ? 1 : cell == 1 ? 0 : cell;
    const auto at = std::find(again.FTrayOrder.begin(), again.FTrayOrder.end(), uint8_t(wanted));
    DragFromTray(again, int32_t(at - again.FTrayOrder.begin()), cell);
  }
  EXPECT_FALSE(again.IsComplete());
  EXPECT_FALSE(again.FWon);
  // One swap puts both pieces right, which shows that a move on the board is also checked for
  // completion.
  DragOnBoard(again, 0, 1);
  EXPECT_TRUE(again.FWon);
}

TEST_F(JigsawGame, TheStagesKeepTheTrayOrderAndRestartTheCountdown) {
  Start(24);
  TDorv_Jigsaw& game = *Jigsaw;
  const std::vector<uint8_t> stageOne = game.FTrayOrder;
  ASSERT_EQ(stageOne.size(), 50u);
  // Each frame is just over a second long and takes one second off, so 300 becomes 295.
  for (int32_t i = 0; i < 5; ++i) Frame(1001);
  EXPECT_EQ(game.FSeconds, 295);
  Solve(game);
  EXPECT_EQ(game.FStage, 2);
  EXPECT_EQ(game.FSeconds, 300);
  EXPECT_FALSE(game.FWon);
  ASSERT_EQ(game.FTrayOrder.size(), 75u);
  EXPECT_TRUE(std::equal(stageOne.begin(), stageOne.end(), game.FTrayOrder.begin()));
  // The 25 added positions may be shuffled among themselves, but they hold only the new numbers 50
  // to 74.
  std::vector<uint8_t> added(game.FTrayOrder.begin() + 50, game.FTrayOrder.end());
  std::sort(added.begin(), added.end());
  EXPECT_EQ(added.front(), 50);
  EXPECT_EQ(added.back(), 74);
  EXPECT_TRUE(std::none_of(game.FBoard, game.FBoard + 75, [](const TJigsawPiece& P) { return P.Present != 0; }));
  Solve(game);
  EXPECT_EQ(game.FStage, 3);
  EXPECT_EQ(game.FPieceCount, 100);
  Solve(game);
  EXPECT_TRUE(game.FWon);
  // Won: shown four seconds, then judged as solved.
  ASSERT_TRUE(RunUntil([] { return !Jigsaw; }, 400));
  EXPECT_EQ(MiniGameWon, 1);
}

TEST_F(JigsawGame, AtTheTimeOutAHeldPieceStaysAtTheMouse) {
  Start(35);
  TDorv_Jigsaw& game = *Jigsaw;
  const uint8_t piece = game.FTrayOrder[0];
  Press(0, CentreX(game, 0, TDorv_Jigsaw::TrayLeft), CentreY(game, 0));
  // With one second left, the next frame of more than a second ends the game while the button is
  // still down.
  game.FSeconds = 1;
  Frame(1001);
  EXPECT_TRUE(game.FLost);
  // This would be a valid drop on the empty cell 0, but after the loss the release is ignored.
  Release(0, CentreX(game, 0, TDorv_Jigsaw::BoardLeft), CentreY(game, 0));
  EXPECT_FALSE(game.FBoard[0].Present);
  EXPECT_EQ(game.FPickedTray, 0) << "still held";
  EXPECT_TRUE(game.FPieces[piece].Present);
  ASSERT_TRUE(RunUntil([] { return !Jigsaw; }, 400));
  EXPECT_EQ(MiniGameWon, 0);
}

TEST_F(JigsawGame, KindFiftyWonUsesTheFirstBagThreeSlotOfItsItem) {
  // FindBag3Item looks only at slots below FBagTop[2], so 4 makes slots 0 to 3 visible.
  OwnRole->FBagTop[2] = 4;
  OwnRole->FBag3[0].ItemId = 1234;
  for (const int32_t slot : {1, 3}) {
    // 58464 does not fit a signed 16-bit field and is stored as a negative number; FindBag3Item
    // casts it back to unsigned before comparing.
    OwnRole->FBag3[slot].ItemId = int16_t(uint16_t(58464));
    // The durabilities 11 and 33 tell the two slots apart in the request checked below.
    OwnRole->FBag3[slot].Durability = uint16_t(slot * 11);
    OwnRole->FBag3[slot].Charges = 1;
  }
  EXPECT_EQ(FindBag3Item(58464), 1);
  EXPECT_EQ(FindBag3Item(58664), -1);
  Start(50);
  // Taking the requests here discards those sent so far, so the later list holds just what playing
  // and ending the game sent.
  TakeRequests();
  Solve(*Jigsaw);
  ASSERT_TRUE(RunUntil([] { return !Jigsaw; }, 400));
  const std::vector<std::string> sent = TakeRequests();
  // 60 E4 is 58464 with the low byte first, and 0B 00 is 11, the durability of slot 1; slot 3
  // would have given 33.
  EXPECT_NE(std::find(sent.begin(), sent.end(), Hex("0B 60 E4 0B 00 01 01 00 00 00 00")), sent.end());
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& R) { return R[0] == 0x0B; }), 1);
}

TEST_F(JigsawGame, TheGridLinesAreDrawnOverTheFrame) {
  Start(33);
  Surface screen(800, 600);
  SceneCtrl->PaintMiniGameLayer(screen);
  const uint16_t green = 0x0400, red = 0xF800;
  // Variant 1: pieces 80 x 60, 4 columns and 8 rows.
  EXPECT_EQ(screen.Pixel(100, 4), green);
  EXPECT_EQ(screen.Pixel(100, 64), green);
  EXPECT_EQ(screen.Pixel(400, 484), red) << "the last row line";
  EXPECT_EQ(screen.Pixel(114, 30), green);
  EXPECT_EQ(screen.Pixel(434, 30), red);
  // Both grids have a line at x 354, 320 pixels right of 34, and the one drawn last decides its
  // colour.
  EXPECT_EQ(screen.Pixel(354, 200), green) << "the board's last column line is drawn after the tray's first";
  EXPECT_EQ(screen.Pixel(674, 200), red);
  EXPECT_EQ(screen.Pixel(100, 30), 0) << "inside a piece";
  EXPECT_EQ(screen.Pixel(100, 485), 0);
}

}  // namespace
