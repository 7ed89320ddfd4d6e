// What the housing answers in the game's seams: the headquarters cabinet's
// lock, which the cabinet's requests name, whether a home map's door leads
// to a house on the map in view, and the end of the house editor's
// placement; the plot the house purchase page is for.
#include "housing/KDraw.h"
#include "housing/home_handle.h"
#include "scene/Mirt_EventObj.h"
#include "shell/game_seams.h"
#include "social/services/mercenary_form.h"

void Housing::InstallSeams() {
  HeadquartersBoxLocked = [] { return HqLayout && HqLayout->BoxLocked; };
  HouseMapQuery = &HouseDoorHit;
  ClickedHousePlot = [](TClickedPlot& Out) {
    if (!HomeHandle) return false;
    Out = TClickedPlot{HomeHandle->FClickedIndex, HomeHandle->FClickedPlot};
    return true;
  };
  InstallHousingLayouts();
  HousePlacementEnder = [] {
    if (HomeLayout) HomeLayout->Placing = false;
  };
}
