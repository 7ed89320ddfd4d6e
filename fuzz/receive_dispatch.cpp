// The receive dispatcher fed arbitrary messages through the stage
// controller's drain, with every handler registered so far; an NPC shop is
// open, so that its messages fill it. Every input begins outside a battle;
// a battle start (209) or the war mode's line-up (252/4) starts one, so the
// later messages of that input meet a battle state (the contest messages of
// 169 among them, which act differently in and out of one).
// Input: records of a code byte, a length byte n and n body bytes (cut short
// at the end of the input).
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "contests/service_windows.h"
#include "frame/dorv_form.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "platform/app.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/list_sources.h"
#include "shell/world_state.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_player.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "trade/shop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static Twb_StageCtrl* stage = [] {
    static HeadlessApp application;
    Form1 = std::make_unique<TForm1>(application, std::vector<std::string>{});
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    // The world the handlers of the world stage fill: the managers, the
    // directories and the own character, so the handlers run in full.
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(1001));
    OwnRole = std::make_unique<Twb_Role>();
    StageCtrl->FOwnId = 1001;
    // The directories and the control panel the contest messages fill.
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    OrgManager = std::make_unique<Twb_OrgManager>();
    ControlForm = std::make_unique<Twb_ControlForm>();
    CreateWorldState();
    // The shared list window the list sub-codes fill, as the display set-up
    // installs it.
    Dorv_Form = std::make_unique<TDorv_Form>();
    InstallListSources();
    // The connection's sockets go before the socket registry at exit.
    std::atexit([] {
      MirtStore.reset();
      DotaStore.reset();  // the war mode's shop a move opened
      DZ_Fight.reset();  // a battle message 209 started
      FreeWorldState();
      Dorv_Form.reset();
      OwnRole.reset();
      ControlForm.reset();
      OrgManager.reset();
      PlayerManager.reset();
      wb_Mans.reset();
      SceneCtrl.reset();
      StageCtrl.reset();
      Form1.reset();
    });
    return StageCtrl.get();
  }();
  if (!DZ) DZ = std::make_unique<TDZ>();
  if (DZ_Fight) DZ->EndBattle();
  // A battle start frees the shop; the next input has one again.
  if (!MirtStore) MirtStore = std::make_unique<TMirt_Store>();
  size_t pos = 0;
  while (pos + 2 <= Size) {
    const uint8_t code = Data[pos];
    const size_t length = Data[pos + 1];
    pos += 2;
    const size_t take = length < Size - pos ? length : Size - pos;
    Commute->FRecvCodes.push_back(code);
    Commute->FRecvBodies.emplace_back(reinterpret_cast<const char*>(Data + pos), take);
    pos += take;
  }
  stage->DrainMessages();
  if (!Commute->FRecvCodes.empty() || !Commute->FRecvBodies.empty()) __builtin_trap();
  return 0;
}
