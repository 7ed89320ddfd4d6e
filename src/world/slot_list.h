#pragma once
// The slot rule the world's directories share: a fixed array of records
// with a used count (every slot from it on is empty) and a record count; a
// new record takes the lowest hole below the used count, else the slot at
// the used count.
// Items is an array (built-in or std::array) of std::unique_ptr.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>

// A new record in the slot the rule gives; its slot, -1 when every slot is
// in use.
template <typename Slots>
int32_t AddToSlots(Slots& Items, int32_t& Used, int32_t& Count) {
  using T = typename std::remove_reference_t<decltype(Items[0])>::element_type;
  int32_t slot = Used;
  if (Count < Used) {
    for (int32_t i = 0; i < Used; ++i)
      if (!Items[size_t(i)]) {
        slot = i;
        break;
      }
  } else if (Used >= int32_t(std::size(Items))) {
    return -1;
  }
  Items[size_t(slot)] = std::make_unique<T>();
  if (slot == Used) ++Used;
  ++Count;
  return slot;
}

// Frees the record in Slot (held); the used count drops past the empty
// slots below it.
template <typename Slots>
void RemoveFromSlots(Slots& Items, int32_t& Used, int32_t& Count, int32_t Slot) {
  Items[size_t(Slot)].reset();
  --Count;
  while (Used > 0 && !Items[size_t(Used - 1)]) --Used;
}
