#include "text/ChineseCharactersConvert.h"

#include <array>

#include "platform/code_page.h"
#include "platform/date_time_text.h"
#include "platform/message_box.h"
#include "text/CommonIni.h"

bool SystemLocaleIsSimplified = true;

namespace {

// The desktop functions stop at the first NUL of their text.
std::string UpToNul(const std::string& text) { return text.substr(0, text.find('\0')); }

}  // namespace

bool IsSimplifiedChinese(bool systemLocale) {
  return systemLocale ? ThreadLocaleIsSimplified() : ChineseType == 0;
}

bool InitDisplayLocale() {
  SystemLocaleIsSimplified = true;
  SystemLocaleIsSimplified = ThreadLocaleIsSimplified();
  return SystemLocaleIsSimplified;
}

std::string TGBBIG5Convert::Big5ToGbk(const std::string& text) {
  // The code page first, then the simplified forms within code page 936.
  const std::string gbk = CodePage::Convert(UpToNul(text), CodePage::Big5, CodePage::Gbk);
  return CodePage::ToSimplified(gbk, CodePage::Gbk);
}

std::string TGBBIG5Convert::GbkToBig5(const std::string& text) {
  // The traditional forms first, still in code page 936, then the code page.
  const std::string traditional = CodePage::ToTraditional(UpToNul(text), CodePage::Gbk);
  return CodePage::Convert(traditional, CodePage::Gbk, CodePage::Big5);
}

std::string ToDisplayText(const std::string& text) {
  return SystemLocaleIsSimplified ? text : TGBBIG5Convert::GbkToBig5(text);
}

const char* ToDisplayPChar(const std::string& text) {
  static std::array<std::string, 8> results;
  static size_t next = 0;
  std::string& slot = results[next];
  next = (next + 1) % results.size();
  slot = ToDisplayText(text);
  return slot.c_str();
}

std::string DateTimeToDisplayText(double value) {
  const std::string text = DateTimeToStr(value);
  return SystemLocaleIsSimplified ? text : TGBBIG5Convert::Big5ToGbk(text);
}

void ShowDisplayMessage(const std::string& text) { ShowMessage(ToDisplayPChar(text)); }
