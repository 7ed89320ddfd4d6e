/*
 * Keeps the notice texts and the last notice's parameters in two global arrays. The texts come
 * from a list included between two macros, which both store a line under its id.
 */
#include "chat/notice_texts.h"

#include "platform/gb_text.h"

TNetSimpleMessage NoticeParams[NoticeParamCount];

void ClearNoticeParams() {
  for (TNetSimpleMessage& param : NoticeParams) param = TNetSimpleMessage{};
}

std::string NoticeTexts[NoticeTextCount];

void InitNoticeTexts() {
  for (std::string& text : NoticeTexts) text.clear();
#define NOTICE_TEXT(Id, Text) NoticeTexts[Id] = GB(Text);
#define NOTICE_TEXT_OURS(Id, Text) NoticeTexts[Id] = GB(Text);
#include "chat/notice_texts.def"
#undef NOTICE_TEXT
#undef NOTICE_TEXT_OURS
}

void DoneNoticeTexts() {
  // Swapping with a temporary frees the string's memory, which clear() may keep.
  for (std::string& text : NoticeTexts) std::string().swap(text);
  ClearNoticeParams();
}

const std::string& GetNoticeText(uint16_t Id) {
  static const std::string none;
  return Id < NoticeTextCount ? NoticeTexts[Id] : none;
}
