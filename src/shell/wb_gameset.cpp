/*
 * Grades memory sizes against descending thresholds, so the first match decides.
 */
#include "shell/wb_gameset.h"

std::unique_ptr<Twb_GameSet> GameSet;

uint8_t MemoryClassOf(uint64_t totalPhysicalBytes) {
  if (totalPhysicalBytes >= 153601024) return 3;
  if (totalPhysicalBytes >= 81921024) return 2;
  // Strict comparison: exactly 51,201,023 bytes still gives 0.
  if (totalPhysicalBytes > 51201023) return 1;
  return 0;
}

uint8_t VideoMemoryClassOf(uint32_t freeVideoKB) {
  // Exactly 6300 KB falls through to 1.
  if (freeVideoKB > 6300) return 2;
  if (freeVideoKB > 2400) return 1;
  return 0;
}

