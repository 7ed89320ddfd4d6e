/*
 * Turns a chosen menu entry into the window it opens.
 */
#include "social/ZoneCompound_Pop.h"

#include "skills/advanced/WeapPowerAdd.h"

void Tzov_ZoneCompound_Pop::ChooseEntry(int32_t Entry) {
  if (Entry == 5) OpenWeapPowerAdd();
}
