/*
 * Checks conversion and its '?' marks, the desktop code page chosen by locale, and the repair of
 * UTF-8 texts. The Chinese literals are compared as UTF-8 bytes, so the source must stay in that
 * encoding.
 */
#include <gtest/gtest.h>

#include "platform/code_page.h"

TEST(CodePage, ConvertsAndMarksWhatDoesNotMap) {
  EXPECT_EQ(CodePage::Convert("\xB9\xFA", CodePage::Gbk, CodePage::Utf8), "国");
  EXPECT_EQ(CodePage::Convert("國", CodePage::Utf8, CodePage::Big5), "\xB0\xEA");
  // 国 has no BIG5 code; an undefined byte sequence decodes as '?' too.
  EXPECT_EQ(CodePage::Convert("a\xB9\xFA" "b", CodePage::Gbk, CodePage::Big5), "a?b");
  // FF is replaced alone and decoding resumes at the next byte, so the 'a' survives.
  EXPECT_EQ(CodePage::Convert("\xFF" "a", CodePage::Gbk, CodePage::Utf8), "?a");
  EXPECT_EQ(CodePage::ToTraditional("\xB9\xFA", CodePage::Gbk), "\x87\xF8");  // 國 in GBK
  EXPECT_EQ(CodePage::ToSimplifiedChar(U'國'), U'国');
  EXPECT_EQ(CodePage::ToTraditionalChar(U'a'), U'a');
}

TEST(CodePage, LocaleDecidesTheDesktopCodePage) {
  // The locale id is shared by the whole process, so it is put back for the tests that follow.
  const uint32_t saved = ThreadLocaleId();
  SetThreadLocaleId(2052);
  EXPECT_EQ(AnsiCodePage(), 936);
  SetThreadLocaleId(1033);
  EXPECT_EQ(AnsiCodePage(), 950);
  SetThreadLocaleId(saved);
}

TEST(CodePage, ValidUtf8DropsNulsAndReplacesBadBytes) {
  const std::string bad = "\xEF\xBF\xBD";
  struct Case {
    // Inputs holding a NUL are built with an explicit length, since construction from a plain
    // literal would stop at the first NUL.
    std::string In, Out;
  } cases[] = {
      {"plain", "plain"},
      {std::string("a\0b\0", 4), "ab"},
      {"\xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD\xE6\x96\x87"},  // kept whole
      {"\x80x", bad + "x"},                                        // stray continuation
      {"\xE4\xB8", bad + bad},                                     // cut at the end
      {"\xC0\xAF", bad + bad},                                     // overlong
      {"\xED\xA0\x80", bad + bad + bad},                           // surrogate
      {"\xF4\x90\x80\x80", bad + bad + bad + bad},                 // above U+10FFFF
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {std::string("\xFF\0\xFE", 3), bad + bad},
  };
  for (const Case& c : cases) EXPECT_EQ(CodePage::ValidUtf8(c.In), c.Out);
}
