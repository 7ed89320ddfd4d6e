// The luck-game windows the world's exit frees.
#include "games/luck/slot_machine.h"
#include "shell/world_stage_hooks.h"

void Games::RegisterWorldStageHooks(TWorldStageHooks& Hooks) {
  Hooks.WorldWindows.Add({"Dorv_Laba", 0, 250, {}, FreeWindowSlot(Dorv_Laba)});
}
