// Draws the sample pictures of the board, tile and card games into a data
// folder: the mahjong, find-the-cake, Chinese chess, Go and five-in-a-row
// pictures of pic\DorvGame4.mrg (with the action mini-games' own entries of
// that archive), the cake background of pic\DorvGB3.mrg (with theirs), the
// table games' pictures of pic\GorpGame.mrg (with the shark screens'), and
// the dice tables' archives pic\Gamble1.mrg, pic\Gamble2.mrg,
// pic\GambleBG.mrg and pic\GambleB2.mrg. Each archive is written whole and
// each picture name by one drawing: an archive naming a picture twice is
// refused as the client would refuse it.
//
// Runs after make_sample_minigames, whose archives pic\DorvGame4.mrg and
// pic\DorvGB3.mrg it replaces.
//
// Usage: make_sample_table_games <data folder>
#include <cstdio>
#include <exception>
#include <string>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/shark_pictures.h"

#include "sample_action_games.h"
#include "table_drawing.h"
#include "table_game_pictures.h"

namespace {

void Append(TPictureEntries& To, const TPictureEntries& More) { To.insert(To.end(), More.begin(), More.end()); }

// The shark screens' pictures, as their own writer adds them.
TPictureEntries SharkEntries() {
  MrgWriter sharks;
  AddSharkPictures(sharks);
  return sharks.Entries();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_sample_table_games <data folder>\n");
    return 2;
  }
  DataFolder = Files::FromNativePath(argv[1]);
  if (DataFolder.empty() || DataFolder.back() != '\\') DataFolder += '\\';
  try {
    const sample_games::SharedEntries miniGames = sample_games::ActionGameSharedEntries();
    TPictureEntries game4 = MahjongTableEntries();
    Append(game4, CakeGameEntries());
    Append(game4, ChessBoardEntries());
    Append(game4, GoTableEntries());
    Append(game4, miniGames.DorvGame4);
    WriteDataArchive("pic\\DorvGame4.mrg", game4);
    TPictureEntries gb3{{"cakebg", CakeGameBackground()}};
    Append(gb3, miniGames.DorvGB3);
    WriteDataArchive("pic\\DorvGB3.mrg", gb3);
    TPictureEntries tables = FourSeatTableEntries();
    Append(tables, SharkEntries());
    WriteDataArchive("pic\\GorpGame.mrg", tables);
    WriteDataArchive("pic\\Gamble1.mrg", HouseDiceEntries());
    WriteDataArchive("pic\\Gamble2.mrg", TeamDiceEntries());
    WriteDataArchive("pic\\GambleBG.mrg", HouseDiceBackgrounds());
    WriteDataArchive("pic\\GambleB2.mrg", TeamDiceBackgrounds());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_sample_table_games: %s\n", e.what());
    return 1;
  }
  table_drawing::CloseFonts();
  std::printf("sample table games' pictures written to %s\n", argv[1]);
  return 0;
}
