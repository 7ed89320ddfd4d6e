#pragma once
// The battle widget set, as far as the program start and the main timer use
// it: its menu and its input forwarder are made at every surface
// initialisation and freed at the finalisation; the menu draws each frame.
#include <cstdint>
#include <memory>

class Surface;

class TDZ_Menu {
public:
  // Draws the battle menu windows; none exist yet.
  void Paint(Surface& Target) { (void)Target; }
  // While set, presses are stopped because a modal window is shown.
  bool FActive = false;
};

// The input forwarder of the battle widgets: it receives every press,
// release, move and key, in and out of battle. The widgets are not built
// yet, so nothing reaches them.
class TDZ_Handle {
public:
  TDZ_Handle() = default;
  void MouseDown(int32_t, int32_t, int32_t) {}
  void MouseUp(int32_t, int32_t, int32_t) {}
  void MouseMove(int32_t, int32_t) {}
  void KeyDown(uint16_t&, uint8_t) {}
};

// The battle menu's talk list; at its least the openings are counted.
class TTalk {
public:
  // On scene map 2000 NPC 46004 opens the talk list.
  static void OpenForNpc() { ++FOpenings; }
  static inline int32_t FOpenings = 0;
};

extern std::unique_ptr<TDZ_Menu> DZ_Menu;
extern std::unique_ptr<TDZ_Handle> DZ_Handle;
