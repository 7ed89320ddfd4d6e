#pragma once
// Recipes of the composition table for tests and sample data, and the table
// file ("dat\cmpnent.dat") made of them.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "items/ComPos.h"

// A recipe of Product from (item code, count) materials and (skill id,
// level) requirements; the other fields are 0.
TComPosRecipe MakeRecipe(uint16_t Product,
                         std::initializer_list<std::pair<uint16_t, int32_t>> Materials = {},
                         std::initializer_list<std::pair<int32_t, uint16_t>> Skills = {});
// One record as the table file holds it: the reader's mirror.
void WriteComPosRecipe(const TComPosRecipe& Recipe, std::string& Out);
// The records one after the other.
std::string RecipeFileBytes(const std::vector<TComPosRecipe>& Recipes);
// Writes them as the data folder's "dat\cmpnent.dat".
void WriteRecipeFile(const std::vector<TComPosRecipe>& Recipes);
