/*
 * Battle test data is made here in two forms: raw file bytes for code that reads battle files, and
 * cells written straight into a scene's battle field 0. In a cell, value 0 marks it as on the map,
 * 1 is the zone, 2 the escape mark and 3 the step cost. Both ground layers replace the field count
 * with 1.
 */
#include "testkit/battle_files.h"

#include "scene/TVW_Scene.h"
#include "shell/tables/npc_table.h"
#include "testkit/mrg_writer.h"

std::string BattleGridBytes(const std::vector<TGridRecord>& Records) {
  // 3000 records of 4 bytes. Starting from zeros supplies the empty records and each fourth byte;
  // records past 3000 are dropped.
  std::string bytes(12000, '\0');
  for (size_t i = 0; i < Records.size() && i < 3000; ++i) {
    bytes[4 * i] = char(Records[i].Kind);
    bytes[4 * i + 1] = char(Records[i].A);
    bytes[4 * i + 2] = char(Records[i].B);
  }
  return bytes;
}

std::string LimArchiveBytes(const std::vector<std::pair<std::string, std::string>>& Entries) {
  MrgWriter writer;
  for (const auto& [name, data] : Entries) writer.Add(name, data);
  return writer.Build();
}

void LaySampleField(TVW_SceneHandle& Scene, int32_t Size) {
  Scene.FBattleFieldCount = 1;
  TSceneBattleField& field = Scene.FBattleFields[0];
  field.X2 = 700;
  field.Y2 = 380;
  field.CellCount = Size;
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) {
      field.Cells[y][x][0] = 1;
      field.Cells[y][x][3] = 1;
    }
  // The marks below reach row and column 11, so Size must be at least 12 for all of them to lie on
  // laid cells.
  field.Cells[3][3][1] = 1;
  for (int y : {8, 9, 10}) field.Cells[y][9][1] = 2;
  field.Cells[1][1][2] = 1;
  field.Cells[11][11][2] = 1;
}

std::vector<TNpcRecord> HeadquartersNpcRows() {
  std::vector<TNpcRecord> rows;
  for (uint16_t kind : {45023, 44005, 46001}) {
    TNpcRecord b;
    b.Id = kind;
    b.Int37 = 700;
    // The index is 4, written as offset 51 less the array's start at 47.
    b.Bytes47[51 - 47] = 1;
    rows.push_back(b);
  }
  return rows;
}

void LayHeadquartersGround(TVW_SceneHandle& Scene) {
  Scene.FBattleFieldCount = 1;
  TSceneBattleField& field = Scene.FBattleFields[0];
  field.X2 = 3000;
  field.Y2 = 1000;
  field.CellCount = 60;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) {
      field.Cells[y][x][0] = 1;
      // Zone and escape values are cleared as well, so marks from a ground laid earlier do not
      // survive inside the 60 x 60 cells.
      field.Cells[y][x][1] = 0;
      field.Cells[y][x][2] = 0;
      field.Cells[y][x][3] = 1;
    }
  // The pairs are (x, y) and the cells [y][x], hence second before first: (30, 32) sets
  // Cells[32][30].
  for (auto c : {std::pair{30, 32}, {30, 33}, {31, 32}}) field.Cells[c.second][c.first][1] = 1;
  for (auto c : {std::pair{34, 36}, {34, 37}, {35, 36}}) field.Cells[c.second][c.first][1] = 2;
}
