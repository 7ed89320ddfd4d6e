// Loads the fuzz bytes as an 8-bit run-length picture entry and checks the
// pixels (or the refusal) against the plain reference decoder.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"
#include "testkit/temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TempFolder folder;
  const std::string entry(reinterpret_cast<const char*>(data), size);
  MrgWriter writer;
  writer.Add("pic", entry);
  writer.Add("zz", std::string(64, '\x07'));  // bytes after the entry that must never be used
  const std::string archive = writer.Build();
  std::ofstream(folder.Native() + "/fuzz.mrg", std::ios::binary | std::ios::trunc)
      .write(archive.data(), std::streamsize(archive.size()));
  Twb_MrgFile mrg(folder.Path() + "fuzz.mrg");
  const int32_t index = mrg.IndexOf("pic");

  Twb_Mem8bit pic;
  mrg.Seek(index, 0);
  pic.LoadFromMrg(mrg, index);
  const auto want = DecodePic8Reference(entry);
  if (!want) {
    if (pic.Allocated || pic.Bits || pic.Width || pic.Height) __builtin_trap();
    return 0;
  }
  if (!pic.Allocated || pic.Width != want->Width || pic.Height != want->Height) __builtin_trap();
  for (int32_t y = 0; pic.Width > 0 && y < pic.Height; ++y)
    for (int32_t x = 0; x < pic.Width; ++x)
      if (pic.ScanLine(y)[x] != want->Pixels[size_t(y) * pic.Width + x]) __builtin_trap();
  return 0;
}
