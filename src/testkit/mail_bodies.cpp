/*
 * Assembles mail message bodies and the letter archive as raw byte strings. The public builders
 * join their fields through small helpers for length-prefixed text, little-endian integers and
 * 256-byte slots. Counts and lengths passed in are written as given, which lets a test make them
 * disagree with the data.
 */
#include "testkit/mail_bodies.h"

namespace MailBodies {

namespace {

// The length is a single byte, so Text must not exceed 255 bytes.
std::string LenString(const std::string& Text) {
  return std::string(1, static_cast<char>(Text.size())) + Text;
}

std::string Int32(int32_t Value) {
  const auto v = static_cast<uint32_t>(Value);
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((v >> shift) & 0xFF);
  return bytes;
}

std::string ShortString256(const std::string& Text) {
  // Cutting to 255 first makes the length byte fit and the slot exactly 256 bytes.
  std::string slot = LenString(Text.substr(0, 255));
  slot.resize(256, '\0');
  return slot;
}

}  // namespace

std::string Padded(const std::string& Text) {
  std::string padded = Text;
  // A longer text is cut to 30 bytes.
  padded.resize(30, ' ');
  return padded;
}

std::string ListRecord(const std::string& Sender, uint8_t Flag, const std::string& Subject) {
  return LenString(Sender) + static_cast<char>(Flag) + Subject;
}

std::string LetterRecord(const std::string& Sender, const std::string& Subject,
                         const std::string& Text, int Length) {
  const std::string subject = Padded(Subject);
  // Any negative Length asks for the computed one, 36 for a six-byte text; 0 is written as given.
  const int length = Length >= 0 ? Length : static_cast<int>(30 + Text.size());
  return LenString(Sender) + static_cast<char>(length) + subject + Text;
}

std::string NoticeBody(int32_t SenderId, uint8_t Marker) {
  return Int32(SenderId) + static_cast<char>(Marker);
}

std::string ResultBody(uint8_t SubCode, const std::string& Text) {
  return static_cast<char>(SubCode) + Text;
}

std::string OrganisationBody(uint8_t Kind, int32_t Amount) {
  return static_cast<char>(Kind) + Int32(Amount);
}

std::string ArchiveFile(uint16_t Count, const std::vector<StoredLetter>& Records) {
  std::string file;
  file += static_cast<char>(Count & 0xFF);
  file += static_cast<char>(Count >> 8);
  for (const StoredLetter& record : Records)
    file += ShortString256(record.Subject) + ShortString256(record.StoredText);
  return file;
}

}  // namespace MailBodies
