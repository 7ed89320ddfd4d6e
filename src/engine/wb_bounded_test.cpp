#include "engine/wb_bounded.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

TEST(Bounded, PushKeepsTheNewestEntriesInOrder) {
  std::vector<int> list;
  for (int i = 1; i <= 7; ++i) PushBounded(list, i, 3);
  EXPECT_EQ(list, (std::vector<int>{5, 6, 7}));
  // A container already over its bound (a smaller bound than before) is
  // brought down in one push.
  PushBounded(list, 8, 2);
  EXPECT_EQ(list, (std::vector<int>{7, 8}));
  std::deque<std::string> queue{"a", "b"};
  PushBounded(queue, std::string("c"), 0);
  EXPECT_TRUE(queue.empty());
  TrimOldest(list, 1);
  EXPECT_EQ(list, (std::vector<int>{8}));
}

TEST(Bounded, GbTextsAreCutOnACharacterBoundary) {
  // "\xC4\xE3" and "\xBA\xC3" are double-byte characters.
  const std::string text = "ab\xC4\xE3\xBA\xC3z";
  struct Case {
    size_t Max;
    std::string Kept;
  } cases[] = {
      {0, ""}, {2, "ab"}, {3, "ab"}, {4, "ab\xC4\xE3"}, {5, "ab\xC4\xE3"},
      {6, "ab\xC4\xE3\xBA\xC3"}, {7, text}, {100, text},
  };
  for (const Case& c : cases) {
    std::string cut = text;
    CutGbText(cut, c.Max);
    EXPECT_EQ(cut, c.Kept) << c.Max;
  }
  // A lead byte whose pair lies beyond the cut is dropped with it.
  EXPECT_EQ(GbPrefix(std::string_view("a\xC4\xE3", 3), 2), "a");
}
