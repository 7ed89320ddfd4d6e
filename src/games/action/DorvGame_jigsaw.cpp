// The jigsaw (kinds 24, 33-35 and 50): a 320 x 480 picture cut into a grid;
// the pieces lie shuffled in the tray on the right and are dragged into the
// board on the left. Variant 0 plays three pictures with finer grids.
#include <algorithm>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_jil.h"
#include "games/action/DorvGame.h"
#include "games/action/mini_game_frame.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"

namespace {

// Plays a drag-and-drop puzzle on one cell grid that serves the board and the tray alike. The
// constructor picks the names and loads the first picture, but SetupGrid must still run before
// play, since it makes the pieces. MouseDown remembers what was taken; MouseUp drops it, tests for
// a finished board and moves to the next stage or sets FWon. Step counts the time and sets FLost
// or FEndDue; Paint draws and, once FEndDue is set, stores the result and asks for the end. The
// value 255 in FPickedTray or FPickedCell means nothing is held.
constexpr int32_t JigsawWidth = 320, JigsawHeight = 480;
constexpr size_t JigsawDecodeSize = 614410;
constexpr uint32_t LostShowMs = 3000, WonShowMs = 4000, JigsawSecondMs = 1000;
constexpr uint16_t JigsawItem = 58464;

const char* const FirstVariantNames[] = {"1Y1", "1Y2", "1Y3", "1Y4", "1Y5", "2Y1", "2Y2", "2Y3",
                                         "2Y4", "2Y5", "3Y1", "3Y2", "3Y3", "3Y4", "3Y5"};
const char* const OtherVariantNames[] = {"2Y1", "2Y2", "2Y3", "2Y4", "2Y5", "3Y1", "3Y2", "3Y3", "3Y5"};

// A row must tile the whole picture: Width x Columns is 320, Height x Rows is 480 and Pieces is
// Columns x Rows, as in 64 x 5, 48 x 10 and 50. Pieces must also stay within MostPieces, and its
// positions below the 255 that marks no pick.
struct TJigsawGrid {
  uint8_t Pieces, Width, Height, Columns, Rows;
  int16_t Seconds;
};
// Variant 0 by stage 1-3, then variants 1-3.
constexpr TJigsawGrid JigsawGrids[] = {{50, 64, 48, 5, 10, 300}, {75, 64, 32, 5, 15, 300}, {100, 32, 48, 10, 10, 300},
                           {32, 80, 60, 4, 8, 180},  {48, 40, 80, 8, 6, 240},  {64, 40, 60, 8, 8, 600}};

// Variant 0 takes rows 0 to 2 by stage; the others ignore the stage, so variant 1 gets row 3 and
// variant 3 gets row 5. The clamps keep an argument out of range inside the table.
const TJigsawGrid& JigsawGridOf(uint8_t Variant, uint8_t Stage) {
  if (Variant == 0) return JigsawGrids[std::clamp<int32_t>(Stage, 1, 3) - 1];
  return JigsawGrids[2 + std::clamp<int32_t>(Variant, 1, 3)];
}

// Windows pen colours: dark green over the board, red over the tray.
constexpr uint32_t BoardLineColour = 32768, TrayLineColour = 255;

}  // namespace

TDorv_Jigsaw::TDorv_Jigsaw(uint8_t Variant)
    : FVariant(std::min<uint8_t>(Variant, 3)),
      FPicture(std::make_unique<Twb_PlainPic>()),
      FPreview(std::make_unique<Twb_Mem8bit>()),
      FDecodeBuffer(JigsawDecodeSize) {
  const char* const* names = FVariant == 0 ? FirstVariantNames : OtherVariantNames;
  const int32_t count = FVariant == 0 ? int32_t(std::size(FirstVariantNames)) : int32_t(std::size(OtherVariantNames));
  for (int32_t stage = 1; stage <= 3; ++stage) {
    std::string name;
    do name = names[Random(count)];
    while (stage > 1 && name == FNames[stage - 1]);
    FNames[stage] = name;
    // The preview's name keeps the first and third characters with an S between them: 2Y4 gives
    // 2S4. A name added to the tables must therefore have three characters.
    FPreviewNames[stage] = std::string(1, name[0]) + "S" + name[2];
  }
  // Variants 1 to 3 begin at stage 3, so their first finished board wins.
  FStage = FVariant == 0 ? 1 : 3;
  FPicture->SetSize(JigsawWidth, JigsawHeight);
  FPicture->SetColorKeyed(true);
  FPicture->SetKeyColor(0);
  LoadStagePictures();
  FSeconds = JigsawGridOf(FVariant, FStage).Seconds;
  FLastCountdown = TickClock;
}

TDorv_Jigsaw::~TDorv_Jigsaw() = default;

void TDorv_Jigsaw::LoadStagePictures() {
  // Clears the old pixels first: if the file, the entry or the decoding fails, the pieces come out
  // blank instead of showing the last stage's picture.
  std::fill_n(static_cast<uint8_t*>(FPicture->Bits), size_t(FPicture->Pitch) * JigsawHeight, 0);
  std::unique_ptr<Twb_MrgFile> pictures = Twb_MrgFile::OpenOptional("pic\\DorvGB3.mrg");
  const int32_t index = pictures ? pictures->IndexOf(FNames[FStage]) : -1;
  if (index >= 0) {
    TIJL_JpgToBmp decoder;
    decoder.LoadEntry(index, *pictures);
    // Rows of 320 x 3 bytes need no padding.
    if (decoder.Ready && decoder.JpgChannels == 3 && decoder.JpgWidth >= JigsawWidth &&
        decoder.JpgHeight >= JigsawHeight) {
      decoder.Decode(FDecodeBuffer.data(), TRect{0, 0, JigsawWidth, JigsawHeight});
      if (decoder.Ready) FPicture->LoadFrom24Bit(FDecodeBuffer.data());
    }
  }
  std::unique_ptr<Twb_MrgFile> previews = Twb_MrgFile::OpenOptional("pic\\DorvGame4.mrg");
  FPreview = LoadKeyedPicture(previews.get(), FPreviewNames[FStage]);
}

void TDorv_Jigsaw::SetupGrid() {
  const TJigsawGrid& grid = JigsawGridOf(FVariant, FStage);
  FPieceCount = grid.Pieces;
  FPieceWidth = grid.Width;
  FPieceHeight = grid.Height;
  FColumns = grid.Columns;
  FRows = grid.Rows;
  // The earlier stages' pieces keep their tray positions; only the new
  // numbers are shuffled in behind them.
  while (FTrayOrder.size() < FPieceCount) {
    const uint8_t number = uint8_t(Random(FPieceCount));
    // Numbers are distinct and below FPieceCount, so the loop ends with each one present exactly
    // once. Stage 1 thus fills places 0 to 49 with numbers 0 to 49, and stage 2 puts 50 to 74 into
    // places 50 to 74.
    if (std::find(FTrayOrder.begin(), FTrayOrder.end(), number) == FTrayOrder.end()) FTrayOrder.push_back(number);
  }
  for (int32_t i = 0; i < MostPieces; ++i) FPieces[i] = FBoard[i] = TJigsawPiece{};
  for (int32_t i = 0; i < FPieceCount; ++i) {
    const int32_t c = i % FColumns, r = i / FColumns;
    const TRect source = MakeRect(c * FPieceWidth, r * FPieceHeight, (c + 1) * FPieceWidth, (r + 1) * FPieceHeight);
    FPieces[i] = TJigsawPiece{uint8_t(i), 1, source};
    FBoard[i].Source = source;
  }
}

int32_t TDorv_Jigsaw::PlaceAt(int32_t X, int32_t Y, int32_t Left) const {
  if (FColumns == 0 || FPieceWidth == 0 || FPieceHeight == 0) return -1;
  const int32_t x = X - Left, y = Y - GridTop;
  // Negative offsets must go before the division, which would turn -1 / 64 into column 0. With 64
  // x 48 cells in 5 columns, offset (130, 50) is row 1, column 2, so place 7.
  if (x < 0 || y < 0 || x >= FColumns * FPieceWidth || y >= FRows * FPieceHeight) return -1;
  const int32_t place = (y / FPieceHeight) * FColumns + x / FPieceWidth;
  return place < FPieceCount ? place : -1;
}

void TDorv_Jigsaw::MouseDown(int32_t X, int32_t Y) {
  if (FLost) return;
  const int32_t position = PlaceAt(X, Y, TrayLeft);
  if (position >= 0 && size_t(position) < FTrayOrder.size() && FPieces[FTrayOrder[size_t(position)]].Present) {
    FPickedTray = uint8_t(position);
    return;
  }
  const int32_t cell = PlaceAt(X, Y, BoardLeft);
  if (cell >= 0 && FBoard[cell].Present) FPickedCell = uint8_t(cell);
}

// A tray piece goes only into an empty cell, while a board piece swaps with whatever the target
// cell holds, empty or not. Any other drop leaves the piece where it was, and no move leads back
// to the tray.
void TDorv_Jigsaw::MouseUp(int32_t X, int32_t Y) {
  if (FLost) return;
  const int32_t cell = PlaceAt(X, Y, BoardLeft);
  bool moved = false;
  if (FPickedTray != 255) {
    if (cell >= 0 && !FBoard[cell].Present && FPickedTray < FTrayOrder.size()) {
      TJigsawPiece& piece = FPieces[FTrayOrder[FPickedTray]];
      FBoard[cell] = piece;
      piece.Number = piece.Present = 0;
      moved = true;
    }
    FPickedTray = 255;
  } else if (FPickedCell != 255) {
    if (cell >= 0) {
      std::swap(FBoard[cell], FBoard[FPickedCell]);
      moved = true;
    }
    FPickedCell = 255;
  }
  if (!moved || !IsComplete()) return;
  if (FStage == 3) {
    FWon = true;
    return;
  }
  // FStage goes up first because both the loading and the grid read it.
  ++FStage;
  LoadStagePictures();
  SetupGrid();
  FSeconds = 300;
}

bool TDorv_Jigsaw::IsComplete() const {
  for (int32_t i = 0; i < FPieceCount; ++i)
    if (!FBoard[i].Present || FBoard[i].Number != i) return false;
  return FPieceCount > 0;
}

void TDorv_Jigsaw::Step() {
  // FLastCountdown is the time of the last counted second. A loss sets it at the same moment, so
  // its 3000 ms run from the loss; a win does not set it, so its 4000 ms run from the last counted
  // second.
  const uint32_t since = TickClock - FLastCountdown;
  if (FLost) {
    if (since > LostShowMs) FEndDue = true;
    return;
  }
  if (FWon) {
    if (since > WonShowMs) FEndDue = true;
    return;
  }
  if (since <= JigsawSecondMs) return;
  --FSeconds;
  if (FSeconds <= 0) FLost = true;
  FLastCountdown = TickClock;
}

void TDorv_Jigsaw::DrawPiece(const TRect& Source, int32_t X, int32_t Y) const {
  if (BackBuffer && BackBuffer->Bits && FPicture->Bits) BackBuffer->DrawRect(X, Y, *FPicture, Source, false);
}

void TDorv_Jigsaw::Paint(int32_t MouseX, int32_t MouseY) {
  for (int32_t p = 0; p < FPieceCount && size_t(p) < FTrayOrder.size(); ++p) {
    const TJigsawPiece& piece = FPieces[FTrayOrder[size_t(p)]];
    // The position's own place, whichever piece lies there.
    if (piece.Present && p != FPickedTray)
      DrawPiece(piece.Source, TrayLeft + (p % FColumns) * FPieceWidth, GridTop + (p / FColumns) * FPieceHeight);
  }
  for (int32_t i = 0; i < FPieceCount; ++i)
    if (FBoard[i].Present && i != FPickedCell)
      DrawPiece(FBoard[i].Source, BoardLeft + (i % FColumns) * FPieceWidth, GridTop + (i / FColumns) * FPieceHeight);
  if (BackBuffer && BackBuffer->Bits && FPreview && FPreview->Bits) BackBuffer->Draw(674, 272, *FPreview, true);
  const TJigsawPiece* dragged = nullptr;
  if (FPickedTray != 255 && FPickedTray < FTrayOrder.size()) dragged = &FPieces[FTrayOrder[FPickedTray]];
  if (FPickedCell != 255) dragged = &FBoard[FPickedCell];
  if (dragged) DrawPiece(dragged->Source, MouseX - FPieceWidth / 2, MouseY - FPieceHeight / 2);
  if (ChineseRenderer && BackBuffer && BackBuffer->Bits) {
    const auto text = [](int32_t X, int32_t Y, const std::string& Text) {
      ChineseRenderer->DrawTextLargeToPic(X, Y, 0, 0xFFE0, 0, 300, 20, Text, *BackBuffer, true);
    };
    if (FLost)
      text(684, 29, "Loser!");
    else if (FWon)
      text(684, 29, "Winner!");
    else
      text(694, 9, std::to_string(FSeconds));
  }
  if (!FEndDue || FEndAsked) return;
  // Set before the rest, so that later paints cannot use the item or ask for the end a second
  // time.
  FEndAsked = true;
  if (FWon && SceneCtrl && SceneCtrl->FMiniGameKind == 50) {
    const int32_t slot = FindBag3Item(JigsawItem);
    if (slot >= 0 && OwnRole) OwnRole->UseSlotItem(3, slot, 0);
  }
  MiniGameWon = FWon ? 1 : 0;
  AskMiniGameEnd();
}

void TDorv_Jigsaw::DrawGrid(Surface& Target) const {
  // FRows + 1 lines close the grid at the bottom: with 10 rows of 48 the last one lies 480 below
  // GridTop, where the column lines end.
  for (int32_t a = 0; a <= FRows; ++a) {
    const int32_t y = a * FPieceHeight + GridTop;
    Target.DrawLine(BoardLeft, y, TrayLeft, y, BoardLineColour, Rgb555Display);
    Target.DrawLine(TrayLeft, y, TrayLeft + JigsawWidth, y, TrayLineColour, Rgb555Display);
  }
  for (int32_t b = 0; b <= FColumns; ++b) {
    Target.DrawLine(b * FPieceWidth + BoardLeft, GridTop, b * FPieceWidth + BoardLeft, GridTop + JigsawHeight,
                    BoardLineColour, Rgb555Display);
    Target.DrawLine(b * FPieceWidth + TrayLeft, GridTop, b * FPieceWidth + TrayLeft, GridTop + JigsawHeight,
                    TrayLineColour, Rgb555Display);
  }
}
