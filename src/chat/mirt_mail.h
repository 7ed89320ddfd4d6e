#pragma once
// Mail: the letter holders the mail windows share, the form of a letter as
// the client sends it, the recipient block and the per-character archive of
// sent letters.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>


// Letters as parallel arrays indexed 0 .. FCount-1. Texts are filled only
// for a letter being read, read flags only for the mail list.
class TMirt_Mail {
public:
  // Reads one full-letter record (sender, length byte L, 30-byte subject,
  // L - 30 bytes of text) from the front of a code-70 body, appends it and
  // deletes the record's B + 2 + L bytes. A length byte beyond the body's
  // end is a range error; fields running past the end are cut short. The
  // body is a view so that taking a record off its front costs nothing: a
  // 64 KB body of two-byte records erased from a string moved the rest of
  // the body once per record.
  void AddLetter(std::string_view& Body);
  // Reads one list record (sender, read flag, 30-byte subject) from the
  // front of a code-62 body, appends it and deletes its B + 32 bytes. A
  // record missing its flag is unread and consumes the whole rest.
  void AddListEntry(std::string_view& Body);
  void Delete(int32_t Index);
  void Clear();

  std::vector<std::string> FNames;     // GB
  std::vector<std::string> FSubjects;  // 30 bytes as received
  std::vector<std::string> FTexts;
  std::vector<uint8_t> FReadFlags;     // 0 unread
  int32_t FCount = 0;
};

// The mail list (code 62) and the letter being read (code 70); each made by
// its first message and freed with its window.
extern std::unique_ptr<TMirt_Mail> MailList;
extern std::unique_ptr<TMirt_Mail> MailRead;

constexpr size_t MailSubjectSize = 30;
// Sender ids of the new-mail notice: the system itself, above it the
// service desk's game masters (GM number = id - this).
constexpr int32_t SystemMailSender = 100000000;
// Markers of the new-mail notice: the server asks for option switch 0x15;
// the sender's mail could not reach a full mailbox.
constexpr uint8_t MailboxOptionMarker = 250;
constexpr uint8_t MailboxFullMarker = 255;
constexpr size_t MaxMailRecipients = 255;
constexpr size_t MaxMailNameBytes = 255;

// The subject as sent and archived: "无标题" when empty, cut or padded with
// blanks to 30 bytes.
std::string PadMailSubject(const std::string& Subject);
// The memo's lines joined, each without its last character (the line end
// the memo keeps).
std::string JoinMemoLines(const std::vector<std::string>& Lines);
// The letter: padded subject, text and one blank passed through the word
// filter, then two blanks, DateText and one blank.
std::string MailLetterBytes(const std::string& PaddedSubject, const std::string& Text,
                            const std::string& DateText);
// The recipient block: a count byte and each name as a ByteLenString. False
// (Block untouched) for more than 255 names or a name over 255 bytes, which
// one-byte lengths cannot carry.
bool MailRecipientBlock(const std::vector<std::string>& Names, std::string& Block);

// --- Archive of sent letters ---------------------------------------------
// "hox" + the own id (10 digits) + "_mail.lst" in "prlfile\": a u16 count,
// then records of 512 bytes, each the subject and the scrambled text as
// 256-byte ShortStrings, oldest first, at most ten.
struct TArchivedLetter {
  std::string Subject;  // padded to 30 bytes, before the word filter
  std::string Text;     // plain, at most 255 bytes
};

constexpr size_t MaxArchivedLetters = 10;
constexpr size_t ArchivedLetterSize = 512;

// The archive's name; OldForm gives the 11-digit name, deleted on every send.
std::string MailArchiveFileName(bool OldForm);
// The letters of an archive's bytes: min(count, ten, whole records there are).
std::vector<TArchivedLetter> ParseMailArchive(const std::string& Data);
std::string MailArchiveBytes(const std::vector<TArchivedLetter>& Letters);
// Exclusive or with a mask of each byte's 1-based position; its own inverse.
std::string ScrambleText(const std::string& Text);
// Appends a sent letter to the archive (the oldest dropped beyond ten),
// rewriting it under a temporary name. Raises EInOutError on a file error.
void ArchiveSentLetter(const std::string& PaddedSubject, const std::string& Text);
// The archived letters, empty without an archive; raises EInOutError when
// an existing archive cannot be read.
std::vector<TArchivedLetter> ReadMailArchive();
