#pragma once
// The client's own memory as the system and the allocator count it: the
// resident set (its pages in physical memory) and the bytes of live heap
// blocks. The memory benchmark reads both to see what a flood of server
// messages leaves behind.
#include <cstddef>
#include <cstdint>

// Bytes of the process's resident set; 0 when the system does not say.
uint64_t ResidentBytes();
// Bytes of the heap blocks allocated and not yet freed, as the allocator
// counts them (under the address sanitizer its own count, in which a freed
// block held back in quarantine no longer counts); 0 when it does not say.
uint64_t HeapBytesInUse();
// Gives the heap's free pages back to the system, so that the resident set
// counts what is live (the benchmark starts each flood from there).
void ReleaseFreeHeap();

// A block a pool keeps for reuse is marked unusable while it waits, so that
// under the address sanitizer a use of a freed record is reported as it
// would be for a block given back to the allocator; elsewhere these do
// nothing.
void MarkKeptBlock(const void* Block, size_t Size);
void UnmarkKeptBlock(const void* Block, size_t Size);
