// The trade windows the world's exit frees.
#include "shell/world_stage_hooks.h"
#include "trade/mall.h"

void Trade::RegisterWorldStageHooks(TWorldStageHooks& Hooks) {
  Hooks.WorldWindows.Add({"Gorp_store", 0, 260, {}, FreeWindowSlot(Gorp_store)});
}
