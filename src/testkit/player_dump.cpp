/*
 * Fills a zeroed 5678-byte record in place at fixed offsets. U16 and U32 split their value low
 * byte first and end in U8, whose at() throws std::out_of_range past the record's end. Each setter
 * returns the object so calls chain, and where two calls touch the same byte the later one wins.
 */
#include "testkit/player_dump.h"

#include <cstring>

TPlayerDumpWriter::TPlayerDumpWriter() : FRecord(5678, '\0') {}

TPlayerDumpWriter& TPlayerDumpWriter::U8(size_t At, uint8_t Value) {
  FRecord.at(At) = char(Value);
  return *this;
}

TPlayerDumpWriter& TPlayerDumpWriter::U16(size_t At, uint16_t Value) {
  return U8(At, uint8_t(Value)).U8(At + 1, uint8_t(Value >> 8));
}

TPlayerDumpWriter& TPlayerDumpWriter::U32(size_t At, uint32_t Value) {
  return U16(At, uint16_t(Value)).U16(At + 2, uint16_t(Value >> 16));
}

TPlayerDumpWriter& TPlayerDumpWriter::Name(const std::string& Name) {
  U8(4, uint8_t(Name.size()));
  for (size_t i = 0; i < Name.size(); ++i) U8(5 + i, uint8_t(Name[i]));
  return *this;
}

// The slots lie in two runs of 9-byte entries: slot 15 starts at 368 + 135 = 503, slot 16 at 4647.
TPlayerDumpWriter& TPlayerDumpWriter::Art(int Slot, uint16_t Id, uint16_t Level) {
  const size_t at = Slot < 16 ? 368 + 9 * size_t(Slot) : 4647 + 9 * size_t(Slot - 16);
  return U16(at, Level).U16(at + 6, Id);
}

TPlayerDumpWriter& TPlayerDumpWriter::Item(int Slot, uint16_t Code, uint8_t Preservation) {
  return U16(645 + 5 * size_t(Slot), Code).U8(645 + 5 * size_t(Slot) + 4, Preservation);
}

// Entry 15 fills bytes 3832 to 3839, right up to the date at 3840; entry 16 would overwrite it.
TPlayerDumpWriter& TPlayerDumpWriter::Progress(int Entry, uint8_t Period, uint8_t Skill, uint16_t Level,
                                               uint32_t Points) {
  const size_t at = 3712 + 8 * size_t(Entry);
  return U8(at, Period).U8(at + 1, Skill).U16(at + 2, Level).U32(at + 4, Points);
}

TPlayerDumpWriter& TPlayerDumpWriter::PregnancyDate(double Date) {
  std::memcpy(&FRecord.at(3840), &Date, sizeof Date);
  return *this;
}
