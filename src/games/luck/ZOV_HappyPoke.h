#pragma once
// The poke board window of the happy-poke luck game.
//
// Least form until the luck games are built: the window exists while its
// game runs, and the game can be left.
#include <memory>

#include "ui/wb_menu.h"

class TZov_HappyPoke : public Twb_Form {
public:
  // Leaves the poke board: the window is hidden.
  void Close() { SetVisible(false); }
};

// Exists while a happy-poke game runs.
extern std::unique_ptr<TZov_HappyPoke> HappyPoke;
