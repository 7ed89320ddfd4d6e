#include "platform/locale_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

TEST(LocaleCompare, OrderTable) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case cases[] = {
      {"ver001", "VER001", 0},
      {"Menu.mrg", "menu.MRG", 0},
      {"a", "B", -1},
      {"Z", "a", 1},
      {"9", "a", -1},          // digits before letters
      {"ab", "abc", -1},       // a prefix before the longer name
      {"ab10", "ab9", -1},     // digit by digit, not by number
      {"_x", "0", -1},         // punctuation before digits
      {"a b", "ab", -1},       // space is a character, sorting low
      {"a.b", "a_b", -1},
      {"a+b", "a_b", 1},       // the mathematical signs after the other punctuation
      {"w-s", "ws", 1},        // hyphen ignored first, then decides
      {"w-s", "wa", 1},
      {"w-s", "wt", -1},
      {"co'op", "coop", 1},
      {"a'b", "a-b", -1},      // apostrophe before hyphen
      {"a-bc", "ab-c", -1},    // the earlier hyphen first
      {"a--b", "a-b", 1},
      {"\xB0\xA1", "zz", 1},   // double-byte characters after every letter
      {"\xB0\xA1", "\xB0\xA2", -1},
      {"\x81\x61", "\x81\x41", 1},  // a second byte is not a letter to fold
      {"", "a", -1},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(LocaleCompareIgnoreCase(c.a, c.b)), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(Sign(LocaleCompareIgnoreCase(c.b, c.a)), -c.expected) << c.b << " vs " << c.a;
  }
}

TEST(LocaleCompare, EqualExactlyWhenFoldedEqual) {
  std::vector<std::string> names = {"w-s", "ws", "W-S", "w's", "Ws", "a", "A-", "-a", "a-",
                                    "\x81\x61", "\x81\x41", "x\x81", "X\x81", "1-2", "12"};
  for (const auto& a : names)
    for (const auto& b : names)
      EXPECT_EQ(LocaleCompareIgnoreCase(a, b) == 0, LocaleFoldCase(a) == LocaleFoldCase(b))
          << a << " vs " << b;
  // A consistent order: sorting gives every adjacent pair in order.
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return LocaleCompareIgnoreCase(a, b) < 0; });
  for (size_t i = 2; i < names.size(); ++i)
    EXPECT_LE(LocaleCompareIgnoreCase(names[i - 2], names[i]), 0);
}

TEST(LocaleCompare, FoldCaseLeavesDoubleByteCharacters) {
  EXPECT_EQ(LocaleFoldCase("menu.mrg"), "MENU.MRG");
  EXPECT_EQ(LocaleFoldCase("\x81" "ab"), "\x81" "aB");
  EXPECT_EQ(LocaleFoldCase("q\xB0"), "Q\xB0");  // a lead byte at the end stands alone
}

TEST(LocaleCompare, SortUniqueOrdersByTextAndDropsEqualTexts) {
  // Numbers sort by their text: a separator sorts before any digit.
  std::vector<std::string> texts = {"9000@0", "10012@0", "1000@1", "100@1", "10012@0", "ab", "AB"};
  LocaleSortUnique(texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"100@1", "1000@1", "10012@0", "9000@0", "ab"}));
}
