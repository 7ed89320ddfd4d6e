#pragma once
// The seventeen timed-effect records of the high-level skill window as both
// item-use dispatchers read and fill them.
#include <cstdint>

#include "skills/advanced/HighLevelSkill.h"

// Record Slot (0-16); null without the window or outside the records.
inline Tpelk_HighLevelSkill::TEffectItemSlot* EffectSlot(int32_t Slot) {
  if (!HighLevelSkill || Slot < 0 || Slot >= Tpelk_HighLevelSkill::EffectItemSlotCount)
    return nullptr;
  return &HighLevelSkill->FEffectItemSlots[Slot];
}

// Record Slot runs: its start tick is set.
inline bool SlotRunning(int32_t Slot) {
  const auto* slot = EffectSlot(Slot);
  return slot && slot->StartTick != 0;
}
