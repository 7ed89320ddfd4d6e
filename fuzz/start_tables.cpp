// Feeds the fuzz bytes to the start-up table readers as their files. The
// first byte picks the table; the rest is the file. No table may hold more
// records than the file has bytes for.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "shell/tables/effect_tables.h"
#include "shell/tables/item_table.h"
#include "shell/tables/npc_table.h"
#include "shell/tables/plugin_common.h"
#include "testkit/temp_folder.h"

namespace {

// A trap ends the process instead of throwing, so the catch around the loaders cannot swallow a
// failed check.
void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TempFolder folder;
  // The static initialiser creates the folder once, on the first input; later inputs reuse it.
  static const bool made = Files::ForceDirectories(folder.Path() + "Dat");
  (void)made;
  if (size < 1) return 0;
  DataFolder = folder.Path();
  // The value indexes names and selects the switch case, so both must keep one order: a first byte
  // of 8 gives 2, Effect.dat.
  const int table = data[0] % 6;
  const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
  const int64_t bytes = static_cast<int64_t>(file.size());
  static const char* const names[6] = {"Item3.dat",        "Npc3.Dat",           "Effect.dat",
                                       "DayLoginItem.dat", "PlugIn_MoveMap.dat", "SuitStone.dat"};
  // LoadItemTables is given no path and serves cases 0 and 5, so files left by an earlier input
  // must go before the new one is written.
  for (const char* name : names) Files::DeleteFile(folder.Path() + "Dat\\" + name);
  const std::string path = folder.Path() + "Dat\\" + names[table];
  // The temporary stream closes at the end of this statement, so the bytes are on disk before a
  // loader opens the file.
  std::ofstream(Files::ToNativePath(path), std::ios::binary | std::ios::trunc)
      .write(file.data(), static_cast<std::streamsize>(file.size()));
  try {
    switch (table) {
      case 0:
        LoadItemTables();
        BuildItemCodeMap();
        // Division drops a partial last record, one whole record is not counted, and 3 rows are
        // always added: four records give 4 - 1 + 3 = 6, a file shorter than one record gives 3.
        Check(ItemRowCount == (bytes >= ItemRecordSize ? bytes / ItemRecordSize - 1 : 0) + 3);
        for (int code = 0; code < ItemCodeMapSize; ++code) Check(ItemCodeMap[code] <= ItemRowCount);
        break;
      case 1: {
        // The same bytes as both files: the merge meets its own ids.
        Files::CopyFile(path, folder.Path() + "Dat\\Npc4.Dat");
        LoadNpcTables(0);
        BuildNpcIdMap();
        Check(NpcCountB <= (bytes >= NpcRecordSize ? bytes / NpcRecordSize - 1 : 0));
        // This bound comes before the loop, which indexes NpcTableA up to and including NpcCountA.
        Check(NpcCountA <= NpcMaxCount);
        for (int row = 2; row <= NpcCountA; ++row) (void)FindNpcRecord(NpcTableA[row].Id);
        Files::DeleteFile(folder.Path() + "Dat\\Npc4.Dat");
        break;
      }
      case 2: {
        TEffectTBManager effects;
        // Load may refuse a file only by throwing; a false result traps.
        Check(effects.Load(path));
        Check(effects.Count() <= bytes / EffectRecordSize);
        for (int i = 0; i < effects.Count(); ++i) {
          (void)effects.FindEffect(i);
        }
        break;
      }
      case 3: {
        TDayLoginItemTBManager days;
        Check(days.Load(path));
        Check(days.Count() <= bytes / DayLoginItemRecordSize);
        (void)days.FindDay(days.GetMaxDay());
        break;
      }
      case 4: {
        TPlugIn_Common places;
        Check(places.Load(path));
        Check(static_cast<int64_t>(places.FPlaces.size()) <= bytes / MoveMapPlaceSize);
        break;
      }
      case 5:
        LoadItemTables();
        Check(SuitStoneCount <= SuitStoneCapacity);
        // A repeated code may resolve to an earlier entry: with equal codes at 0 and 2, the lookup
        // for i = 2 may give 1 or 3.
        for (int i = 0; i < SuitStoneCount; ++i) Check(FindSuitStone(SuitStones[i].Code) <= i + 1);
        break;
    }
  } catch (const Exception&) {
    // A refused file is a correct answer.
  }
  return 0;
}
