/*
 * Serialises composition recipes field by field into one string, with no count or header before
 * the records, and writes that string as the table file. WriteComPosRecipe adds one record to the
 * end of its output, so RecipeFileBytes only has to call it in turn.
 */
#include "testkit/recipe_writer.h"

#include "engine/wb_file.h"
#include "platform/record_bytes.h"
#include "testkit/table_writers.h"

void WriteComPosRecipe(const TComPosRecipe& Recipe, std::string& Out) {
  RecordWriter w(Out);
  w.U16(Recipe.ProductCode);
  for (const TComPosMaterial& m : Recipe.Materials) {
    w.U16(m.ItemCode);
    w.I32(m.Count);
  }
  w.U8(Recipe.Level);
  // This zero and the closing word come from no recipe field; they hold their places so that what
  // follows keeps its offset.
  w.U8(0);
  for (const TComPosSkill& s : Recipe.Skills) {
    w.I32(s.SkillId);
    w.U16(s.SkillLevel);
  }
  w.I32(Recipe.Restriction);
  w.U16(Recipe.OrgRank);
  w.U8(Recipe.NoCharm);
  w.U16(0);
}

// Entries beyond RecipeMaterials or RecipeSkills are dropped silently, and unused slots keep their
// defaults.
TComPosRecipe MakeRecipe(uint16_t Product,
                         std::initializer_list<std::pair<uint16_t, int32_t>> Materials,
                         std::initializer_list<std::pair<int32_t, uint16_t>> Skills) {
  TComPosRecipe r;
  r.ProductCode = Product;
  size_t i = 0;
  for (const auto& m : Materials)
    if (i < RecipeMaterials) r.Materials[i++] = {m.first, m.second};
  i = 0;
  for (const auto& s : Skills)
    if (i < RecipeSkills) r.Skills[i++] = {s.first, s.second};
  return r;
}

std::string RecipeFileBytes(const std::vector<TComPosRecipe>& Recipes) {
  std::string out;
  for (const TComPosRecipe& r : Recipes) WriteComPosRecipe(r, out);
  return out;
}

void WriteRecipeFile(const std::vector<TComPosRecipe>& Recipes) {
  WriteFixtureFile(DataFolder + "dat\\cmpnent.dat", RecipeFileBytes(Recipes));
}
