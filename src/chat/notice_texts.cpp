#include "chat/notice_texts.h"

#include <array>

#include "platform/gb_text.h"

TNetSimpleMessage NoticeParams[NoticeParamCount];

void ClearNoticeParams() {
  for (TNetSimpleMessage& param : NoticeParams) param = TNetSimpleMessage{};
}

namespace {

// The table as written (UTF-8), converted once on first use: the texts are
// constant, so there is nothing to set up at start or release at the end.
std::array<std::string, NoticeTextCount> BuildNoticeTexts() {
  std::array<std::string, NoticeTextCount> texts;
#define NOTICE_TEXT(Id, Text) texts[Id] = GB(Text);
#define NOTICE_TEXT_OURS(Id, Text) texts[Id] = GB(Text);
#include "chat/notice_texts.def"
#undef NOTICE_TEXT
#undef NOTICE_TEXT_OURS
  return texts;
}

}  // namespace

const std::string& GetNoticeText(uint16_t Id) {
  static const std::array<std::string, NoticeTextCount> texts = BuildNoticeTexts();
  static const std::string none;
  return Id < NoticeTextCount ? texts[Id] : none;
}
