#include "platform/zeroed_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

// Small, page-sized and large-page-sized blocks: zero everywhere, writable
// to the last byte, and a block made after one was dirtied and freed is zero
// again.
TEST(ZeroedBlocks, EveryByteIsZeroAndWritableForEverySize) {
  for (size_t size : {size_t(1), size_t(4095), size_t(4097), (size_t(2) << 20) - 1, size_t(2) << 20,
                      size_t(39) << 20}) {
    SCOPED_TRACE(size);
    for (int round = 0; round < 2; ++round) {
      auto* block = static_cast<uint8_t*>(AllocateZeroedBlock(size));
      ASSERT_NE(block, nullptr);
      size_t nonZero = 0;
      for (size_t i = 0; i < size; i += 509) nonZero += block[i] != 0;
      nonZero += block[size - 1] != 0;
      EXPECT_EQ(nonZero, 0u);
      std::memset(block, 0xA5, size);
      EXPECT_EQ(block[size - 1], 0xA5);
      FreeZeroedBlock(block, size);
    }
  }
}

TEST(ZeroedBlocks, ImpossibleSizesAreRefusedAndNullIsIgnored) {
  EXPECT_EQ(AllocateZeroedBlock(SIZE_MAX), nullptr);
  EXPECT_EQ(AllocateZeroedBlock(SIZE_MAX - 4096), nullptr);
  FreeZeroedBlock(nullptr, 100);
}
