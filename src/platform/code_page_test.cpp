#include <gtest/gtest.h>

#include "platform/code_page.h"

TEST(CodePage, ConvertsAndMarksWhatDoesNotMap) {
  EXPECT_EQ(CodePage::Convert("\xB9\xFA", CodePage::Gbk, CodePage::Utf8), "国");
  EXPECT_EQ(CodePage::Convert("國", CodePage::Utf8, CodePage::Big5), "\xB0\xEA");
  // 国 has no BIG5 code; an undefined byte sequence decodes as '?' too.
  EXPECT_EQ(CodePage::Convert("a\xB9\xFA" "b", CodePage::Gbk, CodePage::Big5), "a?b");
  EXPECT_EQ(CodePage::Convert("\xFF" "a", CodePage::Gbk, CodePage::Utf8), "?a");
  EXPECT_EQ(CodePage::ToTraditional("\xB9\xFA", CodePage::Gbk), "\x87\xF8");  // 國 in GBK
  EXPECT_EQ(CodePage::ToSimplifiedChar(U'國'), U'国');
  EXPECT_EQ(CodePage::ToTraditionalChar(U'a'), U'a');
}

TEST(CodePage, LocaleDecidesTheDesktopCodePage) {
  const uint32_t saved = ThreadLocaleId();
  SetThreadLocaleId(2052);
  EXPECT_EQ(AnsiCodePage(), 936);
  SetThreadLocaleId(1033);
  EXPECT_EQ(AnsiCodePage(), 950);
  SetThreadLocaleId(saved);
}
