#pragma once
// The own child's 1777-byte record as the server sends it (191/68), from
// the fields a test names; everything else is zero.
#include <cstdint>
#include <string>
#include <vector>

struct TOwnChildRecordFields {
  struct TPiece {
    uint16_t Code = 0, Durability = 0;
    uint8_t Charges = 0;
  };
  int32_t ChildId = 0, MotherId = 0, FatherId = 0, GuardianId = 0;
  uint8_t Body = 0, Look = 0, Grade = 0;
  uint16_t X = 0, Y = 0, Map = 0;
  std::string Name;  // GB, at most 16 bytes
  int32_t Birthday = 0;
  TPiece Equipment[10];           // slots 1-9
  std::vector<TPiece> Bag;        // at most 308 entries
  int32_t QiThreshold = 0, NeiliThreshold = 0;
  uint16_t KeepCodes[10] = {}, PickupCodes[10] = {};
  uint8_t KeepAll = 0, PickupAll = 0;
};

std::string OwnChildRecordBytes(const TOwnChildRecordFields& Fields);
