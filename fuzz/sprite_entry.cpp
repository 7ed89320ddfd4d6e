// Loads the fuzz bytes as a creature sprite entry in every direction and
// draws every frame loaded: a damaged entry is refused or drawn, never read
// or written out of bounds, and the cache's byte count stays the sum of its
// sets.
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
  int64_t bytes = 0;
  for (int32_t slot = 0; slot < CreatureCacheCount; ++slot)
    bytes += role->FCreatureCache[slot].Size + role->FCreatureCache[slot].ConvertedBytes;
  if (bytes != role->FCreatureBytes) __builtin_trap();
  return 0;
}
