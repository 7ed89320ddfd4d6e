// The event windows the world's exit frees.
#include "events/Gorp_MapForm.h"
#include "events/day_login.h"
#include "events/map_shows.h"
#include "shell/world_stage_hooks.h"

void Events::RegisterWorldStageHooks(TWorldStageHooks& Hooks) {
  Hooks.WorldWindows.Add({"DayLogin", 0, 200, {}, FreeWindowSlot(DayLogin)});
}

void Events::RegisterStageEvents(TStageEvents& Events) {
  // The festival's riddle lanterns belong to the map they stood on, and
  // coins still flying land nowhere.
  Events.OldMapReset.Add("riddle lanterns and flying coins", 0, [] {
    TDorv_GuessLightHandler::FreeAll();
    if (LetCashGift) LetCashGift->FreeAll();
  });
  // The area map window shows the team's new marks.
  Events.AreaMapMarked.Add("area map team", 0, [] {
    if (GorpMapForm) GorpMapForm->RefreshTeam();
  });
}
