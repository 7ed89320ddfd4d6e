// The shipyard's ship messages (code 186) fed arbitrary bytes. The first
// byte picks the sub-code: the ship lists (14, 15, 44, 47, 49, 83), the
// supply windows (45, and 33 and 73 through the captain's panel) and the
// market (104, then 105 and 106 on it); the rest is the body. Whatever
// arrives, a list keeps one entry per row in each of its columns, every
// kind is 1-8, no price or cost is negative, the lists stay within their
// bounds and the supply keeps its amounts inside its rows.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "travel/shipyard.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckLists() {
  if (const TDorv_MainSelForm* m = Dorv_MainSelForm.get()) {
    const size_t n = m->FRows.size();
    Check(n <= size_t(TDorv_MainSelForm::MaxMarketRows));
    Check(m->FIds.size() == n && m->FPrices.size() == n && m->FNameLengths.size() == n);
    for (int32_t price : m->FPrices) Check(price >= 0);
  }
  if (const TDorv_SelReBuildShip* l = SelReBuildShip.get()) {
    const size_t n = l->FKinds.size();
    Check(n <= size_t(TDorv_SelReBuildShip::MaxRows));
    Check(l->FKindNames.size() == n && l->FShipNames.size() == n);
    for (int32_t kind : l->FKinds) Check(kind >= 1 && kind <= 8);
    const bool ids = l->FMode != 1 && l->FMode != 6;
    Check(l->FIds.size() == (ids ? n : 0) && l->FNeedsRepair.size() == (ids ? 0 : n));
    for (int32_t cost : l->FRepairCosts) Check(cost >= 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  static ReceiveTable* table = [] {
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    static ReceiveTable t;
    RegisterAllHandlers(t);
    return &t;
  }();
  static const uint8_t Picks[] = {14, 15, 44, 47, 49, 83, 45, 33, 73, 104, 105, 106};
  const uint8_t pick = Picks[Data[0] % sizeof Picks];
  const std::string rest(reinterpret_cast<const char*>(Data + 1), Size - 1);
  CtrlBoat = std::make_unique<TDorv_CtrlBoat>();
  CtrlBoat->FShipKind = 3;
  if (pick == 105 || pick == 106) {
    Dorv_MainSelForm = std::make_unique<TDorv_MainSelForm>(3, 1);
    Dorv_MainSelForm->Open(std::string());
  }
  // A body too short for its fields is dropped as the drain drops it.
  try {
    table->Dispatch(*StageCtrl, 186, std::string(1, char(pick)) + rest);
  } catch (const std::exception&) {
  }
  CheckLists();
  if (SeaSupply) {
    for (int32_t r = 1; r <= 8; ++r) Check(SeaSupply->FMinimum[r] >= 0 && SeaSupply->FMaximum[r] <= 65535);
    SeaSupply->Confirm();
  }
  Dorv_MainSelForm.reset();
  SelReBuildShip.reset();
  SeaSupply.reset();
  InvitManGetOnShip.reset();
  CtrlBoat.reset();
  return 0;
}
