/*
 * Tests the word list in three ways: worked rows for the masking rules, small files for the line
 * format, and random lists on which the fast search must agree with the plain walk.
 */
#include "text/_DGL_DirtyWord.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/errors.h"
#include "platform/files.h"
#include "testkit/temp_folder.h"
#include "testkit/text_fixtures.h"

namespace {

// In "cd ab" the word "ab" is masked although "cd" stands first, because "ab" has the lower list
// index; "cd" then stays readable.
TEST(DirtyWord, FilterMasksOnlyTheFirstListedWordThatOccurs) {
  DGL_DirtyWord list;
  list.Add("ab");
  list.Add("cd");
  struct Row { const char* text; bool contains; const char* filtered; } rows[] = {
      {"xabycdab", true, "x**ycd**"},
      {"cd ab", true, "cd **"},
      {"cdcd", true, "****"},
      {"xcdx", true, "x**x"},
      {"x", false, "x"},
      {"AB", false, "AB"},
      {"", false, ""},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(list.Contains(r.text), r.contains) << r.text;
    EXPECT_EQ(list.Filter(r.text), r.filtered) << r.text;
    EXPECT_EQ(list.ContainsPlain(r.text), r.contains) << r.text;
    EXPECT_EQ(list.FilterPlain(r.text), r.filtered) << r.text;
  }
}

TEST(DirtyWord, OccurrencesAreTakenFromTheLeftWithoutOverlap) {
  DGL_DirtyWord list;
  list.Add("aa");
  EXPECT_EQ(list.Filter("aaa"), "**a");
  EXPECT_EQ(list.Filter("aaaa"), "****");
}

TEST(DirtyWord, EarlierListIndexWinsOverEarlierPosition) {
  DGL_DirtyWord list;
  // Takes index 0 without ever matching, so the words below have the indexes 1 to 3.
  list.Add("");  // never occurs
  list.Add("zz");
  list.Add("abc");
  list.Add("b");
  // The search meets "b" (index 3) first, then "abc" (2) and at last "zz" (1), so it may not stop
  // at an early hit.
  EXPECT_EQ(list.Filter("abc zz"), "abc **");
  EXPECT_EQ(list.Filter("abc"), "**");
  EXPECT_EQ(list.Filter("xbx"), "x**x");
  EXPECT_FALSE(list.Contains("ac"));
}

TEST(DirtyWord, LoadsScrambledLinesAndAppends) {
  TempFolder folder;
  const std::string path = folder.Path() + "DirtyWord.Dat";
  WriteWordListFile(path, {"ab", "", "\xB9\xFA"});
  DGL_DirtyWord list;
  list.LoadFromFile(path);
  // The empty middle line counts as a word.
  ASSERT_EQ(list.Count(), 3u);
  EXPECT_EQ(list.Item(0).Word, "ab");
  EXPECT_EQ(list.Item(1).Word, "");
  EXPECT_EQ(list.Item(2).Word, "\xB9\xFA");
  EXPECT_EQ(list.Filter("x\xB9\xFAy"), "x**y");
  list.LoadFromFile(path);  // a second load appends a second copy
  EXPECT_EQ(list.Count(), 6u);
}

TEST(DirtyWord, LineEndsAndEndOfFile) {
  TempFolder folder;
  const std::string path = folder.Path() + "words.dat";
  // Only the words are scrambled; the separators stay plain, as the loader looks for them in the
  // raw bytes.
  const auto s = [](const std::string& plain) { return UnscrambleWordLine(plain); };
  // LF alone ends a line; a CR ends the word and reading resumes after the next
  // LF; a byte 26 ends the file; the last line needs no line end.
  Files::WriteAllAtomic(path, s("ab") + "\n" + s("cd") + "\r" + s("lost") + "\n" + s("ef") + "\r\n" +
                                  s("gh") + "\x1A" + s("ij") + "\r\n");
  DGL_DirtyWord list;
  list.LoadFromFile(path);
  ASSERT_EQ(list.Count(), 4u);
  // "lost" stands between a CR and the next LF and is skipped, so "ef" follows "cd" directly.
  EXPECT_EQ(list.Item(1).Word, "cd");
  EXPECT_EQ(list.Item(2).Word, "ef");
  EXPECT_EQ(list.Item(3).Word, "gh");
}

TEST(DirtyWord, MissingFileLeavesTheListEmpty) {
  TempFolder folder;
  DGL_DirtyWord list;
  list.LoadFromFile(folder.Path() + "none.dat");
  EXPECT_EQ(list.Count(), 0u);
  // With no words the matcher has just its start state, where no word ends, and the text comes
  // back as it was.
  EXPECT_EQ(list.Filter("ab"), "ab");
  EXPECT_FALSE(list.Contains("ab"));
}

TEST(DirtyWord, FastSearchAgreesWithThePlainWalk) {
  // The fixed seed gives the same lists and texts in each run, so a failure can be repeated.
  std::mt19937 rng(7);
  // A small alphabet makes overlapping words and shared prefixes common.
  const auto randomText = [&](size_t maxLen) {
    // The length runs from 0 to maxLen, so empty words and empty texts can come up as well.
    std::string s(rng() % (maxLen + 1), 'a');
    for (char& c : s) c = char('a' + rng() % 3);
    return s;
  };
  for (int round = 0; round < 50; ++round) {
    DGL_DirtyWord list;
    // Twelve words of at most four letters out of three make duplicates likely, which tests that
    // the lower index wins.
    for (int w = 0; w < 12; ++w) list.Add(randomText(4));
    for (int t = 0; t < 40; ++t) {
      const std::string text = randomText(16);
      ASSERT_EQ(list.Contains(text), list.ContainsPlain(text)) << text;
      ASSERT_EQ(list.Filter(text), list.FilterPlain(text)) << text;
    }
  }
}

}  // namespace
