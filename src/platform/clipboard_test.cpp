#include "platform/clipboard.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "platform/gb_text.h"

// Without an SDL window the clipboard is the program's own; its text is kept
// as UTF-8 and read in the desktop's code page.
TEST(Clipboard, TextIsReadInTheDesktopsCodePage) {
  SetThreadLocaleId(2052);
  Clipboard::SetText("");
  EXPECT_FALSE(Clipboard::HasText());
  EXPECT_EQ(Clipboard::GetText(), "");
  Clipboard::SetText(GB("中a"));
  EXPECT_TRUE(Clipboard::HasText());
  EXPECT_EQ(Clipboard::GetText(), GB("中a"));
  SetThreadLocaleId(1028);
  EXPECT_EQ(Clipboard::GetText(), CodePage::Convert("\xe4\xb8\xad" "a", CodePage::Utf8, CodePage::Big5));
  SetThreadLocaleId(2052);
  Clipboard::SetText("");
}
