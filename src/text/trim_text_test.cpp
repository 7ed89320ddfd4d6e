/*
 * Runs TrimGameText over one table of texts: blanks at both ends, blanks only, no bytes at all,
 * blanks inside that must stay, and double-byte characters that are not the BIG5 blank.
 */
#include "text/trim_text.h"

#include <gtest/gtest.h>

#include "platform/gb_text.h"

TEST(GorpWidgets, TrimmingTakesBlanksAndTheIdeographicSpaceFromBothEnds) {
  const std::string space("\xA1\x40", 2);
  struct Case {
    std::string Text, Trimmed;
  };
  for (const Case& c : {Case{"  " + space + "ab " + space, "ab"}, Case{space, ""}, Case{"", ""},
                        Case{"\t a" + space + "b\n", "a" + space + "b"},
                        // The "@" after a double-byte character is no blank.
                        Case{std::string("\xB0\xA1\x40"), std::string("\xB0\xA1\x40")},
                        Case{GB("　"), GB("　")}})
    EXPECT_EQ(TrimGameText(c.Text), c.Trimmed) << c.Text;
}
