#pragma once
// Bodies of code 169's storage-box and list-kind sub-codes for the tests:
// the sub-code, then its head byte and the 7-byte records, or the list
// kind and its fields. Inline: only the test programs use them.
#include <cstdint>
#include <string>
#include <vector>

struct TStoredPiece {
  uint16_t Code = 0, Durability = 0;
  uint8_t Charges = 0;
  uint16_t Count = 0;
};

// 177 (Head the box kind), 178 and 179 (Head unused).
inline std::string StoredItemsBody(uint8_t SubCode, uint8_t Head, const std::vector<TStoredPiece>& Pieces) {
  std::string body{char(SubCode), char(Head)};
  for (const TStoredPiece& p : Pieces) {
    for (uint16_t word : {p.Code, p.Durability}) body += {char(word & 0xFF), char(word >> 8)};
    body += char(p.Charges);
    body += {char(p.Count & 0xFF), char(p.Count >> 8)};
  }
  return body;
}

// 151: the list kind, then its fields as given.
inline std::string ListKindBody(uint8_t Kind, const std::string& Fields) {
  return std::string{char(151), char(Kind)} + Fields;
}
