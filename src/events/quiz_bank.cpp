#include "events/quiz_bank.h"

#include <algorithm>
#include <iterator>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/record_bytes.h"

namespace {

constexpr TQuizBank Banks[] = {
#define X(Kind, File, Key) {File, Key},
#include "events/quiz_banks.def"
#undef X
};

// A text slot of Width bytes: the plain length byte, then the characters
// scrambled with Key; the text is cut to the slot.
std::string Unscramble(RecordReader& Reader, size_t Width, uint8_t Key) {
  const size_t length = std::min<size_t>(Reader.U8(), Width);
  std::string text = Reader.Text(Width);
  text.resize(length);
  for (char& c : text) c = char(uint8_t(c) ^ Key);
  return text;
}

}  // namespace

const TQuizBank* QuizBankOf(uint8_t Kind) {
  if (Kind < 1 || Kind > std::size(Banks)) return nullptr;
  return &Banks[Kind - 1];
}

std::vector<TQuizRecord> ReadQuizBank(const std::string& Bytes, uint8_t Key) {
  std::vector<TQuizRecord> bank;
  if (Bytes.size() < 4) return bank;
  RecordReader reader(Bytes);
  const int32_t count = reader.I32();
  // The count decides nothing by itself: it must fit the bytes that follow.
  if (count < 0 || size_t(count) > reader.Remaining() / TQuizRecord::Bytes) return bank;
  bank.resize(size_t(count));
  for (TQuizRecord& record : bank) {
    record.Question = Unscramble(reader, TQuizRecord::QuestionBytes, Key);
    for (std::string& answer : record.Answers) answer = Unscramble(reader, TQuizRecord::AnswerBytes, Key);
  }
  return bank;
}

std::vector<TQuizRecord> LoadQuizBank(uint8_t Kind) {
  const TQuizBank* bank = QuizBankOf(Kind);
  if (!bank) return {};
  const std::string path = DataFolder + bank->File;
  if (!Files::FileExists(path)) return {};
  return ReadQuizBank(Files::ReadAll(path), bank->Key);
}
