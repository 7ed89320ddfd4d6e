// TRecordPool: blocks of one size kept for reuse, for records that are made
// and freed in waves (the men and player records of a map: all freed at a
// map change, made again by the next arrival message, thousands at once).
// A freed block of the pool's size goes onto a list, at most Keep of them,
// and the next record of that size takes it back before the allocator is
// asked; any other size goes straight to the allocator. A kept block is
// marked unusable while it waits, so the sanitizer build still reports a
// use of a freed record.
#pragma once

#include <cstddef>
#include <new>

#include "platform/process_memory.h"

// A pool of records of the class T (complete where Take and Give are used);
// a class derived from T, being larger, goes to the allocator.
template <class T, size_t Keep>
class TRecordPool {
  static constexpr size_t BlockSize = sizeof(T);

public:
  constexpr TRecordPool() = default;
  void* Take(size_t Size) {
    if (Size == BlockSize && FKept > 0) {
      void* block = FBlocks[--FKept];
      UnmarkKeptBlock(block, BlockSize);
      return block;
    }
    return ::operator new(Size);
  }
  void Give(void* Block, size_t Size) noexcept {
    if (!Block) return;
    if (Size == BlockSize && FKept < Keep) {
      MarkKeptBlock(Block, BlockSize);
      FBlocks[FKept++] = Block;
      return;
    }
    ::operator delete(Block);
  }
  size_t Kept() const { return FKept; }

private:
  // Plain members with no destructor: records freed while the program's
  // other statics are destroyed still find the pool whole, and the kept
  // blocks stay reachable from it to the end. The list lies outside the
  // blocks, which are marked unusable whole while they wait.
  void* FBlocks[Keep] = {};
  size_t FKept = 0;
};
