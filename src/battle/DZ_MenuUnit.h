#pragma once
// The battle widget set, as far as the program start and the main timer use
// it: its menu and its input forwarder are made at every surface
// initialisation and freed at the finalisation; the menu draws each frame.
#include <memory>

class Surface;

class TDZ_Menu {
public:
  // Draws the battle menu windows; none exist yet.
  void Paint(Surface& Target) { (void)Target; }
  // While set, presses are stopped because a modal window is shown.
  bool FActive = false;
};

class TDZ_Handle {
public:
  TDZ_Handle() = default;
};

extern std::unique_ptr<TDZ_Menu> DZ_Menu;
extern std::unique_ptr<TDZ_Handle> DZ_Handle;
