#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/CommonUtils.h"
#include "platform/errors.h"

TEST(TextHelpers, NumbersAndDigits) {
  EXPECT_EQ(StrToIntOrZero("  -42"), -42);
  EXPECT_EQ(StrToIntOrZero("+7"), 7);
  for (const char* bad : {"", "12a", "2147483648", "-2147483649", " 12 ", "abc"})
    EXPECT_EQ(StrToIntOrZero(bad), 0) << bad;
  EXPECT_EQ(StrToIntOrZero("-2147483648"), INT32_MIN);

  EXPECT_TRUE(IsTrimmedAllDigits(" 12 "));
  EXPECT_TRUE(IsTrimmedAllDigits("\t007\r\n"));
  EXPECT_TRUE(IsTrimmedAllDigits(""));
  EXPECT_TRUE(IsTrimmedAllDigits("   "));
  EXPECT_FALSE(IsTrimmedAllDigits("1 2"));
  EXPECT_FALSE(IsTrimmedAllDigits("-1"));

  EXPECT_FALSE(IsAllDigits(" 12 "));
  EXPECT_FALSE(IsAllDigits(""));
  EXPECT_TRUE(IsAllDigits("0123456789"));
  EXPECT_FALSE(IsAllDigits("12\xB0\xA1"));
  // Any length answers, a long one too.
  EXPECT_TRUE(IsAllDigits(std::string(300, '9')));
  EXPECT_FALSE(IsAllDigits(std::string(300, '9') + "x"));

  // A typed number is decimal digits and an optional minus, nothing more.
  for (const auto& [text, value] : {std::pair<const char*, int32_t>{"0", 0}, {"007", 7}, {"-5", -5},
                                    {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN}}) {
    int32_t read = 99;
    EXPECT_TRUE(TryDecimalToInt(text, read)) << text;
    EXPECT_EQ(read, value) << text;
  }
  for (const char* bad : {"", "-", "$1F", "0x10", "+12", " 12", "12 ", "1e3", "--1", "2147483648",
                          "-2147483649", "99999999999999999999"}) {
    int32_t read = 99;
    EXPECT_FALSE(TryDecimalToInt(bad, read)) << bad;
    EXPECT_EQ(read, 99) << bad;
  }

  EXPECT_EQ(RemoveBlanksLower(" Ab C "), "abc");
  EXPECT_EQ(RemoveBlanksLower("Z\tZ\xC4\xE3"), "z\tz\xC4\xE3");
  // A GB character's second byte may read as a letter: kept whole.
  EXPECT_EQ(UpperKeepingGbChars("a\x81\x61" "b"), "A\x81\x61" "B");
  EXPECT_EQ(RemoveBlanksLowerKeepingGbChars(" A\x81\x41 B\xC4"), "a\x81\x41" "b\xC4");
}

TEST(TextHelpers, ExtractField) {
  struct Case {
    std::string Text;
    int32_t Index;
    std::string Sep;
    std::string Expected;
  };
  const Case cases[] = {
      {"a b", 2, " ", "b"},      {"a b", 1, " ", "a"},     {"a  b", 2, " ", ""},
      {"a  b", 3, " ", "b"},     {"a b", 3, " ", ""},      {"a b", 0, " ", ""},
      {"a b", -1, " ", ""},      {"", 1, " ", ""},         {"abc", 1, ";", "abc"},
      {"x;y;", 3, ";", ""},      {"x;y;", 2, ";", "y"},    {"k:v", 2, ":", "v"},
      {"a\tb\tc", 3, "\t", "c"}, {"a--b", 2, "--", "-b"},  // the rest of a longer separator stays
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExtractField(c.Text, c.Index, c.Sep), c.Expected) << c.Text << " #" << c.Index;
}

TEST(TextHelpers, PrefixedNumbersAndAccounts) {
  std::string result = "kept";
  FormatPrefixedNumber("P", 12345, 8, result);
  EXPECT_EQ(result, "P00012345");
  FormatPrefixedNumber("P", 123456789, 8, result);  // nine digits still fit under 10^9
  EXPECT_EQ(result, "P123456789");
  result = "kept";
  FormatPrefixedNumber("P", 1000000000, 8, result);
  EXPECT_EQ(result, "kept");
  FormatPrefixedNumber("", 42, 5, result);
  EXPECT_EQ(result, "00042");
  FormatPrefixedNumber("", 42, 10, result);
  EXPECT_EQ(result, "0000000042");
  FormatPrefixedNumber("", 42, 3, result);  // other widths pad to 8
  EXPECT_EQ(result, "00000042");
  FormatPrefixedNumber("", -5, 8, result);
  EXPECT_EQ(result, "-00000005");

  struct Case {
    std::string Account, Expected;
  };
  const Case cases[] = {
      {"12345", "P00012345"},
      {"", "P00000000"},          // empty counts as numeric and converts to 0
      {" 12\t", "P00000012"},     // surrounding blanks and control bytes are dropped
      {"abc", "abc"},
      {"abcdefghi12", "abcdefghi12"},  // 10 bytes or more after blank removal
      {"ab12", "ab00000012"},
      {"Ab 12", "ab00000012"},
      {"a1b2", "a1b2"},           // letters after the first digit: unchanged, not lowered
      {"AB", "AB"},               // no digit: unchanged
      {"1234567890", "1234567890"},        // 10 digits: above the eight-digit limit
      {"99999999999", "P00000000"},       // beyond int32: converts to 0
      {"\xD5\xC5" "3", "\xD5\xC5" "00000003"},
  };
  for (const Case& c : cases) {
    std::string out = "stale";
    NormalizeAccountName(c.Account, "P", out);
    EXPECT_EQ(out, c.Expected) << c.Account;
  }
  std::string same = "Ab 12";
  NormalizeAccountName(same, "P", same);
  EXPECT_EQ(same, "ab00000012");
}

TEST(TextHelpers, AssignAndReverse) {
  std::string result;
  AssignText("abc", result);
  EXPECT_EQ(result, "abc");
  ReverseText(std::string("a\0bc", 4), result);
  EXPECT_EQ(result, std::string("cb\0a", 4));
  ReverseText(result, result);
  EXPECT_EQ(result, std::string("a\0bc", 4));
  ReverseText("", result);
  EXPECT_EQ(result, "");
}

TEST(TextHelpers, WrapByColumns) {
  struct Case {
    std::string Text;
    uint8_t Width;
    std::string Expected;
  };
  const Case cases[] = {
      {"abcdefghij", 5, "abcd\refgh\rij"},
      {"abcd", 5, "abcd"},
      // A double-byte character on columns 4 and 5 stays on the line.
      {"abc\xB0\xA1" "de", 5, "abc\xB0\xA1\rde"},
      // Starting on column 5 it goes to the next line whole.
      {"abcd\xB0\xA1", 5, "abcd\r\xB0\xA1"},
      // A carriage return starts a new line and is its first column.
      {"ab\rcdefg", 5, "ab\rcde\rfg"},
      {"", 5, ""},
      // Width 1 and 0: a break before every character.
      {"ab", 1, "\ra\rb"},
      {"a\xB0\xA1", 0, "\ra\r\xB0\xA1"},
      // A lead byte at the end comes alone.
      {"abc\xB0", 4, "abc\r\xB0"},
  };
  for (const Case& c : cases) {
    std::string text = c.Text;
    WrapByColumns(text, c.Width);
    EXPECT_EQ(text, c.Expected) << c.Text << " / " << int{c.Width};
  }
  std::string longest(65535, 'a');
  WrapByColumns(longest, 255);
  EXPECT_EQ(longest.size(), 65535u + 65535u / 254);
  std::string tooLong(65536, 'a');
  EXPECT_THROW(WrapByColumns(tooLong, 20), ERangeError);
  EXPECT_EQ(tooLong.size(), 65536u);
}

TEST(TextHelpers, SortBytes) {
  std::vector<uint8_t> numbers{33, 7, 19, 7, 1, 255, 0};
  SortBytes(numbers);
  EXPECT_EQ(numbers, (std::vector<uint8_t>{0, 1, 7, 7, 19, 33, 255}));
  std::vector<uint8_t> one{5};
  SortBytes(one);
  EXPECT_EQ(one, std::vector<uint8_t>{5});
  SortBytes({});
  std::vector<uint8_t> many(300);
  for (size_t k = 0; k < many.size(); ++k) many[k] = static_cast<uint8_t>(k * 37);
  SortBytes(many);
  EXPECT_TRUE(std::is_sorted(many.begin(), many.end()));
}
