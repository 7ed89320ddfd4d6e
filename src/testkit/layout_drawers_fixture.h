#pragma once
// The housing's objects the core's tests of the building scene modes need
// present: the headquarters and home drawers (each installs itself as its
// mode's building grid on being made), the plots' handler with the houses
// of its plots, and the house picture cache.
#include <cstdint>

#include "scene/building_grid.h"

// The headquarters drawer and the home drawer.
void MakeLayoutDrawers();
// The headquarters drawer, as the building grid it answers.
TLayoutEditor& HeadquartersGrid();
// The headquarters drawer and its buildings' registry freed.
void FreeHeadquartersDrawer();
// The home drawer freed.
void FreeHomeDrawer();
// Cell (CellX, CellY) of the headquarters grid blocked or freed; every cell
// of row CellY blocked.
void SetHeadquartersCellBlocked(int32_t CellX, int32_t CellY, bool Blocked);
void BlockHeadquartersRow(int32_t CellY);

// The plots' handler without plots; a plot whose house has first floor
// FloorMap and Style; the handler freed.
void MakePlotsHandler();
void PutHouse(int32_t FloorMap, uint8_t Style);
void FreePlotsHandler();

// The house picture cache, the x of the sprite it drew last, freed.
void MakeHouseCachePic();
void SetHouseSpriteX(int32_t X);
void FreeHouseCachePic();
