#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"
#include "platform/gb_text.h"

TEST(GbText, ConvertsToCodePage936) {
  EXPECT_EQ(GB("天"), "\xCC\xEC");
  EXPECT_EQ(GB("小时"), "\xD0\xA1\xCA\xB1");
  EXPECT_EQ(GB("【Error】"), "\xA1\xBE" "Error" "\xA1\xBF");
  EXPECT_EQ(GB("abc 123"), "abc 123");
  EXPECT_EQ(GB(""), "");
}

TEST(GbText, SameTextGivesTheSameCachedBytes) {
  const std::string* first = &GB("分");
  std::string copy = "分";  // another buffer with the same text
  EXPECT_EQ(&GB(copy.c_str()), first);
  copy = "秒";  // the cache keeps its own key, not the caller's buffer
  EXPECT_EQ(*first, "\xB7\xD6");
}

TEST(GbText, RefusesTextWithoutGbForm) {
  EXPECT_THROW(GB("\xFF\xFE"), EConvertError);      // not UTF-8
  EXPECT_THROW(GB("smile \xF0\x9F\x98\x80"), EConvertError);  // an emoji
}
