/*
 * Holds the pointer to the installed housing answers, never null even before an install.
 */
#include "scene/housing_maps.h"

namespace {

THousingMaps AbsentHousing;
THousingMaps* InstalledHousing = &AbsentHousing;

}  // namespace

void InstallHousingMaps(THousingMaps& Maps) { InstalledHousing = &Maps; }

THousingMaps& HousingMaps() { return *InstalledHousing; }
