#pragma once
// The start-up tables in the order the main form's creation loads them: the
// item tables and the item code map, the NPC tables (mode 0) and the NPC id
// map, the effect table and the daily-login gift table, all from the data
// folder.
//
// False when "dat\Effect.dat" is missing: that is reported in a message box
// ("do not find <dat\Effect.dat>") and the start must end with exit code 1.
// The other files are skipped or reported by their loaders.
bool LoadStartupTables();
