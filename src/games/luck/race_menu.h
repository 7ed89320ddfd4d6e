#pragma once
// The race menu of the race games, at its least until the luck games are
// built: the window exists while the player is at the race, and leaving the
// race map closes it.
#include <memory>

#include "ui/wb_menu.h"

class TZov_RaceMenu : public Twb_Form {
public:
  void Close() { SetVisible(false); }
};
extern std::unique_ptr<TZov_RaceMenu> RaceMenu;
