#include "platform/zeroed_blocks.h"

#include <sys/mman.h>

#include <cstdint>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define HOX_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(HOX_LEAK_CHECKED)
#define HOX_LEAK_CHECKED 1
#endif
#ifdef HOX_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr size_t kLargePage = size_t(2) << 20;

size_t RoundUp(size_t Size, size_t Unit) { return (Size + Unit - 1) / Unit * Unit; }

// The leak checker scans heap blocks for pointers, not pages mapped by
// hand: what a block's owner keeps in it (objects it allocated) would be
// reported as leaked while the block lives.
void WatchForLeaks([[maybe_unused]] void* Block, [[maybe_unused]] size_t Length) {
#ifdef HOX_LEAK_CHECKED
  __lsan_register_root_region(Block, Length);
#endif
}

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
  if (!large) {
    WatchForLeaks(raw, length);
    return raw;
  }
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
  WatchForLeaks(block, length);
  return block;
}

void FreeZeroedBlock(void* Block, size_t Size) {
  if (!Block) return;
  if (Size == 0) Size = 1;
  const size_t length = RoundUp(Size, Size >= kLargePage ? kLargePage : 4096);
#ifdef HOX_LEAK_CHECKED
  __lsan_unregister_root_region(Block, length);
#endif
  munmap(Block, length);
}
