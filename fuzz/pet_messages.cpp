// HandleMsg183Pets fed arbitrary bodies: the first byte is the sub-code
// (every row of the family), the rest the body. The own man walks with a pet,
// another man has one, a battle runs; whatever arrives, the current slots
// and the mined-cell count stay in their ranges, and a few ticks and draws
// of the companions touch no freed pet.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Fight_Unit_type.h"
#include "world/pets.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

constexpr int32_t OwnId = 1001, OtherId = 7;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  static ReceiveTable* table = [] {
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    GameSet = std::make_unique<Twb_GameSet>();
    GameSet->Option(15) = 1;  // Q 宝交易
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(OwnId));
    wb_Mans->AddMan(OtherId);
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(OwnId);
    DZ_Fight = std::make_unique<TDZ_Fight>();
    static ReceiveTable t;
    RegisterAllHandlers(t);
    return &t;
  }();
  Twb_Man* own = wb_Mans->MyRole;
  Twb_Man* other = wb_Mans->FindMan(OtherId);
  OwnRole->FCurPet = 1;
  OwnRole->FPets[1].InUse = 1;
  AttachManPet(*own, 52001, "Q");
  AttachManPet(*other, 52011, "H");
  std::string body(1, char(Data[0] % 60));
  body.append(reinterpret_cast<const char*>(Data + 1), Size - 1);
  try {
    table->Dispatch(*StageCtrl, 183, body);
  } catch (const std::exception&) {
  }
  for (int tick = 0; tick < 3; ++tick) {
    TickClock += 1500;
    for (Twb_Man* man : {own, other})
      if (man->FPet && man->FPet->FKind > 0) {
        man->FPet->Tick();
        man->FPet->Draw(0, 0);
        man->FPet->DrawOverlays();
      }
  }
  Check(OwnRole->FCurPet >= 0 && OwnRole->FCurPet <= 5);
  Check(OwnRole->FCurMercenary >= 0 && OwnRole->FCurMercenary <= 4);
  Check(DZ_Fight->FMinedCount >= 0 && DZ_Fight->FMinedCount <= TDZ_Fight::kMinedCells);
  DetachManPet(*other);
  return 0;
}
