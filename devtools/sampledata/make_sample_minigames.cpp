// Draws the sample pictures of the action mini-games: the drinking duel's,
// the acupoint trials', dodging's, light-foot jumping's and the birds'
// backgrounds and sheets, the number board and the frame strips
// (pic\DorvGB.mrg, pic\DorvGame.mrg), the magic-ball duel's background,
// balls, stone and explosions (pic\DorvGB3.mrg, pic\DorvGame3.mrg,
// pic\DorvGame4.mrg), and in the same two archives the river crossing's,
// the assassins', the mud dolls' and the inner force circles' backgrounds,
// people and sheets; the jigsaw's pictures and previews, the poison,
// paper-cutting and healer pictures, the eagle flight's valley and birds
// (pic\DorvGB2.mrg, pic\DorvGame2.mrg); the birds game's hand cursors
// (cursor\Cur80_01.ani open, Cur80_03.ani closing, Cur80_04.ani holding).
// The catching and searching games' pictures and the bees' hand cursors
// come from testkit/catch_game_pictures.h.
//
// Usage: make_sample_minigames <data folder>
#include <cstdio>
#include <string>

#include "platform/errors.h"
#include "platform/files.h"
#include "testkit/cursor_writer.h"
#include "testkit/catch_game_pictures.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/table_writers.h"

namespace {

// A hand of four fingers whose length shrinks with Closed (0 open, 2 a fist);
// Holding puts a bird's body in it.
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
      for (int32_t x = 10; x < 22; ++x) put(x, y, 0xFF787878);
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
    WriteMiniGamePictures(folder);
    Files::ForceDirectories(folder + "cursor");
    WriteFixtureFile(folder + "cursor\\Cur80_01.ani", HandCursor(0, false));
    WriteFixtureFile(folder + "cursor\\Cur80_03.ani", HandCursor(1, false));
    WriteFixtureFile(folder + "cursor\\Cur80_04.ani", HandCursor(2, true));
    WriteCatchGamePictures(folder);
  } catch (const Exception& e) {
    std::fprintf(stderr, "make_sample_minigames: %s\n", e.what());
    return 1;
  }
  std::printf("sample mini-game pictures written to %s\n", argv[1]);
  return 0;
}
