#pragma once
// The list of forbidden words: whether a text contains one, and the text with
// the first listed word found in it masked. The list file holds one word per
// line, every byte of a line XOR-ed with WordListKey, line ends plain.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The one-byte key of the word-list file.
constexpr uint8_t WordListKey = 0x96;

struct DirtyWordRecord {
  std::string Word;  // GB bytes; may be empty (an empty word never occurs)
};

std::string UnscrambleWordLine(const std::string& line);

class DGL_DirtyWord {
public:
  DGL_DirtyWord();
  ~DGL_DirtyWord();
  DGL_DirtyWord(const DGL_DirtyWord&) = delete;
  DGL_DirtyWord& operator=(const DGL_DirtyWord&) = delete;

  // Appends every line of the file as a word; a missing file adds nothing.
  // Raises EInOutError when an existing file cannot be read.
  void LoadFromFile(const std::string& fileName);
  void Add(const std::string& word);
  // True when any listed word occurs in text (bytes, case-sensitive, without
  // regard to character boundaries).
  bool Contains(const std::string& text) const;
  // Text with every occurrence (left to right, no overlap) of the first listed
  // word that occurs in it replaced by "**".
  std::string Filter(const std::string& text) const;

  // The plain walks over the list, word after word; the fast search above must
  // give the same answers.
  bool ContainsPlain(const std::string& text) const;
  std::string FilterPlain(const std::string& text) const;

  size_t Count() const { return FList.size(); }
  const DirtyWordRecord& Item(size_t index) const { return *FList[index]; }

private:
  struct Matcher;
  // List index of the first listed word occurring in text, -1 for none.
  int64_t FirstOccurring(const std::string& text, bool anyWillDo) const;
  const Matcher& GetMatcher() const;

  std::vector<std::unique_ptr<DirtyWordRecord>> FList;
  mutable std::unique_ptr<Matcher> FMatcher;  // built on first use after a change
};
