// Draws the sample pictures of the action mini-games that their own
// archives hold: the courtyard games' sheets and backgrounds
// (pic\DorvGame.mrg, pic\DorvGB.mrg), the needle tattoo's, the eagle
// flight's and the healer's pictures with the magic-ball duel's balls and
// explosions (pic\DorvGB2.mrg, pic\DorvGame2.mrg, pic\DorvGame3.mrg),
// fishing's and the tattoo's marks (pic\CatchPic.mrg), the catching and
// searching games' archives, and the hand cursors of the birds game
// (cursor\Cur80_01.ani open, Cur80_03.ani closing, Cur80_04.ani holding)
// and of the bees. The games' entries of the two archives the board games
// share are written by make_sample_pictures (sample_action_games.h).
//
// Usage: make_sample_minigames <data folder>
#include <cstdio>
#include <string>

#include "platform/errors.h"
#include "platform/files.h"
#include "sample_action_games.h"
#include "testkit/cursor_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/table_writers.h"

namespace {

// A hand of four fingers whose length shrinks with Closed (0 open, 2 a fist);
// Holding puts a sparrow in it.
std::string HandCursor(int32_t Closed, bool Holding) {
  CursorPictureParts picture;
  picture.Width = picture.Height = 32;
  picture.HotX = picture.HotY = 16;
  picture.Pixels.assign(32 * 32, 0);
  const auto put = [&](int32_t X, int32_t Y, uint32_t Colour) { picture.Pixels[size_t(Y) * 32 + size_t(X)] = Colour; };
  for (int32_t y = 16; y < 28; ++y)
    for (int32_t x = 8; x < 24; ++x) put(x, y, 0xFFF0C8A0);
  for (int32_t finger = 0; finger < 4; ++finger)
    for (int32_t y = 4 + Closed * 5; y < 16; ++y)
      for (int32_t x = 8 + finger * 4; x < 11 + finger * 4; ++x) put(x, y, 0xFFE8B890);
  if (Holding)
    for (int32_t y = 12; y < 20; ++y)
      for (int32_t x = 10; x < 22; ++x) put(x, y, (x + y) % 5 ? 0xFF966E46 : 0xFF6E4C2C);
  AniWriter cursor;
  cursor.Frames.push_back(CurFile(picture));
  return cursor.Build();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_sample_minigames <data folder>\n");
    return 2;
  }
  std::string folder = Files::FromNativePath(argv[1]);
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  try {
    Files::ForceDirectories(folder + "pic");
    MrgWriter sheets, backgrounds, gb2, game2, catchPic, game3;
    sample_games::AddCourtyardGames(sheets, backgrounds);
    sample_games::AddNeedleEagleHealer(gb2, game2, catchPic, game3);
    sample_games::AddFishing(catchPic);
    sheets.Write(folder + "pic\\DorvGame.mrg");
    backgrounds.Write(folder + "pic\\DorvGB.mrg");
    gb2.Write(folder + "pic\\DorvGB2.mrg");
    game2.Write(folder + "pic\\DorvGame2.mrg");
    catchPic.Write(folder + "pic\\CatchPic.mrg");
    game3.Write(folder + "pic\\DorvGame3.mrg");
    sample_games::WriteCatchGames(folder);
    Files::ForceDirectories(folder + "cursor");
    WriteFixtureFile(folder + "cursor\\Cur80_01.ani", HandCursor(0, false));
    WriteFixtureFile(folder + "cursor\\Cur80_03.ani", HandCursor(1, false));
    WriteFixtureFile(folder + "cursor\\Cur80_04.ani", HandCursor(2, true));
  } catch (const Exception& e) {
    std::fprintf(stderr, "make_sample_minigames: %s\n", e.what());
    return 1;
  }
  std::printf("sample mini-game pictures written to %s\n", argv[1]);
  return 0;
}
