#pragma once
// The question banks of the festival quizzes and the riddle lanterns: a
// little-endian int32 record count, then the records of a question and four
// answers (the first the correct one). Each text is a length byte and its
// characters, the characters scrambled with the bank's own key byte.
#include <cstdint>
#include <string>
#include <vector>

struct TQuizRecord {
  static constexpr size_t Bytes = 225;
  static constexpr size_t QuestionBytes = 100, AnswerBytes = 30;
  std::string Question;    // GB, at most 100 bytes
  std::string Answers[4];  // GB, at most 30 bytes each
};

// The bank of quiz Kind 1-7: its file under the data folder and its key.
struct TQuizBank {
  const char* File;
  uint8_t Key;
};
// The bank of Kind; nullptr outside 1-7.
const TQuizBank* QuizBankOf(uint8_t Kind);

// The records of a bank file's bytes; none when the count is negative or
// larger than the bytes hold.
std::vector<TQuizRecord> ReadQuizBank(const std::string& Bytes, uint8_t Key);
// The bank of Kind read from the data folder; none when the file is missing.
std::vector<TQuizRecord> LoadQuizBank(uint8_t Kind);
