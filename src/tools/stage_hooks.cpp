// The account windows the world's exit frees.
#include "shell/world_stage_hooks.h"
#include "tools/account/wb_ctrl_expand.h"

void Tools::RegisterWorldStageHooks(TWorldStageHooks& Hooks) {
  TWorldObjects& windows = Hooks.WorldWindows;
  windows.Add({"MonthCardForm", 0, 270, {}, FreeWindowSlot(MonthCardForm)});
  windows.Add({"ShoesOrDrug", 0, 280, {}, FreeWindowSlot(ShoesOrDrug)});
  windows.Add({"MonthCardForm2", 0, 290, {}, FreeWindowSlot(MonthCardForm2)});
  windows.Add({"SelectRechargeForm", 0, 300, {}, FreeWindowSlot(SelectRechargeForm)});
  windows.Add({"UsePointCardForm", 0, 310, {}, FreeWindowSlot(UsePointCardForm)});
  windows.Add({"PhoneRechargeForm", 0, 320, {}, FreeWindowSlot(PhoneRechargeForm)});
}
