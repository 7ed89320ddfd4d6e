#include "platform/zeroed_blocks.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

constexpr size_t kLargePage = size_t(2) << 20;

size_t RoundUp(size_t Size, size_t Unit) { return (Size + Unit - 1) / Unit * Unit; }

}  // namespace

void* AllocateZeroedBlock(size_t Size) {
  if (Size == 0) Size = 1;
  const bool large = Size >= kLargePage;
  const size_t length = RoundUp(Size, large ? kLargePage : 4096);
  if (length < Size) return nullptr;  // the size wrapped
  const size_t slack = large ? kLargePage : 0;
  if (length + slack < length) return nullptr;
  void* raw = mmap(nullptr, length + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  if (!large) return raw;
  // Keep the aligned part only, so that every 2 MB of the block can be one
  // large page.
  const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (start + kLargePage - 1) & ~uintptr_t(kLargePage - 1);
  if (aligned > start) munmap(raw, aligned - start);
  const size_t tail = start + slack - aligned;
  if (tail > 0) munmap(reinterpret_cast<void*>(aligned + length), tail);
  void* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
  // Only a request: without large pages the block works the same.
  madvise(block, length, MADV_HUGEPAGE);
#endif
  return block;
}

void FreeZeroedBlock(void* Block, size_t Size) {
  if (!Block) return;
  if (Size == 0) Size = 1;
  munmap(Block, RoundUp(Size, Size >= kLargePage ? kLargePage : 4096));
}
