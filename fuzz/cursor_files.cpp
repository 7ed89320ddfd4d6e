// Reads the fuzz bytes as a static and as an animated cursor file, and
// checks that what a parser accepts is whole: every picture holds its
// pixels, the hot spot lies on it, and every step shows a frame that exists.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/cursor_files.h"
#include "platform/errors.h"

namespace {

void CheckImage(const TCursorImage& Image) {
  if (Image.Width < 1 || Image.Height < 1 ||
      Image.Pixels.size() != size_t(Image.Width) * size_t(Image.Height) || Image.HotX < 0 ||
      Image.HotY < 0 || Image.HotX >= Image.Width || Image.HotY >= Image.Height)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    CheckImage(ParseCurFile(bytes));
  } catch (const EReadError&) {
  }
  try {
    const TCursorAnimation animation = ParseAniFile(bytes);
    for (const TCursorImage& frame : animation.Frames) CheckImage(frame);
    for (const TCursorStep& step : animation.Steps)
      if (step.Frame < 0 || size_t(step.Frame) >= animation.Frames.size()) __builtin_trap();
  } catch (const EReadError&) {
  }
  return 0;
}
