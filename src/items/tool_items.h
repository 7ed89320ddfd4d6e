#pragma once
// The tool, work and composition items both item-use dispatchers know: the
// family of a code, the exploring tools' resource lists, the work-skill
// record a composition tool needs, the spot tools of the two work grounds'
// maps, the cursor files of the resource-spot tools, the tools' team and
// skill gate and the class choice window of the composition.
#include <cstdint>

enum class TToolItem : uint8_t {
  None,
  HandTool,           // 44201-..., 55001-...: taken in hand from bag 4
  FishingHand,        // 16121-16125
  Seed,               // 59601-59696
  SpotTool,           // taken in hand, with the work grounds' map rule
  Fishing,            // 45002
  WorkFishing,        // 45405, 45425
  SecondTool,         // 45003, 45004, ...
  CursorTool,         // shape 63
  InviteTool,         // shape 6, the invitation pick
  Explore,
  Restore,
  ClassWindow,        // 45006, 45020: the class choice on 45006
  CategoryOne,        // the class choice on the code
  CategoryTwoLinked,  // 45011, 45024
  CategoryTwo,        // the composition on the code, with the work-skill rule
  Category45017,
  Category40145,
  SectCategory,       // 58098
  PoisonCategory,     // 45031
};

TToolItem ToolItemKind(uint16_t Code);
// The resource list an exploring tool shows: skill kind and grade (the
// fishing-spot tools 45210, 45265, 45317 give grade 1).
bool ExploreToolList(uint16_t Code, uint8_t& Kind, uint8_t& Grade);
// The work-skill record a composition tool needs above level 0; -1 none.
int8_t ToolSkillRecord(uint16_t Code);
// On maps 9122 and 9123 only six spot tools each work; elsewhere all do.
bool SpotToolAllowedOnMap(uint16_t Code, int32_t Map);
// The cursor file of a resource-spot tool (shape 63); the third group
// (45251, 45302, 45354) takes ThirdGroup, which differs by dispatcher.
const char* SpotToolCursorFile(uint16_t Code, const char* ThirdGroup);
// The trade tools (45201-45306, 45308-45358) and the mastery tools
// (45401-45440) are refused, with the notice, in a player team and without
// their advanced skill.
bool RefuseToolUse(uint16_t Code);
// Sets the high-level skill window's work mode (while it exists).
void SetWorkMode(uint8_t Mode);
// Opens the class choice window on Station (made and registered when
// needed) and shows it.
void OpenClassChoice(int32_t Station);
