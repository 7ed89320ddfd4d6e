#pragma once
// The per-character client settings, at their least: the two machine classes
// that size the engine's caches. The shell's surface set-up sizes the text
// renderer's glyph caches by the video memory class.
#include <cstdint>
#include <memory>

class Twb_GameSet {
public:
  uint8_t MemoryClass = 0;       // 0..3, from the total physical memory
  uint8_t VideoMemoryClass = 0;  // 0..2, from the free video memory at each surface set-up
};
extern std::unique_ptr<Twb_GameSet> GameSet;

// 153,601,024 bytes or more 3; 81,921,024 or more 2; more than 51,201,023 1; else 0.
uint8_t MemoryClassOf(uint64_t totalPhysicalBytes);
// More than 6300 KB 2, more than 2400 KB 1, else 0.
uint8_t VideoMemoryClassOf(uint32_t freeVideoKB);

// The text renderer's part of every surface set-up: the active slot counts
// and cache surfaces of its glyph caches by the video memory class, then the
// one renderer. rgb555 says whether the display's pixels are 5-5-5.
void InitializeTextSurfaces(uint8_t videoMemoryClass, bool rgb555);
// Frees the renderer and its cache surfaces (each deactivation).
void FinalizeTextSurfaces();
