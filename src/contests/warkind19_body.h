#pragma once
// The body of a war-mode message (code 252) after its sub-code, read field
// by field, with the small helpers the mode's files share.
#include <cstddef>
#include <cstdint>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "platform/record_bytes.h"

namespace warkind19 {

inline bool In(int32_t V, int32_t First, int32_t Last) { return V >= First && V <= Last; }
// The point in the rectangle, right and bottom edges outside.
inline bool Inside(int32_t X, int32_t Y, int32_t L, int32_t T, int32_t R, int32_t B) {
  return X >= L && X < R && Y >= T && Y < B;
}

// The body after the sub-code, read field by field; a field past the end
// or a stored 32-bit value of 2^31 or more ends the message.
class TWarBody {
public:
  explicit TWarBody(const std::string& Body) : FBody(Body), FReader(Body, Body.empty() ? 0 : 1) {}
  bool More() const { return FReader.Remaining() > 0; }
  uint8_t Byte() { return FReader.U8(); }
  uint16_t Word() { return FReader.U16(); }
  int32_t Raw32() { return FReader.I32(); }
  // An id or a stored value: unsigned on the wire, below 2^31 here.
  int32_t Value() {
    const int32_t v = Raw32();
    if (v < 0) throw ERangeError("war message: a value of 2^31 or more");
    return v;
  }
  // A fixed block of Count bytes, read field by field by its own reader;
  // a body shorter than the block ends the message.
  RecordReader Block(size_t Count) {
    const size_t at = FReader.Position();
    FReader.Skip(Count);
    return RecordReader(reinterpret_cast<const uint8_t*>(FBody.data()) + at, Count);
  }

private:
  const std::string& FBody;
  RecordReader FReader;
};

// Ids from this one on name camp-2 fighters: index (id mod 10^8) div 10^5,
// kind id mod 10^5.
constexpr int32_t CampTwoIds = 100000000;

// The camp-2 record an id names, present or not; -1 for an index of 250 or
// more.
inline int32_t CampTwoSlot(int32_t Id) {
  const int32_t index = (Id % CampTwoIds) / 100000;
  return index < TDZ_Fight::kCampSlots ? index : -1;
}

// The camp-2 fighter an id names, when present with that id.
inline int32_t CampTwoIndex(int32_t Id) {
  const int32_t index = CampTwoSlot(Id);
  if (!DZ_Fight || index < 0) return -1;
  const Human& f = DZ_Fight->FFighters2[index];
  return f.FPresent && f.FId == Id ? index : -1;
}

// The battle's three refresh flags: the own camp moved, the result is to be
// checked, the camps are to be counted again.
inline void RaiseRefreshFlags(TDZ_Fight& Fight) { Fight.FCamp1Moved = Fight.FDecisionDue = Fight.FCampsDirty = 1; }

// The building 1-7 of a camp-2 kind, 0 for other kinds.
inline int32_t BuildingOf(int32_t Kind) {
  if (In(Kind, 60328, 60332)) return Kind - 60327;
  if (Kind == 60880 || Kind == 60881) return Kind - 60874;
  return 0;
}

// A random fraction below 0.1 (0..999 / 10000): it breaks the ties of equal
// turn, speed and move values.
inline double RandomFraction() { return Random(1000) / 10000.0; }

// The turn order of a fighter begins again: counter 1, its key 1 + a
// fraction, the cleared value 0, the copies following.
inline void RestartTurn(Human& F) {
  F.FTurnCounter = F.FTurnCounterCopy = 1;
  F.FTurnKey = F.FTurnKeyCopy = 1 + RandomFraction();
  F.FTurnCleared = 0;
}

// The speed of a fighter (its move range) with its key.
inline void SetSpeed(Human& F, uint8_t Speed) {
  F.FMoveRange = Speed;
  F.FSpeedKey = Speed + RandomFraction();
}

// The combat events and ground objects of the war mode (sub-codes 8, 22's
// fighters, 24, 27-29, 31-35, 38, 39, 43-45, 49); other sub-codes are
// ignored.
void HandleWarkind19Event(uint8_t Sub, TWarBody& B);
// 22's movement of the fighters (before the marks and the shop).
void MoveWarFighter(int32_t Id, int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY);

}  // namespace warkind19

