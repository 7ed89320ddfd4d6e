// The readers of the battle resources fed arbitrary bytes: the random table
// (FightDat\RandomTab.Dat) and the entries of rol\Rol.mrg, Tlk.mrg, Beh.mrg
// and Sce.mrg. The first byte chooses the reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  // One battle state for the run: it is large, and every reader only writes
  // within it.
  static TDZ_Fight* fight = new TDZ_Fight();
  static uint8_t table[256 * 256];
  const std::string bytes(reinterpret_cast<const char*>(Data + 1), Size - 1);
  switch (Data[0] % 5) {
    case 0: ReadRandomTable(bytes, table); break;
    case 1: ReadMapRoles(bytes, *fight); break;
    case 2: ReadMapTalk(bytes, *fight); break;
    case 3: ReadMapBehaviours(bytes, *fight); break;
    default: {
      std::string name;
      uint8_t slot = 0;
      if (ReadSceneRecord(bytes, name, slot)) {
        try {
          SceneNumberOfName(name);
        } catch (const EConvertError&) {
        }
      }
      EntryNameOfPath(bytes);
    }
  }
  return 0;
}
