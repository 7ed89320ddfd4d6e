// Draws the sample pictures of the action mini-games: the drinking duel's
// background and sheets, the number board and the frame strips
// (pic\DorvGB.mrg, pic\DorvGame.mrg), the magic-ball duel's background,
// balls, stone and explosions (pic\DorvGB3.mrg, pic\DorvGame3.mrg,
// pic\DorvGame4.mrg); the catching and searching games' pictures and the
// bees' hand cursors (testkit/catch_game_pictures.h).
//
// Usage: make_sample_minigames <data folder>
#include <cstdio>
#include <string>

#include "platform/errors.h"
#include "platform/files.h"
#include "testkit/catch_game_pictures.h"
#include "testkit/mini_game_pictures.h"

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
    WriteCatchGamePictures(folder);
  } catch (const Exception& e) {
    std::fprintf(stderr, "make_sample_minigames: %s\n", e.what());
    return 1;
  }
  std::printf("sample mini-game pictures written to %s\n", argv[1]);
  return 0;
}
