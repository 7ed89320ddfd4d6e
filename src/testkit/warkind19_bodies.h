#pragma once
// Bodies of the war mode's code 252 (after the sub-code byte) and writers of
// its tables, for tests, the fuzzer and the sample data.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

std::string War19Le32(int32_t Value);
// Sub-code 3 in mode 3: (id, hero kind) entries for slots 1... and 8....
std::string War19Assignment(std::initializer_list<std::pair<int32_t, uint8_t>> CampOne,
                            std::initializer_list<std::pair<int32_t, uint8_t>> CampTwo);
// A hero of a line-up or placement: status (level 1, kind, camp), vitals
// (life Qi of Qi, neili 50) and cell.
struct War19Hero {
  int32_t Id;
  uint8_t Kind, Camp;
  int32_t Qi;
  uint16_t X, Y;
};
std::string War19Status(const War19Hero& Hero, const uint8_t (&SkillLevels)[4]);
// Sub-code 4: the mode byte and the heroes' status, vitals and place.
std::string War19LineUp(uint8_t Mode, std::initializer_list<War19Hero> Heroes);
// Sub-codes 36 and 37: one hero with its skill levels and empty items.
std::string War19Placed(const War19Hero& Hero, const uint8_t (&SkillLevels)[4]);

// The byte at Offset of a table written with Seed.
uint8_t DotaTableByte(uint8_t Seed, int32_t Offset);
// "dat\Dota.dat" (with Seed) and, with Notes, "dat\Dota_Note.DAT" (with
// Seed + 1) at their full sizes in the data folder Folder.
void WriteDotaTables(const std::string& Folder, uint8_t Seed, bool Notes = true);
// The war scenarios' tables in the data folder Folder: "dat\Dota_Note.DAT"
// with seed 2 and "dat\Dota.dat" empty but for hero kind 5, whose skills
// s = 1-4 carry the code 4200 + 10 s + level at levels 1-5, cost 10 neili,
// reach 3 cells, cool down 4 s, are used by a button and learned from level
// 1, and whose plain attack reaches 6 cells.
void WriteWarHeroKinds(const std::string& Folder);
// A shop table (500 records of 96 bytes) with the goods given from record 0
// on: item code 0 leaves a record empty.
struct War19Good {
  uint16_t Code;
  uint8_t State;
  int32_t Price;
};
void WriteDotaStoreTable(const std::string& Path, std::initializer_list<War19Good> Goods);
