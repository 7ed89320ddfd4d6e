#include "shell/tables/npc_table.h"

#include <algorithm>
#include <vector>

#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "shell/tables/table_file.h"
#include "text/ChineseCharactersConvert.h"

TNpcRecord NpcTableA[NpcTableRows];
TNpcRecord NpcTableB[NpcTableRows];
uint16_t NpcCountA = 0;
uint16_t NpcCountB = 0;
uint16_t NpcIdMap[65536];

void ReadNpcRecord(const uint8_t* bytes, TNpcRecord& Rec) {
  RecordReader r(bytes, NpcRecordSize);
  Rec.Id = r.U16();
  r.Str(Rec.Name);
  Rec.Portrait = r.U16();
  Rec.Figure = r.U16();
  Rec.Word27 = r.U16();
  Rec.Int29 = r.I32();
  Rec.Word33 = r.U16();
  Rec.Word35 = r.U16();
  Rec.Int37 = r.I32();
  Rec.Word41 = r.U16();
  Rec.Int43 = r.I32();
  r.Bytes(Rec.Bytes47, sizeof Rec.Bytes47);
  Rec.Word55 = r.U16();
  Rec.Int57 = r.I32();
  Rec.Int61 = r.I32();
  Rec.Int65 = r.I32();
  Rec.Int69 = r.I32();
  Rec.Int73 = r.I32();
  Rec.Word77 = r.U16();
  r.Bytes(Rec.Bytes79, sizeof Rec.Bytes79);
  Rec.Word83 = r.U16();
  Rec.Int85 = r.I32();
  Rec.Word89 = r.U16();
  Rec.Word91 = r.U16();
  for (uint16_t& w : Rec.Words93) w = r.U16();
  for (uint32_t& l : Rec.Longs123) l = r.U32();
  for (TNpcLongEntry& e : Rec.Entries187) {
    e.Value = r.U32();
    e.Byte = r.U8();
  }
}

void WriteNpcRecord(const TNpcRecord& Rec, std::string& Out) {
  RecordWriter w(Out);
  w.U16(Rec.Id);
  w.Str(Rec.Name);
  w.U16(Rec.Portrait);
  w.U16(Rec.Figure);
  w.U16(Rec.Word27);
  w.I32(Rec.Int29);
  w.U16(Rec.Word33);
  w.U16(Rec.Word35);
  w.I32(Rec.Int37);
  w.U16(Rec.Word41);
  w.I32(Rec.Int43);
  w.Bytes(Rec.Bytes47, sizeof Rec.Bytes47);
  w.U16(Rec.Word55);
  w.I32(Rec.Int57);
  w.I32(Rec.Int61);
  w.I32(Rec.Int65);
  w.I32(Rec.Int69);
  w.I32(Rec.Int73);
  w.U16(Rec.Word77);
  w.Bytes(Rec.Bytes79, sizeof Rec.Bytes79);
  w.U16(Rec.Word83);
  w.I32(Rec.Int85);
  w.U16(Rec.Word89);
  w.U16(Rec.Word91);
  for (uint16_t v : Rec.Words93) w.U16(v);
  for (uint32_t v : Rec.Longs123) w.U32(v);
  for (const TNpcLongEntry& e : Rec.Entries187) {
    w.U32(e.Value);
    w.U8(e.Byte);
  }
}

void DescrambleNpcRecord(TNpcRecord& Rec) {
  std::reverse(Rec.Name.FBytes + 1, Rec.Name.FBytes + 21);
  Rec.Id ^= 0x6C4;
  Rec.Figure ^= 0xEC;
  Rec.Word27 ^= 0xF2A;
  Rec.Int29 ^= 0x8B1E;
  Rec.Word33 ^= 0x3D7;
  Rec.Word35 ^= 0xC5E;
  Rec.Int37 ^= 0xE6D3;
  Rec.Word41 ^= 0x2DB;
  Rec.Int43 ^= 0x8F1D5;
  static const uint8_t keys47[7] = {0xC2, 0xCD, 0x4C, 0xE5, 0xCA, 0x2B, 0xF4};
  for (int i = 0; i < 7; ++i) Rec.Bytes47[i] ^= keys47[i];
  Rec.Int65 ^= 0x3C9A;
  Rec.Int69 ^= 0xDA7E;
  Rec.Int73 ^= 0xC1E74;
  Rec.Bytes79[3] ^= 0xE7;  // offset 82
  for (uint16_t& w : Rec.Words93) w ^= 0xE1C;
  // The first fifteen 32-bit values: low half 0x5D3, high half 0xC9.
  for (int k = 0; k < 15; ++k) Rec.Longs123[k] ^= (0xC9u << 16) | 0x5D3u;
  for (TNpcLongEntry& e : Rec.Entries187) e.Value ^= 0xB8E;
}

namespace {

// Loads one NPC file into a table: rows 0.. as in the file (at most the
// table's rows), the count set to the last row and rows 1..count descrambled.
// A damaged file keeps the rows read before the damage.
void LoadNpcFile(char digit, TNpcRecord* table, uint16_t& count) {
  std::fill(table, table + NpcTableRows, TNpcRecord{});
  count = 0;
  const std::string fileName = std::string("Npc") + digit + ".Dat";
  std::string path = DataFolder + "Dat\\" + fileName;
  if (!Files::FileExists(path)) {
    path = fileName;  // the working folder
    if (!Files::FileExists(path)) {
      ShowDisplayMessage(fileName + GB("档不存在"));
      return;
    }
  }
  int read = 0;
  try {
    ReadOnlyFile file(path);
    const int rows =
        static_cast<int>(std::min<int64_t>(WholeRecords(file, 0, NpcRecordSize), NpcTableRows));
    ReadRecordRun(file, 0, NpcRecordSize, rows, [table, &read](const uint8_t* bytes, int i) {
      ReadNpcRecord(bytes, table[i]);
      read = i + 1;
    });
  } catch (const Exception&) {
    ShowDisplayMessage(fileName + GB("读档错误"));
  }
  // An empty file keeps count 0 instead of going below it.
  count = static_cast<uint16_t>(read > 0 ? read - 1 : 0);
  for (int row = 1; row <= count; ++row) DescrambleNpcRecord(table[row]);
}

// The second file's names carry one leading byte that is not part of the name.
void TrimTableBNames() {
  for (int row = 1; row <= NpcCountB; ++row) {
    TShortString<20>& name = NpcTableB[row].Name;
    const std::string text = name.Text();
    name.Assign(text.empty() ? text : text.substr(1));
  }
}

}  // namespace

void LoadNpcTables(int Mode) {
  if (Mode == 0 || Mode == 1) LoadNpcFile('3', NpcTableA, NpcCountA);
  if (Mode == 0 || Mode == 2) {
    LoadNpcFile('4', NpcTableB, NpcCountB);
    TrimTableBNames();
  }
  if (Mode == 0) MergeNpcTables();
}

void MergeNpcTables() {
  // Work on the ids and the source of every row of A, then copy the rows
  // once: inserting whole records would move the table for every new id.
  // A source below 0 is row -source of B.
  std::vector<uint16_t> ids;
  std::vector<int> sources;
  ids.reserve(NpcMaxCount);
  sources.reserve(NpcMaxCount);
  for (int a = 1; a <= NpcCountA; ++a) {
    ids.push_back(NpcTableA[a].Id);
    sources.push_back(a);
  }
  for (int b = 1; b <= NpcCountB; ++b) {
    const uint16_t id = NpcTableB[b].Id;
    // The first row of A whose id is not below b's: the same id is replaced,
    // a higher one gets b inserted before it; past the last row b is appended.
    size_t a = 0;
    while (a < ids.size() && ids[a] < id) ++a;
    if (a < ids.size() && ids[a] == id) {
      sources[a] = -b;
    } else if (ids.size() < static_cast<size_t>(NpcMaxCount)) {
      ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(a), id);
      sources.insert(sources.begin() + static_cast<std::ptrdiff_t>(a), -b);
    }
  }
  std::vector<TNpcRecord> oldA(NpcTableA + 1, NpcTableA + 1 + NpcCountA);
  for (size_t i = 0; i < sources.size(); ++i) {
    const int s = sources[i];
    NpcTableA[i + 1] = s > 0 ? oldA[static_cast<size_t>(s - 1)] : NpcTableB[-s];
  }
  NpcCountA = static_cast<uint16_t>(sources.size());
}

void BuildNpcIdMap() {
  std::fill(std::begin(NpcIdMap), std::end(NpcIdMap), uint16_t{0});
  for (int row = 1; row <= NpcCountA; ++row)
    NpcIdMap[NpcTableA[row].Id] = static_cast<uint16_t>(row);
}

uint16_t NpcRowOfKind(int32_t Kind) {
  if (Kind < 0 || Kind > 65535) throw ERangeError("NPC kind outside the NPC map");
  return NpcIdMap[Kind];
}

int FindNpcRecord(uint16_t Id) {
  // Binary steps while the range holds 14 or more rows, then a scan; row 0
  // holds the file's unscrambled first record and is never searched.
  int low = 1;
  int high = NpcCountA;
  while (high - low >= 14) {
    const int mid = low + (high - low) / 2;
    const uint16_t id = NpcTableA[mid].Id;
    if (id < Id)
      low = mid + 1;
    else if (id > Id)
      high = mid - 1;
    else
      return mid;
  }
  for (int row = low; row <= high; ++row)
    if (NpcTableA[row].Id == Id) return row;
  return 0;
}
