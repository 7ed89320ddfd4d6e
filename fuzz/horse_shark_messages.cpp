// HandleHorseSharkMessage fed arbitrary bodies: the first byte picks the
// sub-code (every row of message 172), the rest is the body. The own man
// and another man have horses and followers, a race may run; whatever
// arrives, the stable window's page stays within its entries, the own
// horse record keeps its size, and a few ticks, draws and labels of the
// horses and followers touch nothing freed; the room list keeps at most
// five rooms and its room window five rows, the care window's item list
// and its pending entry stay within their bounds. A race made here starts
// with five racers (the own man among them), so that its progress, results
// and bites meet known ids; whatever speeds arrive (raw doubles: not a
// number, infinite, huge), its ticks and frames stay inside the back buffer
// and it keeps at most five racers and seven result lines.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "engine/wb_graph.h"
#include "games/luck/shark_games.h"
#include "pets/horse_windows.h"
#include "world/pets.h"
#include "pets/shark_rooms.h"
#include "pets/shark_windows.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "ui/wb_menu_type.h"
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
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(OwnId));
    wb_Mans->AddMan(OtherId);
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(OwnId);
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    static ReceiveTable t;
    RegisterAllHandlers(t);
    return &t;
  }();
  Twb_Man* own = wb_Mans->MyRole;
  Twb_Man* other = wb_Mans->FindMan(OtherId);
  own->SetHorse(Data[0] % 6);
  other->SetHorse(1);
  other->SetFollower(47037);
  other->SetMercenary(43001, "M");
  if (Data[0] & 0x80) {
    SharkRace = std::make_unique<TGorp_SharkRace>();
    // Five racers in lanes 1-5 with ids 1001 (the own), 7, 8, 9, 10.
    std::string setup("\x01\x02\x03", 3);
    for (int32_t k = 0; k < 5; ++k) {
      const int32_t id = k == 0 ? OwnId : OtherId + k - 1;
      setup += char(k + 1);
      for (int b = 0; b < 4; ++b) setup += char(uint32_t(id) >> (8 * b));
      setup += char(k % 4 + 1);
      setup += std::string("\0\0\0\0\0\0\x24\x40", 8);  // 10.0
    }
    SharkRace->HandleMessage(28, setup);
  } else
    SharkRace.reset();
  // The care window is shown, so the item results reach it.
  if (!Gorp_SharkMenu) Gorp_SharkMenu = std::make_unique<TGorp_SharkMenu>();
  Gorp_SharkMenu->SetVisible(true);
  std::string body(1, char(Data[0] % 56));
  body.append(reinterpret_cast<const char*>(Data + 1), Size - 1);
  try {
    table->Dispatch(*StageCtrl, 172, body);
  } catch (const std::exception&) {
  }
  for (int tick = 0; tick < 3; ++tick) {
    TickClock += 700;
    for (Twb_Man* man : {own, other}) {
      man->Tick();
      if (man->FHorse) {
        man->FHorse->Draw(0, 0);
        man->FHorse->DrawName();
      }
    }
  }
  for (int tick = 0; tick < 3 && SharkRace; ++tick) {
    TickClock += 40;
    SharkRace->Tick();
    SharkRace->Paint(*MenuHandler);
  }
  if (SharkRace) {
    const TGorp_SharkRace& race = *SharkRace;
    Check(race.FRacerCount >= 0 && race.FRacerCount <= TGorp_SharkRace::MaxRacers);
    Check(race.FRacerUnits.size() == size_t(race.FRacerCount));
    Check(race.FResultLines.size() <= size_t(TGorp_SharkRace::MaxRacers) + 2);
    Check(race.FScene <= 4 && race.FOwnIndex < TGorp_SharkRace::MaxRacers);
  }
  if (HorseForm) {
    Check(HorseForm->FCount >= 0 && HorseForm->FCount <= 4);
    Check(HorseForm->FCurPage >= 0 && HorseForm->FCurPage <= HorseForm->FLastPage);
    Check(HorseForm->FLastPage <= 3);
    HorseForm->TakeHorse();
  }
  if (own->FHorse) Check(HorseKindOf(own->FHorse->FKind) != nullptr);
  Check(StageCtrl->FShark.Name.size() <= 16);
  if (Gorp_SharkRaceMenu) {
    Check(Gorp_SharkRaceMenu->FRoomCount >= 0 && Gorp_SharkRaceMenu->FRoomCount <= TGorp_SharkRaceMenu::Tables);
    if (Gorp_SharkRaceMenu->FRoomWindow)
      Check(Gorp_SharkRaceMenu->FRoomWindow->FShownRows >= 0 && Gorp_SharkRaceMenu->FRoomWindow->FShownRows <= 5);
  }
  const TGorp_SharkMenu& care = *Gorp_SharkMenu;
  Check(care.FItems.size() <= TGorp_SharkMenu::MaxItems);
  Check(care.FPending == -1 || (care.FPending >= 0 && size_t(care.FPending) < care.FItems.size()));
  return 0;
}
