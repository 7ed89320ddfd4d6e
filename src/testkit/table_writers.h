#pragma once
// Writers of the start-up table files, for tests and sample data. The item
// and NPC files are scrambled here the way the files are stored, by byte
// offset and independently of the readers' descrambling, so a mistake in one
// shows against the other.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TItemRecord;
struct TSuitStoneRecord;
struct TNpcRecord;
struct TEffectRecord;
struct TDayLoginItemRecord;
struct TMoveMapPlace;
struct TKFAttrRecord;
struct TKFNameRecord;
struct TKFLearnRecord;
struct TCreatedArtRecord;
class TVW_KFManager;

// Item3.dat / Item4.dat: the records one after the other, each scrambled.
// The item table never descrambles row 0 (the first record of Item3.dat):
// with ScrambleFirst false that record is written plain.
std::string ItemFileBytes(const std::vector<TItemRecord>& Records, bool ScrambleFirst = true);
// One record of 566 bytes as the item files store it.
std::string ScrambledItemRecord(const TItemRecord& Record);
std::string SuitStoneFileBytes(const std::vector<TSuitStoneRecord>& Records);

// Npc3.Dat / Npc4.Dat, scrambled; row 0 of each file is never descrambled.
std::string NpcFileBytes(const std::vector<TNpcRecord>& Records, bool ScrambleFirst = true);
std::string ScrambledNpcRecord(const TNpcRecord& Record);

// Counted files: an int32 count, then the records. Without DeclaredCount
// the count is the number of records given.
std::string EffectFileBytes(const std::vector<TEffectRecord>& Records,
                            std::optional<int32_t> DeclaredCount = {});
std::string DayLoginFileBytes(const std::vector<TDayLoginItemRecord>& Records,
                              std::optional<int32_t> DeclaredCount = {});
std::string MoveMapFileBytes(const std::vector<TMoveMapPlace>& Records,
                             std::optional<int32_t> DeclaredCount = {});

// The martial-art tables dat\KFAtr.dat, dat\KFName.dat and dat\KFLearn.dat:
// a uint16 count (the number of records unless declared), then the records;
// the bytes the client does not read are written as zeros.
std::string KFAttrFileBytes(const std::vector<TKFAttrRecord>& Records,
                            std::optional<uint16_t> DeclaredCount = {});
std::string KFNameFileBytes(const std::vector<TKFNameRecord>& Records,
                            std::optional<uint16_t> DeclaredCount = {});
std::string KFLearnFileBytes(const std::vector<TKFLearnRecord>& Records,
                             std::optional<uint16_t> DeclaredCount = {});
// A name record of art Id named Utf8 (source text, stored as GB).
TKFNameRecord KFNameRecord(int32_t Id, const char* Utf8);
// One self-created art record of 24 bytes.
std::string CreatedArtRecordBytes(const TCreatedArtRecord& Record);
// The self-created art table of Manager becomes Records, read from their
// bytes as the table message's reading does.
void LoadCreatedArtTable(TVW_KFManager& Manager, const std::vector<TCreatedArtRecord>& Records);

// The chat list files the settings read: the block list "hox<id>.stp" (u16
// count, 21-byte records: int32 id, name slot of 16) and the friend list
// "hox<id11>.frd" (u16 count, 45-byte records: tag slot of 2, name slot of
// 16, int32 id, 21 further bytes).
struct BlockListEntry {
  int32_t Id;
  std::string Name;
};
std::string BlockListFileBytes(const std::vector<BlockListEntry>& Entries);
struct FriendListEntry {
  std::string Tag;
  std::string Name;  // its length byte is written as given, up to 255
  int32_t Id;
};
std::string FriendListFileBytes(const std::vector<FriendListEntry>& Entries);
// The older text forms of both lists: "id*name" lines, and one name a line.
std::string BlockListTextBytes(const std::vector<BlockListEntry>& Entries);
std::string FriendListTextBytes(const std::vector<std::string>& Names);

// Writes bytes to a client path, creating missing folders; raises EInOutError.
void WriteFixtureFile(const std::string& Path, const std::string& Bytes);
