/*
 * Two item files are read into one global array, unscrambled in place, and followed by a few fixed
 * rows. A separate map then turns a 16-bit item code into a row number, and the code lookups go
 * through that map. LoadItemTables must therefore run before BuildItemCodeMap, and the map has to
 * be rebuilt after a reload. A code without a row maps to row 0, so lookups by code still return a
 * record. Name searches scan the array itself, while the socket, kind and grade queries use fixed
 * code ranges and need nothing loaded.
 */
#include "shell/tables/item_table.h"

#include <algorithm>
#include <initializer_list>

#include "engine/groleuse.h"
#include "engine/item_rows.h"
#include "engine/wb_file.h"
#include "engine/wb_log.h"
#include "engine/wb_range.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "shell/tables/table_file.h"

TItemRecord ItemTable[ItemTableRows];
uint16_t ItemRowCount = 0;
TItemCodeMap ItemCodeMap;
TSuitStoneRecord SuitStones[SuitStoneCapacity];
TSuitRecord SuitRecords[SuitRecordCapacity];
int SuitRecordCount = 0;
int SuitStoneCount = 0;

// The reader moves forward with each call, so the order of these lines is the file layout: moving
// or resizing one shifts every field after it. A short string takes its length byte plus its
// capacity, so Name fills bytes 0 to 20 and Carried21 starts at 21.
void ReadItemRecord(const uint8_t* bytes, TItemRecord& Rec) {
  RecordReader r(bytes, ItemRecordSize);
  r.Str(Rec.Name);
  r.Bytes(Rec.Carried21, sizeof Rec.Carried21);
  Rec.Code = r.U16();
  Rec.Byte132 = r.U8();
  Rec.Kind = r.U8();
  Rec.Attr1Kind = r.I32();
  Rec.Attr1Value = r.I32();
  Rec.Attr2Kind = r.I32();
  Rec.Attr2Value = r.I32();
  Rec.Attr3Kind = r.I32();
  Rec.Attr3Value = r.I32();
  Rec.ReqArt = r.U16();
  Rec.ReqArtLevel = r.U16();
  Rec.EquipSlot = r.U8();
  Rec.Byte163 = r.U8();
  Rec.Byte164 = r.U8();
  Rec.ReqGender = r.U8();
  Rec.ReqBasicSkill = r.I32();
  Rec.ReqBasicSkillMin = r.U16();
  Rec.Byte172 = r.U8();
  Rec.FullCharges = r.U8();
  Rec.TaughtArt = r.U16();
  Rec.UseType = r.U8();
  Rec.OwnerSect = r.U16();
  Rec.Price = r.I32();
  Rec.Weight = r.U8();
  Rec.PicNo = r.U16();
  r.Str(Rec.Look1);
  r.Str(Rec.Description);
  Rec.Byte449 = r.U8();
  r.Str(Rec.PicName);
  Rec.PoisonGrade = r.I32();
  r.Str(Rec.Look2);
  Rec.UseCategory = r.U8();
  Rec.UseSubType = r.I32();
  r.Bytes(Rec.Carried472, sizeof Rec.Carried472);
}

// Writes the fields as they stand, with no scrambling. Only a record that has not been through
// DescrambleItemRecord comes out in the form the item files use.
void WriteItemRecord(const TItemRecord& Rec, std::string& Out) {
  RecordWriter w(Out);
  w.Str(Rec.Name);
  w.Bytes(Rec.Carried21, sizeof Rec.Carried21);
  w.U16(Rec.Code);
  w.U8(Rec.Byte132);
  w.U8(Rec.Kind);
  w.I32(Rec.Attr1Kind);
  w.I32(Rec.Attr1Value);
  w.I32(Rec.Attr2Kind);
  w.I32(Rec.Attr2Value);
  w.I32(Rec.Attr3Kind);
  w.I32(Rec.Attr3Value);
  w.U16(Rec.ReqArt);
  w.U16(Rec.ReqArtLevel);
  w.U8(Rec.EquipSlot);
  w.U8(Rec.Byte163);
  w.U8(Rec.Byte164);
  w.U8(Rec.ReqGender);
  w.I32(Rec.ReqBasicSkill);
  w.U16(Rec.ReqBasicSkillMin);
  w.U8(Rec.Byte172);
  w.U8(Rec.FullCharges);
  w.U16(Rec.TaughtArt);
  w.U8(Rec.UseType);
  w.U16(Rec.OwnerSect);
  w.I32(Rec.Price);
  w.U8(Rec.Weight);
  w.U16(Rec.PicNo);
  w.Str(Rec.Look1);
  w.Str(Rec.Description);
  w.U8(Rec.Byte449);
  w.Str(Rec.PicName);
  w.I32(Rec.PoisonGrade);
  w.Str(Rec.Look2);
  w.U8(Rec.UseCategory);
  w.I32(Rec.UseSubType);
  w.Bytes(Rec.Carried472, sizeof Rec.Carried472);
}

// Works in place and must run exactly once per record: reversal and XOR undo themselves, so a
// second pass would scramble the record again. Fields not touched here are stored plain.
void DescrambleItemRecord(TItemRecord& Rec) {
  // The files keep the text bytes reversed: the 20 name bytes, and the first
  // 254 of the 255 description bytes. The length bytes stay in place.
  std::reverse(Rec.Name.FBytes + 1, Rec.Name.FBytes + 21);
  std::reverse(Rec.Description.FBytes + 1, Rec.Description.FBytes + 255);
  // For example, a stored 0x9D9F becomes 0xE3A4, which is code 58276.
  Rec.Code ^= 0x7E3B;
  Rec.Kind ^= 0xEB;
  Rec.Attr1Kind ^= 0x7A5;
  Rec.Attr1Value ^= 0xBE15;
  Rec.Attr2Kind ^= 0xC3D;
  Rec.Attr2Value ^= 0x4F2;
  Rec.Attr3Kind ^= 0xD6A;
  Rec.Attr3Value ^= 0x2AE;
  Rec.EquipSlot ^= 0x6E;
  Rec.Byte163 ^= 0x0E;
  Rec.FullCharges ^= 0xDE;
  Rec.Price ^= 0xF5A7;
  Rec.Weight ^= 0xED;
  Rec.PicNo ^= 0xC8F2;
  // Compares the plain code, so it has to come after the XOR of Code above.
  if (Rec.Code == 58276) Rec.UseType = 4;
}

namespace {

// Reads the whole records of one item file into the table from row First,
// at most Room of them; answers how many were read. A trailing partial
// record is ignored.
int ReadItemFile(const std::string& path, int First, int Room) {
  ReadOnlyFile file(path);
  // The minimum is taken in 64 bits before the cast, so a very large file cannot overflow the int
  // count.
  const int count =
      static_cast<int>(std::min<int64_t>(WholeRecords(file, 0, ItemRecordSize), Room));
  // The index i restarts at 0 for each file and First moves it behind the rows already filled:
  // after a first file of 12,000 records, record 0 of the second lands in row 12,000.
  ReadRecordRun(file, 0, ItemRecordSize, count, [First](const uint8_t* bytes, int i) {
    ReadItemRecord(bytes, ItemTable[First + i]);
  });
  return count;
}

// These values are already plain, and the texts are UTF-8 until AppendBuiltInItems converts them.
struct BuiltInItem {
  const char* Name;
  uint16_t Code;
  uint8_t Kind, EquipSlot, Byte172, FullCharges, UseType;
  int32_t Price;
  uint16_t PicNo;
  const char* Description;
  const char* PicName;
};

const BuiltInItem BuiltInItems[3] = {
    {"江湖追杀令", 48036, 38, 0, 0, 30, 10, 1, 40006,
     "使用後可以直接飞到所欲追杀对象之身边(限定场景)", "gd071"},
    {"幸运宝戒", 23052, 13, 8, 200, 200, 1, 1, 23018, "装备後进行打宝，得到的宝物会得到2倍",
     "g1743"},
    {"青岚代币", 63057, 46, 0, 200, 200, 4, 0, 36003, "青岚代币", ""},
};

void AppendBuiltInItems() {
  for (const BuiltInItem& b : BuiltInItems) {
    // The count is raised before use because it names the last used row. With no records loaded,
    // the items take rows 1 to 3; after a full load, where the count is 29,997, they take 29,998
    // to 30,000.
    TItemRecord& rec = ItemTable[++ItemRowCount];
    // A file read that failed part way may have left a record in this row, so it is cleared before
    // the fields are set.
    rec = TItemRecord{};
    rec.Name.Assign(GB(b.Name));
    rec.Code = b.Code;
    rec.Kind = b.Kind;
    rec.EquipSlot = b.EquipSlot;
    rec.Byte172 = b.Byte172;
    rec.FullCharges = b.FullCharges;
    rec.UseType = b.UseType;
    rec.Price = b.Price;
    rec.Weight = 1;
    rec.PicNo = b.PicNo;
    rec.Description.Assign(GB(b.Description));
    rec.PicName.Assign(b.PicName);
  }
}

// The table is emptied before the file is looked for, so a missing file leaves no stones from an
// earlier load.
void LoadSuitStones() {
  SuitStoneCount = 0;
  std::fill(std::begin(SuitStones), std::end(SuitStones), TSuitStoneRecord{});
  const std::string path = DataFolder + "Dat\\SuitStone.dat";
  if (!Files::FileExists(path)) return;
  ReadOnlyFile file(path);
  const int count = static_cast<int>(
      std::min<int64_t>(WholeRecords(file, 0, SuitStoneRecordSize), SuitStoneCapacity));
  // The callback has no result with which to stop the run, so this flag makes it pass over the
  // rest. Codes 5, 7, 0, 9 give two stones; the 9 after the zero is ignored.
  bool ended = false;
  ReadRecordRun(file, 0, SuitStoneRecordSize, count, [&ended](const uint8_t* bytes, int) {
    TSuitStoneRecord rec;
    ReadSuitStoneRecord(bytes, rec);
    if (rec.Code == 0) ended = true;
    if (!ended) SuitStones[SuitStoneCount++] = rec;
  });
}

}  // namespace

void LoadItemTables() {
  std::fill(std::begin(ItemTable), std::end(ItemTable), TItemRecord{});
  ItemRowCount = 0;
  int filled = 0;
  for (const char* name : {"Dat\\Item3.dat", "Dat\\Item4.dat"}) {
    const std::string path = DataFolder + name;
    if (!Files::FileExists(path)) continue;
    // Each file has its own try, so a failure in one does not keep the other from loading. A
    // failed read adds nothing to filled, and the next file starts at the same row.
    try {
      filled += ReadItemFile(path, filled, ItemFileCapacity - filled);
    } catch (const Exception& e) {
      LogError(std::string("item table ") + name + ": " + e.what());
    }
  }
  // The row count is the last filled row; with no record at all it stays 0
  // and the built-in rows follow the empty row 0.
  if (filled > 0) ItemRowCount = static_cast<uint16_t>(filled - 1);
  // Row 0 is left out, so the first record loaded stays there in its stored, scrambled form. The
  // built-in rows are appended after this loop because their plain values must not be XOR-ed.
  for (int row = 1; row <= ItemRowCount; ++row) DescrambleItemRecord(ItemTable[row]);
  AppendBuiltInItems();
  try {
    LoadSuitStones();
  } catch (const Exception& e) {
    LogError(std::string("suit-stone table: ") + e.what());
  }
}

// If rows 5, 9 and 12 share a code and only 9 has no name, the code ends at row 12: row 9 cannot
// displace row 5, but row 12 can. The built-in rows come last and have names, so they win over
// file rows with the same code.
void BuildItemCodeMap() {
  std::fill(std::begin(ItemCodeMap), std::end(ItemCodeMap), uint16_t{0});
  for (int row = 1; row <= ItemRowCount; ++row) {
    const TItemRecord& rec = ItemTable[row];
    if (ItemCodeMap[rec.Code] == 0 || !rec.Name.Empty())
      ItemCodeMap[rec.Code] = static_cast<uint16_t>(row);
  }
}

// Needs no bounds check, since the map has an entry for each 16-bit value.
uint16_t GetItemRow(uint16_t Code) { return ItemCodeMap[Code]; }

const TItemRecord& GetItemRecord(uint16_t Code, int& Row) {
  Row = ItemCodeMap[Code];
  return ItemTable[Row];
}

std::string ItemName(uint16_t Code) { return ItemRow(Code).Name.Text(); }

std::string StoredItemName(uint16_t Code) {
  // The check comes first because ItemName indexes the table without one; 30,000 is the last row.
  if (GetItemRow(Code) > 30000) throw ERangeError("item row beyond the table");
  return ItemName(Code).substr(0, 78);
}

const TItemRecord& ItemRow(uint16_t Code) { return ItemTable[ItemCodeMap[Code]]; }

namespace {

class ItemTableView final : public TItemRows {
public:
  uint16_t PicNo(uint16_t Code) override { return Row(Code).PicNo; }
  std::string PicName(uint16_t Code) override { return Row(Code).PicName.Text(); }
  std::string Name(uint16_t Code) override {
    int row = 0;
    return GetItemRecord(Code, row).Name.Text();
  }

private:
  // The item table's row of Code.
  static const TItemRecord& Row(uint16_t Code) {
    const uint16_t row = GetItemRow(Code);
    // An unknown code gives row 0 and passes this check, so it is answered by row 0 rather than by
    // an error.
    if (row >= ItemTableRows) throw ERangeError("item row out of range: " + std::to_string(row));
    return ItemTable[row];
  }
};

}  // namespace

TItemRows& ItemTableRowsView() {
  // Created on the first call and kept until the program ends, so the returned reference can be
  // stored. It holds no data of its own and reads the current table and map each time.
  static ItemTableView rows;
  return rows;
}

int FindItemRowByName(const std::string& Name) {
  // Scanning downwards makes the last of several equal names win. Row 0 is not searched, which
  // leaves 0 free to mean not found.
  for (int row = ItemRowCount; row >= 1; --row)
    if (ItemTable[row].Name.Text() == Name) return row;
  return 0;
}

int FindFirstItemRowByName(const std::string& Name) {
  // Row 0 is searched here and can be a real hit, so a miss has to be -1.
  for (int row = 0; row <= ItemRowCount && row < ItemTableRows; ++row)
    if (ItemTable[row].Name.Text() == Name) return row;
  return -1;
}

void ReadSuitStoneRecord(const uint8_t* bytes, TSuitStoneRecord& Rec) {
  RecordReader r(bytes, SuitStoneRecordSize);
  Rec.Code = r.U16();
  r.Bytes(Rec.Carried2, sizeof Rec.Carried2);
  Rec.MaxLevel = r.U8();
  r.Bytes(Rec.Carried5, sizeof Rec.Carried5);
}

void WriteSuitStoneRecord(const TSuitStoneRecord& Rec, std::string& Out) {
  RecordWriter w(Out);
  w.U16(Rec.Code);
  w.Bytes(Rec.Carried2, sizeof Rec.Carried2);
  w.U8(Rec.MaxLevel);
  w.Bytes(Rec.Carried5, sizeof Rec.Carried5);
}

// The stone at SuitStones[0] gives 1, so callers subtract 1 before indexing. Code 0 finds nothing,
// because loading stops at the first zero code.
int FindSuitStone(uint16_t Code) {
  for (int i = 0; i < SuitStoneCount; ++i)
    if (SuitStones[i].Code == Code) return i + 1;
  return -1;
}

int FindSuitRecord(uint16_t Key) {
  for (int i = 0; i < SuitRecordCount; ++i)
    if (SuitRecords[i].Key() == Key) return i + 1;
  return -1;
}

bool FindItemAttribute(uint16_t, int32_t& Value) {
  Value = 0;
  return false;
}

bool HasItemAttribute(uint16_t) { return false; }

// The ranges include both ends and do not overlap, so the order of the tests does not affect the
// result. For example, 11178 is kind 1, 11186 kind 2, 11181 kind 3, and 11185 falls in a gap and
// gives -1.
int GetSpecialItemKind(uint16_t Code) {
  if (InRanges({{11178, 11178},
                {12179, 12179},
                {13103, 13103},
                {14093, 14093},
                {15117, 15117},
                {18118, 18118},
                {23053, 23053},
                {24045, 24045},
                {24086, 24086},
                {26098, 26099}}, Code))
    return 1;
  if (InRanges({{11186, 11186},
                {12187, 12187},
                {13111, 13111},
                {14101, 14101},
                {15125, 15125},
                {18126, 18126}}, Code))
    return 2;
  if (InRanges({{11180, 11184},
                {12181, 12185},
                {13105, 13109},
                {14095, 14099},
                {15119, 15123},
                {18120, 18124}}, Code))
    return 3;
  if (InRanges({{61811, 61812}, {61831, 61832}, {61851, 61855}}, Code)) return 4;
  if (InRanges({{44119, 44121}}, Code)) return 5;
  if (InRanges({{22097, 22097}, {25086, 25086}, {26103, 26103}, {27176, 27176}}, Code)) return 6;
  return -1;
}

// Grade is written on a miss as well as on a hit. Code 34605 lies in 34601 to 34608, giving limit
// 3 and grade 1, while 34609 lies in no range and gives 0 for both.
int GetEquipSocketInfo(uint16_t Code, int& Grade) {
  struct SocketRange {
    uint16_t First, Last;
    int Limit, Grade;
  };
  // The grade follows the limit: 1 to 3 is grade 1, 4 to 6 grade 2, and 7 or 8 grade 3. Ranges
  // must stay disjoint, as the first match is returned.
  static const SocketRange ranges[] = {
      {34361, 34363, 8, 3}, {34381, 34383, 8, 3}, {34401, 34403, 8, 3}, {34421, 34423, 8, 3},
      {34441, 34443, 8, 3}, {34461, 34463, 8, 3}, {34481, 34488, 1, 1}, {34501, 34508, 1, 1},
      {34521, 34528, 1, 1}, {34908, 34913, 1, 1}, {34541, 34548, 2, 1}, {34561, 34568, 2, 1},
      {34581, 34588, 2, 1}, {34914, 34919, 2, 1}, {34601, 34608, 3, 1}, {34621, 34628, 3, 1},
      {34641, 34648, 3, 1}, {34920, 34925, 3, 1}, {34661, 34668, 4, 2}, {34681, 34688, 4, 2},
      {34701, 34708, 4, 2}, {34926, 34931, 4, 2}, {34721, 34728, 5, 2}, {34741, 34748, 5, 2},
      {34761, 34768, 5, 2}, {34932, 34937, 5, 2}, {34781, 34788, 6, 2}, {34801, 34808, 6, 2},
      {34821, 34828, 6, 2}, {34938, 34943, 6, 2}, {34841, 34848, 7, 3}, {34861, 34868, 7, 3},
      {34881, 34888, 7, 3}, {34944, 34949, 7, 3},
  };
  for (const SocketRange& r : ranges)
    if (Code >= r.First && Code <= r.Last) {
      Grade = r.Grade;
      return r.Limit;
    }
  Grade = 0;
  return 0;
}

// Covers the same four codes that GetSpecialItemKind reports as kind 6, so the two lists have to
// change together. The grade does not rise with the code: 22097 is 3 but 25086 is 1.
int GetEquipChoiceGrade(uint16_t Code) {
  switch (Code) {
    case 22097:
      return 3;
    case 25086:
      return 1;
    case 26103:
      return 2;
    case 27176:
      return 4;
    default:
      return 0;
  }
}

// Entry i comes from row i + 1, and a code that occurs in several rows gets an entry for each,
// unlike in the code map.
std::vector<TItemLooks> ItemLooksRows() {
  std::vector<TItemLooks> rows;
  for (int row = 1; row <= ItemRowCount && row < ItemTableRows; ++row)
    rows.push_back({ItemTable[row].Code, ItemTable[row].Look1.Text(), ItemTable[row].Look2.Text()});
  return rows;
}
