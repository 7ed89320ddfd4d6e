// TIdSlotMap: the slot each held id has, for at most Capacity ids (the men
// and player records of a map, thousands of them arriving in one message).
// One flat table of linear probes, made once with the holder: adding,
// finding and removing an id allocate nothing, where a node-based map took
// a block from the allocator for every id a message brought and gave it
// back at every map change.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>

template <size_t Capacity>
class TIdSlotMap {
  static_assert(Capacity > 0 && Capacity <= (size_t(1) << 30));
  // At most half full, so that a search probes few entries; a power of two,
  // so that an entry's place is the top bits of a multiplicative hash.
  static constexpr size_t TableSize = std::bit_ceil(2 * Capacity);
  static constexpr size_t Mask = TableSize - 1;
  static constexpr int HashShift = 64 - std::countr_zero(TableSize);

  struct TEntry {
    int32_t Id = 0;
    int32_t Slot = -1;  // -1: the entry is free
  };

public:
  TIdSlotMap() : FEntries(std::make_unique<TEntry[]>(TableSize)) {}

  // The slot kept for Id; -1 when none.
  int32_t Find(int32_t Id) const {
    for (size_t i = Home(Id);; i = (i + 1) & Mask) {
      const TEntry& e = FEntries[i];
      if (e.Slot < 0) return -1;
      if (e.Id == Id) return e.Slot;
    }
  }

  // Keeps Slot (>= 0) for Id, replacing the slot kept for it. False, with
  // nothing kept, when Capacity other ids are held already.
  bool Set(int32_t Id, int32_t Slot) {
    if (Slot < 0) return false;
    size_t i = Home(Id);
    for (; FEntries[i].Slot >= 0; i = (i + 1) & Mask)
      if (FEntries[i].Id == Id) {
        FEntries[i].Slot = Slot;
        return true;
      }
    if (FCount >= Capacity) return false;
    FEntries[i] = TEntry{Id, Slot};
    ++FCount;
    return true;
  }

  // Forgets Id. The entries probed after it that may take its place move
  // back into it, so that no search stops short of them and no marker of a
  // removed entry is left behind to lengthen later searches.
  void Erase(int32_t Id) {
    size_t hole = Home(Id);
    for (;; hole = (hole + 1) & Mask) {
      if (FEntries[hole].Slot < 0) return;
      if (FEntries[hole].Id == Id) break;
    }
    for (size_t j = (hole + 1) & Mask; FEntries[j].Slot >= 0; j = (j + 1) & Mask) {
      // The entry at j may fill the hole when the hole lies on its probe
      // path, that is, between its home and j.
      const size_t fromHome = (j - Home(FEntries[j].Id)) & Mask;
      if (fromHome >= ((j - hole) & Mask)) {
        FEntries[hole] = FEntries[j];
        hole = j;
      }
    }
    FEntries[hole] = TEntry{};
    --FCount;
  }

  void Clear() {
    if (FCount == 0) return;
    for (size_t i = 0; i < TableSize; ++i) FEntries[i] = TEntry{};
    FCount = 0;
  }

  size_t Count() const { return FCount; }

private:
  static size_t Home(int32_t Id) {
    return size_t((uint64_t(uint32_t(Id)) * 0x9E3779B97F4A7C15ull) >> HashShift);
  }

  std::unique_ptr<TEntry[]> FEntries;
  size_t FCount = 0;
};
