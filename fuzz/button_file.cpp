// The reader of the command buttons' position files fed arbitrary bytes.
// The first byte chooses whether record 0 must name the owner (id 1001).
#include <cstddef>
#include <cstdint>
#include <string>

#include "battle/DZ_Fight_Unit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  TableStructure buttons[35] = {};
  const std::string bytes(reinterpret_cast<const char*>(Data + 1), Size - 1);
  ReadButtonRecords(bytes, buttons, (Data[0] & 1) != 0, 1001);
  return 0;
}
