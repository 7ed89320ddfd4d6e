// The martial-art data manager's creation, its table files and the id maps.
#include "skills/kungfu/TVW_KF_Unit.h"

#include <cstring>
#include <utility>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_log.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "role/wb_role_type.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/kungfu/TVW_KFHandle.h"
#include "text/ChineseCharactersConvert.h"

// Turns the packed rows of the data folder's tables into vectors and keeps, for each table, a map
// from art id to the first row with that id. The constructor reads the files through LoadTableFile
// and ReadCountedTable, which cuts the bytes into fixed-size rows, and hands each result to a Set
// method that stores the table and rebuilds its map in one step. The self-created arts come singly
// or through a RecordReader, and their map is mended from the first changed record on. The
// attribute table and the archives are globals, so the destructor empties them.
std::unique_ptr<TVW_KFManager> KFManager;
std::vector<TKFAttrRecord> KFAttrTable;
std::unique_ptr<Twb_MrgFile> KFEffectArchives[KFEffectArchiveCount];
std::unique_ptr<Twb_MrgFile> KFPictureArchives[KFPictureArchiveCount];

namespace {

// The reads and skips must add up to the byte offsets noted at the struct: 4 + 1 + 2 puts
// Category1 at byte 7, and 10 + 18 puts PowerA at byte 28. A changed width shifts the fields
// behind it.
TKFAttrRecord ReadAttrRecord(RecordReader& r) {
  TKFAttrRecord a;
  a.Id = r.I32();
  a.BattleByte = r.U8();
  r.Skip(2);
  a.Category1 = r.U8();
  a.Category2 = r.U8();
  a.Category3 = r.U8();
  r.Skip(18);
  auto single = [&r] {
    // The four bytes are copied into the float as a bit pattern; converting the integer would give
    // another value.
    const uint32_t bits = r.U32();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  };
  a.PowerA = single();
  a.PowerB = single();
  a.PowerC = single();
  r.Skip(24);
  a.BattleUseMask = r.I16();
  r.Skip(6);
  a.Class = r.U8();
  a.Kind = r.U8();
  r.Skip(2);
  a.ListFlag = r.U8();
  return a;
}

TKFNameRecord ReadNameRecord(RecordReader& r) {
  TKFNameRecord n;
  n.Id = r.I32();
  r.Str(n.Name);
  return n;
}

TKFLearnRecord ReadLearnRecord(RecordReader& r) {
  TKFLearnRecord l;
  r.Skip(1);
  l.Id = r.U16();
  r.Skip(1);
  l.Sect = r.I16();
  l.GenderRule = r.U8();
  l.MinGoodEvil = r.I16();
  l.MaxGoodEvil = r.I16();
  l.ForbiddenSkill = r.U8();
  r.Bytes(l.SkillCode, 3);
  r.Bytes(l.SkillLevel, 3);
  r.Bytes(l.BasicSkill, 2);
  for (uint16_t& v : l.BasicLevel) v = r.U16();
  for (uint16_t& v : l.PrereqArt) v = r.U16();
  for (uint16_t& v : l.PrereqLevel) v = r.U16();
  r.Bytes(l.AttrCode, 8);
  r.Skip(2);
  for (int32_t& v : l.AttrValue) v = r.I32();
  l.ItemLow = r.I32();
  l.ItemHigh = r.I32();
  return l;
}

// A uint16 count, then whole records of Size bytes; false when fewer than
// the count are there.
template <typename Record, typename Parse>
bool ReadCountedTable(const std::string& Bytes, size_t Size, Parse parse,
                      std::vector<Record>& Table) {
  Table.clear();
  if (Bytes.size() < 2) return false;
  RecordReader r(Bytes);
  const size_t count = r.U16();
  // Only whole rows count: with 35-byte rows, a count of 3 and 80 bytes, 78 / 35 gives 2, so two
  // rows are kept and the answer is false. Bytes behind the counted rows are ignored.
  const size_t whole = (Bytes.size() - 2) / Size;
  const size_t n = count < whole ? count : whole;
  Table.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    // Each row gets its own reader at a computed offset, so a parse that leaves bytes unread
    // cannot displace the next row.
    RecordReader record(reinterpret_cast<const uint8_t*>(Bytes.data()) + 2 + i * Size, Size);
    Table.push_back(parse(record));
  }
  return n == count;
}

// Reads a table file when it exists; a short one keeps its whole records
// and leaves an error line.
template <typename Record>
bool LoadTableFile(const std::string& Name,
                   bool (*Read)(const std::string&, std::vector<Record>&),
                   std::vector<Record>& Table) {
  const std::string path = DataFolder + Name;
  // False means only that the file is missing. A short file still answers true, so the constructor
  // does not treat it as absent.
  if (!Files::FileExists(path)) return false;
  if (!Read(Files::ReadAll(path), Table))
    LogError(Files::ShownPath(Name) + ": shorter than its count, " + std::to_string(Table.size()) + " records kept");
  return true;
}

void OpenKFArchive(std::unique_ptr<Twb_MrgFile>& Archive, const std::string& Name,
                   const std::string& MissingText) {
  const std::string path = DataFolder + Name;
  // The message needs an own role that is a game master; the archive is opened as optional in any
  // case.
  if (OwnRole && OwnRoleGameMaster() && !Files::FileExists(path)) ShowDisplayMessage(MissingText);
  Archive = Twb_MrgFile::OpenOptional(path);
}

// The first archive carries no number: K 1 gives dat\KKF.dat, K 2 gives dat\KKF2.dat.
std::string Numbered(const char* Base, int K, const char* Extension) {
  return std::string(Base) + (K == 1 ? "" : std::to_string(K)) + Extension;
}

}  // namespace

bool ReadKFAttrTable(const std::string& Bytes, std::vector<TKFAttrRecord>& Table) {
  return ReadCountedTable(Bytes, KFAttrRecordSize, ReadAttrRecord, Table);
}

bool ReadKFNameTable(const std::string& Bytes, std::vector<TKFNameRecord>& Table) {
  return ReadCountedTable(Bytes, KFNameRecordSize, ReadNameRecord, Table);
}

bool ReadKFLearnTable(const std::string& Bytes, std::vector<TKFLearnRecord>& Table) {
  return ReadCountedTable(Bytes, KFLearnRecordSize, ReadLearnRecord, Table);
}

TCreatedArtRecord ReadCreatedArtRecord(RecordReader& r) {
  TCreatedArtRecord c;
  c.Id = r.U16();
  c.CategoryByte = r.U8();
  c.Kept = r.U8();
  r.Bytes(c.Lights, 4);
  c.Sound = r.U8();
  r.Str(c.Name);
  return c;
}

// The required table is read before any archive is opened, so when the exception is thrown the
// global archive pointers are still as they were.
TVW_KFManager::TVW_KFManager() {
  // 1. Names: a missing file means no names, silently.
  std::vector<TKFNameRecord> names;
  LoadTableFile("dat\\KFName.dat", ReadKFNameTable, names);
  SetNameTable(std::move(names));
  // 2. Requirements: a missing file is reported and every art passes.
  std::vector<TKFLearnRecord> learn;
  if (!LoadTableFile("dat\\KFLearn.dat", ReadKFLearnTable, learn))
    ShowDisplayMessage("no KFLearn.dat");
  SetLearnTable(std::move(learn));
  // 3. Attributes: the file must be there; without it the start ends.
  std::vector<TKFAttrRecord> attrs;
  if (!LoadTableFile("dat\\KFAtr.dat", ReadKFAttrTable, attrs))
    throw EInOutError("do not find <dat\\KFAtr.dat>");
  SetAttrTable(std::move(attrs));
  // 4. and 5. The effect and picture archives; a missing one reads as empty.
  for (int k = 1; k <= KFEffectArchiveCount; ++k)
    OpenKFArchive(KFEffectArchives[k - 1], Numbered("dat\\KKF", k, ".dat"),
                  Numbered("No KKF", k, ".dat"));
  for (int k = 1; k <= KFPictureArchiveCount; ++k)
    OpenKFArchive(KFPictureArchives[k - 1], Numbered("pic\\KongFu", k, ".mrg"),
                  Numbered("No Kongfu", k, ".mrg"));
  // 6. The storage of the effects and the teaching windows starts empty.
  ArtValueCount = 0;
  ArtValues.clear();
  EffectCount = 0;
}

TVW_KFManager::~TVW_KFManager() {
  for (auto& archive : KFEffectArchives) archive.reset();
  for (auto& archive : KFPictureArchives) archive.reset();
  KFAttrTable.clear();
}

void TVW_KFManager::SetAttrTable(std::vector<TKFAttrRecord> Table) {
  KFAttrTable = std::move(Table);
  RebuildAttrMap();
}

void TVW_KFManager::SetNameTable(std::vector<TKFNameRecord> Table) {
  FNameTable = std::move(Table);
  RebuildNameMap();
}

void TVW_KFManager::SetLearnTable(std::vector<TKFLearnRecord> Table) {
  FLearnTable = std::move(Table);
  RebuildLearnMap();
}

// Unmapping has to come before the write, because it finds the map entry through the old record's
// id. With ids A, B, A, putting C at index 0 frees A and B, and the mapping pass then gives C 0, B
// 1 and A 2.
void TVW_KFManager::SetCreatedArt(size_t Index, const TCreatedArtRecord& Record) {
  if (Index >= CreatedArtTableMost) return;
  UnmapCreatedFrom(Index);
  if (Index >= FCreatedArts.size()) FCreatedArts.resize(Index + 1);
  FCreatedArts[Index] = Record;
  MapCreatedFrom(Index);
}

// The clamps keep Base + Count within 21600: Base 18900 with Count 3000 reads 2700. The old
// records are unmapped before the resize, since the ids of those it drops would be gone
// afterwards.
void TVW_KFManager::ReadCreatedArts(size_t Base, size_t Count, RecordReader& Reader) {
  Base = std::min(Base, CreatedArtTableMost);
  Count = std::min(Count, CreatedArtTableMost - Base);
  UnmapCreatedFrom(Base);
  FCreatedArts.resize(Base + Count);
  try {
    for (size_t i = 0; i < Count; ++i) FCreatedArts[Base + i] = ReadCreatedArtRecord(Reader);
  } catch (...) {
    MapCreatedFrom(Base);  // the map stays true to what was read
    throw;
  }
  MapCreatedFrom(Base);
}

void TVW_KFManager::UnmapCreatedFrom(size_t Base) {
  // Entries naming a record before Base stay: those records and all before
  // them are unchanged, so each is still its id's first.
  if (FCreatedIndex.empty()) return;
  for (size_t i = Base; i < FCreatedArts.size(); ++i) {
    int32_t& entry = FCreatedIndex[FCreatedArts[i].Id];
    if (entry >= int32_t(Base)) entry = -1;
  }
}

void TVW_KFManager::MapCreatedFrom(size_t Base) {
  // One cell for each uint16 value, so an Id can index the map without a range check.
  if (FCreatedIndex.empty()) FCreatedIndex.assign(65536, -1);
  for (size_t i = Base; i < FCreatedArts.size(); ++i) {
    int32_t& entry = FCreatedIndex[FCreatedArts[i].Id];
    if (entry < 0) entry = int32_t(i);
  }
}

namespace {

// Index of the first row per key; rows whose key lies outside the map never
// match a look-up.
template <typename Rows, typename KeyOf>
void BuildFirstMatch(std::vector<int32_t>& Map, size_t Size, const Rows& rows, KeyOf keyOf) {
  Map.assign(Size, -1);
  for (size_t i = 0; i < rows.size(); ++i) {
    // Widened to 64 bits so that signed and unsigned ids pass the same range check: -5 or 10000
    // gets no cell in a map of 10000.
    const int64_t key = keyOf(rows[i]);
    if (key >= 0 && key < int64_t(Size) && Map[size_t(key)] < 0) Map[size_t(key)] = int32_t(i);
  }
}

}  // namespace

void TVW_KFManager::RebuildAttrMap() {
  BuildFirstMatch(FAttrIndex, 10000, KFAttrTable, [](const TKFAttrRecord& r) { return r.Id; });
}

void TVW_KFManager::RebuildNameMap() {
  BuildFirstMatch(FNameIndex, 10000, FNameTable, [](const TKFNameRecord& r) { return r.Id; });
}

void TVW_KFManager::RebuildLearnMap() {
  BuildFirstMatch(FLearnIndex, 65536, FLearnTable, [](const TKFLearnRecord& r) { return r.Id; });
}

int32_t LastCharPos(char Ch, const std::string& Text) {
  const size_t n = Text.size() < 255 ? Text.size() : 255;
  // Counts down on the 1-based position, so the unsigned index stays above zero and 0 is left to
  // mean none; 'a' in "banana" gives 6.
  for (size_t i = n; i > 0; --i)
    if (Text[i - 1] == Ch) return int32_t(i);
  return 0;
}
