// The trade windows the world's exit frees.
#include "shell/world_stage_hooks.h"
#include "trade/mall.h"
#include "trade/stall_windows.h"

void Trade::RegisterWorldStageHooks(TWorldStageHooks& Hooks) {
  Hooks.WorldWindows.Add({"Gorp_store", 0, 260, {}, FreeWindowSlot(Gorp_store)});
}

void Trade::RegisterStageEvents(TStageEvents& Events) {
  // Scene 66 packs the B stall up: its stocking, pricing and trade windows
  // go with it. The K stall is the server's to end; its window stays.
  Events.MapChange.Add("stall packed on scene 66", MapChangeMark::Done + 10, [](int32_t, int32_t Map) {
    if (Map != 66) return;
    TB_StallInOutItemForm::Close();
    TB_SetItemPriceForm::Close();
    TB_InputPriceForm::Close();
    TB_StallTradeForm::Close();
  });
}
