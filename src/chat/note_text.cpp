/*
 * Cuts GB text between characters and reads two switches from GameSet and Commute, either of which
 * may be absent.
 */
#include "chat/note_text.h"

#include "net/wb_commute.h"
#include "shell/wb_gameset.h"

std::string CutToWidth(const std::string& Text, int32_t N) {
  if (N <= 0) return std::string();
  if (size_t(N) >= Text.size()) return Text;
  size_t cut = 0;
  while (cut < Text.size()) {
    const size_t step = uint8_t(Text[cut]) >= 128 ? 2 : 1;
    // Two double-byte characters with N = 3 give 2 bytes.
    if (cut + step > size_t(N)) break;
    cut += step;
  }
  return Text.substr(0, cut);
}

// The options window's "讯息开关".
bool ShowSystemLines() { return !GameSet || GameSet->ShowSystemLines() != 0; }

bool InMatchMode() { return Commute && Commute->FMatchEntered; }
