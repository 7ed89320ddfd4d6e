// What the battle's action pacing asks of the martial-art rules, at its
// least until the rules' own definitions (battle_skill_rules.cpp) are built:
// every art lasts 300 ms, the speed classes by level, art 3004 learned, no
// unslowed art. Weak definitions: the rules' own ones take their place.
#include "skills/rules/battle_skill_rules.h"

#include "role/wb_role.h"

__attribute__((weak)) int32_t GetArtAnimationTime(int32_t, int32_t) { return 300; }

__attribute__((weak)) int32_t GetSlownessByLevel(int32_t Level) {
  if (Level < 20 || Level > 600) return 10;
  if (Level < 40) return 9;
  if (Level < 60) return 8;
  if (Level < 80) return 6;
  if (Level < 100) return 4;
  if (Level < 300) return 2;
  return 0;
}

__attribute__((weak)) bool HasPaceArt() { return OwnRole && OwnRole->FindArt(3004) >= 0; }

__attribute__((weak)) bool IsUnslowedArt(int32_t) { return false; }
