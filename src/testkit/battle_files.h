#pragma once
// Writers of the battle files the scene's battle set-up reads: the grid
// files of headquarters battlefields (dat\Bomb<n>.dat, dat\NpcRace<n>.dat)
// and the name archive of scripted battles (rol\Lim.mrg); the NPC rows of
// the headquarters buildings and a headquarters ground.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TVW_SceneHandle;
struct TNpcRecord;

// One building record of a grid file: kind (0 an empty record) and the two
// grid coordinates.
struct TGridRecord {
  uint8_t Kind = 0, A = 0, B = 0;
};

// The 12,000 bytes of a grid file: Records first, then empty records up to
// the 3,000 the file holds (the fourth byte of each is 0).
std::string BattleGridBytes(const std::vector<TGridRecord>& Records);

// The bytes of rol\Lim.mrg with one entry per (name, bytes); a full entry
// is two 26-byte records.
std::string LimArchiveBytes(const std::vector<std::pair<std::string, std::string>>& Entries);

// Gives the scene its battle field 0 (the sample scenes hold none): cells
// (0..Size-1, 0..Size-1) on the map with step cost 1, one zone-1 cell
// (3, 3), three zone-2 cells (9, 8..10) and two escape cells (1, 1) and
// (11, 11). The scene keeps its cells [y][x] of the battle grid.
void LaySampleField(TVW_SceneHandle& Scene, int32_t Size = 13);

// The NPC rows of three headquarters buildings: the tower 45023, the white
// tiger's guardian 44005 and the trap 46001, each with life 700 and
// passability 1.
std::vector<TNpcRecord> HeadquartersNpcRows();

// Gives the scene a headquarters battle field: 60 x 60 cells (cost 1) on a
// 3000 x 1000 map, zone-1 cells (30, 32), (30, 33), (31, 32) and zone-2
// cells (34, 36), (34, 37), (35, 36) (cell (x, y), kept [y][x]).
void LayHeadquartersGround(TVW_SceneHandle& Scene);
