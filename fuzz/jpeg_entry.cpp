// Loads the fuzz bytes as a JPEG entry and decodes the whole picture and a
// few rectangles of it; decode failures must leave the decoder not ready.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_jil.h"
#include "platform/message_box.h"
#include "testkit/mrg_writer.h"
#include "testkit/temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TempFolder folder;
  static ScopedMessageRecorder quiet;  // decode errors are expected here
  quiet.Texts.clear();
  quiet.Utf8Texts.clear();
  MrgWriter writer;
  writer.Add("pic", std::string(reinterpret_cast<const char*>(data), size));
  const std::string archive = writer.Build();
  std::ofstream(folder.Native() + "/fuzz.mrg", std::ios::binary | std::ios::trunc)
      .write(archive.data(), std::streamsize(archive.size()));
  Twb_MrgFile mrg(folder.Path() + "fuzz.mrg");

  TIJL_JpgToBmp jpg;
  jpg.LoadEntry(mrg.IndexOf("pic"), mrg);
  if (!jpg.Ready) return 0;
  if (jpg.JpgChannels != 1 && jpg.JpgChannels != 3) __builtin_trap();
  // Keep the pictures the fuzzer makes up small enough to decode quickly.
  if (int64_t(jpg.JpgWidth) * jpg.JpgHeight > 512 * 512) return 0;
  const int32_t w = jpg.JpgWidth, h = jpg.JpgHeight;
  const TRect rects[] = {{0, 0, w, h}, {w / 2, h / 3, w, h}, {1, 1, w - 1, h - 1}, {0, 0, w + 1, h}};
  for (const TRect& r : rects) {
    if (!jpg.Ready) break;
    const size_t stride = (size_t(r.Width() > 0 ? r.Width() : 0) * jpg.JpgChannels + 3) & ~size_t(3);
    std::vector<uint8_t> buffer(stride * size_t(r.Height() > 0 ? r.Height() : 0) + 1);
    jpg.Decode(buffer.data(), r);
  }
  return 0;
}
