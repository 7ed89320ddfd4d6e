#pragma once
// The place names of map numbers and the name tables the world map writes
// over its picture. All are fixed in the program; Twb_SceneCtrl::GetPlaceName
// (defined in place_names.cpp) turns a map number into its name.
//
// The tables hold the names as UTF-8 source texts; GB() gives their bytes.
#include <array>
#include <cstdint>
#include <string>

extern const std::array<const char*, 462> PlaceNames;
extern const std::array<const char*, 12> GroundNames;
extern const std::array<const char*, 51> RegionNames;
extern const std::array<const char*, 16> VillageNames;
extern const std::array<const char*, 9> HiddenPlaceNames;

// "1加" for an odd Number, "2加" for an even one (GB bytes).
const std::string& ParitySuffix(uint32_t Number);

// The PlaceNames slot that the assignment gives MapNumber, or -1 when no
// range of the assignment holds it (the composite and ground-name rules are
// not in the assignment).
int32_t PlaceNameSlot(uint32_t MapNumber);
