/*
 * Turns the effect and daily-login files into vectors of records and finds rows by linear scan. An
 * effect load runs in two passes: ReadEffectRecord copies the raw fields, then ParseEffectLists
 * rebuilds the pairs from the text lists. The rows are collected in a local vector and moved into
 * the table at the end. FindEffect and FindDay return pointers into that vector, so a later load
 * that replaces the rows invalidates them.
 */
#include "shell/tables/effect_tables.h"

#include <algorithm>

#include "engine/CommonUtils.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "shell/tables/table_file.h"
#include "text/ChineseCharactersConvert.h"

std::unique_ptr<TEffectTBManager> EffectTBManager;
std::unique_ptr<TDayLoginItemTBManager> DayLoginItemTBManager;

void ReadEffectRecord(const uint8_t* bytes, TEffectRecord& Rec) {
  // The reader has no field offsets: the order of the calls is the file layout, and
  // WriteEffectRecord must keep the same order.
  RecordReader r(bytes, EffectRecordSize);
  Rec.Id = r.I32();
  Rec.Kind = r.I32();
  r.Bytes(Rec.Carried8, sizeof Rec.Carried8);
  r.Str(Rec.Lists[0]);
  r.Bytes(Rec.Carried908, sizeof Rec.Carried908);
  for (int k = 1; k < EffectListCount; ++k) r.Str(Rec.Lists[k]);
  for (int32_t& n : Rec.PairCounts) n = r.I32();
  for (int k = 0; k < EffectListCount; ++k) {
    // The pairs of lists 1 and 2 take 2 * 8 * 8 = 128 bytes from 1697, so these four bytes at 1825
    // must be consumed before list 3.
    if (k == 2) r.Bytes(Rec.Carried1825, sizeof Rec.Carried1825);
    for (TEffectPair& p : Rec.Pairs[k]) {
      p.Attribute = r.I32();
      p.Value = r.I32();
    }
  }
}

void WriteEffectRecord(const TEffectRecord& Rec, std::string& Out) {
  RecordWriter w(Out);
  w.I32(Rec.Id);
  w.I32(Rec.Kind);
  w.Bytes(Rec.Carried8, sizeof Rec.Carried8);
  w.Str(Rec.Lists[0]);
  w.Bytes(Rec.Carried908, sizeof Rec.Carried908);
  for (int k = 1; k < EffectListCount; ++k) w.Str(Rec.Lists[k]);
  for (int32_t n : Rec.PairCounts) w.I32(n);
  for (int k = 0; k < EffectListCount; ++k) {
    if (k == 2) w.Bytes(Rec.Carried1825, sizeof Rec.Carried1825);
    for (const TEffectPair& p : Rec.Pairs[k]) {
      w.I32(p.Attribute);
      w.I32(p.Value);
    }
  }
}

namespace {

// Gives 0 for an unknown name, the same number as "nil", so callers cannot tell the two apart.
int AttributeNumber(const std::string& Name) {
  int number = 0;
  for (int i = 0; i < EffectAttributeCount; ++i)
    if (Name == EffectAttributeNames[i]) number = i;  // the last match counts
  return number & 0x7F;
}

}  // namespace

void ParseEffectLists(TEffectRecord& Rec) {
  for (int k = 0; k < EffectListCount; ++k) {
    // The count read from the file is dropped. Pairs past the new count keep their file values, so
    // readers must stop at PairCounts.
    Rec.PairCounts[k] = 0;
    const std::string text = Rec.Lists[k].Text();
    if (text.empty()) continue;
    for (int n = 1; n <= EffectMaxPairs; ++n) {
      const std::string item = ExtractField(text, n, ";");
      if (item.empty()) break;
      TEffectPair& pair = Rec.Pairs[k][Rec.PairCounts[k]];
      pair.Attribute = AttributeNumber(ExtractField(item, 1, ":"));
      // A missing or non-numeric value becomes 0, and the pair still counts.
      pair.Value = StrToIntDef(ExtractField(item, 2, ":"), 0);
      ++Rec.PairCounts[k];
    }
  }
}

bool TEffectTBManager::Load(const std::string& FileName) {
  if (!Files::FileExists(FileName)) return false;
  // Emptied before reading, so a read that throws leaves no old rows behind.
  FRecords.clear();
  std::vector<TEffectRecord> records;
  ReadCountedRecords(FileName, EffectRecordSize, [&records](const uint8_t* bytes, int) {
    records.emplace_back();
    ReadEffectRecord(bytes, records.back());
  });
  for (TEffectRecord& rec : records) ParseEffectLists(rec);
  FRecords = std::move(records);
  return true;
}

std::string EffectRecordText(const TEffectRecord& Rec, int Offset) {
  const int start = Offset - 8;  // Carried8 holds bytes 8..651
  // Offset 396 gives start 388 and room 644 - 388 - 1 = 255, so any length byte fits there; at 650
  // only one character is left.
  const int room = static_cast<int>(sizeof Rec.Carried8) - start - 1;
  const int length = std::min<int>(Rec.Carried8[start], room);
  return std::string(reinterpret_cast<const char*>(Rec.Carried8 + start + 1), size_t(length));
}

std::string EffectRecordName(const TEffectRecord* Rec) {
  return Rec ? EffectRecordText(*Rec, 74) : std::string();
}

const TEffectRecord* TEffectTBManager::FindEffect(int32_t Id) const {
  for (const TEffectRecord& rec : FRecords)
    if (rec.Id == Id) return &rec;
  return nullptr;
}

void ReadDayLoginItemRecord(const uint8_t* bytes, TDayLoginItemRecord& Rec) {
  RecordReader r(bytes, DayLoginItemRecordSize);
  Rec.Day = r.I32();
  for (TDayLoginGift& g : Rec.Gifts) {
    g.Code = r.U16();
    g.Count = r.U16();
  }
}

void WriteDayLoginItemRecord(const TDayLoginItemRecord& Rec, std::string& Out) {
  RecordWriter w(Out);
  w.I32(Rec.Day);
  for (const TDayLoginGift& g : Rec.Gifts) {
    w.U16(g.Code);
    w.U16(g.Count);
  }
}

bool TDayLoginItemTBManager::Load(const std::string& FileName) {
  if (!Files::FileExists(FileName)) {
    ShowDisplayMessage("DayLoginItem.Dat Not Found");
    return true;
  }
  std::vector<TDayLoginItemRecord> records;
  ReadCountedRecords(FileName, DayLoginItemRecordSize, [&records](const uint8_t* bytes, int) {
    records.emplace_back();
    ReadDayLoginItemRecord(bytes, records.back());
  });
  FMaxDay = 0;
  // The maximum starts from 0, so negative day numbers never show in it.
  for (const TDayLoginItemRecord& rec : records) FMaxDay = std::max(FMaxDay, rec.Day);
  FRecords = std::move(records);
  return true;
}

const TDayLoginItemRecord* TDayLoginItemTBManager::FindDay(int32_t Day) const {
  if (Day == 0) return nullptr;
  for (const TDayLoginItemRecord& rec : FRecords)
    if (rec.Day == Day) return &rec;
  return nullptr;
}

void TDayLoginItemTBManager::DecodeLoginState(uint16_t Value, int& DayIndex, int& Taken) {
  DayIndex = Value & 0xFF;
  Taken = Value >> 8;
}
