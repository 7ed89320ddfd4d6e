// The program's main block.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::printf(
      "hoxclient: the game client is being built up subsystem by subsystem.\n"
      "This build reads resource archives, unpacks LZSS data, keeps its logs\n"
      "and settings files; it does not yet open a window or connect to a server.\n");
  return 0;
}
