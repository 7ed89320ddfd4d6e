#include "world/man_helpers.h"

#include "chat/wb_noteform.h"
#include "shell/wb_game.h"
#include "text/CVCode.h"
#include "world/wb_man.h"

namespace {

const uint16_t NameEdgeCodes[] = {
#define NAME_EDGE_CODE(lead, trail) uint16_t((lead) << 8 | (trail)),
#include "world/name_edge_codes.def"
#undef NAME_EDGE_CODE
};
static_assert(sizeof NameEdgeCodes / sizeof NameEdgeCodes[0] == 60, "sixty name edge codes");

}  // namespace

bool IsNameEdgeCode(int Kind, uint8_t Byte1, uint8_t Byte2, int Codes) {
  if (Kind == 1) return Byte1 == 0 || Byte1 == 32;
  if (Kind != 2) return false;
  const uint16_t pair = uint16_t(Byte1 << 8 | Byte2);
  for (int i = 0; i < Codes && i < 60; ++i)
    if (NameEdgeCodes[i] == pair) return true;
  return false;
}

std::string Twb_ManManager::FixNameText(const std::string& Text) {
  std::string fixed;
  fixed.reserve(Text.size());
  for (size_t i = 0; i < Text.size();) {
    const uint8_t lead = uint8_t(Text[i]);
    if (lead > 127) {
      if (i + 1 >= Text.size()) return std::string();
      const uint8_t trail = uint8_t(Text[i + 1]);
      const bool replace = IsNameEdgeCode(2, lead, trail) || !IsBig5Pair(Text.substr(i, 2)) ||
                           (lead == 0xFA && trail >= 0x1E);
      fixed += replace ? PairToSymbols(lead, trail) : Text.substr(i, 2);
      i += 2;
      continue;
    }
    if (lead == 0 || lead == 32)
      fixed += PairToSymbols(0, lead)[1];
    else
      fixed += char(lead);
    ++i;
  }
  return fixed;
}

std::string BracketItemLinks(const std::string& Text, bool CheckFlag) {
  constexpr size_t LinkBytes = 6;  // the NUL and the five link bytes
  std::string text = Text;
  size_t from = 0;
  for (;;) {
    const size_t at = text.find('\0', from);
    // No more links, or one cut short: the text as far as it got.
    if (at == std::string::npos || text.size() - at < LinkBytes) return text;
    const char* link = text.data() + at + 1;
    const uint16_t code = uint16_t(uint8_t(link[0]) | uint8_t(link[1]) << 8);
    const bool shown = !CheckFlag || (NoteForm && NoteForm->IsLinkAccepted(link));
    const std::string name = shown ? ItemLinkText(code) : std::string();
    text.replace(at, LinkBytes, name);
    // Go on after the name: a name holding a NUL is not a link.
    from = at + name.size();
  }
}
