// The checks of names typed by players.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "shell/tables/sect_constants.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "text/_DGL_DirtyWord.h"
#include "world/wb_man_type.h"

// Checks and cleans player names as raw bytes, taking a byte with its high bit set together with
// the next one as a double-byte character. IsNameTextAllowed only judges, and an empty string
// passes it; HasDirtyWord asks the shared word filter. CleanNameText refuses nothing and returns a
// copy without the unwanted characters.
bool Twb_StageCtrl::IsNameTextAllowed(const std::string& Text) {
  static const char Refused[] = "!#$%&()+/<=?[\\]{}";
  const size_t n = Text.size();
  for (size_t i = 0; i < n; ++i) {
    const uint8_t a = static_cast<uint8_t>(Text[i]);
    if (a & 0x80) {
      // A double-byte character; a lead byte without its second byte is no
      // BIG5-shaped pair.
      if (i + 1 >= n) return false;
      // The second byte is consumed here, so it is never held against Refused: the pair A4 5C
      // passes although 5C alone is a backslash.
      const uint8_t b = static_cast<uint8_t>(Text[++i]);
      if (IsForbiddenPair(a, b)) return false;
      const bool big5Shaped = a > 0xA0 && ((b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE));
      if (!big5Shaped) return false;
      // b is at least 0x40 by now, so the C8 range in effect begins there.
      if ((a == 0xC7 && b > 136) || (a == 0xC8 && b >= 43 && b <= 211) || a == 0xA1 || a == 0xFA)
        return false;
    } else if (a == 0 || a == ' ' || std::strchr(Refused, a)) {
      return false;
    }
  }
  return true;
}

bool Twb_StageCtrl::HasDirtyWord(const std::string& Text) const {
  const int group = GetServerGroup(FServerNo);
  // These two groups go without the word list.
  if (group == 3 || group == 4) return false;
  return DirtyWordFilter && DirtyWordFilter->Contains(Text);
}

std::string CleanNameText(const std::string& Text) {
  static const uint16_t Dropped[] = {0xA0FF, 0xA140, 0xA3BC, 0xC73F, 0xF9FF, 0xFA40, 0xFCBC, 0xFFFF};
  std::string out;
  const size_t n = Text.size();
  for (size_t i = 0; i < n; ++i) {
    const uint8_t a = static_cast<uint8_t>(Text[i]);
    if (a & 0x80) {
      if (i + 1 >= n) {
        // A lead byte at the very end is kept, not dropped.
        out += char(a);
        break;
      }
      const uint8_t b = static_cast<uint8_t>(Text[++i]);
      const uint16_t pair = uint16_t(a << 8 | b);
      if (std::find(std::begin(Dropped), std::end(Dropped), pair) == std::end(Dropped)) {
        out += char(a);
        out += char(b);
      }
    } else if (a != 0 && a != ' ') {
      out += char(a);
    }
  }
  // The loop dropped only NULs and spaces; other control bytes go at the ends but stay inside.
  size_t first = 0, last = out.size();
  while (first < last && uint8_t(out[first]) <= ' ') ++first;
  while (last > first && uint8_t(out[last - 1]) <= ' ') --last;
  return out.substr(first, last - first);
}
