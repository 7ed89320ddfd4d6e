#pragma once
// Child id -> slot, beside a fixed table of Capacity slots filled by the
// first-empty-slot rule: the look-up a message list does for each of its
// records stays constant-time however full the table is, and nothing is
// allocated (open addressing in a fixed array, linear probing, deletion by
// shifting the probe chain back). The first empty slot below the used count
// is kept as a hint that only moves forward until a slot below it empties.
#include <cstdint>

template <int32_t Capacity>
class TChildIdIndex {
public:
  TChildIdIndex() { Clear(); }

  void Clear() {
    for (TEntry& e : FEntries) e = TEntry{};
    FFirstEmpty = 0;
  }
  // The slot of Id, -1 when none.
  int32_t Find(int32_t Id) const {
    if (Id == 0) return -1;
    for (uint32_t h = Hash(Id);; h = (h + 1) & Mask) {
      const TEntry& e = FEntries[h];
      if (e.Id == 0) return -1;
      if (e.Id == Id) return e.Slot;
    }
  }
  void Insert(int32_t Id, int32_t Slot) {
    if (Id == 0) return;
    uint32_t h = Hash(Id);
    while (FEntries[h].Id != 0 && FEntries[h].Id != Id) h = (h + 1) & Mask;
    FEntries[h] = TEntry{Id, Slot};
  }
  void Erase(int32_t Id) {
    if (Id == 0) return;
    uint32_t h = Hash(Id);
    while (FEntries[h].Id != Id) {
      if (FEntries[h].Id == 0) return;
      h = (h + 1) & Mask;
    }
    // Backward-shift deletion keeps every chain unbroken.
    uint32_t hole = h;
    for (uint32_t j = (hole + 1) & Mask; FEntries[j].Id != 0; j = (j + 1) & Mask) {
      const uint32_t home = Hash(FEntries[j].Id);
      const bool between = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
      if (between) continue;
      FEntries[hole] = FEntries[j];
      hole = j;
    }
    FEntries[hole] = TEntry{};
  }
  // The lowest slot that may be empty; IsEmpty tells a slot apart.
  template <class IsEmpty>
  int32_t FirstEmpty(int32_t Used, IsEmpty&& Empty) {
    while (FFirstEmpty < Used && !Empty(FFirstEmpty)) ++FFirstEmpty;
    return FFirstEmpty;  // Used when no slot below it is empty
  }
  void SlotEmptied(int32_t Slot) {
    if (Slot < FFirstEmpty) FFirstEmpty = Slot;
  }

private:
  static constexpr uint32_t Size = [] {
    uint32_t s = 1;
    while (s < uint32_t(Capacity) * 2) s <<= 1;
    return s;
  }();
  static constexpr uint32_t Mask = Size - 1;
  static uint32_t Hash(int32_t Id) { return (uint32_t(Id) * 2654435761u) >> 7 & Mask; }
  struct TEntry {
    int32_t Id = 0;
    int32_t Slot = -1;
  };
  TEntry FEntries[Size];
  int32_t FFirstEmpty = 0;
};
