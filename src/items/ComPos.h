#pragma once
// The composition recipe table, "dat\cmpnent.dat": 55-byte records without a
// header, numbered from 1 in file order. The recipe number (the place in the
// file) is what the composition requests carry; client and server read the
// same file. The table keeps the records and, for every item code, the
// number of the last recipe that makes it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr int32_t RecipeRecordSize = 55;
// The table's room; records past it are not read.
constexpr int32_t RecipeCapacity = 17000;
constexpr int32_t RecipeMaterials = 5;
constexpr int32_t RecipeSkills = 2;

struct TComPosMaterial {
  uint16_t ItemCode = 0;
  int32_t Count = 0;  // the list ends at the first 0
};

struct TComPosSkill {
  int32_t SkillId = 0;
  uint16_t SkillLevel = 0;  // the list ends at the first 0
};

// One record, in file order (offsets in the 55 bytes).
struct TComPosRecipe {
  uint16_t ProductCode = 0;                     // 0; 0 = an empty record
  TComPosMaterial Materials[RecipeMaterials];   // 2, 6 bytes each
  uint8_t Level = 0;                            // 32; 33 is not read
  TComPosSkill Skills[RecipeSkills];            // 34, 6 bytes each
  int32_t Restriction = 0;                      // 46; 0 ordinary, else the special list
  uint16_t OrgRank = 0;                         // 50; 0 none, 1 the highest
  uint8_t NoCharm = 0;                          // 52; 53-54 are not read
};

// Reads one record of RecipeRecordSize bytes.
void ReadComPosRecipe(const uint8_t* Bytes, TComPosRecipe& Recipe);

class TMirt_ComPos {
public:
  // Loads the file; never fails (a missing file leaves the table empty).
  TMirt_ComPos();

  // Data folder + "dat\cmpnent.dat"; when it is missing, the message box
  // "<folder>dat\cmpnent.dat not found!" and an empty table.
  void LoadFromFile();
  // The records of a file's bytes: the whole ones, at most RecipeCapacity of
  // them (a trailing partial record is ignored); then the index.
  void LoadFromBytes(const uint8_t* Bytes, size_t Size);

  int32_t Count() const { return FCount; }
  // The recipe number that makes Product, 0 none (product 0 never has one).
  uint16_t IndexOf(uint16_t Product) const { return FIndex[Product]; }
  // Record N (1-based); an empty record outside 1..Count.
  const TComPosRecipe& Recipe(int32_t N) const;

private:
  int32_t FCount = 0;
  std::vector<TComPosRecipe> FRecipes;  // record n at n - 1
  uint16_t FIndex[65536] = {};
};

// The one table, nil while not loaded; the composition windows make it when
// they need it and free it after a composition or when they close, so the
// file is read again at the next use.
extern std::unique_ptr<TMirt_ComPos> ComPos;
// Makes the table when it is nil.
TMirt_ComPos& EnsureComPos();
