#pragma once
// The effect table "dat\Effect.dat" (effects of items and events as lists of
// attribute and value pairs, looked up by id) and the daily-login gift table
// "dat\DayLoginItem.dat" (gifts looked up by day number). Both files are an
// int32 record count followed by the records.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/record_bytes.h"

constexpr int EffectRecordSize = 1957;
constexpr int EffectListCount = 4;
constexpr int EffectMaxPairs = 8;
// Attribute numbers 0..30 of the effect lists; a name outside the table is 0.
constexpr int EffectAttributeCount = 31;
extern const char* const EffectAttributeNames[EffectAttributeCount];

struct TEffectPair {
  int32_t Attribute = 0;
  int32_t Value = 0;
};

// One row of the effect table. The file holds list 1 at 652, five carried
// bytes, lists 2-4 at 913, 1169 and 1425, the four pair counts at 1681, the
// pairs of lists 1 and 2 at 1697, four carried bytes, then the pairs of
// lists 3 and 4 at 1829.
struct TEffectRecord {
  int32_t Id = 0;                            // 0
  int32_t Kind = 0;                          // 4: running effects are looked up by it
  uint8_t Carried8[644] = {};                // 8..651
  TShortString<255> Lists[EffectListCount];  // "name:value;name:value;..."
  uint8_t Carried908[5] = {};                // 908..912
  int32_t PairCounts[EffectListCount] = {};
  TEffectPair Pairs[EffectListCount][EffectMaxPairs];
  uint8_t Carried1825[4] = {};  // 1825..1828
};

void ReadEffectRecord(const uint8_t* bytes, TEffectRecord& Rec);
void WriteEffectRecord(const TEffectRecord& Rec, std::string& Out);
// Turns the four text lists into attribute pairs: up to eight
// ";"-separated "name:value" items per list, ending at the first empty item.
void ParseEffectLists(TEffectRecord& Rec);
// The short string an effect record carries at Offset (8..650): the name at
// 74, the added-effect text at 396. A length byte that would reach past the
// record's carried bytes is cut to them.
std::string EffectRecordText(const TEffectRecord& Rec, int Offset);
// The effect's name, or empty without a record.
std::string EffectRecordName(const TEffectRecord* Rec);

class TEffectTBManager {
public:
  // False when the file does not exist; otherwise reads the records it
  // holds (never more than the file has room for) and parses their lists.
  bool Load(const std::string& FileName);
  // The first record with that id, or nullptr.
  const TEffectRecord* FindEffect(int32_t Id) const;
  int Count() const { return static_cast<int>(FRecords.size()); }

private:
  std::vector<TEffectRecord> FRecords;
};

constexpr int DayLoginItemRecordSize = 16;

struct TDayLoginGift {
  uint16_t Code = 0;
  uint16_t Count = 0;
};

struct TDayLoginItemRecord {
  int32_t Day = 0;
  TDayLoginGift Gifts[3];  // read by the daily-login window
};

void ReadDayLoginItemRecord(const uint8_t* bytes, TDayLoginItemRecord& Rec);
void WriteDayLoginItemRecord(const TDayLoginItemRecord& Rec, std::string& Out);

class TDayLoginItemTBManager {
public:
  // Always True; a missing file is reported in a message box and leaves the
  // table empty.
  bool Load(const std::string& FileName);
  // The first row with that day number; Day 0 and absent days give nullptr.
  const TDayLoginItemRecord* FindDay(int32_t Day) const;
  int32_t GetMaxDay() const { return FMaxDay; }
  int Count() const { return static_cast<int>(FRecords.size()); }
  // The low byte is the day index, the high byte whether its gift was taken.
  static void DecodeLoginState(uint16_t Value, int& DayIndex, int& Taken);

private:
  std::vector<TDayLoginItemRecord> FRecords;
  int32_t FMaxDay = 0;
};

// The two tables the start loads, from then on for the whole run.
extern std::unique_ptr<TEffectTBManager> EffectTBManager;
extern std::unique_ptr<TDayLoginItemTBManager> DayLoginItemTBManager;
