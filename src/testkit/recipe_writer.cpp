#include "testkit/recipe_writer.h"

#include "engine/wb_file.h"
#include "testkit/table_writers.h"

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
