// The housing steps of the world stage's events.
#include "housing/home_handle.h"
#include "housing/house_windows.h"
#include "shell/world_stage_hooks.h"

void Housing::RegisterStageEvents(TStageEvents& Events) {
  // The house's town-map flag follows the scene; a home map closes the
  // house attribute window.
  Events.SceneLoading.Add("house on the town map", 10, [](bool HomeMap) {
    if (HomeHandle) HomeHandle->FOnTownMap = HomeMap;
  });
  Events.SceneLoading.Add("house attributes closed", 20, [](bool HomeMap) {
    if (HomeMap && HomeAttForm) HomeAttForm->Close();
  });
}
