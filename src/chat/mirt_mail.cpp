/*
 * Takes letters off received message bodies into parallel arrays, builds the bytes of an outgoing
 * letter, and keeps the own role's last ten sent letters in a file. The two record readers shorten
 * the caller's view by one record per call, so a caller can loop until it is empty. Archiving
 * reads and parses the old file, appends the letter and writes the whole file anew; texts are
 * scrambled in the file and plain in memory. The file's name follows OwnRole and DataFolder at the
 * moment of the call.
 */
#include "chat/mirt_mail.h"

#include <algorithm>
#include <cstdio>

#include "chat/mirt_mailwindows.h"
#include "chat/notice.h"
#include "chat/wb_birdbutton.h"
#include "chat/wb_noteform.h"
#include "engine/wb_file.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role_type.h"
#include "shell/message_body.h"
#include "shell/wb_game.h"
#include "text/_DGL_DirtyWord.h"
#include "world/wb_player.h"

std::unique_ptr<TMirt_Mail> MailList;
std::unique_ptr<TMirt_Mail> MailRead;

namespace {

// The archive scrambling's mask of position p is p * Multiplier mod Modulus.
constexpr uint32_t ScrambleMultiplier = 7;
// Masks stay below 251 and so fit a byte. Position 251 gets mask 0, which leaves its byte as it
// is.
constexpr uint32_t ScrambleModulus = 251;

// Count bytes from Offset, cut short at the end of Body.
std::string CutField(std::string_view Body, size_t Offset, size_t Count) {
  // substr throws for an offset past the end; here such a field is simply empty.
  if (Offset >= Body.size()) return std::string();
  return std::string(Body.substr(Offset, Count));
}

}  // namespace

void TMirt_Mail::AddLetter(std::string_view& Body) {
  if (Body.empty()) throw ERangeError("mail letter record without its sender");
  const size_t nameLength = static_cast<uint8_t>(Body[0]);
  const size_t lengthAt = nameLength + 1;
  // Both checks come before the first push_back, so a throw leaves the arrays and FCount in step.
  if (lengthAt >= Body.size()) throw ERangeError("mail letter record without its length");
  const size_t length = static_cast<uint8_t>(Body[lengthAt]);
  FNames.push_back(CutField(Body, 1, nameLength));
  FSubjects.push_back(CutField(Body, lengthAt + 1, MailSubjectSize));
  // The length covers the subject as well: 41 means 11 bytes of text. Below 30 the unsigned
  // subtraction would wrap to a huge count, hence the empty text.
  FTexts.push_back(length < MailSubjectSize
                       ? std::string()
                       : CutField(Body, lengthAt + 1 + MailSubjectSize, length - MailSubjectSize));
  FReadFlags.push_back(0);
  ++FCount;
  // Steps by the announced length, not by what was cut: a two-byte name with length 5 takes 9
  // bytes. The min is needed because removing more than the view holds is undefined.
  Body.remove_prefix(std::min(Body.size(), nameLength + 2 + length));
}

void TMirt_Mail::AddListEntry(std::string_view& Body) {
  if (Body.empty()) throw ERangeError("mail list record without its sender");
  const size_t nameLength = static_cast<uint8_t>(Body[0]);
  const size_t flagAt = nameLength + 1;
  FNames.push_back(CutField(Body, 1, nameLength));
  FReadFlags.push_back(flagAt < Body.size() ? static_cast<uint8_t>(Body[flagAt]) : 0);
  FSubjects.push_back(CutField(Body, flagAt + 1, MailSubjectSize));
  FTexts.emplace_back();
  ++FCount;
  // One unread entry is enough to clear the mark; a read entry never sets it here.
  if (FReadFlags.back() == 0 && MailBird()) MailBird()->FAllRead = 0;
  Body.remove_prefix(std::min(Body.size(), nameLength + 2 + MailSubjectSize));
}

// An index outside the list is ignored. The four arrays must lose the same element, or names and
// subjects would no longer belong together.
void TMirt_Mail::Delete(int32_t Index) {
  if (Index < 0 || Index >= FCount) return;
  const auto at = static_cast<size_t>(Index);
  FNames.erase(FNames.begin() + at);
  FSubjects.erase(FSubjects.begin() + at);
  FTexts.erase(FTexts.begin() + at);
  FReadFlags.erase(FReadFlags.begin() + at);
  --FCount;
}

void TMirt_Mail::Clear() {
  FNames.clear();
  FSubjects.clear();
  FTexts.clear();
  FReadFlags.clear();
  FCount = 0;
}

std::string PadMailSubject(const std::string& Subject) {
  std::string padded = Subject.empty() ? GB("无标题") : Subject.substr(0, MailSubjectSize);
  padded.resize(MailSubjectSize, ' ');
  return padded;
}

// An empty line is skipped, since size() - 1 would wrap around for it.
std::string JoinMemoLines(const std::vector<std::string>& Lines) {
  std::string text;
  for (const std::string& line : Lines)
    if (!line.empty()) text.append(line, 0, line.size() - 1);
  return text;
}

std::string MailLetterBytes(const std::string& PaddedSubject, const std::string& Text,
                            const std::string& DateText) {
  std::string letter = PaddedSubject + Text + " ";
  if (DirtyWordFilter) letter = DirtyWordFilter->Filter(letter);
  return letter + "  " + DateText + " ";
}

// An empty list is accepted and gives a single zero byte.
bool MailRecipientBlock(const std::vector<std::string>& Names, std::string& Block) {
  if (Names.size() > MaxMailRecipients) return false;
  for (const std::string& name : Names)
    if (name.size() > MaxMailNameBytes) return false;
  std::string block(1, static_cast<char>(Names.size()));
  for (const std::string& name : Names) block += ByteLenString(name);
  Block = block;
  return true;
}

std::string MailArchiveFileName(bool OldForm) {
  char id[24];
  // The precision pads with zeros: id 1001 becomes 0000001001, or 00000001001 in the old form.
  // Without an own role the id is 0.
  std::snprintf(id, sizeof id, "%.*d", OldForm ? 11 : 10, OwnRole ? OwnRoleId() : 0);
  return DataFolder + "prlfile\\hox" + id + "_mail.lst";
}

std::string ScrambleText(const std::string& Text) {
  std::string result = Text;
  for (size_t i = 0; i < result.size(); ++i) {
    // The first byte gets mask 7; the 36th gets 252 mod 251 = 1.
    const uint32_t mask = ((i + 1) * ScrambleMultiplier) % ScrambleModulus;
    result[i] = static_cast<char>(static_cast<uint8_t>(result[i]) ^ mask);
  }
  return result;
}

std::vector<TArchivedLetter> ParseMailArchive(const std::string& Data) {
  std::vector<TArchivedLetter> letters;
  if (Data.size() < 2) return letters;
  RecordReader file(Data);
  const size_t count = std::min<size_t>(file.U16(), MaxArchivedLetters);
  // Stops at the last whole record, whatever the count in the file claims.
  for (size_t i = 0; i < count && file.Remaining() >= ArchivedLetterSize; ++i) {
    TShortString<255> subject, text;
    file.Str(subject);
    file.Str(text);
    letters.push_back({subject.Text(), ScrambleText(text.Text())});
  }
  return letters;
}

std::string MailArchiveBytes(const std::vector<TArchivedLetter>& Letters) {
  std::string data;
  RecordWriter w(data);
  w.U16(static_cast<uint16_t>(Letters.size()));
  for (const TArchivedLetter& letter : Letters) {
    TShortString<255> subject, text;
    subject.Assign(letter.Subject);
    // The mask depends on the position alone, so cutting first does not change the bytes that are
    // kept.
    text.Assign(ScrambleText(letter.Text.substr(0, 255)));
    w.Str(subject);
    w.Str(text);
  }
  return data;
}

std::vector<TArchivedLetter> ReadMailArchive() {
  const std::string name = MailArchiveFileName(false);
  if (!Files::FileExists(name)) return {};
  return ParseMailArchive(Files::ReadAll(name));
}

void ArchiveSentLetter(const std::string& PaddedSubject, const std::string& Text) {
  const std::string oldName = MailArchiveFileName(true);
  // Comes first: if the old file cannot be deleted, the exception leaves the current archive as it
  // was.
  if (Files::FileExists(oldName) && !Files::DeleteFile(oldName))
    throw EInOutError("cannot delete " + Files::ShownPath(oldName));
  std::vector<TArchivedLetter> letters = ReadMailArchive();
  // Keeps the newest nine, so that the append below makes ten.
  if (letters.size() >= MaxArchivedLetters)
    letters.erase(letters.begin(), letters.end() - (MaxArchivedLetters - 1));
  letters.push_back({PaddedSubject, Text.substr(0, 255)});
  Files::WriteAllAtomic(MailArchiveFileName(false), MailArchiveBytes(letters));
}
