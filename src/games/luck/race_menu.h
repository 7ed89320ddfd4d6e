#pragma once
// The race menu of the race hall (maps 8206-8208): a window the player has
// open while at the race; leaving map 8208 for 8206 closes it (the stage's
// map change).
#include <memory>

#include "ui/wb_menu.h"

class TZov_RaceMenu : public Twb_Form {
public:
  void Close() { SetVisible(false); }
};
extern std::unique_ptr<TZov_RaceMenu> RaceMenu;
