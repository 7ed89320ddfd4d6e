// Feeds the fuzz bytes to the flash-picture definitions as the contents of
// dat\SingleFlashPic.dat. Whatever the bytes, a count the file cannot hold
// gives no definitions, else exactly that many, each with its names within
// their fields, and every definition is found by its id.
#include <cstddef>
#include <cstdint>
#include <string>

#include "scene/FlashPic.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string bytes(reinterpret_cast<const char*>(Data), Size);
  TFlashPicManager manager;
  manager.ReadDefinitions(bytes);
  int64_t count = 0;
  if (Size >= 4)
    count = int32_t(uint32_t(Data[0]) | uint32_t(Data[1]) << 8 | uint32_t(Data[2]) << 16 |
                    uint32_t(Data[3]) << 24);
  const bool fits = Size >= 4 && count > 0 && count <= int64_t((Size - 4) / TFlashPicRecord::Size);
  Check(int64_t(manager.FRecords.size()) == (fits ? count : 0));
  Check(manager.FSlots.size() == manager.FRecords.size());
  for (const TFlashPicRecord& r : manager.FRecords) {
    Check(r.ArchiveName.size() <= 50 && r.EntryName.size() <= 50 && r.DisplayName.size() <= 128);
    const TFlashPicRecord* found = manager.FindDefinition(r.Id);
    Check(found && found->Id == r.Id);
  }
  return 0;
}
