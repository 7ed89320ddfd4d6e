// Puts the fuzz bytes into the data folder as an interface picture entry and
// as an item's ground picture, draws them through the picture caches and
// checks that a picture is loaded exactly when its sizes describe the pixels
// the entry holds, and then with those pixels.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/files.h"
#include "platform/record_bytes.h"
#include "platform/surface.h"
#include "testkit/data_folder.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_cache_fixtures.h"

namespace {

// The byte size of the pixels when the entry's header describes a picture
// the cache takes, else -1.
int32_t ValidPixelBytes(const uint8_t* Data, size_t Size) {
  if (Size < 12) return -1;
  RecordReader header(Data, Size);
  const int32_t w = header.I32(), h = header.I32(), bytes = header.I32();
  const bool valid = w > 0 && h > 0 && int64_t(w) * h * 2 == bytes &&
                     int64_t(Size) - 12 >= bytes && bytes <= 2 * CachePicBudget;
  return valid ? bytes : -1;
}

void WriteArchive(const std::string& Native, const std::string& Entry) {
  MrgWriter w;
  w.Add("pic", Entry);
  w.Add("zz", std::string(64, '\x07'));  // bytes after the entry that must never be used
  const std::string bytes = w.Build();
  std::ofstream(Native, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScopedDataFolder folder;
  static ScopedItemRow row(1, 1, 1, "pic");
  static const bool made = Files::ForceDirectories(DataFolder + "pic");
  (void)made;
  const std::string entry(reinterpret_cast<const char*>(data), size);
  WriteArchive(folder.Native() + "/pic/menu.mrg", entry);
  WriteArchive(folder.Native() + "/pic/items.mrg", entry);

  CachePicBudget = 2048;
  Surface target(64, 64);
  const int32_t pixelBytes = ValidPixelBytes(data, size);
  const bool valid = pixelBytes >= 0;
  for (const bool direct : {true, false}) {
    Twb_CachePicDB db(DataFolder + "pic\\menu.mrg");
    db.FDirectWhenFull = direct;
    db.FSurfaceBudget = direct ? 0 : 1 << 20;
    const int32_t n = db.GetPicture("pic");
    db.Draw(n, target, -3, 5, true);
    db.StretchDraw(n, target, TRect{-5, 2, 70, 40}, TRect{1, -2, 9, 7}, true);
    const TColor565* pixels = db.PicturePixels(n);
    if ((pixels != nullptr) != valid) __builtin_trap();
    if (valid && std::memcmp(pixels, data + 12, size_t(pixelBytes)) != 0)
      __builtin_trap();
  }

  Twb_DXSurItemDB items(false);
  items.SetArchives(DataFolder + "pic\\items.mrg");
  items.DrawGroundItemSmall(0, 0, 10, 10, 1, 0, 0);
  items.DrawGroundItemShadow(0, 0, 10, 10, 1, 0, 2);
  return 0;
}
