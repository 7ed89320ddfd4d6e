// The martial-art rules of the battle, at their least: what the battle's
// action pacing asks of them. The timing table and the rest of the rules
// are not built yet: every art lasts 300 ms and none is unslowed.
#include "skills/rules/battle_skill_rules.h"

#include "role/wb_role.h"

int32_t GetArtAnimationTime(int32_t, int32_t) { return 300; }

int32_t GetSlownessByLevel(int32_t Level) {
  if (Level < 20 || Level > 600) return 10;
  if (Level < 40) return 9;
  if (Level < 60) return 8;
  if (Level < 80) return 6;
  if (Level < 100) return 4;
  if (Level < 300) return 2;
  return 0;
}

bool HasPaceArt() { return OwnRole && OwnRole->FindArt(3004) >= 0; }

bool IsUnslowedArt(int32_t) { return false; }
