#pragma once
// Windows cursor files, read by our own parsers: a static cursor (".cur": an
// icon directory of device-independent bitmaps with hot spots) and an
// animated cursor (".ani": a RIFF "ACON" file of such cursors with frame
// times and an optional step sequence). Every size, count and offset in the
// bytes is checked against the bytes before it is used; a file that breaks
// the format raises EReadError.
#include <cstdint>
#include <string>
#include <vector>

// One cursor picture: Width x Height pixels, rows top-down, each pixel
// 0xAARRGGBB (alpha 0 transparent, 255 opaque); the hot spot is the pixel
// that points.
struct TCursorImage {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t HotX = 0;
  int32_t HotY = 0;
  std::vector<uint32_t> Pixels;
  uint32_t Pixel(int32_t X, int32_t Y) const { return Pixels[size_t(Y) * size_t(Width) + size_t(X)]; }
};

// One step of an animation: the frame shown and for how long.
struct TCursorStep {
  int32_t Frame = 0;
  uint32_t DurationMs = 0;
};

// A cursor as a slot holds it: a static cursor is one frame and one step.
struct TCursorAnimation {
  std::vector<TCursorImage> Frames;
  std::vector<TCursorStep> Steps;
};

// The first picture of a ".cur" (or ".ico") file. 1, 4, 8, 24 and 32 bits
// per pixel, uncompressed; pictures of at most 256 x 256.
TCursorImage ParseCurFile(const std::string& Bytes);
// An ".ani" file: its frames (each a ".cur" picture) and its steps, with
// the frame times turned from sixtieths of a second into milliseconds.
TCursorAnimation ParseAniFile(const std::string& Bytes);
// Either kind, told apart by the content ("RIFF" starts an animation).
TCursorAnimation ParseCursorFile(const std::string& Bytes);
