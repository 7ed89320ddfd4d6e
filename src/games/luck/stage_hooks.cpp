// The luck-game windows the world's exit frees.
#include "games/luck/ZOV_HappyPoke.h"
#include "games/luck/race_menu.h"
#include "games/luck/slot_machine.h"
#include "shell/world_stage_hooks.h"

void Games::RegisterWorldStageHooks(TWorldStageHooks& Hooks) {
  Hooks.WorldWindows.Add({"Dorv_Laba", 0, 250, {}, FreeWindowSlot(Dorv_Laba)});
}

void Games::RegisterStageEvents(TStageEvents& Events) {
  Events.MapChange.Add("race menu closed", MapChangeMark::WarFrameSet + 10, [](int32_t OldMap, int32_t Map) {
    // Only the step from map 8208 to 8206 closes the menu, and only while it shows. The pointer is
    // tested before FVisible because the window need not exist when the map changes.
    if (OldMap == 8208 && Map == 8206 && RaceMenu && RaceMenu->FVisible) RaceMenu->Close();
  });
  Events.SessionEnded.Add("happy poke closed", 0, [] {
    if (HappyPoke) HappyPoke->Close();
  });
}
