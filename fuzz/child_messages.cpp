// The child rows of message 191 fed arbitrary bodies: the first byte picks
// the sub-code among the child rows (61-87, 90-103), the rest is the body;
// the children list (67) opens the child card in the visit or the take-back
// mode by the input's length, and a card left open is closed afterwards. The own child exists with a bag, the player has a spouse; whatever
// arrives, the bag keeps its 4 x 310 slots with their states, equipment
// slots stay within 1-9, and a few ticks of the child manager afterwards
// touch no freed actor.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "social/family/children.h"
#include "social/family/view_child.h"
#include "frame/dorv_form.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

constexpr int32_t OwnId = 1001;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  static ReceiveTable* table = [] {
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FMapNo = 1000;
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PlayerManager->Add(OwnId);
    PlayerManager->Add(OwnId + 1);
    wb_Mans = std::make_unique<Twb_ManManager>();
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(OwnId));
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(OwnId);
    OwnRole->FSpouseId = OwnId + 1;
    ChildRoute = std::make_unique<TChild_Route>();
    Dorv_Form = std::make_unique<TDorv_Form>();
    static ReceiveTable t;
    RegisterAllHandlers(t);
    return &t;
  }();
  KidManager = std::make_unique<TDorv_KidManager>();
  ChildManager = std::make_unique<TDorv_ChildManager>();
  ChildManager->FOwnChild =
      ChildManager->GetChild(ChildManager->AddChild(TDorv_ChildMan::ChildIdOf(OwnId)));
  static const uint8_t Rows[] = {61, 62, 63, 64, 65, 66, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80,
                                 81, 82, 83, 85, 86, 87, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101,
                                 102, 103, 67, 84};
  Dorv_Form->FTag = 1 + int32_t(Size % 2);
  std::string body(1, char(Rows[Data[0] % sizeof Rows]));
  body.append(reinterpret_cast<const char*>(Data + 1), Size - 1);
  // A body too short for its fields is dropped as the drain drops it.
  try {
    table->Dispatch(*StageCtrl, 191, body);
  } catch (const std::exception&) {
  }
  for (int tick = 0; tick < 4; ++tick) {
    TickClock += 4000;
    ChildManager->Tick();
  }
  Check(ChildManager->FUsed >= 0 && ChildManager->FUsed <= TDorv_ChildManager::Capacity);
  Check(ChildManager->CountUsedSlots() <= TDorv_ChildManager::BagSections * TDorv_ChildManager::BagSlots + 8);
  Check(ChildManager->FEquipment[0].Code == 0);
  if (ViewChild) Check(!ViewChild->FChildren.empty() && ViewChild->FIndex == 0);
  ViewChild.reset();
  ChildManager.reset();
  KidManager.reset();
  return 0;
}
