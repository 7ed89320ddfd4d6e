#pragma once
// The block and friend list files of the own character, in "prlfile\" of
// the data folder (or the working folder without it): the block list
// "hox" + id as 10 digits + ".stp", a u16 count and 21-byte records (int32
// id, name of at most 16 bytes); the friend list "hox" + id as 11 digits +
// ".frd", a u16 count and 45-byte records (mark of 2 bytes, name of 16,
// int32 id, 21 zero bytes). Each has an older text form of the same name
// with ".txt", read only while the record file is missing and deleted once
// the record file is written.
#include <cstdint>
#include <string>
#include <vector>

struct TChatNameRecord {
  int32_t Id = 0;
  std::string Name;  // GB, at most 16 bytes
};
struct TFriendRecord {
  std::string Mark;  // "“" a partner of the friends channel, "__" not
  std::string Name;  // GB, at most 16 bytes
  int32_t Id = 0;    // 0 when missing
};

constexpr size_t ChatNameRecordSize = 21;
constexpr size_t FriendRecordSize = 45;

// The file names for the own character; TextForm gives the ".txt" form.
std::string BlockListFileName(bool TextForm);
std::string FriendListFileName(bool TextForm);

// The records of a block list file's bytes: whole records only, a record
// whose name length is above 16 skipped. False when the file holds fewer
// records than its count (what was read is kept).
bool ParseBlockList(const std::string& Data, std::vector<TChatNameRecord>& Records);
// The records of a friend list file's bytes, likewise.
bool ParseFriendList(const std::string& Data, std::vector<TFriendRecord>& Records);
std::string BlockListBytes(const std::vector<TChatNameRecord>& Records);
std::string FriendListBytes(const std::vector<TFriendRecord>& Records);

// The id a list keeps as decimal text, or false when the text is no number.
bool ParseListId(const std::string& Text, int32_t& Id);

// The entries of the older block list text, appended to Ids and Names: per
// line the id before the first "*" and the name after it; a line without "*"
// keeps its whole text as the name under an empty id, so its entry survives
// the next save; blank lines are skipped. At most MaxBlockListEntries, what
// the record file's 16-bit count can hold once the text is converted.
constexpr size_t MaxBlockListEntries = 0xFFFF;
void ReadBlockListText(const std::string& Text, std::vector<std::string>& Ids, std::vector<std::string>& Names);
