#pragma once
// The slot rule the world's directories share: a fixed array of records
// with a used count (every slot from it on is empty) and a record count; a
// new record takes the lowest hole below the used count, else the slot at
// the used count.
#include <cstddef>
#include <cstdint>
#include <memory>

// A new record in the slot the rule gives; its slot, -1 when every slot is
// in use.
template <typename T, size_t N>
int32_t AddToSlots(std::unique_ptr<T> (&Items)[N], int32_t& Used, int32_t& Count) {
  int32_t slot = Used;
  if (Count < Used) {
    for (int32_t i = 0; i < Used; ++i)
      if (!Items[i]) {
        slot = i;
        break;
      }
  } else if (Used >= int32_t(N)) {
    return -1;
  }
  Items[slot] = std::make_unique<T>();
  if (slot == Used) ++Used;
  ++Count;
  return slot;
}

// Frees the record in Slot (held); the used count drops past the empty
// slots below it.
template <typename T, size_t N>
void RemoveFromSlots(std::unique_ptr<T> (&Items)[N], int32_t& Used, int32_t& Count, int32_t Slot) {
  Items[Slot].reset();
  --Count;
  while (Used > 0 && !Items[Used - 1]) --Used;
}
