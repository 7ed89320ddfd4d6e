// The program's main block.
#include <cstdio>

#include "engine/F_IniUnit.h"
#include "platform/errors.h"
#include "shell/wb_game.h"
#include "text/CommonIni.h"

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  try {
    // Start-up in module order: the settings file, the Chinese variant, and
    // last the shell's logs.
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
