/*
 * Fills the global start-up tables one after another and stops at the first failure that counts, a
 * missing effect table.
 */
#include "shell/tables/start_tables.h"

#include "engine/wb_file.h"
#include "shell/tables/effect_tables.h"
#include "shell/tables/item_table.h"
#include "shell/tables/npc_table.h"
#include "text/ChineseCharactersConvert.h"

bool LoadStartupTables() {
  LoadItemTables();
  BuildItemCodeMap();
  LoadNpcTables(0);
  BuildNpcIdMap();
  EffectTBManager = std::make_unique<TEffectTBManager>();
  if (!EffectTBManager->Load(DataFolder + "dat\\Effect.dat")) {
    ShowDisplayMessage("do not find <dat\\Effect.dat>");
    // EffectTBManager stays set after the failed load, while the daily-login manager is not
    // created.
    return false;
  }
  DayLoginItemTBManager = std::make_unique<TDayLoginItemTBManager>();
  DayLoginItemTBManager->Load(DataFolder + "dat\\DayLoginItem.dat");
  return true;
}
