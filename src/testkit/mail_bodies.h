#pragma once
// Message bodies of mail (codes 62, 70, 63, 26, 152) and an archive writer
// for the sent-letter archive, built byte by byte for tests and fuzz seeds.
#include <cstdint>
#include <string>
#include <vector>

namespace MailBodies {

// Text padded with blanks to the 30 bytes of a subject.
std::string Padded(const std::string& Text);
// A code-62 record: ByteLenString sender, read flag, subject as given (the
// caller pads it to 30 bytes or cuts the record short on purpose).
std::string ListRecord(const std::string& Sender, uint8_t Flag, const std::string& Subject);
// A code-70 record: sender, length byte 30 + text size (or Length when
// given), 30-byte blank-padded subject, text.
std::string LetterRecord(const std::string& Sender, const std::string& Subject,
                         const std::string& Text, int Length = -1);
// Code 63: int32 sender id, marker byte.
std::string NoticeBody(int32_t SenderId, uint8_t Marker);
// Code 26: sub-code, then text.
std::string ResultBody(uint8_t SubCode, const std::string& Text);
// Code 152: kind byte, int32 amount.
std::string OrganisationBody(uint8_t Kind, int32_t Amount);

// An archive file: the u16 Count (which may disagree with the records), then
// each record as two 256-byte ShortStrings holding the stored bytes as given.
struct StoredLetter {
  std::string Subject;
  std::string StoredText;  // as it lies in the file (scrambled)
};
std::string ArchiveFile(uint16_t Count, const std::vector<StoredLetter>& Records);

}  // namespace MailBodies
