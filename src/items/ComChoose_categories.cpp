// The categories of the composition window: which products a category
// lists, the animated cursor of its composition steps, whether the material
// check is skipped and which skill the chat window's skill line shows.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/wb_range.h"
#include "frame/wb_controlform.h"
#include "items/ComChoose.h"
#include "items/ComChoose_rules.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/rules/skill_helpers.h"
#include "social/org/territory_menu.h"

namespace {

// Recipes 1 to 16999 are scanned.
constexpr int32_t kLastScanned = 16999;

// Both ends belong to the span, so a single code is written with equal ends, as in {45205, 45205}.
struct TCodeSpan {
  int32_t First, Last;
};

// N is deduced from the array, so tables of different lengths share this test. Spans are tried in
// order and the first hit ends the search; they need not be sorted.
template <size_t N>
bool InSpans(const TCodeSpan (&Spans)[N], int32_t V) {
  for (const TCodeSpan& s : Spans)
    if (InRange(V, s.First, s.Last)) return true;
  return false;
}

// --- The recipe tests ---------------------------------------------------------------

const TComPosRecipe& RecipeOf(int32_t N) {
  // The static empty record gives callers a reference that stays valid when the recipe table is
  // nil, so the tier and offer tests need no nil check of their own.
  static const TComPosRecipe empty;
  return ComPos ? ComPos->Recipe(N) : empty;
}

bool Material(const TComPosRecipe& R) { return R.Materials[0].ItemCode != 0; }
bool Plain(const TComPosRecipe& R) { return R.Restriction == 0; }
// The player has the recipe's high-level skill at its first level.
bool Skill(const TComPosRecipe& R) {
  // The skill code is taken apart by digits: for 190011, s / 10000 gives 19 and (s % 1000) / 10 +
  // 1 gives 2. The thousands digit and the last digit play no part. Without the HighLevelSkill
  // object the answer is false, so lists that need this test stay empty.
  const int32_t s = R.Skills[0].SkillId;
  return HighLevelSkill && HighLevelSkill->HasHighSkillLevel(s / 10000, (s % 1000) / 10 + 1,
                                                        R.Skills[0].SkillLevel);
}
bool MaterialPlainSkill(const TComPosRecipe& R) { return Material(R) && Plain(R) && Skill(R); }
bool NotRecyclable(const TComPosRecipe& R) { return !IsRecyclableSpecialItem(R.ProductCode); }

// --- The tables of the categories ------------------------------------------------------

// The tool grade windows: three generations of a tool share (lo, hi).
struct TToolGrade {
  // Lo and Hi are compared with the product code less its thousands, and both ends are excluded.
  // Tool 45205 with (100, 131) therefore lists 59101 to 59130. The thousands are not kept here;
  // the kGradeTools tables choose 59, 61 or 31, and 45244 has its own branch using 45.
  uint16_t Tools[3];
  int32_t Lo, Hi;
};
constexpr TToolGrade kToolGrades[] = {
    {{45205, 45260, 45312}, 100, 131}, {{45252, 45303, 45355}, 133, 164},
    {{45253, 45304, 45356}, 166, 197}, {{45209, 45264, 45316}, 400, 431},
    {{45254, 45305, 45357}, 433, 464}, {{45255, 45306, 45358}, 466, 497},
    {{45212, 45267, 45319}, 566, 597}, {{45213, 45268, 45320}, 533, 564},
    {{45215, 45270, 45322}, 166, 200}, {{45216, 45271, 45323}, 133, 164},
    {{45217, 45272, 45324}, 230, 261}, {{45218, 45273, 45325}, 900, 932},
    {{45219, 45274, 45326}, 933, 965}, {{45220, 45275, 45327}, 966, 998},
    {{45224, 45279, 45331}, 200, 232}, {{45225, 45280, 45332}, 233, 265},
    {{45226, 45281, 45333}, 266, 298}, {{45239, 45294, 45346}, 800, 831},
    {{45240, 45295, 45347}, 833, 864}, {{45241, 45296, 45348}, 866, 897},
    {{45242, 45297, 45349}, 600, 634}, {{45243, 45298, 45350}, 500, 537},
    {{45244, 0, 0}, 200, 362}};

// The cursor files of the tool categories.
struct TCursorRow {
  // Unused places in Codes are filled with zeros, which ToolCursor skips by testing First. A row
  // holds at most 14 spans.
  const char* File;
  TCodeSpan Codes[14];
};
const TCursorRow kToolCursors[] = {
    {"cursor\\cur09_02.ani",
     {{45205, 45205}, {45252, 45253}, {45260, 45260}, {45303, 45304}, {45312, 45312},
      {45355, 45356}, {45402, 45402}, {45422, 45422}}},
    {"cursor\\cur03_02.ani",
     {{45209, 45209}, {45254, 45255}, {45264, 45264}, {45305, 45306}, {45316, 45316},
      {45357, 45358}, {45404, 45404}, {45424, 45424}}},
    {"cursor\\cur02_02.ani",
     {{45212, 45213}, {45215, 45217}, {45267, 45268}, {45270, 45272}, {45319, 45320},
      {45322, 45324}, {45406, 45407}, {45409, 45410}, {45426, 45427}, {45429, 45430}}},
    {"cursor\\cur04_02.ani",
     {{45218, 45220}, {45239, 45241}, {45273, 45275}, {45294, 45296}, {45325, 45327},
      {45346, 45348}, {45412, 45413}, {45432, 45433}}},
    {"cursor\\cur10_02.ani",
     {{45224, 45226}, {45244, 45244}, {45279, 45281}, {45331, 45333}, {45414, 45414},
      {45419, 45419}, {45434, 45434}, {45439, 45439}}},
    {"cursor\\cur15_02.ani",
     {{45242, 45243}, {45297, 45298}, {45349, 45350}, {45418, 45418}, {45438, 45438}}},
};

const char* ToolCursor(int32_t Tool) {
  for (const TCursorRow& row : kToolCursors)
    for (const TCodeSpan& s : row.Codes)
      if (s.First != 0 && InRange(Tool, s.First, s.Last)) return row.File;
  // With nullptr the caller leaves FCursorFile as it was. Tools 45411 and 45431 are absent from
  // the table and get their cursor in the work tool branch of SetupCategory.
  return nullptr;
}

// The tools whose list is the thousands 59 of their grade window.
constexpr TCodeSpan kGradeTools59[] = {
    {45205, 45205}, {45209, 45209}, {45212, 45213}, {45218, 45220}, {45224, 45226},
    {45239, 45241}, {45252, 45255}, {45260, 45260}, {45264, 45264}, {45267, 45268},
    {45273, 45275}, {45279, 45281}, {45294, 45296}, {45303, 45306}, {45312, 45312},
    {45316, 45316}, {45319, 45320}, {45325, 45327}, {45331, 45333}, {45346, 45348},
    {45355, 45358}};
constexpr TCodeSpan kGradeTools61[] = {{45215, 45217}, {45270, 45272}, {45322, 45324}};
constexpr TCodeSpan kGradeTools31[] = {{45242, 45243}, {45297, 45298}, {45349, 45350}};

// The work tools 454xx: both codes of a tool list one product range.
struct TWorkToolRange {
  // First and Last are whole product codes, both included, unlike the grade windows, which hold
  // exclusive offsets.
  uint16_t Tools[2];
  int32_t First, Last;
};
constexpr TWorkToolRange kWorkToolRanges[] = {
    {{45402, 45422}, 16171, 16175}, {{45404, 45424}, 16111, 16115},
    {{45406, 45426}, 16221, 16225}, {{45407, 45427}, 16211, 16215},
    {{45409, 45429}, 16261, 16265}, {{45410, 45430}, 16241, 16245},
    {{45411, 45431}, 16271, 16275}, {{45412, 45432}, 16151, 16155},
    {{45413, 45433}, 16141, 16145}, {{45414, 45434}, 16181, 16185},
    {{45418, 45438}, 31701, 31708}, {{45419, 45439}, 45401, 45440}};

// The equipment parts 101-113: a code range and three extra codes.
struct TPartClass {
  // The row is found by position: category 101 is row 0 and 113 is row 12. Rows must keep this
  // order, or a category would list another part's products.
  int32_t First, Last;
  int32_t Extra[3];
};
constexpr TPartClass kPartClasses[13] = {
    {34101, 34110, {34361, 34362, 34363}}, {34121, 34130, {34381, 34382, 34383}},
    {34141, 34150, {34401, 34402, 34403}}, {34161, 34170, {34421, 34422, 34423}},
    {34181, 34190, {34441, 34442, 34443}}, {34201, 34210, {34461, 34462, 34463}},
    {34301, 34310, {34721, 34741, 34761}}, {34341, 34350, {34841, 34861, 34881}},
    {34221, 34230, {34481, 34501, 34521}}, {34241, 34250, {34541, 34561, 34581}},
    {34321, 34330, {34781, 34801, 34821}}, {34261, 34270, {34601, 34621, 34641}},
    {34281, 34290, {34661, 34681, 34701}}};

// The furniture stations 41262-41267: per set number 1-7 the products.
struct TFurnitureSet {
  uint16_t Station;
  uint8_t Set;
  std::vector<TCodeSpan> Codes;
};
// The table is built on the first call from furniture_sets.def and then kept for the rest of the
// run. SET takes variable arguments because the commas between and inside the braced spans would
// otherwise split them into separate macro parameters.
const std::vector<TFurnitureSet>& FurnitureSets() {
  static const std::vector<TFurnitureSet> sets = {
#define SET(STATION, NUMBER, ...) {STATION, NUMBER, {__VA_ARGS__}},
#include "items/furniture_sets.def"
#undef SET
  };
  return sets;
}

// The search goes on after a row that matches station and set but not the product, so one set may
// be spread over several rows.
bool InFurnitureSet(int32_t Station, int32_t Set, int32_t Product) {
  for (const TFurnitureSet& s : FurnitureSets())
    if (s.Station == Station && s.Set == Set)
      for (const TCodeSpan& c : s.Codes)
        if (InRange(Product, c.First, c.Last)) return true;
  return false;
}

// The fixed lists of raw materials, with the names kept in the client.
struct TRawName {
  uint16_t Code;
  const char* Text;
};
constexpr TRawName kRawNames[] = {
#define RAW(C, T) {C, T},
#include "items/composition_names.def"
#undef RAW
};
std::string RawName(uint16_t Code) {
  for (const TRawName& r : kRawNames)
    if (r.Code == Code) return GB(r.Text);
  // A code without a name entry gives an empty line. The product is still listed, which keeps list
  // lines and FProducts at the same index.
  return std::string();
}

// The practice ranges' first products.
bool IsPracticeCategory(int32_t C) {
  // Only the first product of a range opens its practice list; a code further inside the range is
  // refused here.
  const Composition::TPracticeRange* r = Composition::FindPracticeRange(C);
  return r && r->First == C;
}

}  // namespace

// --- The recipe classifications ------------------------------------------------------------

int32_t TMirt_ComChooseForm2::RecipeTier(int32_t N) {
  // The bounds split the skill code: below 190000 is tier 0, 190000 to 199999 tier 1, and 250000
  // upwards tier 3. Between them the ten-thousands digit decides: 215000 gives 21, while 200000
  // and 240000 both fall to the default 2. Since 21 to 23 are greater than 2 and 3, a simple "tier
  // above limit" comparison also shuts them out.
  const int32_t s = RecipeOf(N).Skills[0].SkillId;
  if (s < 190000) return 0;
  if (s < 200000) return 1;
  if (s >= 250000) return 3;
  switch ((s % 200000) / 10000) {
    case 1: return 21;
    case 2: return 22;
    case 3: return 23;
    default: return 2;
  }
}

// The product's thousands are its equipment class, so 25601 belongs to category 25. Classes 23 and
// 24 match only through 45011 and 45024; asking with category 23 or 24 itself gives false.
bool TMirt_ComChooseForm2::CategoryMatches(int32_t Category, uint16_t Product) {
  const int32_t thousands = Product / 1000;
  if (InRange(Category, 11, 15) || Category == 18 || Category == 20 || Category == 22 ||
      InRange(Category, 25, 27))
    return thousands == Category;
  if (Category == 45011 || Category == 45024) return thousands == 23 || thousands == 24;
  return false;
}

bool TMirt_ComChooseForm2::IsStationProduct(int32_t Category, int32_t N) {
  const uint16_t p = RecipeOf(N).ProductCode;
  int row = 0;
  const TItemRecord& item = GetItemRecord(p, row);
  // The item record must carry use category 2 and subtype 1 as well as a fitting class. Categories
  // unknown to CategoryMatches, such as 41001, therefore have no station products.
  return item.UseCategory == 2 && item.UseSubType == 1 && CategoryMatches(Category, p);
}

bool TMirt_ComChooseForm2::IsRecipeOffered(int32_t Category, int32_t N) {
  const TComPosRecipe& r = RecipeOf(N);
  // This is the tens part of the skill code's last three digits: 190061 gives 6, which 41001
  // demands, and 190011 gives 1, which 45011 and 45024 demand. Other categories accept any value
  // here.
  const int32_t e = (r.Skills[0].SkillId % 1000) / 10;
  int32_t limit = 1;
  if (Category == 41001) {
    if (e != 6) return false;
    limit = 2;
  } else if (Category == 45011 || Category == 45024) {
    if (e != 1) return false;
  }
  // Limit 1 keeps recipes whose skill code is below 200000. Limit 2, for 41001, also admits 200000
  // to 209999 and 240000 to 249999.
  if (RecipeTier(N) > limit) return false;
  // Station products are offered at once, even without a first material or with a restriction; the
  // tests below apply to the rest.
  if (IsStationProduct(Category, N)) return true;
  return Material(r) && Plain(r);
}

// --- The list ------------------------------------------------------------------------------

int32_t TMirt_ComChooseForm2::ProductCount() const {
  // The list ends at the first zero, so the count is found by walking it. FProducts has one place
  // more than ProductCapacity, which leaves room for the ending zero when the list is full.
  int32_t n = 0;
  while (n < ProductCapacity && FProducts[n] != 0) ++n;
  return n;
}

void TMirt_ComChooseForm2::AddProduct(uint16_t Product) {
  const int32_t n = ProductCount();
  // A zero code would read as the end of the list, so it is refused. Products past the 256th are
  // dropped silently. Duplicates are kept: two recipes with one product give two lines.
  if (n >= ProductCapacity || Product == 0) return;
  FProducts[n] = Product;
  int row = 0;
  // The line is added together with the code, so line i of the list shows FProducts[i]. Adding to
  // one without the other would make a click select the wrong product.
  if (FRecipeList) FRecipeList->AddItem(GetItemRecord(Product, row).Name.Text());
}

void TMirt_ComChooseForm2::CopyProductCharges() {
  // Clearing first removes the bytes of a longer earlier list. The bytes share their index with
  // FProducts, so this must run after the list has been filled.
  std::fill(std::begin(FProductCharges), std::end(FProductCharges), uint8_t(0));
  for (int32_t i = 0; i < ProductCapacity && FProducts[i] != 0; ++i) {
    int row = 0;
    FProductCharges[i] = GetItemRecord(FProducts[i], row).FullCharges;
  }
}

void TMirt_ComChooseForm2::Open(int16_t Category) {
  // The recipe table must exist before SetupCategory, whose scans would otherwise see a count of
  // zero and list nothing. CopyProductCharges comes last because it reads the finished list.
  EnsureComPos();
  FCategory = Category;
  SetupCategory(Category);
  CopyProductCharges();
}

void TMirt_ComChooseForm2::SetupCategory(int16_t Category) {
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  // The whole array is zeroed because the product count depends on the first zero, and the fills
  // below write codes without adding an end mark.
  std::fill(std::begin(FProducts), std::end(FProducts), uint16_t(0));
  FSkipMaterials = false;
  if (FRecipeList) FRecipeList->Clear();
  // Codes above 32767 are negative in an int16_t. Going through uint16_t restores them: 45205
  // arrives as -20331 and becomes 45205 again. Comparing Category itself with the station and tool
  // codes would fail.
  const int32_t c = uint16_t(Category);
  const int32_t scanned = ComPos ? std::min(ComPos->Count(), kLastScanned) : 0;
  // Appends the product of every recipe that Accept takes, in file order.
  const auto scan = [&](auto Accept) {
    for (int32_t n = 1; n <= scanned; ++n) {
      const TComPosRecipe& r = ComPos->Recipe(n);
      if (Accept(n, r)) AddProduct(r.ProductCode);
    }
  };
  // This writes from index 0 and relies on the list having just been cleared. It takes names from
  // RawName instead of the item table and needs no recipe, so these lists appear even when the
  // recipe table is nil.
  const auto fixed = [&](std::initializer_list<uint16_t> Codes) {
    int32_t i = 0;
    for (const uint16_t code : Codes) {
      FProducts[i++] = code;
      if (FRecipeList) FRecipeList->AddItem(RawName(code));
    }
  };
  const auto showSkill = [](uint8_t Value) {
    if (OwnRole) OwnRole->FWorkSkillCode = Value;
  };

  // Both stay 0 for a code outside the grade table, and a window of 0 to 0 accepts no product.
  int32_t lo = 0, hi = 0;
  for (const TToolGrade& g : kToolGrades)
    if (g.Tools[0] == c || g.Tools[1] == c || g.Tools[2] == c) lo = g.Lo, hi = g.Hi;
  // This is set ahead of the branches, so a branch that names its own cursor wins. A category with
  // neither keeps the file already in FCursorFile.
  if (const char* file = ToolCursor(c)) FCursorFile = file;
  const auto thousands = [](const TComPosRecipe& r) { return r.ProductCode / 1000; };

  // Equipment classes, by the station tool in hand.
  if (InRange(c, 11, 15) || c == 18 || c == 20 || c == 22 || InRange(c, 25, 27)) {
    const uint32_t held = OwnRole ? OwnRole->FWorkTool2 : 0;
    uint32_t tool = held;
    // Later generations of the two tool groups are mapped to the first: 45338 becomes 45231 and
    // 45292 becomes 45237. Only 45230 to 45232 and 45236 to 45238 then need testing.
    if (InRange(int32_t(tool), 45285, 45287)) tool -= 45285 - 45230;
    else if (InRange(int32_t(tool), 45337, 45339)) tool -= 45337 - 45230;
    else if (InRange(int32_t(tool), 45291, 45293)) tool -= 45291 - 45236;
    else if (InRange(int32_t(tool), 45343, 45345)) tool -= 45343 - 45236;
    // The player's field holds the mapped code during the scan and gets the held one back at the
    // end of the branch. The returns in between belong to the lambdas; a return from the method
    // itself would leave the field changed.
    if (OwnRole) OwnRole->FWorkTool2 = tool;
    if (InRange(int32_t(tool), 45230, 45232)) {
      // The grade shifts the window by a hundred. Tool 45231 on category 25 gives g = 1, so 25601
      // to 25699 are listed, plus 25801 to 25999 for every grade, provided material, restriction
      // and skill pass.
      const int32_t g = int32_t(tool) - 45230;
      scan([&](int32_t, const TComPosRecipe& r) {
        const int32_t d = r.ProductCode - 1000 * c;
        return thousands(r) == c && ((500 + 100 * g < d && d < 600 + 100 * g) || d > 800) &&
               MaterialPlainSkill(r);
      });
      FCursorFile = "cursor\\cur04_02.ani";
    } else if (InRange(int32_t(tool), 45236, 45238)) {
      // Here the upper ends are included and the tests differ by window. For tool 45237 on
      // category 11, products 11601 to 11700 and those above 11800 need only the skill, while
      // 11301 to 11400 also need a material and restriction 0 or 24000.
      const int32_t g = int32_t(tool) - 45236;
      scan([&](int32_t, const TComPosRecipe& r) {
        const int32_t d = r.ProductCode - 1000 * c;
        if (thousands(r) != c || !Skill(r)) return false;
        if ((500 + 100 * g < d && d <= 600 + 100 * g) || d > 800) return true;
        return 200 + 100 * g < d && d <= 300 + 100 * g && Material(r) &&
               (r.Restriction == 0 || r.Restriction == 24000);
      });
      FCursorFile = "cursor\\cur11_02.ani";
    } else {
      // With any other tool the skill level is not tested, so recipes the player has not yet
      // mastered are listed too. Recipes of skill 190011 are left out.
      scan([&](int32_t n, const TComPosRecipe& r) {
        return IsRecipeOffered(c, n) && thousands(r) == c && r.Skills[0].SkillId != 190011;
      });
      // The conditional binds more loosely than ||, so classes 11 to 15 and 18 take the first
      // cursor and the others the second.
      FCursorFile = InRange(c, 11, 15) || c == 18 ? "cursor\\cur11_02.ani" : "cursor\\cur04_02.ani";
    }
    if (OwnRole) OwnRole->FWorkTool2 = held;
    return;
  }
  if (c == 23 || c == 24) {
    // Only this local copy is mapped, so the player's field needs no restoring. Without a tool
    // that maps to 45245 to 45247 the list stays empty, though the cursor is still set.
    uint32_t tool = OwnRole ? OwnRole->FWorkTool2 : 0;
    if (InRange(int32_t(tool), 45299, 45301)) tool -= 45299 - 45245;
    else if (InRange(int32_t(tool), 45351, 45353)) tool -= 45351 - 45245;
    if (InRange(int32_t(tool), 45245, 45247)) {
      const int32_t g = int32_t(tool) - 45245;
      scan([&](int32_t, const TComPosRecipe& r) {
        const int32_t d = r.ProductCode - 1000 * c;
        const bool own = thousands(r) == c && 500 + 100 * g < d && d < 600 + 100 * g;
        // These four codes are listed for category 24 as well as 23, since the class test applies
        // only to the tool's own window. They need the skill like the others.
        const bool extra = InRange(r.ProductCode, 23047, 23050) && Material(r) && Plain(r);
        return (own || extra) && Skill(r);
      });
    }
    FCursorFile = "cursor\\cur11_02.ani";
    return;
  }
  if (InRange(c, 101, 113)) {
    const TPartClass& part = kPartClasses[c - 101];
    scan([&](int32_t, const TComPosRecipe& r) {
      const int32_t p = r.ProductCode;
      return InRange(p, part.First, part.Last) || p == part.Extra[0] || p == part.Extra[1] ||
             p == part.Extra[2];
    });
    FCursorFile = c <= 106 ? "cursor\\cur11_02.ani" : "cursor\\cur04_02.ani";
    return;
  }

  // Stations.
  switch (c) {
    case 41001:
      scan([&](int32_t n, const TComPosRecipe& r) { return IsRecipeOffered(41001, n) && NotRecyclable(r); });
      FCursorFile = "cursor\\cur10_02.ani";
      return;
    case 41003: case 41006: case 41027:
      fixed({44314, 44315, 44316, 44334, 49510, 49511});
      FCursorFile = "cursor\\cur04_02.ani";
      showSkill(3);
      return;
    case 41010: case 41055: {
      // One pass per class puts the 31xxx products ahead of the 32xxx ones; a single pass would
      // mix them in file order.
      for (const int32_t t : {31, 32})
        scan([&](int32_t, const TComPosRecipe& r) {
          return thousands(r) == t && Material(r) && Plain(r) && r.Skills[0].SkillId <= 200000;
        });
      const uint32_t tool = OwnRole ? OwnRole->FWorkTool2 : 0;
      if (tool == 45003 || tool == 45019) FCursorFile = "cursor\\cur15_02.ani";
      else if (tool == 45004) FCursorFile = "cursor\\cur16_02.ani";
      else if (tool == 45009 || tool == 45022) FCursorFile = "cursor\\cur04_02.ani";
      else if (tool == 45012) FCursorFile = "cursor\\cur02_02.ani";
      return;
    }
    case 41011:
      fixed({44329, 44330, 44331, 44335});
      FCursorFile = "cursor\\cur04_02.ani";
      showSkill(3);
      return;
    case 41037:
      FSkipMaterials = true;
      scan([&](int32_t, const TComPosRecipe& r) {
        const int32_t p = r.ProductCode;
        // The last excluded block, 49053 to 49063, is the list of category 99, which also skips
        // the material check.
        return InRange(p, 49000, 49499) && Material(r) && Plain(r) && !InRange(p, 49001, 49006) &&
               p != 49008 && !InRange(p, 49053, 49063);
      });
      FCursorFile = "cursor\\cur10_02.ani";
      return;
    case 42001:
      fixed({44157, 44158, 44159, 44160, 44161, 44168, 44170});
      FCursorFile = "cursor\\cur03_02.ani";
      showSkill(1);
      return;
    case 42002:
      fixed({44317, 44318, 44319, 44320, 44321, 44322, 44323, 44324, 44325, 44326, 44327, 44328,
             44333});
      FCursorFile = "cursor\\cur03_02.ani";
      showSkill(5);
      return;
    case 42003:
      fixed({44008, 44009, 44010, 44011, 44012, 44013, 44014, 44024});
      FCursorFile = "cursor\\cur09_02.ani";
      showSkill(6);
      return;
    case 42115: case 42116: {
      const int32_t base = c == 42115 ? 59001 : 59301;
      // Three runs of seven are added without looking for a recipe: for 42115 these are 59001 to
      // 59007, 59034 to 59040 and 59067 to 59073.
      for (const int32_t start : {base, base + 33, base + 66})
        for (int32_t p = start; p <= start + 6; ++p) AddProduct(uint16_t(p));
      FCursorFile = c == 42115 ? "cursor\\cur09_02.ani" : "cursor\\cur03_02.ani";
      showSkill(c == 42115 ? 6 : 1);
      return;
    }
    default: break;
  }
  if (InRange(c, 41262, 41267)) {
    // Without the control form the set number is 0, which matches none of the sets 1 to 7, so the
    // list is empty.
    const int32_t set = ControlForm ? ControlForm->FSetNumber : 0;
    scan([&](int32_t, const TComPosRecipe& r) { return InFurnitureSet(c, set, r.ProductCode); });
    return;
  }

  // Composition tools.
  if (InSpans(kGradeTools59, c) || InSpans(kGradeTools61, c) || InSpans(kGradeTools31, c)) {
    const int32_t t = InSpans(kGradeTools59, c) ? 59 : InSpans(kGradeTools61, c) ? 61 : 31;
    scan([&](int32_t, const TComPosRecipe& r) {
      const int32_t d = r.ProductCode - 1000 * t;
      // Tools of the 31 group also list everything above 31900, whatever their grade: 45242 gives
      // 31601 to 31633 and 31901 to 31999.
      const bool range = thousands(r) == t && ((lo < d && d < hi) || (t == 31 && r.ProductCode > 31900));
      return range && MaterialPlainSkill(r);
    });
    return;
  }
  if (c == 45244) {
    scan([&](int32_t, const TComPosRecipe& r) {
      const int32_t p = r.ProductCode;
      // The window 45201 to 45361 needs material, no restriction and the skill. The separate codes
      // below need only the skill.
      if (thousands(r) == 45 && lo < p - 45000 && p - 45000 < hi && Material(r) && Plain(r) && Skill(r))
        return true;
      return (p == 58214 || InRange(p, 58535, 58538) || InRange(p, 45033, 45040)) && Skill(r);
    });
    return;
  }
  for (const TWorkToolRange& w : kWorkToolRanges)
    if (w.Tools[0] == c || w.Tools[1] == c) {
      const bool bare = c == 45402 || c == 45422;  // no further test
      scan([&](int32_t, const TComPosRecipe& r) {
        return InRange(r.ProductCode, w.First, w.Last) && (bare || MaterialPlainSkill(r));
      });
      if (c == 45411 || c == 45431) {
        FCursorFile = "cursor\\cur03_02.ani";
        showSkill(5);
      }
      return;
    }

  // Items that open composition.
  switch (c) {
    case 40145:
      scan([&](int32_t, const TComPosRecipe& r) {
        const int32_t p = r.ProductCode;
        // The material and restriction tests belong to class 43 alone; the other ranges and
        // classes are taken unconditionally.
        return InRange(p, 28045, 28051) || InRange(p, 28100, 28142) || thousands(r) == 42 ||
               thousands(r) == 46 || (thousands(r) == 43 && Material(r) && Plain(r));
      });
      FCursorFile = "cursor\\cur51_02.ani";
      return;
    case 45011: case 45024:
      scan([&](int32_t n, const TComPosRecipe& r) {
        int row = 0;
        // Items of kind 39 are kept out unless their code is 49500 or higher; other kinds pass at
        // any code.
        const bool kindOk = GetItemRecord(r.ProductCode, row).Kind != 39 || r.ProductCode > 49499;
        return IsRecipeOffered(c, n) && r.ProductCode != 48024 && NotRecyclable(r) && kindOk;
      });
      FCursorFile = "cursor\\cur02_02.ani";
      return;
    case 45017:
      scan([&](int32_t, const TComPosRecipe& r) {
        return InRange(r.ProductCode, 28063, 28098) || InRange(r.ProductCode, 29008, 29016);
      });
      FCursorFile = "cursor\\cur51_02.ani";
      return;
    case 45031:
      scan([&](int32_t, const TComPosRecipe& r) { return InRange(r.ProductCode, 58027, 58031); });
      FCursorFile = "cursor\\cur51_02.ani";
      return;
    case 58098: {
      static constexpr TCodeSpan kCodes[] = {{28005, 28005}, {28007, 28007}, {28027, 28027},
                                             {28048, 28048}, {28144, 28154}, {28256, 28256},
                                             {58032, 58097}};
      scan([&](int32_t, const TComPosRecipe& r) { return InSpans(kCodes, r.ProductCode); });
      FCursorFile = "cursor\\cur51_02.ani";
      return;
    }
    default: break;
  }

  // Practice ranges: the leading run of products the skill's level allows.
  if (IsPracticeCategory(c)) {
    const Composition::TPracticeRange* range = Composition::FindPracticeRange(c);
    // Range cannot be null here, because IsPracticeCategory has just made the same lookup. Without
    // a player the level is 0.
    const int32_t level = OwnRole ? OwnRole->GetHighSkillLevel(range->Kind, range->Id) : 0;
    for (int32_t o = 0; o < 30; ++o) {
      const int32_t n = Composition::RecipeNumber(c + o);
      // A product without a recipe, or beyond the level, ends the run.
      if (n == 0 || RecipeOf(n).Skills[0].SkillLevel > level) break;
      // Writing at index o leaves no gap, since the loop stops at the first refusal. It also means
      // that a later product with a lower level is not reached, so the range must be ordered by
      // rising skill level.
      FProducts[o] = uint16_t(c + o);
      int row = 0;
      if (FRecipeList) FRecipeList->AddItem(GetItemRecord(uint16_t(c + o), row).Name.Text());
    }
    return;
  }

  // Special lists.
  if (c == 99) {
    FSkipMaterials = true;
    scan([&](int32_t, const TComPosRecipe& r) {
      return InRange(r.ProductCode, 49053, 49063) && Material(r) && Plain(r);
    });
    return;
  }
  if (c == 201) {
    scan([&](int32_t, const TComPosRecipe& r) {
      return r.Restriction == 27001 && Material(r) && r.Skills[0].SkillId <= 200000;
    });
    return;
  }
  if (InRange(c, 93, 97) || InRange(c, 160, 162)) {
    // ZoneProducts fixes the order, with part one ahead of the rounds; AddProduct still applies
    // the limit of 256. A category that matches no branch ends with an empty list.
    for (const uint16_t p : ZoneProducts(c)) AddProduct(p);
    return;
  }
}

// --- The zone categories -----------------------------------------------------------------------

namespace {

struct TZoneQuery {
  int32_t K = 0;       // the mapped category
  int32_t A = 0, B = 0;  // the zone's level bytes, A 0: no part two
  int32_t Rounds = 0;  // j runs 1..Rounds
};

TZoneQuery ZoneQuery(int32_t Category) {
  TZoneQuery q;
  // Several categories share a list: 96 and 160 use 97, 97 and 162 use 96, and 161 uses 95. Note
  // that 96 and 97 change places. K is thus 93 to 97, and K - 92 is 1 to 5.
  q.K = Category == 96 || Category == 160   ? 97
        : Category == 97 || Category == 162 ? 96
        : Category == 161                   ? 95
                                            : Category;
  int32_t z = SceneCtrl ? SceneCtrl->FMapNo % 9600 : 0;
  // Numbers 1 to 5 stand, while those above lose 5 once: 8 becomes 3 and 13 becomes 8. 14 becomes
  // 9 and falls outside the table.
  if (z > 5) z -= 5;
  // Outside zones 1-8 part two lists nothing.
  // The zone's two level values are its sacred beast's level and step.
  if (z < 1 || z > 8) return q;
  q.A = HolyBeastZones[z - 1].Branch;
  q.B = HolyBeastZones[z - 1].Level;
  // With A = 3, B = 4 and K = 95 this is (400 + 30 + 3) / 100 = 4. As long as A is below 10 the
  // lower digits cannot carry, so the number of rounds equals B.
  if (q.A != 0) q.Rounds = (100 * q.B + 10 * q.A + q.K - 92) / 100;
  return q;
}

bool ZonePartOne(const TComPosRecipe& R, int32_t K) {
  // K + 24908 is the same as 25000 + (K - 92), so K = 95 asks for restriction 25003. Part one does
  // not depend on the zone.
  return R.Restriction == K + 24908 && Material(R) && R.Skills[0].SkillId <= 200000;
}

}  // namespace

std::vector<uint16_t> ZoneProducts(int32_t Category) {
  const TZoneQuery q = ZoneQuery(Category);
  const int32_t scanned = ComPos ? std::min(ComPos->Count(), kLastScanned) : 0;
  std::vector<uint16_t> out;
  // Part two lists round j's recipes after round j - 1's: one pass sorts
  // them into their rounds.
  std::vector<std::vector<uint16_t>> rounds(size_t(std::max(q.Rounds, 0)));
  // A round's restriction is this base plus 100 times its number. With A = 3 and K = 95 the base
  // is 25033, and restriction 25233 belongs to round 2.
  const int32_t base = 25000 + 10 * q.A + (q.K - 92);
  for (int32_t n = 1; n <= scanned; ++n) {
    const TComPosRecipe& r = ComPos->Recipe(n);
    if (ZonePartOne(r, q.K)) out.push_back(r.ProductCode);
    if (q.Rounds <= 0 || !Material(r)) continue;
    const int32_t rest = r.Restriction - base;
    // The lower bound shuts out the base itself and anything beneath it; the upper one keeps the
    // index inside the vector. Restriction 25233 leaves 200 and goes to index 1.
    if (rest >= 100 && rest % 100 == 0 && rest / 100 <= q.Rounds)
      rounds[size_t(rest / 100 - 1)].push_back(r.ProductCode);
  }
  for (const std::vector<uint16_t>& round : rounds) out.insert(out.end(), round.begin(), round.end());
  return out;
}

// The result must equal that of ZoneProducts, including the order: file order within part one and
// within each round. A change to the restriction rule belongs in both functions. This one reads
// the recipes Rounds + 1 times.
std::vector<uint16_t> ZoneProductsByRounds(int32_t Category) {
  const TZoneQuery q = ZoneQuery(Category);
  const int32_t scanned = ComPos ? std::min(ComPos->Count(), kLastScanned) : 0;
  std::vector<uint16_t> out;
  for (int32_t n = 1; n <= scanned; ++n)
    if (ZonePartOne(ComPos->Recipe(n), q.K)) out.push_back(ComPos->Recipe(n).ProductCode);
  for (int32_t j = 1; j <= q.Rounds; ++j)
    for (int32_t n = 1; n <= scanned; ++n) {
      const TComPosRecipe& r = ComPos->Recipe(n);
      if (r.Restriction == 25000 + 100 * j + 10 * q.A + (q.K - 92) && Material(r))
        out.push_back(r.ProductCode);
    }
  return out;
}
