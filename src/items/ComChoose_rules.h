#pragma once
// The rules the composition window's parts share: names in the recipe text,
// the practice ranges of the high-level skills and the requirement checks.
// Each check that fails shows its notice.
#include <cstdint>
#include <string>

struct TComPosRecipe;

namespace Composition {

// The name of a material in the text of Product's recipe: the fixed names
// of the headquarters products 49001-49499, else the item's name.
std::string MaterialName(int32_t Product, uint16_t Material);
// The name of a skill requirement; empty where there is none.
std::string SkillName(int32_t SkillId);
// The recipe number of a product in the loaded table, 0 none.
int32_t RecipeNumber(int32_t Product);

// A range of products that trains the high-level skill (Kind, Id).
struct TPracticeRange {
  int32_t First, Last;
  uint8_t Kind, Id;
};
const TPracticeRange* FindPracticeRange(int32_t Product);
// The products that set the practising flag: 61262-61531 and 61544-61723.
bool IsPracticeProduct(int32_t Product);

bool AttributeWeaponsOk();          // "「超过数量上限」"
bool LoadOk(int32_t Product);       // heavy products only
bool OrgRankOk(const TComPosRecipe& Recipe);
// The recipe number lets the medicine box stand in (1064-1179, 1185-1195)
// and the box (58099) is carried.
bool MedicineBoxApplies(int32_t N);
// Every material in the bags, else (where it applies) in the medicine box.
bool MaterialsHeld(const TComPosRecipe& Recipe, int32_t N);

enum class TSkillResult { Ok, ArtFailed, OtherFailed };
// The skill requirements in order; with UpToLifeSkills ids of 200000 and
// above are not tested.
TSkillResult CheckSkills(const TComPosRecipe& Recipe, bool UpToLifeSkills);

}  // namespace Composition
