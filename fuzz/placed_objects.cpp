// The readers of the placed-object messages fed arbitrary bodies: the
// campfire and castle lists and the castle messages of 184, the wish tree,
// the work areas of 189 sub-code 2 and the stall records of 189 sub-codes
// 26, 27, 46 and 47. Input: a selector byte, then the body. Whatever the
// body, the manager's count matches the objects it holds below its high
// water, and nothing lies above it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "trade/stall_messages.h"
#include "platform/tick_clock.h"
#include "scene/ground_items.h"
#include "shell/wb_stage.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static Twb_StageCtrl* stage = [] {
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    Twb_Man& man = *wb_Mans->GetMan(wb_Mans->AddMan(1001));
    man.FPosX = 800, man.FPosY = 600;
    return StageCtrl.get();
  }();
  if (Size == 0) return 0;
  const std::string body(reinterpret_cast<const char*>(Data + 1), Size - 1);
  TickClock = 1000;
  GdItemManager = std::make_unique<Twb_GdItemManager>();
  ItemNpcManager = std::make_unique<TDorv_ItemNpcManager>();
  TDorv_ItemNpcManager& m = *ItemNpcManager;
  switch (Data[0] % 9) {
    case 0: m.AddObjectList(body, CampfireKind); break;
    case 1: m.AddObjectList(body, SandCastleKind); break;
    case 2:
      if (!body.empty()) m.HandleSandCastle(char('Z' + uint8_t(body[0]) % 6), body.substr(1));
      break;
    case 3: m.AddWishTree(body); break;
    case 4: m.UpdateWorkAreas(body); break;
    case 5: HandleMsg189PortableStall(*stage, std::string(1, char(26)) + body); break;
    case 6: HandleMsg189PortableStall(*stage, std::string(1, char(27)) + body); break;
    case 7: HandleMsg189RentalStall(*stage, std::string(1, char(46)) + body); break;
    default: HandleMsg189RentalStall(*stage, std::string(1, char(47)) + body); break;
  }
  if (ItemNpcManager) {
    int32_t held = 0;
    for (int32_t i = 0; i < TDorv_ItemNpcManager::Capacity; ++i) {
      if (!m.Items[size_t(i)]) continue;
      Check(i < m.HighWater);
      ++held;
    }
    Check(held == m.Count);
    for (int32_t i = 0; i < 200; ++i) {
      TickClock += 100;
      m.Tick();
    }
  }
  ItemNpcManager.reset();
  GdItemManager.reset();
  return 0;
}
