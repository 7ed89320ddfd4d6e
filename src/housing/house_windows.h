#pragma once
// The housing windows, at their least: the house attributes and the house's
// game choice board. (The feeding amount of an upgraded headquarters' holy
// beast is social/org/holy_beast.h's.)
// Apart from KDraw.h so that the users of the layout editors and the plot
// handler do not take in the window toolkit.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

// The house attributes window, at its least: made once, then opened.
class Tpelk_homeAttForm : public TSolidForm {
public:
  void Open() { SetVisible(true); }
};
extern std::unique_ptr<Tpelk_homeAttForm> HomeAttForm;

// The house's game choice board, at its least until housing builds it.
class Tpelk_Game_BoardForm : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<Tpelk_Game_BoardForm> Pelk_Game_BoardForm;
