#pragma once
// The mercenary kind table: the ten mercenaries offered for hire, in row
// order 1-10; the hire request names a kind by its row.
#include <cstddef>
#include <cstdint>

struct TMercenaryKind {
  const char* Name;  // UTF-8
  int32_t Kind;      // 43001-43010
  int32_t Price;
  int16_t Level;
  int32_t Experience, Qi, MaxQi;
};

constexpr size_t MercenaryKindRows = 10;
extern const TMercenaryKind Ttul_MercenaryKinds[MercenaryKindRows];

// The 1-based row of the first kind with this id, 0 when none has it.
int MercenaryKindRow(int32_t Kind);
