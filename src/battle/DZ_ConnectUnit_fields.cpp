// Field routines of battle messages and requests, the status flags, the
// pick-up gate, the battle trace log and the session values.
#include <cstdio>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "role/wb_role_type.h"
#include "shell/wb_game.h"

std::string DZBoolToStr(bool Value) { return std::string(1, Value ? '\x01' : '\x00'); }

// Only the value 1 counts as true; 2 to 255 read as false. An empty text throws, where the number
// readers below return 0.
bool DZReadBool(const std::string& Text) {
  if (Text.empty()) throw ERangeError("battle field: no byte for a flag");
  return uint8_t(Text[0]) == 1;
}

// Low byte first: 2C 01 reads as 300. A short text gives 0, which the caller can't tell from a
// real zero.
uint16_t DZReadWord16(const std::string& Text) {
  if (Text.size() < 2) return 0;
  return uint16_t(uint8_t(Text[0]) | uint8_t(Text[1]) << 8);
}

int32_t DZReadInt32(const std::string& Text) {
  if (Text.size() < 4) return 0;
  // Put together unsigned, because a top byte of 80 or more shifted by 24 would not fit a signed
  // int. FF FF FF FF reads as -1.
  const uint32_t value = uint32_t(uint8_t(Text[0])) | uint32_t(uint8_t(Text[1])) << 8 |
                         uint32_t(uint8_t(Text[2])) << 16 | uint32_t(uint8_t(Text[3])) << 24;
  return int32_t(value);
}

// The offset is tested first because substr throws beyond the end; a Count that runs past the end
// is merely cut.
std::string DZField(const std::string& Body, size_t Offset, size_t Count) {
  if (Offset >= Body.size()) return std::string();
  return Body.substr(Offset, Count);
}

// Throws on a missing byte, so a truncated message stops here instead of going on with a zero.
uint8_t DZReadByte(const std::string& Body, size_t Offset) {
  if (Offset >= Body.size()) throw ERangeError("battle message: body too short");
  return uint8_t(Body[Offset]);
}

namespace {

// Bit of each status number in the packed word (1-16) or byte (21-27); -1
// for none.
int32_t StatusBit(int32_t Status) {
  // Indexed by the status itself, so entry 0 is filler. Status 2 is bit 7 (0x80); 15 has no bit,
  // and 16 takes bit 14.
  static const int8_t kWordBits[17] = {-1, 4, 7, 9, 3, 0, 8, 2, 5, 1, 10, 11, 12, 13, 15, -1, 14};
  if (Status >= 1 && Status <= 16) return kWordBits[Status];
  if (Status >= 21 && Status <= 27) return Status - 21;
  return -1;
}

}  // namespace

bool DZStatusFlag(int32_t Status, int32_t Flags) {
  const int32_t bit = StatusBit(Status);
  // The sign test must come first: shifting by -1 is undefined.
  return bit >= 0 && (uint32_t(Flags) >> bit & 1u) != 0;
}

bool IsCellReportAllowed() {
  if (!DZ_Fight) return false;
  if (DZ_Fight->FBattleKind == 14 && DZ_Fight->FMapId == 1739700 && OwnRole &&
      OwnRoleItemCount(58994) > 0)
    return false;
  return true;
}

bool DZTraceAllowed() {
  // The null tests stand before each use, and DZ_Fight is read again just below.
  if (!DZ_Fight || !OwnRole || !OwnRoleGameMaster() || !Form1 || !Form1->FGmReportOn) return false;
  const int32_t own = DZ_Fight->FFighters1[0].FId;
  for (int32_t id : BattleTraceIds)
    if (id == own) return true;
  return false;
}

void WriteBattleTrace(const std::string& Text) {
  const LocalTime now = CurrentClock().Now();
  char time[16];
  // The remainders keep each number to two digits, so the text fits the buffer. The hour is not
  // padded: 9:05:07.
  std::snprintf(time, sizeof(time), "%d:%02d:%02d", now.Hour % 100, now.Minute % 100,
                now.Second % 100);
  try {
    AppendFile file;
    file.Open("ab198.txt");
    file.WriteLine(Text + " " + time);
  } catch (const Exception&) {
    // A log line is not worth the rest of the message.
  }
}

// Folds the battle id into one byte: 0x1234 gives 0x34 ^ 0x12 ^ 0x5A = 0x7C. Without a battle
// object it is 0x5A.
uint8_t DZSessionValue() {
  const uint16_t id = DZ ? DZ->FBattleId : 0;
  return uint8_t((id & 0xFF) ^ (id >> 8) ^ 0x5A);
}

// Repeats the session byte four times, 0x7C becoming 0x7C7C7C7C, so one XOR masks a whole 4-byte
// field.
uint32_t DZFieldMask() { return uint32_t(DZSessionValue()) * 0x01010101u; }

uint16_t DZEscapeCheck(uint16_t ResultCode) {
  const uint16_t id = DZ ? DZ->FBattleId : 0;
  // Multiplied unsigned, since 65535 * 40503 overflows an int; the low 16 bits are kept. Code 2
  // with id 10 gives 81016 - 65536 = 15480.
  return uint16_t(uint32_t(ResultCode) * 40503u + id);
}

// Code and check are written together; setting FResultCode alone would leave a check that no
// longer matches it.
void DZSetResultCode(TDZ_Fight& Fight, uint16_t ResultCode) {
  Fight.FResultCode = ResultCode;
  Fight.FEscapeCheck = DZEscapeCheck(ResultCode);
}
