// The sacred beasts of the headquarters zones: the server tells their
// growth and feeding through 169, and each beast's figure on the map
// follows its level and step. The records are the territory's
// (HolyBeastZones): Branch holds the level, Level the step, Experience the
// feeding total.
#include <cstdint>
#include <string>

#include "chat/notice.h"
#include "contests/contest_messages.h"
#include "platform/gb_text.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "social/org/holy_beast.h"
#include "social/org/territory_menu.h"
#include "world/wb_npc.h"

namespace {

// The figures of beasts 1-5: before the first level, and the first of the
// grown ones.
constexpr int32_t YoungFigures[5] = {41051, 41053, 41054, 41056, 41052};
constexpr int32_t GrownFigures[5] = {44000, 44015, 44030, 44045, 44060};

// 51: records [beast][level][step] to the end.
void OnBeastGrowth(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const size_t n = BodyRecords(Body, 1, 3);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 1 + 3 * i;
    const uint8_t beast = BodyByte(Body, at);
    if (beast < 1 || beast > 8) return;
    HolyBeastZones[beast - 1].Branch = BodyByte(Body, at + 1);
    HolyBeastZones[beast - 1].Level = BodyByte(Body, at + 2);
    UpdateHolyBeastFigure(beast);
  }
}

// 53 and 54: [contribution:4][feeding total:4]. On a headquarters map the
// total is its beast's; 54 tells both numbers.
void OnBeastFeeding(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t contribution = BodyInt32(Body, 1), total = BodyInt32(Body, 5);
  HolyBeastContribution = contribution;
  const int32_t beast = TerritoryOfMap(OwnMapNo());
  if (beast >= 1) {
    HolyBeastZones[beast - 1].Experience = total;
    UpdateHolyBeastFigure(beast);
    if (NewHoly) NewHoly->FExp = total;
  }
  if (uint8_t(Body[0]) != 54) return;
  Notice(GB("此次贡献喂养值:") + std::to_string(contribution), 2);
  Notice(GB("圣兽累计喂养值:") + std::to_string(total), 2);
}

}  // namespace

bool UpdateHolyBeastFigure(int32_t Beast) {
  if (Beast < 1 || Beast > 8) return false;
  THolyBeastRecord& beast = HolyBeastZones[Beast - 1];
  const int32_t level = beast.Branch, step = beast.Level;
  if (Beast <= 5) {
    const int32_t c = step + level * 5 - 5;
    if (level == 0) beast.Figure = YoungFigures[Beast - 1];
    else if (c <= 255) beast.Figure = GrownFigures[Beast - 1] + c;
    return true;
  }
  // Beasts 6-8: one figure before the first level, then one for every two
  // steps up to step 5.
  const int32_t base = 41391 + (Beast - 6);
  if (level == 0) beast.Figure = base;
  else if (step <= 5) beast.Figure = base + 3 * (step / 2);
  return true;
}

void RegisterSacredBeasts(SubcodeTable& Table) {
  Table.Register(51, 51, "OnBeastGrowth", OnBeastGrowth);
  Table.Register(53, 54, "OnBeastFeeding", OnBeastFeeding);
}
