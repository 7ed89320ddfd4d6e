/*
 * Turns records into the bytes of the client's table files. Item and NPC records are first written
 * plain, then scrambled in place by reversing byte ranges and XORing fields at fixed offsets, so a
 * change to a record's layout must be matched in those offsets. Other tables are a count followed
 * by records, 32 bits wide in Counted and 16 bits in KFCounted, and a caller may declare a count
 * that differs from the records present. The friend and block lists have a text and a binary form.
 */
#include "testkit/table_writers.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "shell/tables/effect_tables.h"
#include "shell/tables/item_table.h"
#include "shell/tables/npc_table.h"
#include "shell/tables/plugin_common.h"
#include "skills/kungfu/TVW_KF_Unit.h"

namespace {

// A field of Width bytes at Offset from the start of the record, with the key whose low bytes it
// is XORed with.
struct XorField {
  size_t Offset;
  int Width;
  uint32_t Key;
};

// The lowest key byte meets the first byte: {130, 2, 0x7E3B} XORs byte 130 with 0x3B and byte 131
// with 0x7E. A key shorter than its field leaves the upper bytes as they were. Applying the same
// field twice restores the bytes. The record must reach Offset + Width.
void XorAt(std::string& bytes, const XorField& f) {
  for (int i = 0; i < f.Width; ++i)
    bytes[f.Offset + static_cast<size_t>(i)] =
        static_cast<char>(static_cast<uint8_t>(bytes[f.Offset + static_cast<size_t>(i)]) ^
                          static_cast<uint8_t>(f.Key >> (8 * i)));
}

// Both ends are inclusive; the + 1 turns last into the end iterator std::reverse expects.
void ReverseAt(std::string& bytes, size_t first, size_t last) {
  std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(first),
               bytes.begin() + static_cast<std::ptrdiff_t>(last) + 1);
}

// These fields lie within bytes 130 to 185, do not overlap each other and stay clear of the
// reversed ranges, so the order of the steps does not affect the result. A new field that broke
// this would make the order matter.
const XorField ItemXor[] = {
    {130, 2, 0x7E3B}, {133, 1, 0xEB},   {134, 4, 0x7A5}, {138, 4, 0xBE15}, {142, 4, 0xC3D},
    {146, 4, 0x4F2},  {150, 4, 0xD6A},  {154, 4, 0x2AE}, {162, 1, 0x6E},   {163, 1, 0x0E},
    {173, 1, 0xDE},   {179, 4, 0xF5A7}, {183, 1, 0xED},  {184, 2, 0xC8F2},
};

const XorField NpcXor[] = {
    {0, 2, 0x6C4},  {25, 2, 0xEC},   {27, 2, 0xF2A},  {29, 4, 0x8B1E},  {33, 2, 0x3D7},
    {35, 2, 0xC5E}, {37, 4, 0xE6D3}, {41, 2, 0x2DB},  {43, 4, 0x8F1D5}, {47, 1, 0xC2},
    {48, 1, 0xCD},  {49, 1, 0x4C},   {50, 1, 0xE5},   {51, 1, 0xCA},    {52, 1, 0x2B},
    {53, 1, 0xF4},  {65, 4, 0x3C9A}, {69, 4, 0xDA7E}, {73, 4, 0xC1E74}, {82, 1, 0xE7},
};

// The count and the records are appended to the same string, so the count has to be written first.
// Without a declared value it is the number of records.
template <typename Record, typename Write>
std::string Counted(const std::vector<Record>& records, std::optional<int32_t> declared,
                    Write write) {
  std::string out;
  RecordWriter w(out);
  w.I32(declared.value_or(static_cast<int32_t>(records.size())));
  for (const Record& r : records) write(r, out);
  return out;
}

}  // namespace

// Bytes 1 to 20 and 194 to 447 are reversed, so the plain record must have at least 448 bytes.
// Byte 0 stays in place.
std::string ScrambledItemRecord(const TItemRecord& Record) {
  std::string bytes;
  WriteItemRecord(Record, bytes);
  ReverseAt(bytes, 1, 20);
  ReverseAt(bytes, 194, 447);
  for (const XorField& f : ItemXor) XorAt(bytes, f);
  return bytes;
}

// There is no count in front: the file is the records end to end, and no records give an empty
// string. ScrambleFirst decides about record 0 alone; later ones are scrambled either way.
std::string ItemFileBytes(const std::vector<TItemRecord>& Records, bool ScrambleFirst) {
  std::string out;
  for (size_t i = 0; i < Records.size(); ++i) {
    if (i == 0 && !ScrambleFirst)
      WriteItemRecord(Records[i], out);
    else
      out += ScrambledItemRecord(Records[i]);
  }
  return out;
}

std::string SuitStoneFileBytes(const std::vector<TSuitStoneRecord>& Records) {
  std::string out;
  for (const TSuitStoneRecord& r : Records) WriteSuitStoneRecord(r, out);
  return out;
}

std::string ScrambledNpcRecord(const TNpcRecord& Record) {
  std::string bytes;
  WriteNpcRecord(Record, bytes);
  ReverseAt(bytes, 3, 22);
  for (const XorField& f : NpcXor) XorAt(bytes, f);
  // Fifteen adjacent 16-bit fields, bytes 93 to 122.
  for (size_t k = 0; k < 15; ++k) XorAt(bytes, {93 + 2 * k, 2, 0xE1C});
  // Fifteen groups of four bytes, each with one key for its first half and another for its second.
  // The first group is bytes 123 to 126 and the last ends at 182.
  for (size_t k = 0; k < 15; ++k) {
    XorAt(bytes, {123 + 4 * k, 2, 0x5D3});
    XorAt(bytes, {125 + 4 * k, 2, 0xC9});
  }
  // The step is five bytes but two are changed, so the other three of each group stay plain: 187
  // and 188, then 192 and 193, up to 232 and 233.
  for (size_t k = 0; k < 10; ++k) XorAt(bytes, {187 + 5 * k, 2, 0xB8E});
  return bytes;
}

std::string NpcFileBytes(const std::vector<TNpcRecord>& Records, bool ScrambleFirst) {
  std::string out;
  for (size_t i = 0; i < Records.size(); ++i) {
    if (i == 0 && !ScrambleFirst)
      WriteNpcRecord(Records[i], out);
    else
      out += ScrambledNpcRecord(Records[i]);
  }
  return out;
}

std::string EffectFileBytes(const std::vector<TEffectRecord>& Records,
                            std::optional<int32_t> DeclaredCount) {
  return Counted(Records, DeclaredCount, WriteEffectRecord);
}

std::string DayLoginFileBytes(const std::vector<TDayLoginItemRecord>& Records,
                              std::optional<int32_t> DeclaredCount) {
  return Counted(Records, DeclaredCount, WriteDayLoginItemRecord);
}

std::string MoveMapFileBytes(const std::vector<TMoveMapPlace>& Records,
                             std::optional<int32_t> DeclaredCount) {
  return Counted(Records, DeclaredCount, WriteMoveMapPlace);
}

std::string BlockListTextBytes(const std::vector<BlockListEntry>& Entries) {
  std::string out;
  for (const BlockListEntry& e : Entries) out += std::to_string(e.Id) + "*" + e.Name + "\r\n";
  return out;
}

std::string FriendListTextBytes(const std::vector<std::string>& Names) {
  std::string out;
  for (const std::string& name : Names) out += name + "\r\n";
  return out;
}

// Unlike the text form, this one starts with a 16-bit count and gives each name a short-string
// slot of capacity 16.
std::string BlockListFileBytes(const std::vector<BlockListEntry>& Entries) {
  std::string out;
  RecordWriter w(out);
  w.U16(static_cast<uint16_t>(Entries.size()));
  for (const BlockListEntry& e : Entries) {
    TShortString<16> name;
    name.Assign(e.Name);
    w.I32(e.Id);
    w.Str(name);
  }
  return out;
}

std::string FriendListFileBytes(const std::vector<FriendListEntry>& Entries) {
  std::string out;
  RecordWriter w(out);
  w.U16(static_cast<uint16_t>(Entries.size()));
  for (const FriendListEntry& e : Entries) {
    TShortString<2> tag;
    tag.Assign(e.Tag);
    w.Str(tag);
    // The name slot: the length byte as given (a damaged file may claim more
    // than 16), then 16 bytes.
    uint8_t name[17] = {};
    name[0] = static_cast<uint8_t>(std::min<size_t>(e.Name.size(), 255));
    // A name of 20 bytes gets the length byte 20 but just its first 16 bytes; a shorter name
    // leaves zeros behind it.
    std::copy_n(e.Name.begin(), std::min<size_t>(e.Name.size(), 16), name + 1);
    w.Bytes(name, sizeof name);
    w.I32(e.Id);
    const uint8_t rest[21] = {};
    w.Bytes(rest, sizeof rest);
  }
  return out;
}

// Accepts either separator. A bare file name, or one whose separator is its first character, has
// no folder to create and is written directly.
void WriteFixtureFile(const std::string& Path, const std::string& Bytes) {
  const size_t slash = Path.find_last_of("\\/");
  if (slash != std::string::npos && slash > 0) Files::ForceDirectories(Path.substr(0, slash));
  Files::WriteAllAtomic(Path, Bytes);
}

namespace {

void Zeros(RecordWriter& w, size_t n) {
  for (size_t i = 0; i < n; ++i) w.U8(0);
}

// Writes the float's bit pattern, not its rounded value: 1.0f goes out as 0x3F800000.
void Single(RecordWriter& w, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  w.U32(bits);
}

// Like Counted, but with a 16-bit count, and the record function gets the shared writer instead of
// the string.
template <typename Record, typename Write>
std::string KFCounted(const std::vector<Record>& Records, std::optional<uint16_t> DeclaredCount,
                      Write write) {
  std::string out;
  RecordWriter w(out);
  w.U16(DeclaredCount ? *DeclaredCount : static_cast<uint16_t>(Records.size()));
  for (const Record& r : Records) write(w, r);
  return out;
}

// The zero runs keep later fields at their offsets: PowerA at 28, BattleUseMask at 64 and ListFlag
// at 76, for 77 bytes in all.
void WriteKFAttr(RecordWriter& w, const TKFAttrRecord& r) {
  w.I32(r.Id);
  w.U8(r.BattleByte);
  Zeros(w, 2);
  w.U8(r.Category1);
  w.U8(r.Category2);
  w.U8(r.Category3);
  Zeros(w, 18);
  Single(w, r.PowerA);
  Single(w, r.PowerB);
  Single(w, r.PowerC);
  Zeros(w, 24);
  w.I16(r.BattleUseMask);
  Zeros(w, 6);
  w.U8(r.Class);
  w.U8(r.Kind);
  Zeros(w, 2);
  w.U8(r.ListFlag);
}

void WriteKFName(RecordWriter& w, const TKFNameRecord& r) {
  w.I32(r.Id);
  w.Str(r.Name);
}

// Id sits at bytes 1 and 2 between two zero bytes, and Sect follows at 4. The loops write whole
// arrays, so resizing one in the record type moves the fields after it.
void WriteKFLearn(RecordWriter& w, const TKFLearnRecord& r) {
  w.U8(0);
  w.U16(r.Id);
  w.U8(0);
  w.I16(r.Sect);
  w.U8(r.GenderRule);
  w.I16(r.MinGoodEvil);
  w.I16(r.MaxGoodEvil);
  w.U8(r.ForbiddenSkill);
  w.Bytes(r.SkillCode, 3);
  w.Bytes(r.SkillLevel, 3);
  w.Bytes(r.BasicSkill, 2);
  for (uint16_t v : r.BasicLevel) w.U16(v);
  for (uint16_t v : r.PrereqArt) w.U16(v);
  for (uint16_t v : r.PrereqLevel) w.U16(v);
  w.Bytes(r.AttrCode, 8);
  Zeros(w, 2);
  for (int32_t v : r.AttrValue) w.I32(v);
  w.I32(r.ItemLow);
  w.I32(r.ItemHigh);
}

}  // namespace

std::string KFAttrFileBytes(const std::vector<TKFAttrRecord>& Records,
                            std::optional<uint16_t> DeclaredCount) {
  return KFCounted(Records, DeclaredCount, WriteKFAttr);
}

std::string KFNameFileBytes(const std::vector<TKFNameRecord>& Records,
                            std::optional<uint16_t> DeclaredCount) {
  return KFCounted(Records, DeclaredCount, WriteKFName);
}

TKFNameRecord KFNameRecord(int32_t Id, const char* Utf8) {
  TKFNameRecord n;
  n.Id = Id;
  n.Name.Assign(GB(Utf8));
  return n;
}

std::string KFLearnFileBytes(const std::vector<TKFLearnRecord>& Records,
                             std::optional<uint16_t> DeclaredCount) {
  return KFCounted(Records, DeclaredCount, WriteKFLearn);
}

// Fills the manager through its own reader, so the bytes must keep the layout ReadCreatedArts
// expects. The count is passed as an argument because the bytes hold none.
void LoadCreatedArtTable(TVW_KFManager& Manager, const std::vector<TCreatedArtRecord>& Records) {
  std::string bytes;
  for (const TCreatedArtRecord& r : Records) bytes += CreatedArtRecordBytes(r);
  RecordReader reader(bytes);
  Manager.ReadCreatedArts(0, Records.size(), reader);
}

// Nine fixed bytes come before the name: Id 2, CategoryByte 1, Kept 1, Lights 4, Sound 1.
std::string CreatedArtRecordBytes(const TCreatedArtRecord& r) {
  std::string out;
  RecordWriter w(out);
  w.U16(r.Id);
  w.U8(r.CategoryByte);
  w.U8(r.Kept);
  w.Bytes(r.Lights, 4);
  w.U8(r.Sound);
  w.Str(r.Name);
  return out;
}
