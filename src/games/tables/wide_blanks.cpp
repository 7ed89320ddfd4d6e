#include "games/tables/wide_blanks.h"

#include <cstdint>

namespace {

// The width of the blank at Position (1, or 2 for a full-width one), 0 when
// none stands there.
size_t BlankAt(const std::string& Text, size_t Position) {
  const uint8_t byte = uint8_t(Text[Position]);
  if (byte <= 32) return 1;
  if (byte == 0xA1 && Position + 1 < Text.size() && uint8_t(Text[Position + 1]) == 0xA1) return 2;
  return 0;
}

}  // namespace

std::string TrimWideBlanks(const std::string& Text) {
  size_t first = 0;
  while (first < Text.size()) {
    const size_t width = BlankAt(Text, first);
    if (width == 0) break;
    first += width;
  }
  // Walk the characters forward so that a trailing A1 A1 is told apart from
  // the second byte of another double-byte character.
  size_t end = first, position = first;
  while (position < Text.size()) {
    const size_t blank = BlankAt(Text, position);
    if (blank != 0) {
      position += blank;
      continue;
    }
    position += uint8_t(Text[position]) >= 0x80 && position + 1 < Text.size() ? 2 : 1;
    end = position;
  }
  return Text.substr(first, end - first);
}
