#pragma once
// A player's record as message 172 sub-code 1 carries it (5678 bytes after
// the sub-code), written field by field at the record's offsets; every
// field not set is 0.
#include <cstdint>
#include <string>

class TPlayerDumpWriter {
public:
  TPlayerDumpWriter();
  TPlayerDumpWriter& U8(size_t At, uint8_t Value);
  TPlayerDumpWriter& U16(size_t At, uint16_t Value);
  TPlayerDumpWriter& U32(size_t At, uint32_t Value);
  TPlayerDumpWriter& Name(const std::string& Name);  // length byte at 4, bytes from 5
  // Martial-art slot 0..49: level and id.
  TPlayerDumpWriter& Art(int Slot, uint16_t Id, uint16_t Level);
  // Item slot 0..399: code and preservation.
  TPlayerDumpWriter& Item(int Slot, uint16_t Code, uint8_t Preservation);
  TPlayerDumpWriter& Progress(int Entry, uint8_t Period, uint8_t Skill, uint16_t Level, uint32_t Points);
  TPlayerDumpWriter& PregnancyDate(double Date);
  // The message body: sub-code 1 and the record.
  std::string Body() const { return "\x01" + FRecord; }

private:
  std::string FRecord;
};
