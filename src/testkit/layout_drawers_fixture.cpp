/*
 * Makes, changes and frees the housing's global objects through their owning pointers. The grid
 * and sprite setters use those pointers unchecked, so MakeLayoutDrawers or MakeHouseCachePic must
 * have run first; PutHouse makes its own handler when there is none.
 */
#include "testkit/layout_drawers_fixture.h"

#include <memory>

#include "housing/KDraw.h"
#include "housing/home_handle.h"

void MakeLayoutDrawers() {
  HqLayout = std::make_unique<TMirt_KDraw>();
  HomeLayout = std::make_unique<TZOV_KDraw>();
}

TLayoutEditor& HeadquartersGrid() { return *HqLayout; }

void FreeHeadquartersDrawer() {
  HqLayout.reset();
  HqBuildings.reset();
}

void FreeHomeDrawer() { HomeLayout.reset(); }

void SetHeadquartersCellBlocked(int32_t CellX, int32_t CellY, bool Blocked) {
  HqLayout->SetCellBlocked(CellX, CellY, Blocked);
}

void BlockHeadquartersRow(int32_t CellY) {
  for (int32_t u = 0; u < TMirt_KDraw::Cells; ++u) HqLayout->SetCellBlocked(u, CellY, true);
}

void MakePlotsHandler() { HomeHandle = std::make_unique<Tpelk_homeHandle>(); }

void PutHouse(int32_t FloorMap, uint8_t Style) {
  // A handler already present is kept, so repeated calls add plots in call order.
  if (!HomeHandle) MakePlotsHandler();
  Rpelk_EmptySpace house;
  // Only the low 16 bits are kept: 65537 is stored as 1.
  house.FloorMap[0] = uint16_t(FloorMap);
  house.Style = Style;
  HomeHandle->FPlots.push_back(house);
}

void FreePlotsHandler() { HomeHandle.reset(); }

void MakeHouseCachePic() { HouseCachePic = std::make_unique<TKMirt_CachePic>(); }

void SetHouseSpriteX(int32_t X) { HouseCachePic->LastSpriteX = X; }

void FreeHouseCachePic() { HouseCachePic.reset(); }
