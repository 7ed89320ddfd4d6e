/*
 * Sorts tool item codes into families and answers the questions that using one raises, mostly from
 * constant tables of code ranges. The lookups change nothing and report a miss through their
 * return value, so a caller picks the family with ToolItemKind first and then asks the function
 * that fits it. RefuseToolUse is the gate: it shows its own notice and answers true when the use
 * has to stop. SetWorkMode and OpenClassChoice work on windows held in globals and allow for these
 * not existing yet.
 */
#include "items/tool_items.h"

#include <memory>

#include "chat/notice.h"
#include "items/ComChoose.h"
#include "items/code_ranges.h"
#include "items/item_use.h"
#include "scene/game_input.h"
#include "skills/advanced/HighLevelSkill.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

// Exploring tools: kind and tier by code (three codes per row).
struct TExplore {
  // Three item codes that lead to the same list: 45201, 45256 and 45308 all give kind 6, tier 1.
  uint16_t Codes[3];
  uint8_t Kind, Tier;
};
constexpr TExplore kExplore[] = {
    {{45201, 45256, 45308}, 6, 1},  {{45202, 45257, 45309}, 6, 2}, {{45203, 45258, 45310}, 6, 3},
    {{45206, 45261, 45313}, 1, 1},  {{45207, 45262, 45314}, 1, 2}, {{45208, 45263, 45315}, 1, 3},
    {{45210, 45265, 45317}, 10, 1}, {{45221, 45276, 45328}, 9, 1}, {{45222, 45277, 45329}, 9, 2},
    {{45223, 45278, 45330}, 9, 3}};

// Compares the code with every entry of every row, which is cheap for thirty codes. The result
// points into the constant table, so it stays valid; null means the code is no exploring tool.
const TExplore* FindExplore(uint16_t Code) {
  for (const TExplore& e : kExplore)
    for (const uint16_t c : e.Codes)
      if (c == Code) return &e;
  return nullptr;
}

// The work-skill record a composition tool needs above 0; -1 none.
constexpr TCodeRule<int8_t> kWorkSkillNeeded[] = {
    {45402, 45402, 5},  {45404, 45404, 0},  {45406, 45407, 9},  {45409, 45410, 4},
    {45411, 45411, 9},  {45412, 45413, 2},  {45414, 45414, 6},  {45418, 45418, 10},
    {45419, 45419, 1},  {45422, 45422, 5},  {45424, 45424, 0},  {45426, 45427, 9},
    {45429, 45430, 4},  {45431, 45431, 9},  {45432, 45433, 2},  {45434, 45434, 6},
    {45438, 45438, 10}, {45439, 45439, 1}};

// First and last code of each range, both included. The rows ascend and don't overlap, so a code
// has one family at most, and codes in the gaps, such as 45307, have none. The rows marked Explore
// cover exactly the codes of kExplore; a code added to one table only would be given a family
// without a list, or a list that its family never leads to.
constexpr TCodeRule<TToolItem> kTools[] = {
    {16121, 16125, TToolItem::FishingHand},  {40145, 40145, TToolItem::Category40145},
    {44201, 44205, TToolItem::HandTool},     {44211, 44211, TToolItem::HandTool},
    {44218, 44222, TToolItem::HandTool},     {44226, 44229, TToolItem::HandTool},
    {44231, 44231, TToolItem::HandTool},     {45001, 45001, TToolItem::SpotTool},
    {45002, 45002, TToolItem::Fishing},      {45003, 45004, TToolItem::SecondTool},
    {45006, 45006, TToolItem::ClassWindow},  {45007, 45007, TToolItem::SpotTool},
    {45009, 45009, TToolItem::SecondTool},   {45010, 45010, TToolItem::SpotTool},
    {45011, 45011, TToolItem::CategoryTwoLinked}, {45012, 45013, TToolItem::SecondTool},
    {45014, 45014, TToolItem::SpotTool},     {45017, 45017, TToolItem::Category45017},
    {45018, 45018, TToolItem::SpotTool},     {45019, 45019, TToolItem::SecondTool},
    {45020, 45020, TToolItem::ClassWindow},  {45021, 45021, TToolItem::SpotTool},
    {45022, 45022, TToolItem::SecondTool},   {45023, 45023, TToolItem::SpotTool},
    {45024, 45024, TToolItem::CategoryTwoLinked}, {45025, 45025, TToolItem::SecondTool},
    {45026, 45026, TToolItem::SpotTool},     {45031, 45031, TToolItem::PoisonCategory},
    {45033, 45040, TToolItem::SpotTool},     {45201, 45203, TToolItem::Explore},
    {45204, 45204, TToolItem::CursorTool},   {45205, 45205, TToolItem::CategoryTwo},
    {45206, 45208, TToolItem::Explore},      {45209, 45209, TToolItem::CategoryTwo},
    {45210, 45210, TToolItem::Explore},      {45211, 45211, TToolItem::CursorTool},
    {45212, 45213, TToolItem::CategoryTwo},  {45214, 45214, TToolItem::SpotTool},
    {45215, 45220, TToolItem::CategoryTwo},  {45221, 45223, TToolItem::Explore},
    {45224, 45226, TToolItem::CategoryTwo},  {45227, 45229, TToolItem::Restore},
    {45230, 45232, TToolItem::CategoryOne},  {45233, 45235, TToolItem::InviteTool},
    {45236, 45238, TToolItem::CategoryOne},  {45239, 45244, TToolItem::CategoryTwo},
    {45245, 45247, TToolItem::CategoryOne},  {45251, 45251, TToolItem::CursorTool},
    {45252, 45255, TToolItem::CategoryTwo},  {45256, 45258, TToolItem::Explore},
    {45259, 45259, TToolItem::CursorTool},   {45260, 45260, TToolItem::CategoryTwo},
    {45261, 45263, TToolItem::Explore},      {45264, 45264, TToolItem::CategoryTwo},
    {45265, 45265, TToolItem::Explore},      {45266, 45266, TToolItem::CursorTool},
    {45267, 45268, TToolItem::CategoryTwo},  {45269, 45269, TToolItem::SpotTool},
    {45270, 45275, TToolItem::CategoryTwo},  {45276, 45278, TToolItem::Explore},
    {45279, 45281, TToolItem::CategoryTwo},  {45282, 45284, TToolItem::Restore},
    {45285, 45287, TToolItem::CategoryOne},  {45288, 45290, TToolItem::InviteTool},
    {45291, 45293, TToolItem::CategoryOne},  {45294, 45298, TToolItem::CategoryTwo},
    {45299, 45301, TToolItem::CategoryOne},  {45302, 45302, TToolItem::CursorTool},
    {45303, 45306, TToolItem::CategoryTwo},  {45308, 45310, TToolItem::Explore},
    {45311, 45311, TToolItem::CursorTool},   {45312, 45312, TToolItem::CategoryTwo},
    {45313, 45315, TToolItem::Explore},      {45316, 45316, TToolItem::CategoryTwo},
    {45317, 45317, TToolItem::Explore},      {45318, 45318, TToolItem::CursorTool},
    {45319, 45320, TToolItem::CategoryTwo},  {45321, 45321, TToolItem::SpotTool},
    {45322, 45327, TToolItem::CategoryTwo},  {45328, 45330, TToolItem::Explore},
    {45331, 45333, TToolItem::CategoryTwo},  {45334, 45336, TToolItem::Restore},
    {45337, 45339, TToolItem::CategoryOne},  {45340, 45342, TToolItem::InviteTool},
    {45343, 45345, TToolItem::CategoryOne},  {45346, 45350, TToolItem::CategoryTwo},
    {45351, 45353, TToolItem::CategoryOne},  {45354, 45354, TToolItem::CursorTool},
    {45355, 45358, TToolItem::CategoryTwo},  {45401, 45401, TToolItem::SpotTool},
    {45402, 45402, TToolItem::CategoryTwo},  {45403, 45403, TToolItem::SpotTool},
    {45404, 45404, TToolItem::CategoryTwo},  {45405, 45405, TToolItem::WorkFishing},
    {45406, 45407, TToolItem::CategoryTwo},  {45408, 45408, TToolItem::SpotTool},
    {45409, 45414, TToolItem::CategoryTwo},  {45415, 45415, TToolItem::CategoryOne},
    {45416, 45416, TToolItem::InviteTool},   {45417, 45417, TToolItem::CategoryOne},
    {45418, 45419, TToolItem::CategoryTwo},  {45420, 45420, TToolItem::CategoryOne},
    {45421, 45421, TToolItem::SpotTool},     {45422, 45422, TToolItem::CategoryTwo},
    {45423, 45423, TToolItem::SpotTool},     {45424, 45424, TToolItem::CategoryTwo},
    {45425, 45425, TToolItem::WorkFishing},  {45426, 45427, TToolItem::CategoryTwo},
    {45428, 45428, TToolItem::SpotTool},     {45429, 45434, TToolItem::CategoryTwo},
    {45435, 45435, TToolItem::CategoryOne},  {45436, 45436, TToolItem::InviteTool},
    {45437, 45437, TToolItem::CategoryOne},  {45438, 45439, TToolItem::CategoryTwo},
    {45440, 45440, TToolItem::CategoryOne},  {55001, 55003, TToolItem::HandTool},
    {55028, 55048, TToolItem::HandTool},     {58098, 58098, TToolItem::SectCategory},
    {59601, 59630, TToolItem::Seed},         {59634, 59663, TToolItem::Seed},
    {59667, 59696, TToolItem::Seed}};

}  // namespace

// A code outside all ranges of kTools comes back as None, so this also tells whether a code is a
// tool at all.
TToolItem ToolItemKind(uint16_t Code) { return FindCodeRule(kTools, Code, TToolItem::None); }

// Kind and Grade are written only on success; after false they still hold what the caller put
// there. Example: 45277 stands in the row of 45222 and gives kind 9, grade 2.
bool ExploreToolList(uint16_t Code, uint8_t& Kind, uint8_t& Grade) {
  const TExplore* e = FindExplore(Code);
  if (!e) return false;
  Kind = e->Kind;
  Grade = e->Tier;
  return true;
}

// Record 0 is a real answer (45404 and 45424 need it), so callers must compare with -1 and not
// test for zero.
int8_t ToolSkillRecord(uint16_t Code) { return FindCodeRule(kWorkSkillNeeded, Code, int8_t(-1)); }

// The code is not checked for being a spot tool, so on any map but these two every code gets true.
bool SpotToolAllowedOnMap(uint16_t Code, int32_t Map) {
  if (Map == 9122)
    for (const uint16_t c : {45403, 45423, 45007, 45021, 45034, 45038})
      if (c == Code) return true;
  if (Map == 9123)
    for (const uint16_t c : {45401, 45421, 45010, 45023, 45035, 45039})
      if (c == Code) return true;
  // Reached on the two restricted maps only when the code was not in that map's list. Example:
  // 45403 is accepted on 9122 but falls through to false here on 9123.
  return Map != 9122 && Map != 9123;
}

// Six codes have a file of their own; every other code, not just the third group, gets ThirdGroup
// back. That is the caller's own pointer, so its text must live as long as the result is used.
const char* SpotToolCursorFile(uint16_t Code, const char* ThirdGroup) {
  switch (Code) {
    case 45204: case 45259: case 45311: return "cursor\\cur08_03.ani";
    case 45211: case 45266: case 45318: return "cursor\\cur14_03.ani";
    default: return ThirdGroup;
  }
}

// Without the window the mode is dropped, not kept for later.
void SetWorkMode(uint8_t Mode) {
  if (HighLevelSkill) HighLevelSkill->SetWorkMode(Mode);
}

// The window is made on the first call and kept in ComChooseForm1, which owns it; the menu handler
// is handed a plain pointer.
void OpenClassChoice(int32_t Station) {
  if (!ComChooseForm1) {
    ComChooseForm1 = std::make_unique<TMirt_ComChooseForm1>();
    if (MenuHandler) MenuHandler->AddForm(ComChooseForm1.get());
  }
  // Filled again on every call and before showing, because the kept window may still list the
  // classes of an earlier Station.
  ComChooseForm1->FillClasses(Station);
  if (MenuHandler) MenuHandler->ShowForm(ComChooseForm1.get());
}

// True means refused, with the player already told why. False means either allowed or not gated at
// all: 45001 lies in neither span and leaves at the first test.
bool RefuseToolUse(uint16_t Code) {
  // The split around 45307 follows kTools, which has no row for that code. The spans are otherwise
  // wider than the table: 45248 to 45250 count as trade tools here although they have no family.
  const bool trade = (Code >= 45201 && Code <= 45306) || (Code >= 45308 && Code <= 45358);
  const bool mastery = Code >= 45401 && Code <= 45440;
  if (!trade && !mastery) return false;
  const Twb_Man* own = OwnMan();
  // The team is tested before the skill, so a player who fails both sees the team notice. With no
  // own character the team test is passed over and the skill alone decides.
  if (own && own->FGroupId != 0) {
    Notice("组队中 不能工作");
    return true;
  }
  // The early return above leaves exactly one of the two flags set, so testing trade is enough to
  // choose the right skill check.
  if (trade ? !Tpelk_HighLevelSkill::HasToolSkill(Code) : !Tpelk_HighLevelSkill::HasToolMastery(Code)) {
    Notice("无此进阶技能 无法使用此工具");
    return true;
  }
  return false;
}
