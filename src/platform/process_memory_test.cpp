#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/process_memory.h"

namespace {

// A live block of 64 MB, every page written, raises both counts by most of
// its size; the margin leaves room for whatever else the process frees
// meanwhile.
TEST(ProcessMemoryTest, LiveWrittenBlockCounts) {
  constexpr size_t Size = 64u << 20;
  const uint64_t resident = ResidentBytes(), heap = HeapBytesInUse();
  ASSERT_GT(resident, 0u);
  ASSERT_GT(heap, 0u);
  std::vector<uint8_t> block(Size, 1);
  uint64_t sum = 0;
  for (size_t i = 0; i < Size; i += 4096) sum += block[i];
  EXPECT_EQ(sum, Size / 4096);
  EXPECT_GE(ResidentBytes(), resident + Size * 3 / 4);
  EXPECT_GE(HeapBytesInUse(), heap + Size * 3 / 4);
}

}  // namespace
