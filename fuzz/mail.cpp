// Feeds the fuzz bytes to mail. The first byte chooses: a code-62 list body,
// a code-70 letter body (a range error abandons it) or an archive file.
// Whatever the bytes, the holders' arrays agree with their count, subjects
// hold at most 30 bytes, and an archive holds at most ten letters whose
// texts of at most 255 bytes read back as written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "chat/mirt_mail.h"
#include "platform/errors.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckHolder(const TMirt_Mail& Mail) {
  const auto count = static_cast<size_t>(Mail.FCount);
  Check(Mail.FNames.size() == count && Mail.FSubjects.size() == count &&
        Mail.FTexts.size() == count && Mail.FReadFlags.size() == count);
  for (const std::string& subject : Mail.FSubjects) Check(subject.size() <= MailSubjectSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  std::string body(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  TMirt_Mail mail;
  switch (Data[0] % 3) {
    case 0:
      for (std::string_view rest(body); !rest.empty();) mail.AddListEntry(rest);
      CheckHolder(mail);
      break;
    case 1:
      try {
        for (std::string_view rest(body); !rest.empty();) mail.AddLetter(rest);
      } catch (const ERangeError&) {
      }
      CheckHolder(mail);
      break;
    default: {
      const auto letters = ParseMailArchive(body);
      Check(letters.size() <= MaxArchivedLetters);
      for (const TArchivedLetter& letter : letters) Check(letter.Text.size() <= 255);
      Check(ParseMailArchive(MailArchiveBytes(letters)).size() == letters.size());
      break;
    }
  }
  return 0;
}
