// Messages 181, 116, 177, 125 and 151 (sub-codes 11-30) fed arbitrary
// bodies through the receive table, as the drain runs it. Input: a choice
// byte (its value modulo 5 picks the code), then the body. Whatever the
// body, the written fireworks keep their texts within bounds and the map's
// show stays in its steps.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "scene/Mirt_EventClass.h"
#include "events/StitchQA.h"
#include "events/lottery_words.h"
#include "events/map_shows.h"
#include "frame/wb_commandform.h"
#include "platform/errors.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_particles.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "social/services/bounty_hunter.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static ReceiveTable* table = [] {
    static ReceiveTable t;
    RegisterAllHandlers(t);
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    CommandForm = std::make_unique<Twb_CommandForm>();
    MouseCursor = std::make_unique<Twb_Cursor>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PlayerManager->Add(2001);
    wb_Mans = std::make_unique<Twb_ManManager>();
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(1001));
    wb_Mans->AddMan(2001);
    return &t;
  }();
  if (Size < 2) return 0;
  static constexpr int Codes[] = {181, 116, 177, 125, 151};
  TickClock = 100000;
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  ParticleSystem = std::make_unique<TParticleSystem>();
  EventPack = std::make_unique<TMirt_EventPack>();
  VW_PrizeHunterHandle.reset();
  const int code = Codes[Data[0] % 5];
  std::string body(reinterpret_cast<const char*>(Data + 1), Size - 1);
  // Message 151 reaches this folder with sub-codes 11-30 only.
  if (code == 151) body[0] = char(11 + uint8_t(body[0]) % 20);
  try {
    table->Dispatch(*StageCtrl, code, body);
  } catch (const Exception&) {
    // The drain drops a message its handler refused.
  }
  for (int slot = 1; slot <= TDorv_CharFireSlots::Slots; ++slot)
    Check(CharFireworks.FTextLengths[slot] <= int32_t(TDorv_LetCharFire::MaxTextBytes));
  Check(MapCtrl->FShowStep <= 1000 && MapCtrl->FShowStyle <= 255);
  for (auto& slot : CharFireworks.FLaunchers) slot.reset();
  CharFireworks.FActive = 0;
  if (DorvStitchQA) DorvStitchQA->Close();
  DorvStitchQA.reset();
  GuessLightHandler.reset();
  if (ChangeWordForm) MenuHandler->RemoveForm(ChangeWordForm.get());
  if (ChangeGiftForm) MenuHandler->RemoveForm(ChangeGiftForm.get());
  if (ChooseWordForm) MenuHandler->RemoveForm(ChooseWordForm.get());
  ChangeWordForm.reset();
  ChangeGiftForm.reset();
  ChooseWordForm.reset();
  MenuHandler->FlushQueues();
  EventPack.reset();
  ParticleSystem.reset();
  MapCtrl.reset();
  SceneCtrl.reset();
  return 0;
}
