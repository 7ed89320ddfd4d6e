#pragma once
// Builds Windows cursor files for tests: a ".cur" of one picture (32-bit
// with alpha, or 24-bit with the transparency mask) and an animated ".ani"
// of such pictures with frame times and an optional step sequence.
#include <cstdint>
#include <string>
#include <vector>

struct CursorPictureParts {
  int32_t Width = 2;
  int32_t Height = 2;
  int32_t HotX = 0;
  int32_t HotY = 0;
  // Width x Height pixels, rows top-down, 0xAARRGGBB. A 24-bit picture
  // stores the colour and marks alpha 0 as transparent in its mask.
  std::vector<uint32_t> Pixels;
  uint16_t Bits = 32;  // 32 or 24
};

// A ".cur" file holding the one picture.
std::string CurFile(const CursorPictureParts& Picture);

struct AniWriter {
  std::vector<std::string> Frames;      // ".cur" files, one per frame
  uint32_t DefaultRate = 10;            // sixtieths of a second
  std::vector<uint32_t> Rates;          // a "rate" chunk when not empty
  std::vector<uint32_t> Sequence;       // a "seq " chunk (and its flag) when not empty
  std::string Build() const;
};
