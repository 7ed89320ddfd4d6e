#include "platform/process_memory.h"

#include <cstdio>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define HOX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOX_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef HOX_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>
#else
#include <malloc.h>
#endif

uint64_t ResidentBytes() {
  // statm: total and resident sizes in pages, then others; only the second
  // number is read.
  std::FILE* file = std::fopen("/proc/self/statm", "r");
  if (!file) return 0;
  unsigned long long total = 0, resident = 0;
  const int read = std::fscanf(file, "%llu %llu", &total, &resident);
  std::fclose(file);
  const long page = sysconf(_SC_PAGESIZE);
  if (read != 2 || page <= 0) return 0;
  return resident * static_cast<uint64_t>(page);
}

uint64_t HeapBytesInUse() {
#ifdef HOX_ADDRESS_SANITIZER
  // The sanitizer's allocator takes the place of the C library's, whose own
  // count would stay near zero.
  return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
  // Blocks in the arenas plus the large blocks mapped on their own.
  const struct mallinfo2 info = mallinfo2();
  return static_cast<uint64_t>(info.uordblks) + static_cast<uint64_t>(info.hblkhd);
#else
  return 0;
#endif
}

void ReleaseFreeHeap() {
#ifdef HOX_ADDRESS_SANITIZER
  __sanitizer_purge_allocator();
#elif defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void MarkKeptBlock([[maybe_unused]] const void* Block, [[maybe_unused]] size_t Size) {
#ifdef HOX_ADDRESS_SANITIZER
  __asan_poison_memory_region(Block, Size);
#endif
}

void UnmarkKeptBlock([[maybe_unused]] const void* Block, [[maybe_unused]] size_t Size) {
#ifdef HOX_ADDRESS_SANITIZER
  __asan_unpoison_memory_region(Block, Size);
#endif
}
