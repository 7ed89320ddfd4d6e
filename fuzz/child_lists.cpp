// The child lists of message 191 fed arbitrary bytes: the first byte picks
// the child list (82), the walker list (101) or a walker's new location (83)
// and the map the client stands on (city 1's map 1000, city 2's 2000, or
// 10701 with its city path); the rest is the list. Whatever arrives, both
// tables stay within their 2800 slots, every used record and actor is found
// again through the id index at its own slot, and a few ticks of the manager
// afterwards (walks, fades, expiries) touch no freed actor.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/errors.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "social/family/children.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  static bool ready = [] {
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    ChildRoute = std::make_unique<TChild_Route>();  // no files: empty routes
    return true;
  }();
  (void)ready;
  KidManager = std::make_unique<TDorv_KidManager>();
  ChildManager = std::make_unique<TDorv_ChildManager>();
  static const uint16_t Maps[3] = {1000, 2000, 10701};
  SceneCtrl->FMapNo = Maps[(Data[0] / 3) % 3];
  const std::string body(reinterpret_cast<const char*>(Data + 1), Size - 1);
  try {
    switch (Data[0] % 3) {
      case 0: ChildManager->LoadChildList(body); break;
      case 1: KidManager->LoadWalkerList(body); break;
      default:
        if (body.size() >= 6) {
          int32_t id = 0;
          for (int i = 3; i >= 0; --i) id = id << 8 | uint8_t(body[size_t(i)]);
          KidManager->LoadWalkerList(body.substr(6));
          KidManager->SetWalkerLocation(id, uint16_t(uint8_t(body[4]) | uint8_t(body[5]) << 8));
        }
        break;
    }
  } catch (const EReadError&) {
  }
  for (int tick = 0; tick < 8; ++tick) {
    TickClock += 40000;
    ChildManager->Tick();
  }
  Check(KidManager->FUsed >= 0 && KidManager->FUsed <= TDorv_KidManager::Capacity);
  Check(ChildManager->FUsed >= 0 && ChildManager->FUsed <= TDorv_ChildManager::Capacity);
  for (int32_t i = 0; i < KidManager->FUsed; ++i) {
    const int32_t id = KidManager->Record(i).Id;
    Check(id == 0 || KidManager->IndexOfKid(id) == i);
  }
  for (int32_t i = 0; i < ChildManager->FUsed; ++i)
    if (const TDorv_ChildMan* child = ChildManager->GetChild(i)) Check(ChildManager->IndexOfChild(child->Id) == i);
  ChildManager.reset();
  KidManager.reset();
  return 0;
}
