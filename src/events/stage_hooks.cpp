// The event windows the world's exit frees.
#include "events/day_login.h"
#include "shell/world_stage_hooks.h"

void Events::RegisterWorldStageHooks(TWorldStageHooks& Hooks) {
  Hooks.WorldWindows.Add({"DayLogin", 0, 200, {}, FreeWindowSlot(DayLogin)});
}
