/*
 * Turns the recipe file into a table in memory that is searched by recipe number or, through an
 * index, by product code. EnsureComPos makes the one table on demand, and its constructor reads
 * the file at once. Both the normal and the missing-file path end in LoadFromBytes, which rebuilds
 * records and index from nothing, so a reload keeps no entry of the former content.
 */
#include "items/ComPos.h"

#include <algorithm>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/record_bytes.h"

std::unique_ptr<TMirt_ComPos> ComPos;

TMirt_ComPos& EnsureComPos() {
  if (!ComPos) ComPos = std::make_unique<TMirt_ComPos>();
  return *ComPos;
}

void ReadComPosRecipe(const uint8_t* Bytes, TComPosRecipe& Recipe) {
  // The reader moves forward with each call, so the order of the reads is the layout: 2 + 5 * 6
  // puts Level at 32, and the skipped byte puts the skills at 34.
  RecordReader r(Bytes, RecipeRecordSize);
  Recipe.ProductCode = r.U16();
  for (TComPosMaterial& m : Recipe.Materials) {
    m.ItemCode = r.U16();
    m.Count = r.I32();
  }
  Recipe.Level = r.U8();
  r.Skip(1);
  for (TComPosSkill& s : Recipe.Skills) {
    s.SkillId = r.I32();
    s.SkillLevel = r.U16();
  }
  Recipe.Restriction = r.I32();
  Recipe.OrgRank = r.U16();
  Recipe.NoCharm = r.U8();
}

TMirt_ComPos::TMirt_ComPos() { LoadFromFile(); }

void TMirt_ComPos::LoadFromFile() {
  const std::string path = DataFolder + "dat\\cmpnent.dat";
  if (!Files::FileExists(path)) {
    ShowMessage(Files::ShownPath(path) + " not found!");
    LoadFromBytes(nullptr, 0);
    return;
  }
  // Only what the table has room for is read.
  ReadOnlyFile file(path);
  const int64_t room = int64_t(RecipeCapacity) * RecipeRecordSize;
  std::string bytes(size_t(std::min(file.Size(), room)), '\0');
  if (!bytes.empty()) file.ReadAt(0, bytes.data(), bytes.size());
  LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void TMirt_ComPos::LoadFromBytes(const uint8_t* Bytes, size_t Size) {
  // Integer division drops a partial tail: 130 bytes give 2 records.
  FCount = int32_t(std::min<size_t>(Size / RecipeRecordSize, RecipeCapacity));
  FRecipes.assign(size_t(FCount), TComPosRecipe());
  std::fill(std::begin(FIndex), std::end(FIndex), uint16_t(0));
  for (int32_t n = 1; n <= FCount; ++n) {
    TComPosRecipe& recipe = FRecipes[size_t(n - 1)];
    ReadComPosRecipe(Bytes + size_t(n - 1) * RecipeRecordSize, recipe);
    // A later record of the same product replaces an earlier one.
    if (recipe.ProductCode != 0) FIndex[recipe.ProductCode] = uint16_t(n);
  }
}

const TComPosRecipe& TMirt_ComPos::Recipe(int32_t N) const {
  // Shared by all calls out of range, so the returned reference stays valid.
  static const TComPosRecipe empty;
  return N >= 1 && N <= FCount ? FRecipes[size_t(N - 1)] : empty;
}
