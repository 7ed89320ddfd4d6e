#include "events/talk_form.h"

std::unique_ptr<Twb_TalkForm> TalkForm;

void Twb_TalkForm::SetQuestion(const std::string& Text) {
  // 250 characters: a double-byte character is not split.
  size_t cut = 0;
  for (int chars = 0; cut < Text.size() && chars < 250; ++chars)
    cut += uint8_t(Text[cut]) >= 0x80 && cut + 1 < Text.size() ? 2 : 1;
  FQuestion = Text.substr(0, cut);
}
