/*
 * Turns the bytes of the two list files into record vectors and back, and builds the file names;
 * reading and writing the files is left to the caller. The parsers clear their output first, while
 * the reader of the older text appends to what is there. Field order and sizes in each parser must
 * match its writer, or stored lists become unreadable.
 */
#include "chat/chat_list_files.h"

#include <charconv>
#include <cstdio>

#include "platform/ascii_text.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/record_bytes.h"
#include "role/wb_role_type.h"
#include "shell/wb_gameset.h"

namespace {

// The precision pads the id with zeros: 77 with 10 digits gives "hox0000000077". Without an own
// character the id is 0. The differing digit counts keep the two lists' ".txt" names apart.
std::string ListFileName(int Digits, const char* Extension) {
  char id[24];
  std::snprintf(id, sizeof id, "%.*d", Digits, OwnRole ? OwnRoleId() : 0);
  return GameSetFolder() + "hox" + id + Extension;
}

}  // namespace

std::string BlockListFileName(bool TextForm) { return ListFileName(10, TextForm ? ".txt" : ".stp"); }
std::string FriendListFileName(bool TextForm) { return ListFileName(11, TextForm ? ".txt" : ".frd"); }

bool ParseBlockList(const std::string& Data, std::vector<TChatNameRecord>& Records) {
  Records.clear();
  // No bytes at all count as an empty list; a single byte is a cut-off count and fails.
  if (Data.size() < 2) return Data.empty();
  RecordReader file(Data);
  const size_t count = file.U16();
  for (size_t i = 0; i < count; ++i) {
    if (file.Remaining() < ChatNameRecordSize) return false;
    TChatNameRecord record;
    record.Id = file.I32();
    TShortString<16> name;
    file.Str(name);
    // The whole record is already consumed here, so skipping it leaves the reader at the next one.
    if (name.Length() > 16) continue;
    record.Name = name.Text();
    Records.push_back(record);
  }
  return true;
}

bool ParseFriendList(const std::string& Data, std::vector<TFriendRecord>& Records) {
  Records.clear();
  if (Data.size() < 2) return Data.empty();
  RecordReader file(Data);
  const size_t count = file.U16();
  for (size_t i = 0; i < count; ++i) {
    if (file.Remaining() < FriendRecordSize) return false;
    TShortString<2> mark;
    TShortString<16> name;
    file.Str(mark);
    file.Str(name);
    TFriendRecord record;
    record.Id = file.I32();
    // Completes the 45 bytes (3 + 17 + 4 + 21), so it must precede the skip below.
    file.Skip(21);
    if (mark.Length() > 2 || name.Length() > 16) continue;
    record.Mark = mark.Text();
    record.Name = name.Text();
    Records.push_back(record);
  }
  return true;
}

std::string BlockListBytes(const std::vector<TChatNameRecord>& Records) {
  std::string data;
  RecordWriter w(data);
  w.U16(uint16_t(Records.size()));
  for (const TChatNameRecord& record : Records) {
    w.I32(record.Id);
    TShortString<16> name;
    name.Assign(record.Name);
    w.Str(name);
  }
  return data;
}

std::string FriendListBytes(const std::vector<TFriendRecord>& Records) {
  std::string data;
  RecordWriter w(data);
  w.U16(uint16_t(Records.size()));
  static const uint8_t Zeros[21] = {};
  for (const TFriendRecord& record : Records) {
    TShortString<2> mark;
    mark.Assign(record.Mark);
    TShortString<16> name;
    name.Assign(record.Name);
    w.Str(mark);
    w.Str(name);
    w.I32(record.Id);
    w.Bytes(Zeros, sizeof Zeros);
  }
  return data;
}

bool ParseListId(const std::string& Text, int32_t& Id) {
  Id = 0;
  const char* end = Text.data() + Text.size();
  const auto result = std::from_chars(Text.data(), end, Id);
  // The number must fill the text: "12a" parses 12 but stops early, so Id returns to 0. Empty and
  // overflowing texts fail too.
  if (result.ec != std::errc() || result.ptr != end) {
    Id = 0;
    return false;
  }
  return true;
}

void ReadBlockListText(const std::string& Text, std::vector<std::string>& Ids, std::vector<std::string>& Names) {
  for (const std::string& line : Files::SplitTextLines(Text)) {
    if (Ids.size() >= MaxBlockListEntries) return;
    if (Trim(line).empty()) continue;
    // Only the first star splits: "7*" gives id "7" and an empty name.
    const size_t star = line.find('*');
    Ids.push_back(star == std::string::npos ? std::string() : line.substr(0, star));
    Names.push_back(star == std::string::npos ? line : line.substr(star + 1));
  }
}
