#include "text/trim_text.h"

#include <cstddef>
#include <cstdint>

#include "text/wb_tpu_chin.h"

namespace {

constexpr uint16_t IdeographicSpaceGlyph = 13094;  // BIG5 A1 40

// The width of the blank at Position (1, or 2 for the double-byte one), 0
// when none stands there.
size_t GameBlankAt(const std::string& Text, size_t Position) {
  const uint8_t byte = uint8_t(Text[Position]);
  if (byte <= 32) return 1;
  if (Position + 1 < Text.size() &&
      Twb_Chinese::GlyphIndex(byte, uint8_t(Text[Position + 1])) == IdeographicSpaceGlyph)
    return 2;
  return 0;
}

}  // namespace

std::string TrimGameText(const std::string& Text) {
  size_t first = 0;
  while (first < Text.size()) {
    const size_t width = GameBlankAt(Text, first);
    if (width == 0) break;
    first += width;
  }
  // Walk forward so that a trailing A1 40 is told apart from the second
  // byte of another double-byte character followed by "@".
  size_t end = first, position = first;
  while (position < Text.size()) {
    const size_t blank = GameBlankAt(Text, position);
    if (blank != 0) {
      position += blank;
      continue;
    }
    position += uint8_t(Text[position]) >= 0x80 && position + 1 < Text.size() ? 2 : 1;
    end = position;
  }
  return Text.substr(first, end - first);
}
