// The war mode's tables: the hero kinds and skill notes read from the data
// folder, the hero names, figures and statues, and the fourteen hero slots.
#include "battle/war_tables.h"

TDotaHeroKind DotaHeroKinds[DotaHeroKindCount];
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

const char* const DotaHeroNames[DotaHeroKindCount + 1] = {
#define DOTA_HERO_NAME(Kind, Name) Name,
#include "battle/dota_hero_names.def"
#undef DOTA_HERO_NAME
};
static_assert(0
#define DOTA_HERO_NAME(Kind, Name) +1
#include "battle/dota_hero_names.def"
#undef DOTA_HERO_NAME
                  == DotaHeroKindCount + 1,
              "a name for every hero kind and the random hero");
