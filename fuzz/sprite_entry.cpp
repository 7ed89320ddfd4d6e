// Loads the fuzz bytes as a creature sprite entry in every direction and
// draws every frame loaded: a damaged entry is refused or drawn, never read
// or written out of bounds, the cache's counts stay the sums of its sets and
// of their conversions, and conversions are kept only within the budget (a
// set alone may pass it).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/groleuse.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "testkit/sprite_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SpriteDataFolder folder;
  static std::unique_ptr<Tmainrole> role = folder.MakeComposer();
  static Twb_PlainPic target;
  if (target.Width == 0) target.SetSize(320, 240);
  MrgWriter writer;
  writer.Add("role\\10001w.cp", std::string(reinterpret_cast<const char*>(data), size));
  writer.Add("zz", std::string(64, '\x07'));  // bytes after the entry that must never be used
  writer.Write(folder.Path() + "fuzz.mrg");
  role->FNpcArchive[10] = std::make_unique<Twb_MrgFile>(folder.Path() + "fuzz.mrg");
  for (int32_t slot = 0; slot < CreatureCacheCount; ++slot) role->FreeCreatureSet(slot);
  role->FCreatureNext = 0;
  role->FCreatureLimit = 1 << 20;

  for (int32_t direction = 0; direction < 8; ++direction)
    for (int32_t frame = 0; frame < 21; ++frame) {
      role->DrawFrame(160, 120, nullptr, 10001, 1, direction, frame, target, frame % 41, frame & 1);
      role->DrawFrameSmall(160, 160, nullptr, 10001, 1, direction, frame, target, frame % 41,
                           frame & 1);
    }
  int64_t sets = 0, converted = 0;
  for (int32_t slot = 0; slot < CreatureCacheCount; ++slot) {
    sets += role->FCreatureCache[slot].Size;
    converted += role->FCreatureCache[slot].ConvertedBytes;
  }
  if (sets != role->FCreatureBytes || converted != role->FCreatureConvertedBytes) __builtin_trap();
  if (converted > 0 && sets + converted > role->FCreatureLimit) __builtin_trap();
  return 0;
}
