#pragma once
// Writers of the battle files the scene's battle set-up reads: the grid
// files of headquarters battlefields (dat\Bomb<n>.dat, dat\NpcRace<n>.dat)
// and the name archive of scripted battles (rol\Lim.mrg).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TVW_SceneHandle;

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
