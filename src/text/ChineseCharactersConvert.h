#pragma once
// Texts that leave the client's GB world: texts the desktop draws are handed
// over in BIG5 unless the system locale is Simplified Chinese (2052), and the
// locale's date-time texts come back as GB. Also the two questions the whole
// client asks about Chinese: is the system locale Simplified Chinese, and has
// the player chosen simplified characters.
#include <string>

// Set once at start-up by InitDisplayLocale.
extern bool SystemLocaleIsSimplified;

// With systemLocale true: whether the thread locale is 2052 exactly. With
// false: whether the player's ChineseType is 0 (simplified characters).
bool IsSimplifiedChinese(bool systemLocale);
bool InitDisplayLocale();

std::string ToDisplayText(const std::string& text);
// The same content as ToDisplayText, NUL-terminated, for the desktop. Each
// result stays valid until eight later calls have been made, so a caption and
// a text taken one after the other are valid together.
const char* ToDisplayPChar(const std::string& text);
// The locale's date-time text of value, as GB.
std::string DateTimeToDisplayText(double value);
// Shows text in the desktop's modal message box with an OK button.
void ShowDisplayMessage(const std::string& text);

class TGBBIG5Convert {
public:
  // A BIG5 text as GBK text in simplified characters.
  static std::string Big5ToGbk(const std::string& text);
  // A GBK text as BIG5 text in traditional characters.
  static std::string GbkToBig5(const std::string& text);
};
