#pragma once
// What the wedding windows share: the 36-byte wedding record of the booking
// list and the invitation card, the game calendar in ke, the names of the
// double-hours and the cut of a player name into two display lines.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/game_clock.h"

// The four time rows of a wedding day, three double-hours each.
constexpr int32_t KePerWeddingRow = 24;

// [time in ke:4][name: ShortString[16], 17 bytes][three gifts of 5 bytes:
// item code:2 and 3 bytes not read], little-endian.
struct TWeddingRecord {
  static constexpr size_t Size = 36;
  int32_t Time = 0;
  std::string Name;  // GB, at most 16 bytes
  std::array<uint16_t, 3> GiftCodes{};
};

// The record at Offset; Bytes must hold Size bytes from there.
TWeddingRecord ReadWeddingRecord(const std::string& Bytes, size_t Offset);

// Month 1-12, day 1-30 and time row 0-3 of a game time in ke. The server's
// time may be negative: the year is taken as a floor modulo, so every part
// stays in its range.
struct TWeddingDate {
  int32_t Month = 1, Day = 1, Row = 0;
};
TWeddingDate WeddingDateOf(int32_t Ke);

// "子" .. "亥" (GB) of double-hour 0-11 of a day.
const std::string& DoubleHourName(int32_t DoubleHour);

// A number 0-99 as two characters, a single digit after a blank.
std::string TwoCharNumber(int32_t Value);

// The first display line of a name: at most 8 bytes whole, a longer name
// cut after the characters that begin within its first 7 bytes (a GB
// character is never split); Rest gets what is left.
std::string CutNameLine(const std::string& Name, std::string& Rest);

// The item table's name of a gift code (row 0's name for an unknown code).
std::string WeddingGiftName(uint16_t Code);
