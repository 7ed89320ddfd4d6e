// The war mode's tables: the hero kinds and skill notes read from the data
// folder, the hero names, figures and statues, and the fourteen hero slots.
#include "contests/war_tables.h"

#include <cstring>

#include "platform/gb_text.h"

uint8_t DotaHeroKinds[DotaHeroKindCount][DotaHeroKindSize];
uint8_t DotaNotes[DotaNoteCount][DotaNoteSize];
TDotaHeroSlot DotaHeroSlots[DotaHeroSlotCount + 1];

void ClearDotaHeroSlots() {
  for (TDotaHeroSlot& slot : DotaHeroSlots) slot = TDotaHeroSlot{};
}

int32_t FindDotaHeroSlot(int32_t PlayerId) {
  for (int32_t s = 1; s <= DotaHeroSlotCount; ++s)
    if (DotaHeroSlots[s].PlayerId == PlayerId) return s;
  return 0;
}

std::string DotaHeroName(int32_t Kind) {
  static const char* const Names[] = {
#define DOTA_HERO_NAME(Kind, Name) Name,
#include "contests/dota_hero_names.def"
#undef DOTA_HERO_NAME
  };
  if (Kind < 0 || Kind >= int32_t(sizeof Names / sizeof Names[0])) return std::string();
  return GB(Names[Kind]);
}
