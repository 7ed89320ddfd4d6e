// The program's main block.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/F_IniUnit.h"
#include "engine/wb_file.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "shell/wb_game.h"
#include "text/CommonIni.h"

int main(int argc, char** argv) {
  // hoxclient --selftest-display [--rgb555] REFERENCE.bmp: draws the display
  // test pattern in a window (see RunDisplaySelfTest).
  if (argc >= 2 && std::strcmp(argv[1], "--selftest-display") == 0) {
    bool rgb555 = argc >= 3 && std::strcmp(argv[2], "--rgb555") == 0;
    const int pathArg = rgb555 ? 3 : 2;
    if (argc <= pathArg) {
      std::fprintf(stderr, "usage: hoxclient --selftest-display [--rgb555] REFERENCE.bmp\n");
      return 2;
    }
    return RunDisplaySelfTest(rgb555, argv[pathArg]);
  }
  try {
    // Start-up in module order: the folders every file access starts from and
    // the one-time move of the old data folders, the settings file, the
    // Chinese variant, and last the shell's logs.
    SetUpFolders();
    MoveOldDataFolders();
    LoadSettingIni();
    LoadChineseType();
    InitShellLogs();
  } catch (const Exception& e) {
    std::fprintf(stderr, "hoxclient: start-up failed: %s\n", e.what());
    return 1;
  }
  std::printf(
      "hoxclient: the game client is being built up subsystem by subsystem.\n"
      "This build reads resource archives, unpacks LZSS data, keeps its logs\n"
      "and settings files; it does not yet open a window or connect to a server.\n");
  SaveChineseType();
  FreeShellLogs();
  return 0;
}
