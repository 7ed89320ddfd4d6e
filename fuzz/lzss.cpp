// LZSS unpacking of arbitrary bytes, with and without a header, into bounded
// destinations; the client's decoder must match the plain ring decoder byte
// for byte and never write past the room it is given.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/decode.h"
#include "testkit/lzss_writer.h"

namespace {

void DecodeAndCompare(const uint8_t* Data, size_t Size, size_t Capacity) {
  // Exactly Capacity bytes each, so the sanitizer sees any write beyond.
  std::vector<uint8_t> fast(Capacity), plain(Capacity);
  uint8_t ring[4096];
  const size_t n = LzssDecode(Size, Data, fast.data(), Capacity);
  const size_t expected = LzssDecodePlain(Size, Data, plain.data(), Capacity, ring);
  if (n != expected || n > Capacity || !std::equal(fast.begin(), fast.begin() + static_cast<std::ptrdiff_t>(n), plain.begin()) ||
      std::memcmp(LzssRing, ring, sizeof ring) != 0)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 2) return 0;
  // The first two bytes choose a capacity; the rest is the packed data.
  const size_t chosen = static_cast<size_t>(Data[0] | Data[1] << 8);
  const uint8_t* packed = Data + 2;
  const size_t length = Size - 2;

  // As it stands: headed when it starts with the magic and a size that is not 0.
  DecodeAndCompare(packed, length, chosen);
  DecodeAndCompare(packed, length, LzssMaxUnpackedSize(length));

  // Behind a header: allocate by the checked size, as the loaders do.
  std::vector<uint8_t> headed = LzssWithHeader(std::vector<uint8_t>(packed, packed + length),
                                               static_cast<int32_t>(chosen * 0x10001u));
  const int64_t size = GetLzssSizeChecked(headed.data(), headed.size());
  if (size > 0) {
    if (static_cast<size_t>(size) > LzssMaxUnpackedSize(length)) std::abort();
    DecodeAndCompare(headed.data(), headed.size(), static_cast<size_t>(size));
  }
  return 0;
}
