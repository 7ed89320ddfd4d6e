/*
 * Compares the own character's values with the minimums of one of three art sets and returns the
 * number of the first check that fails. The order of the checks therefore decides which shortfall
 * is reported when there are several.
 */
#include "items/art_set_requirement.h"

#include "role/wb_role.h"

namespace {

struct TArtSetMinimums {
  int64_t BattleExp;
  uint16_t InnerForce;  // level of 基本内功
  uint32_t Fame, WorldExp;
  uint8_t Insight;
  uint16_t LearnPoints;
};

constexpr TArtSetMinimums Sets[3] = {
    {5000000, 60, 2000, 2000, 45, 65200},
    {10000000, 80, 5000, 5000, 50, 65200},
    {20000000, 100, 10000, 10000, 55, 65200},
};

// Basic skill 6 (基本内功) is entry 5.
constexpr int InnerForceSkill = 5;

}  // namespace

int32_t CheckArtSetRequirement(int32_t SetNo) {
  if (SetNo < 1 || SetNo > 3 || !OwnRole) return 1;
  const TArtSetMinimums& m = Sets[SetNo - 1];
  const Twb_Role& r = *OwnRole;
  // A value equal to its minimum passes: 5000000 battle experience is enough for set 1.
  if (r.GetBattleExp() < m.BattleExp) return 1;
  if (r.FBasicSkills[InnerForceSkill].Level < m.InnerForce) return 2;
  if (r.FFame < m.Fame) return 3;
  if (r.FWorldExp < m.WorldExp) return 4;
  if (r.FInsight < m.Insight) return 5;
  if (r.FLearnPoints < m.LearnPoints) return 6;
  return 0;
}
