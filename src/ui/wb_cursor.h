#pragma once
// The mouse cursor manager, at its least: the state the toolkit's drag and
// drop and the window manager's hint read. The cursor shapes, target picking
// and timed actions belong to the cursors' own work.
#include <cstdint>
#include <memory>

class Twb_Cursor {
public:
  uint8_t FCarrying = 0;       // something follows the mouse
  uint8_t FDragIconShown = 0;  // the drag icon surface is drawn under the mouse
  void* FCarried = nullptr;    // the carried ground item or body

  void SetDragging(bool Value) { FCarrying = Value; }
};

// The one cursor manager, made with the core windows.
extern std::unique_ptr<Twb_Cursor> MouseCursor;
