/*
 * Decodes the wedding record from message bytes and turns times, numbers and names into the parts
 * a window can show. The functions keep no changing state, so they can be called in any order.
 * Values outside their range are capped or wrapped.
 */
#include "social/family/wedding_record.h"

#include <algorithm>

#include "platform/gb_text.h"
#include "shell/message_body.h"
#include "shell/tables/item_table.h"

namespace {
constexpr size_t RecNameOffset = 4, RecNameMost = 16, RecGiftOffset = 21, RecGiftSize = 5;
constexpr size_t RecLineMost = 8, RecLineCut = 7;
}  // namespace

TWeddingRecord ReadWeddingRecord(const std::string& Bytes, size_t Offset) {
  TWeddingRecord r;
  r.Time = BodyInt32(Bytes, Offset);
  // Capping the length at 16 keeps the name within offsets 5 to 20, just before the gifts at 21,
  // 26 and 31.
  const size_t length = std::min<size_t>(BodyByte(Bytes, Offset + RecNameOffset), RecNameMost);
  r.Name = BodyBytes(Bytes, Offset + RecNameOffset + 1, length);
  for (size_t g = 0; g < r.GiftCodes.size(); ++g)
    r.GiftCodes[g] = BodyWord(Bytes, Offset + RecGiftOffset + RecGiftSize * g);
  // The record's last byte is read so a cut record fails as a whole.
  BodyByte(Bytes, Offset + TWeddingRecord::Size - 1);
  return r;
}

TWeddingDate WeddingDateOf(int32_t Ke) {
  // The remainder of a negative number is negative in C++, so a year is added and the remainder
  // taken again: -1 becomes KePerYear - 1.
  const int32_t inYear = ((Ke % KePerYear) + KePerYear) % KePerYear;
  TWeddingDate d;
  d.Month = inYear / KePerMonth + 1;
  d.Day = inYear % KePerMonth / KePerDay + 1;
  d.Row = inYear % KePerMonth % KePerDay / KePerWeddingRow;
  return d;
}

const std::string& DoubleHourName(int32_t DoubleHour) {
  static const char* const Names[12] = {"子", "丑", "寅", "卯", "辰", "巳",
                                        "午", "未", "申", "酉", "戌", "亥"};
  return GB(Names[((DoubleHour % 12) + 12) % 12]);
}

std::string TwoCharNumber(int32_t Value) {
  const std::string digits = std::to_string(Value);
  return digits.size() < 2 ? " " + digits : digits;
}

std::string CutNameLine(const std::string& Name, std::string& Rest) {
  if (Name.size() <= RecLineMost) {
    Rest.clear();
    return Name;
  }
  size_t at = 0;
  while (at < RecLineCut) at += uint8_t(Name[at]) >= 0x80 ? 2 : 1;
  at = std::min(at, Name.size());
  Rest = Name.substr(at);
  return Name.substr(0, at);
}

std::string WeddingGiftName(uint16_t Code) { return ItemName(Code); }
