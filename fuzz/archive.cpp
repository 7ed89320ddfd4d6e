// Opens an archive made of the fuzz bytes and reads every entry every way.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/locale_compare.h"
#include "testkit/temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TempFolder folder;
  DataFolder = folder.Path();
  std::ofstream(folder.Native() + "/fuzz.mrg", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    Twb_MrgFile mrg("fuzz.mrg");
    for (const std::string& name : mrg.Names) {
      const int32_t index = mrg.IndexOf(name);
      if (index >= mrg.Count) __builtin_trap();
      if (index >= 0 && LocaleFoldCase(mrg.Names[static_cast<size_t>(index)]) != LocaleFoldCase(name))
        __builtin_trap();
    }
    std::vector<char> buffer;
    for (int32_t index = -1; index <= mrg.Count; ++index) {
      const int32_t entrySize = mrg.GetSize(index);
      const size_t wanted = entrySize < 0 ? 0 : static_cast<size_t>(entrySize);
      buffer.assign(wanted + 8, '\0');
      if (mrg.ReadEntry(index, buffer.data()) != static_cast<int32_t>(wanted)) __builtin_trap();
      try {
        mrg.ReadAt(index, buffer.data(), 4, 0);
        mrg.Read(index, buffer.data(), 8);
      } catch (const EReadError&) {
        // Reading on past a short entry may reach the end of the file.
      }
      mrg.Seek(index, -4);
      (void)mrg.GetPosition(index);
    }
  } catch (const Exception&) {
    // A refused archive is a correct answer.
  }
  return 0;
}
