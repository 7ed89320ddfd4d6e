// The ship construction's messages (code 186, sub-codes 1-13 and 40) fed
// arbitrary bytes after a builder has entered a kind-6 hull: whatever
// arrives, the stock pages stay packed from their first entry and the
// entry and window marks stay inside their ranges (the parts panel comes
// and goes with the scene).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "frame/wb_commandform.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "travel/shipyard.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

constexpr int32_t OwnId = 1000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  static ReceiveTable* table = [] {
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(OwnId);
    static ReceiveTable t;
    RegisterAllHandlers(t);
    return &t;
  }();
  static const uint8_t Picks[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 40};
  OwnRole->FMoney = 1000000;
  BuildShip = std::make_unique<TDorv_BuildShip>();
  BuildShip->OwnerId = OwnId;
  BuildShip->HandleMessage(std::string("\x04\x05\x06\x00", 4));
  // Several messages in a row, each a pick byte, a length byte and its
  // body.
  size_t at = 0;
  while (at + 2 <= Size) {
    const size_t length = std::min<size_t>(Data[at + 1], Size - at - 2);
    const std::string body = std::string(1, char(Picks[Data[at] % sizeof Picks])) +
                             std::string(reinterpret_cast<const char*>(Data + at + 2), length);
    try {
      table->Dispatch(*StageCtrl, 186, body);
    } catch (const std::exception&) {
    }
    at += 2 + length;
  }
  if (BuildShip) {
    const TDorv_BuildShip& b = *BuildShip;
    for (int32_t p = 1; p <= TDorv_BuildShip::Pages; ++p) {
      bool gap = false;
      for (int32_t e = 1; e <= TDorv_BuildShip::PageEntries; ++e) {
        const bool f = b.Stock[size_t(p)][size_t(e)].Filled == 1;
        Check(!(gap && f));
        gap = gap || !f;
      }
      Check(b.CurrentEntry[size_t(p)] <= TDorv_BuildShip::PageEntries);
    }
    Check(b.UpperFirst >= 13 && b.UpperFirst <= 23 && b.LowerFirst >= 28 && b.LowerFirst <= 39);
    Check(b.FirstPage >= 1 && b.FirstPage <= 6);
  }
  DoShipItem.reset();
  BuildStock.reset();
  BuildShip.reset();
  return 0;
}
