// The trade windows the world's exit frees, the pick-up box of the world
// stage and the trade steps of its events.
#include <utility>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "shell/world_stage_hooks.h"
#include "trade/bank.h"
#include "trade/mall.h"
#include "trade/shop.h"
#include "trade/stall_windows.h"

void Trade::RegisterWorldStageHooks(TWorldStageHooks& Hooks) {
  Hooks.WorldWindows.Add({"Gorp_store", 0, 260, {}, FreeWindowSlot(Gorp_store)});
  Hooks.GameObjects.Add({"TVW_BackHandle", 10, 10, MakeSlot(BackHandle), FreeSlot(BackHandle)});
}

namespace {

// Maps where no porter may be hired.
bool IsPorterFreeMap(int32_t Map) {
  for (const auto& [first, last] : {std::pair{9116, 9124}, {9134, 9134}, {9141, 9141}, {9801, 9825},
                                    {10100, 10109}, {10200, 10201}, {10300, 10311}, {10400, 10404}})
    if (Map >= first && Map <= last) return true;
  return false;
}

}  // namespace

void Trade::RegisterStageEvents(TStageEvents& Events) {
  // An exit to a map where no porter may be hired dismisses the one hired.
  Events.MapExitTaken.Add("porter dismissed", 0, [](int32_t Target) {
    if (!IsPorterFreeMap(Target) || !PorterHired()) return;
    DismissPorterState();
    if (MsgSender) MsgSender->SendCancelPorter();
    Notice("此地不能雇用脚夫 脚夫功能已被取消");
  });
  // Scene 66 packs the B stall up: its stocking, pricing and trade windows
  // go with it. The K stall is the server's to end; its window stays.
  Events.MapChange.Add("stall packed on scene 66", MapChangeMark::Done + 10, [](int32_t, int32_t Map) {
    if (Map != 66) return;
    TB_StallInOutItemForm::Close();
    TB_SetItemPriceForm::Close();
    TB_InputPriceForm::Close();
    TB_StallTradeForm::Close();
  });
  // The first money button opens the mall.
  Events.MoneyButton.Add("mall", 0, [](int32_t Tag) {
    if (Tag != 0) return;
    if (!Gorp_store) {
      Gorp_store = std::make_unique<TGorp_store>();
      if (MenuHandler) MenuHandler->AddForm(Gorp_store.get());
    }
    Gorp_store->Open();
  });
  // A sect request waits while the NPC shop is up.
  Events.BusyWindowAsked.Add("NPC shop", 0, [](bool& Busy) {
    if (MirtStoreForm) Busy = true;
  });
}
