// The contest windows the world's exit frees.
#include "contests/WCGForm.h"
#include "shell/world_stage_hooks.h"

void Contests::RegisterWorldStageHooks(TWorldStageHooks& Hooks) {
  Hooks.WorldWindows.Add({"Warkind19Form", 0, 180, {}, FreeWindowSlot(Warkind19Form)});
}
