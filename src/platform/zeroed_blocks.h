#pragma once
// Large zero-filled blocks taken straight from the system. The pages come
// zeroed and are only made real when first touched; blocks of a few
// megabytes are aligned to, and asked to use, large pages, so touching a
// corner of the block costs one fault per 2 MB instead of one per 4 KB.
#include <cstddef>

// A block of Size bytes, every byte zero; nullptr when the system refuses.
void* AllocateZeroedBlock(size_t Size);
// Gives back a block of AllocateZeroedBlock with the same Size; nullptr is
// ignored.
void FreeZeroedBlock(void* Block, size_t Size);
