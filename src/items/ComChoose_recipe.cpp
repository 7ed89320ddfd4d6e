// The recipe text, the requirement checks and the single composition step
// of the composition window.
#include <cstdint>
#include <string>

#include "chat/notice.h"
#include "items/ComChoose.h"
#include "items/ComChoose_rules.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/rules/skill_helpers.h"
#include "ui/wb_cursor.h"
#include "world/wb_org.h"

// Turns a product code into the recipe text and into at most one composition request per step.
// ShowRecipe stores the product and its recipe on the window; ComposeStep looks the recipe up
// again by product code, so a stale FRecipe is never what gets checked. The checks run in a fixed
// order and the first failure returns before anything is sent, usually clearing FAutoOn, which
// ends the automatic loop. This flag tells the rest of the program whether the step under way
// trains a high-level skill.
bool ComposePractising = false;

namespace {

struct TNamed {
  int32_t Code;
  const char* Text;
};
// The list is included once per table with only one of the two macros defined, so the .def file
// has to cope with the other being undefined.
constexpr TNamed kMaterialNames[] = {
#define MATERIAL(C, T) {C, T},
#include "items/composition_names.def"
#undef MATERIAL
};
constexpr TNamed kSkillNames[] = {
#define SKILL(C, T) {C, T},
#include "items/composition_names.def"
#undef SKILL
};

// A linear search in which the first match wins. The empty result for an unknown code is what
// MaterialName tests before it falls back to the item's name.
std::string NameIn(const TNamed* Table, size_t Count, int32_t Code) {
  for (size_t i = 0; i < Count; ++i)
    if (Table[i].Code == Code) return GB(Table[i].Text);
  return std::string();
}

const char* const kTierMarks[3] = {"(日)", "(月)", "(星)"};

}  // namespace

namespace Composition {

std::string MaterialName(int32_t Product, uint16_t Material) {
  if (Product >= 49001 && Product <= 49499) {
    const std::string fixed =
        NameIn(kMaterialNames, sizeof kMaterialNames / sizeof kMaterialNames[0], Material);
    // Other materials of these products have no fixed name: the item's.
    if (!fixed.empty()) return fixed;
  }
  return ItemName(Material);
}

std::string SkillName(int32_t SkillId) {
  if (SkillId >= 1 && SkillId < 190000)
    return NameIn(kSkillNames, sizeof kSkillNames / sizeof kSkillNames[0], SkillId);
  // The life skill, advanced or third-tier skill of index k; an index
  // outside the eleven life skills names nothing.
  int32_t base = 0;
  // The last digit of the id is dropped and the base removed. 190035 gives 19003 - 19000 = 3;
  // 210035 has base 21000 and also gives 3, so a tier skill shares its life skill's name.
  if (SkillId >= 190000 && SkillId < 200000) base = 19000;
  else if (SkillId >= 200000 && SkillId < 250000) base = 20000 + (SkillId - 200000) / 10000 * 1000;
  else if (SkillId >= 250000) base = 25000;
  else return std::string();
  return LifeSkillName(SkillId / 10 - base);
}

// The range test precedes the narrowing cast; without it 65537 would wrap to product 1. A missing
// table also gives 0, so a nonzero result proves ComPos is set.
int32_t RecipeNumber(int32_t Product) {
  return ComPos && Product >= 1 && Product <= 65535 ? ComPos->IndexOf(uint16_t(Product)) : 0;
}

// Returns a pointer into a static table, valid for the whole run, or null. The ranges do not
// overlap, so their order is free; 61270 gives kind 1, id 8.
const TPracticeRange* FindPracticeRange(int32_t Product) {
  static constexpr TPracticeRange kRanges[] = {
      {61262, 61291, 1, 8}, {61292, 61321, 2, 8}, {61322, 61351, 3, 8}, {61352, 61381, 1, 4},
      {61382, 61411, 2, 4}, {61412, 61441, 3, 4}, {61442, 61471, 1, 2}, {61472, 61501, 2, 2},
      {61502, 61531, 3, 2}, {61544, 61573, 1, 7}, {61574, 61603, 2, 7}, {61604, 61633, 3, 7},
      {61634, 61663, 1, 3}, {61664, 61693, 2, 3}, {61694, 61723, 3, 3}};
  for (const TPracticeRange& r : kRanges)
    if (Product >= r.First && Product <= r.Last) return &r;
  return nullptr;
}

bool IsPracticeProduct(int32_t Product) {
  return (Product >= 61262 && Product <= 61531) || (Product >= 61544 && Product <= 61723);
}

// CountAttributeWeapons looks at 20 records, so this refuses only when all of them are in use.
bool AttributeWeaponsOk() {
  if (CountAttributeWeapons() < 20) return true;
  Notice("「超过数量上限」");
  return false;
}

bool LoadOk(int32_t Product) {
  // A load equal to the maximum is already refused. Without an own role the check passes.
  if (!TMirt_ComChooseForm2::IsHeavyProduct(Product) || !OwnRole || OwnRole->GetLoad() < OwnRole->GetMaxLoad())
    return true;
  Notice("负重超载,无法合成");
  return false;
}

bool OrgRankOk(const TComPosRecipe& Recipe) {
  if (Recipe.OrgRank == 0) return true;
  const int32_t rank = OrgManager ? OrgManager->GetMyRank() : -1;
  // Smaller numbers are higher ranks: a recipe of rank 3 admits 3 and refuses 4. Without a rank
  // (-1) only recipes of rank 5 or more pass.
  const bool refused = rank == -1 ? Recipe.OrgRank < 5 : rank > Recipe.OrgRank;
  if (refused) Notice("组织位阶不够");
  return !refused;
}

bool MedicineBoxApplies(int32_t N) {
  return OwnRole && OwnRole->CountItem(58099) > 0 &&
         ((N >= 1064 && N <= 1179) || (N >= 1185 && N <= 1195));
}

// Bags and medicine box are never added together; one of them must cover the whole list. With 3
// needed, 1 in the bags and 2 in the box fail. The first zero count ends the list, so a recipe
// without materials passes.
bool MaterialsHeld(const TComPosRecipe& Recipe, int32_t N) {
  if (!OwnRole) return false;
  bool bags = true;
  for (const TComPosMaterial& m : Recipe.Materials) {
    if (m.Count == 0) break;
    if (!OwnRole->CompareItemCount(m.ItemCode, 0, m.Count)) bags = false;
  }
  if (bags) return true;
  if (!MedicineBoxApplies(N)) return false;
  for (const TComPosMaterial& m : Recipe.Materials) {
    if (m.Count == 0) break;
    // The chest is keyed by signed 16-bit codes, so codes above 32767 must be cast the same way to
    // match.
    if (OwnRole->GetChestCount(int16_t(m.ItemCode)) < m.Count) return false;
  }
  return true;
}

// Stops at the first unmet requirement. The two failures are kept apart because ComposeStep shows
// a notice only for OtherFailed.
TSkillResult CheckSkills(const TComPosRecipe& Recipe, bool UpToLifeSkills) {
  if (!OwnRole) return TSkillResult::OtherFailed;
  for (const TComPosSkill& s : Recipe.Skills) {
    if (s.SkillLevel == 0) break;
    if (s.SkillId < 10000) {
      if (!OwnRole->CompareSkillLevel(uint16_t(s.SkillId), 0, s.SkillLevel))
        return TSkillResult::ArtFailed;
      continue;
    }
    if (UpToLifeSkills && s.SkillId >= 200000) continue;
    // Keys 190, 192, ... 210 are the life skills; other keys are other
    // attributes or none.
    const int32_t key = 190 + 2 * (s.SkillId / 10 - 19000);
    if (!OwnRole->CompareAttribute(key, 0, s.SkillLevel))
      return TSkillResult::OtherFailed;
  }
  return TSkillResult::Ok;
}

}  // namespace Composition

using namespace Composition;

bool TMirt_ComChooseForm2::IsHeavyProduct(int32_t Product) {
  return Product >= 49501 && Product <= 49530;
}

uint8_t CountAttributeWeapons() {
  if (!StageCtrl) return 0;
  uint8_t n = 0;
  for (int i = 0; i < 20; ++i) {
    const uint8_t* record = StageCtrl->FAttrWeapons[i];
    if ((record[6] | record[7]) != 0) ++n;
  }
  return n;
}

bool CheckComposeShen() {
  if (!OwnRole) return false;
  // Insight and fortune lower both limits: 125 and 125 give t = 31, so the minimum becomes -1 and
  // even 0 shen passes. The comparisons are signed for that reason.
  const int32_t t = (int32_t(OwnRole->FInsight) + OwnRole->FFortune) / 8;
  if (int32_t(OwnRole->FShen) < 100 - t) OwnRole->AutoUseShenMedicine();
  return int32_t(OwnRole->FShen) >= 30 - t;
}

void TMirt_ComChooseForm2::ShowRecipe(uint16_t Product) {
  const int32_t n = RecipeNumber(Product);
  FProductCode = Product;
  FRecipe = ComPos ? ComPos->Recipe(n) : TComPosRecipe();
  // Product and recipe are stored before this exit, so they are current even without the text
  // control.
  if (!FRecipeText) return;
  FRecipeText->Clear();
  FRecipeText->AddItem(std::to_string(FRecipe.Level) + GB(" 级"));
  const std::string indent(10, ' ');
  bool first = true;
  for (const TComPosMaterial& m : FRecipe.Materials) {
    if (m.Count == 0) break;
    FRecipeText->AddItem((first ? GB("需要原料: ") : indent) + MaterialName(Product, m.ItemCode) +
                         "x" + std::to_string(m.Count));
    first = false;
  }
  first = true;
  for (const TComPosSkill& s : FRecipe.Skills) {
    if (s.SkillLevel == 0) break;
    const std::string mark = s.SkillId >= 210000 && s.SkillId < 240000
                                 ? GB(kTierMarks[(s.SkillId - 210000) / 10000])
                                 : std::string(" ");
    FRecipeText->AddItem((first ? GB("需要技能: ") : indent) + SkillName(s.SkillId) + mark +
                         std::to_string(s.SkillLevel));
    first = false;
  }
  // The line needs a restriction as well, while OrgRankOk tests the rank without looking at the
  // restriction.
  if (FRecipe.Restriction != 0 && FRecipe.OrgRank != 0)
    FRecipeText->AddItem(GB("组织位阶: ") + std::to_string(FRecipe.OrgRank));
}

void TMirt_ComChooseForm2::ComposeStep() {
  if (MirtWork) MirtWork->FWorkKind = 0;
  if (FProductCode == 0 || !OwnRole) return;
  if (!AttributeWeaponsOk()) {
    FAutoOn = false;
    return;
  }
  // A practice product trains its high-level skill up to level 100.
  const TPracticeRange* practice = FindPracticeRange(FProductCode);
  uint8_t slot = 255;
  if (practice) {
    // Cleared before the checks, so a refused practice step leaves no skill shown as being worked
    // on.
    OwnRole->FWorkSkillCode = 0;
    if (OwnRole->GetHighSkillLevel(practice->Kind, practice->Id) >= 100) {
      Notice("技能等级已是最高级，无需再练习");
      FAutoOn = false;
      return;
    }
    slot = OwnRole->FindHighSkill(practice->Kind, practice->Id);
    ComposePractising = true;
  } else {
    ComposePractising = false;
  }
  if (!CheckComposeShen()) {
    Notice("(神不足)脑中一片混乱...");
    FAutoOn = false;
    return;
  }
  if (!LoadOk(FProductCode)) {
    FAutoOn = false;
    return;
  }
  const int32_t n = RecipeNumber(FProductCode);
  // The one refusal after the product test that leaves FAutoOn as it was.
  if (n == 0) return;
  FRecipe = ComPos->Recipe(n);
  if (!OrgRankOk(FRecipe)) {
    FAutoOn = false;
    return;
  }
  if (!FSkipMaterials && !MaterialsHeld(FRecipe, n)) {
    Notice("原料不够");
    FAutoOn = false;
    return;
  }
  switch (CheckSkills(FRecipe, false)) {
    case TSkillResult::ArtFailed: FAutoOn = false; return;
    case TSkillResult::OtherFailed:
      Notice("技能不足");
      FAutoOn = false;
      return;
    case TSkillResult::Ok: break;
  }
  if (MsgSender) {
    if (FProductCode >= 49000 && FProductCode <= 49499) {
      MsgSender->SendHeadquartersCommand(3, uint16_t(n), std::string());
    } else {
      // The charm message has to go out ahead of the craft request it applies to.
      if (FUseCharm && OwnRole->CountItem(58419) >= 1) MsgSender->SendFamily9E39();
      MsgSender->SendCraftItem(uint16_t(n), 0, 0, 0);
    }
  }
  if (MouseCursor) MouseCursor->SetActionCursor(2, 48, FCursorFile);
  // The slot is stored with 100 added, so slot 2 becomes 102; 255 means there is no slot to show.
  if (ComposePractising && slot != 255) OwnRole->FWorkSkillCode = uint8_t(slot + 100);
}
