// Feeds the fuzz bytes to the reader of the tips file (dat\tip.dat). No more
// tips than whole records after the header, and no field longer than its own.
#include <cstddef>
#include <cstdint>
#include <string>

#include "frame/tips_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<TTipRecord> tips = ReadTipRecords(bytes);
  if (tips.size() > (size < 4 ? 0 : (size - 4) / TTipRecord::Size)) __builtin_trap();
  for (const TTipRecord& tip : tips)
    if (tip.Number.size() > 5 || tip.Title.size() > 40 || tip.Text.size() > 255) __builtin_trap();
  return 0;
}
