#pragma once
// The cabinet and the bookcase of a house floor, at their least until their
// windows are built: what the interior messages fill in (the 5 x 8 item
// grid, the stored count, the bookcase's six candidates) and the item
// windows' capacity. Opening requests and the windows themselves are their
// own work.
#include <array>
#include <cstdint>
#include <memory>

struct THomeStoredItem {
  uint16_t Code = 0, Durability = 0;
  uint8_t Charges = 0, Spare = 0;
};

// The items window of a cabinet or a bookcase, at its least: the pages it
// shows.
class ZOV_PlayerBoxItemForm {
public:
  void SetCapacity(uint8_t Pages) { Capacity = Pages; }
  uint8_t Capacity = 0;
};
class ZOV_PlayerBookItemForm {
public:
  void SetCapacity(uint8_t Pages) { Capacity = Pages; }
  uint8_t Capacity = 0;
};

class ZOV_PlayerBoxHandle {
public:
  static constexpr int32_t Columns = 5, Rows = 8;
  std::array<std::array<THomeStoredItem, Columns>, Rows> Items{};  // [row][column]
  int32_t Count = 0;
  ZOV_PlayerBoxItemForm ItemForm;
};

class ZOV_PlayerBookHandle {
public:
  static constexpr int32_t Columns = 5, Rows = 8, MaxCandidates = 6;
  std::array<std::array<THomeStoredItem, Columns>, Rows> Items{};  // [row][column]
  int32_t Count = 0;
  int32_t CandidateCount = 0;
  std::array<THomeStoredItem, MaxCandidates> Candidates{};
  // The item goes into the first free candidate entry; none free, it is
  // dropped.
  void AddCandidate(uint16_t Code, uint16_t Durability, uint8_t Charges) {
    for (THomeStoredItem& c : Candidates)
      if (c.Code == 0) {
        c = {Code, Durability, Charges, 0};
        return;
      }
  }
  ZOV_PlayerBookItemForm ItemForm;
};

extern std::unique_ptr<ZOV_PlayerBoxHandle> PlayerBoxHandle;
extern std::unique_ptr<ZOV_PlayerBookHandle> PlayerBookHandle;
