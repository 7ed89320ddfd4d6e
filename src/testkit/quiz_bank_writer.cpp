/*
 * Builds a quiz bank in memory, a little-endian 32-bit count and then fixed-width text slots, and
 * writes it to the file the bank's table entry names, scrambled with that entry's key.
 */
#include "testkit/quiz_bank_writer.h"

#include "testkit/table_writers.h"

namespace {

// Only the characters are XORed, not the length byte or the zero padding: "AB" with Width 4 and
// Key 1 gives 02 40 43 00 00.
void PutText(std::string& Out, const std::string& Text, size_t Width, uint8_t Key) {
  const std::string text = Text.substr(0, Width);
  Out += char(text.size());
  for (const char c : text) Out += char(uint8_t(c) ^ Key);
  Out.append(Width - text.size(), '\0');
}

}  // namespace

std::string QuizBankFileBytes(const std::vector<TQuizRecord>& Records, uint8_t Key,
                              std::optional<int32_t> DeclaredCount) {
  const uint32_t count = uint32_t(DeclaredCount.value_or(int32_t(Records.size())));
  std::string out;
  for (int shift = 0; shift < 32; shift += 8) out += char(count >> shift);
  for (const TQuizRecord& r : Records) {
    PutText(out, r.Question, TQuizRecord::QuestionBytes, Key);
    for (const std::string& a : r.Answers) PutText(out, a, TQuizRecord::AnswerBytes, Key);
  }
  return out;
}

void WriteQuizBank(const std::string& Folder, uint8_t Kind, const std::vector<TQuizRecord>& Records) {
  const TQuizBank* bank = QuizBankOf(Kind);
  // A Kind without a bank writes no file.
  if (bank) WriteFixtureFile(Folder + bank->File, QuizBankFileBytes(Records, bank->Key));
}
