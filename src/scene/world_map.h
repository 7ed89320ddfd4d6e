#pragma once
// The map windows, at their least: the world map (opened by its hot key),
// the full map and the maze map picture (opened by an item). A press on one
// of them while it was opened that way closes it.
#include <memory>

#include "ui/wb_menu.h"

class TMirt_MapForm : public TSolidForm {
public:
  TMirt_MapForm() = default;
};

class Tzov_ShowMap : public TSolidForm {
public:
  Tzov_ShowMap() = default;
};

extern std::unique_ptr<TMirt_MapForm> MapForm;
extern std::unique_ptr<TMirt_MapForm> FullMapForm;
extern std::unique_ptr<Tzov_ShowMap> ShowMap;
