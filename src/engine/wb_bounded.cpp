/*
 * Cuts GB text by stepping over whole characters from the start.
 */
#include "engine/wb_bounded.h"

std::string_view GbPrefix(std::string_view Text, size_t MaxBytes) {
  if (Text.size() <= MaxBytes) return Text;
  size_t end = 0;
  while (end < MaxBytes) {
    const size_t width = static_cast<unsigned char>(Text[end]) > 127 ? 2 : 1;
    // With MaxBytes 3, "ab" plus a double-byte character stops at 2.
    if (end + width > MaxBytes) break;
    end += width;
  }
  return Text.substr(0, end);
}

void CutGbText(std::string& Text, size_t MaxBytes) {
  Text.resize(GbPrefix(Text, MaxBytes).size());
}
