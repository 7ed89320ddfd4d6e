// The composition categories: which products each lists, its cursor file
// and its flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_controlform.h"
#include "items/ComChoose.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "social/org/territory_menu.h"
#include "testkit/data_folder.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/msg50_bodies.h"
#include "testkit/recipe_writer.h"

namespace {

// Most tests run through Listed, which writes a recipe file, opens a category and reads the
// products back from the form. The recipes are built so that a near miss, such as a product one
// past a range or one without a material, sits next to those expected. The tests share global
// state (OwnRole, SceneCtrl, ControlForm, the form), so a second Listed call in one test sees what
// the first left behind.
class Categories : public ItemWindowsFixture {
protected:
  // As a member of this class it is destroyed after the destructor body below, so the form and
  // ComPos are gone before the folder is.
  ScopedDataFolder Folder;
  ~Categories() override {
    // The handler is given the raw pointer, so the form has to be taken out while it still exists.
    // It is null in tests that call EnsureComPos without opening a form.
    if (ComChooseForm2) MenuHandler->RemoveForm(ComChooseForm2.get());
    ComChooseForm2.reset();
    ComPos.reset();
    // BeastGrowth fills these global records; left set, they would change the zone lists of a
    // later test.
    for (THolyBeastRecord& r : HolyBeastZones) r = {};
  }
  // The server tells a zone's sacred beast's level and step (169 sub-code
  // 51); the zone lists read them as the zone's two level values.
  void BeastGrowth(uint8_t Zone, uint8_t Level, uint8_t Step) {
    // The growth goes through the registered handlers, not straight into the records, so the zone
    // test also depends on the message's byte order: zone, level, step.
    ReceiveTable table;
    RegisterAllHandlers(table);
    table.Dispatch(*StageCtrl, 169, Msg50Body(51).Byte(Zone).Byte(Level).Byte(Step));
  }
  // The products Category lists over these recipes.
  std::vector<uint16_t> Listed(const std::vector<TComPosRecipe>& Recipes, int16_t Category) {
    WriteRecipeFile(Recipes);
    // Dropping ComPos makes the opening load the file just written; otherwise a second call would
    // still list the earlier recipes. The form is deliberately not reset here, so state kept
    // across openings stays visible.
    ComPos.reset();
    OpenComposition(Category);
    const TMirt_ComChooseForm2& w = *ComChooseForm2;
    EXPECT_EQ(w.FRecipeList->FLines.size(), size_t(w.ProductCount())) << Category;
    // FProducts is read only up to ProductCount; entries beyond that are not part of the list.
    return std::vector<uint16_t>(w.FProducts, w.FProducts + w.ProductCount());
  }
  // A recipe with a material (or none) and the high-level skill (tier 21,
  // id 1) at level 1 (or another skill).
  static TComPosRecipe R(uint16_t P, bool Material = true, int32_t Skill = 210005) {
    // Both arms name the list type because a conditional expression cannot choose between bare
    // braces.
    return MakeRecipe(P, Material ? std::initializer_list<std::pair<uint16_t, int32_t>>{{44151, 1}}
                                  : std::initializer_list<std::pair<uint16_t, int32_t>>{},
                      {{Skill, 1}});
  }
  // Takes the recipe by value, so the caller's recipe keeps its own restriction.
  static TComPosRecipe Restricted(TComPosRecipe Recipe, int32_t Restriction) {
    Recipe.Restriction = Restriction;
    return Recipe;
  }
  // Kind 1, id 1, level 5: enough for the default skill of R, 210005 at level 1.
  void HaveTierSkill() { OwnRole->FHighSkills[0] = {1, 1, 5, 0}; }
};

using Codes = std::vector<uint16_t>;

TEST_F(Categories, WeaponClassWithItsToolInHand) {
  HaveTierSkill();
  OwnRole->FWorkTool2 = 45292;  // counts as 45237 (g = 1)
  // In the 126xx to 129xx range the listed products have no material, so 12701 is left out beside
  // 12700. Below it they need one, so 12301 is listed and 12350 is not. Restriction 24000 passes
  // here but 25001 does not, and 13601 belongs to another thousand.
  const std::vector<TComPosRecipe> recipes = {
      R(12601, false), R(12700, false), R(12701), R(12801, false), R(12999, false),
      R(12301), Restricted(R(12400), 24000), R(12350, false), Restricted(R(12360), 25001),
      R(12500), R(12800), R(12602, true, 230005), R(13601, false)};
  EXPECT_EQ(Listed(recipes, 12), (Codes{12601, 12700, 12801, 12999, 12301, 12400}));
  EXPECT_EQ(OwnRole->FWorkTool2, 45292u);  // given back after the set-up
  EXPECT_EQ(ComChooseForm2->FCursorFile, "cursor\\cur11_02.ani");
}

TEST_F(Categories, ArmourClassWithItsToolInHand) {
  HaveTierSkill();
  OwnRole->FWorkTool2 = 45232;  // g = 2
  // The listed four are the edges of 25701-25799 and 25801-25999; 25700 and 25800 fall just
  // outside. 25702 to 25704 are inside the range, but each fails on one point: no material, a
  // restriction, or another skill.
  const std::vector<TComPosRecipe> recipes = {
      R(25701), R(25799), R(25801), R(25999), R(25700), R(25800),
      R(25702, false), Restricted(R(25703), 24000), R(25704, true, 190005)};
  EXPECT_EQ(Listed(recipes, 25), (Codes{25701, 25799, 25801, 25999}));
  EXPECT_EQ(ComChooseForm2->FCursorFile, "cursor\\cur04_02.ani");
}

TEST_F(Categories, ToolGradeWindowsAreExclusive) {
  HaveTierSkill();
  const std::vector<TComPosRecipe> recipes = {R(59100), R(59101), R(59130), R(59131), R(59115, false),
                                              R(61170)};
  // The cast wraps 45205 to -20331 (45205 - 65536), and the category must still be recognised from
  // that value. 59100 and 59131 lie one outside the window, while 59115 is inside but has no
  // material.
  EXPECT_EQ(Listed(recipes, int16_t(45205)), (Codes{59101, 59130}));
  EXPECT_EQ(ComChooseForm2->FCursorFile, "cursor\\cur09_02.ani");
  EXPECT_EQ(Listed(recipes, int16_t(45215)), (Codes{61170}));
}

TEST_F(Categories, TheThirtyOneToolsListOnlyTheirThousand) {
  HaveTierSkill();
  // 45242 and its later generations: 31601-31633 and everything above 31900,
  // never another thousand.
  const std::vector<TComPosRecipe> recipes = {R(31601), R(31950), R(32001), R(59950), R(31700)};
  // The loop variable is already wrapped, so a failure prints 45242 as -20294.
  for (const int16_t tool : {45242, 45297, 45349})
    EXPECT_EQ(Listed(recipes, tool), (Codes{31601, 31950})) << tool;
}

TEST_F(Categories, FurnitureStationsListTheirSet) {
  ControlForm->FSetNumber = 3;
  std::vector<TComPosRecipe> recipes = {MakeRecipe(63714), MakeRecipe(41090), MakeRecipe(41069)};
  // Seven products from 41070 to 41088, with 41069 and 41090 added above as neighbours just
  // outside the set.
  for (uint16_t p = 41070; p <= 41089; p += 3) recipes.push_back(MakeRecipe(p));
  EXPECT_EQ(Listed(recipes, int16_t(41267)), (Codes{41070, 41073, 41076, 41079, 41082, 41085, 41088}));
  // Same station and same recipes; only the set number changes, and with it the whole list.
  ControlForm->FSetNumber = 1;
  EXPECT_EQ(Listed(recipes, int16_t(41267)), (Codes{63714}));
}

TEST_F(Categories, ServerSuppliedMaterials) {
  const std::vector<TComPosRecipe> recipes = {
      R(49000), R(49001), R(49007), R(49008), R(49053), R(49063), R(49499, false),
      Restricted(R(49100), 25001)};
  EXPECT_EQ(Listed(recipes, int16_t(41037)), (Codes{49000, 49007}));
  EXPECT_TRUE(ComChooseForm2->FSkipMaterials);
  EXPECT_EQ(Listed(recipes, 99), (Codes{49053, 49063}));
  EXPECT_TRUE(ComChooseForm2->FSkipMaterials);
  EXPECT_EQ(Listed(recipes, 201), Codes{});
  // The two openings before this one set the flag, so it must be cleared on opening and not merely
  // left alone.
  EXPECT_FALSE(ComChooseForm2->FSkipMaterials);
}

TEST_F(Categories, ACategoryWithoutARowListsNothingAndKeepsTheCursor) {
  const std::vector<TComPosRecipe> recipes = {R(28063), R(59101)};
  EXPECT_EQ(Listed(recipes, int16_t(45017)), (Codes{28063}));
  // The opening of 45017 just before is needed: it sets the cursor file that this category, having
  // no row, must leave in place.
  EXPECT_EQ(Listed(recipes, int16_t(50000)), Codes{});
  EXPECT_EQ(ComChooseForm2->FCursorFile, "cursor\\cur51_02.ani");
}

TEST_F(Categories, CursorFilesAndShownSkills) {
  struct Case {
    int32_t Category;
    const char* Cursor;
    uint8_t ShownSkill;  // 0: left as it was (99)
  } cases[] = {{45205, "cursor\\cur09_02.ani", 0},  {45356, "cursor\\cur09_02.ani", 0},
               {45264, "cursor\\cur03_02.ani", 0},  {45323, "cursor\\cur02_02.ani", 0},
               {45430, "cursor\\cur02_02.ani", 0},  {45241, "cursor\\cur04_02.ani", 0},
               {45244, "cursor\\cur10_02.ani", 0},  {45350, "cursor\\cur15_02.ani", 0},
               {45411, "cursor\\cur03_02.ani", 5},  {41001, "cursor\\cur10_02.ani", 0},
               {41006, "cursor\\cur04_02.ani", 3},  {41011, "cursor\\cur04_02.ani", 3},
               {42001, "cursor\\cur03_02.ani", 1},  {42002, "cursor\\cur03_02.ani", 5},
               {42003, "cursor\\cur09_02.ani", 6},  {42115, "cursor\\cur09_02.ani", 6},
               {42116, "cursor\\cur03_02.ani", 1},  {40145, "cursor\\cur51_02.ani", 0},
               {45024, "cursor\\cur02_02.ani", 0},  {58098, "cursor\\cur51_02.ani", 0},
               {101, "cursor\\cur11_02.ani", 0},    {113, "cursor\\cur04_02.ani", 0},
               {23, "cursor\\cur11_02.ani", 0},     {20, "cursor\\cur04_02.ani", 0}};
  for (const Case& c : cases) {
    // Set again for each case, since an earlier case may have replaced it. 99 is none of the
    // expected skills, so an untouched value can be told from a written one.
    OwnRole->FWorkSkillCode = 99;
    Listed({}, int16_t(c.Category));
    EXPECT_EQ(ComChooseForm2->FCursorFile, c.Cursor) << c.Category;
    EXPECT_EQ(OwnRole->FWorkSkillCode, c.ShownSkill == 0 ? 99 : c.ShownSkill) << c.Category;
  }
  // The second tool in hand picks the cursor of stations 41010 and 41055.
  for (const auto& [tool, file] : std::vector<std::pair<uint32_t, const char*>>{
           {45019, "cursor\\cur15_02.ani"}, {45004, "cursor\\cur16_02.ani"},
           {45022, "cursor\\cur04_02.ani"}, {45012, "cursor\\cur02_02.ani"}}) {
    // The tool must be in hand before the opening, because the cursor is chosen then; the category
    // stays 41055 throughout.
    OwnRole->FWorkTool2 = tool;
    Listed({}, int16_t(41055));
    EXPECT_EQ(ComChooseForm2->FCursorFile, file) << tool;
  }
}

TEST_F(Categories, FixedListsAndTheStationLists) {
  // The recipe list is empty, so these eight products do not come from the recipe file, and the
  // first line still has to carry text.
  EXPECT_EQ(Listed({}, int16_t(42003)), (Codes{44008, 44009, 44010, 44011, 44012, 44013, 44014, 44024}));
  EXPECT_FALSE(ComChooseForm2->FRecipeList->FLines[0].empty());
  const std::vector<TComPosRecipe> recipes = {
      R(31001, true, 190005), R(32001, true, 190005), R(31002, true, 200000), R(31003, true, 200015)};
  // Thousands 31 first, then 32; a skill id above 200000 is left out.
  std::vector<TComPosRecipe> swapped = {recipes[1], recipes[0], recipes[2], recipes[3]};
  // The file order is 32001, 31001, 31002, 31003, so the result shows grouping by thousand. Skill
  // 200000 is still accepted and 200015 is not.
  EXPECT_EQ(Listed(swapped, int16_t(41010)), (Codes{31001, 31002, 32001}));
  EXPECT_EQ(Listed({}, int16_t(42115)).size(), 21u);
}

TEST_F(Categories, ItemsThatOpenComposition) {
  // One set of recipes serves four items. 28052, 28099, 43002 (no material) and 43003 (restricted)
  // must appear in none of the lists.
  const std::vector<TComPosRecipe> recipes = {
      R(28045), R(28052, true), R(42001, false), R(46999, false), R(43001), R(43002, false),
      Restricted(R(43003), 1), R(28063), R(28099), R(29016), R(58027), R(58032)};
  EXPECT_EQ(Listed(recipes, int16_t(40145)), (Codes{28045, 42001, 46999, 43001}));
  EXPECT_EQ(Listed(recipes, int16_t(45017)), (Codes{28063, 29016}));
  EXPECT_EQ(Listed(recipes, int16_t(45031)), (Codes{58027}));
  EXPECT_EQ(Listed(recipes, int16_t(58098)), (Codes{58032}));
}

TEST_F(Categories, PracticeRangesListTheLeadingRunTheLevelAllows) {
  OwnRole->FHighSkills[0] = {2, 4, 20, 0};  // kind 2, id 4: 61382-61411
  std::vector<TComPosRecipe> recipes;
  for (int o = 0; o < 5; ++o) {
    TComPosRecipe r = MakeRecipe(uint16_t(61382 + o));
    // The required levels are 0, 10, 20, 30 and 40 against an own level of 20, so the run stops
    // before 61385; a level equal to the requirement is enough.
    r.Skills[0] = {220035, uint16_t(10 * o)};
    recipes.push_back(r);
  }
  EXPECT_EQ(Listed(recipes, int16_t(61382)), (Codes{61382, 61383, 61384}));
  // A product without a recipe ends the run.
  recipes.erase(recipes.begin() + 1);
  // 61384 is still within the allowed level, but the gap at 61383 stops the run before it is
  // reached.
  EXPECT_EQ(Listed(recipes, int16_t(61382)), (Codes{61382}));
}

TEST_F(Categories, RecipeTiersAndOffers) {
  TItemRecord& station = Item(23501, 30);
  station.UseCategory = 2;
  station.UseSubType = 1;
  const std::vector<TComPosRecipe> recipes = {
      R(1, true, 100),    R(2, true, 190065),  R(3, true, 200065), R(4, true, 210065),
      R(5, true, 220065), R(6, true, 230065),  R(7, true, 240065), R(8, true, 250065),
      R(23501, false, 190015), R(9, false, 190065), Restricted(R(10, true, 190065), 3)};
  WriteRecipeFile(recipes);
  // The checks below are static and need the loaded recipes but no form. They take recipe numbers
  // counted from 1 in file order, hence the n - 1 when indexing the expected values.
  EnsureComPos();
  // Skill 100 gives tier 0, and 190065 and 200065 give 1 and 2. 210065 to 230065 give 21 to 23,
  // while 240065 and 250065 go back to 2 and 3.
  const int32_t tiers[] = {0, 1, 2, 21, 22, 23, 2, 3};
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(TMirt_ComChooseForm2::RecipeTier(n), tiers[n - 1]) << n;
  // Station 41001: life skill 6 up to tier 2; 45011: life skill 1, tier 1.
  const bool offered41001[] = {false, true, true, false, false, false, true, false, false, false, false};
  for (int n = 1; n <= 11; ++n)
    EXPECT_EQ(TMirt_ComChooseForm2::IsRecipeOffered(41001, n), offered41001[n - 1]) << n;
  EXPECT_TRUE(TMirt_ComChooseForm2::IsRecipeOffered(45011, 9));   // a station product of 23
  EXPECT_TRUE(TMirt_ComChooseForm2::IsStationProduct(45024, 9));
  EXPECT_FALSE(TMirt_ComChooseForm2::IsStationProduct(41001, 9));
}

TEST_F(Categories, ZoneListsInOnePassEqualTheRoundByRoundScan) {
  // Zone 3: map 9608 (9608 mod 9600 = 8, less 5); levels a = 2, b = 3.
  SceneCtrl->FMapNo = 9608;
  BeastGrowth(3, 2, 3);
  std::vector<TComPosRecipe> recipes;
  uint16_t p = 30000;
  // Products are numbered in this order, so 30000 plus the position in the list gives the product:
  // 25125 at positions 2 and 9 becomes 30002 and 30009.
  for (const int32_t restriction : {25001, 25003, 25125, 25225, 25325, 25425, 25123, 25225, 25024,
                                    25125, 27001, 25005, 25325})
    recipes.push_back(Restricted(R(p++, true, 190005), restriction));
  // These two carry matching restrictions but must stay out: the first has no material, the second
  // needs skill 200005.
  recipes.push_back(Restricted(R(p++, false, 190005), 25125));
  recipes.push_back(Restricted(R(p++, true, 200005), 25003));
  WriteRecipeFile(recipes);
  ComPos.reset();
  EnsureComPos();
  // k = 95 for category 161: part one 25003; rounds j = 1-3 of 25000 + 100j + 23.
  EXPECT_EQ(ZoneProductsByRounds(161), (Codes{30001, 30006}));
  // k = 97 for 96 and 160 (25005, then 25125, 25225, 25325).
  const Codes k97 = {30011, 30002, 30009, 30003, 30007, 30004, 30012};
  EXPECT_EQ(ZoneProductsByRounds(160), k97);
  // The comparison includes order, so a single pass must still put its finds in round order, not
  // file order.
  for (const int c : {93, 94, 95, 96, 97, 160, 161, 162})
    EXPECT_EQ(ZoneProducts(c), ZoneProductsByRounds(c)) << c;
  // Outside zones 1-8, or with a first level of 0, only part one.
  SceneCtrl->FMapNo = 9600;
  EXPECT_EQ(ZoneProducts(96), (Codes{30011}));
  SceneCtrl->FMapNo = 9608;
  // Back on the zone's map, a first level of 0 alone must suppress the rounds, even with the step
  // still 3.
  BeastGrowth(3, 0, 3);
  EXPECT_EQ(ZoneProducts(96), (Codes{30011}));
}

}  // namespace
