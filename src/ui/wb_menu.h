#pragma once
// The window manager and input router.
//
// For now this holds only what the engine's drawing needs of it: the object
// found under the mouse while drawing and the mouse position. The window
// toolkit fills in the rest (window list, focus, modal state, queues, input
// routing) without changing these members.
#include <cstdint>
#include <memory>

class Twb_MenuHandler {
public:
  // The object the current frame's drawing found under the mouse, or nullptr.
  // Any object of any caller may be stored: each hit overwrites it, so the
  // object drawn last under the mouse wins.
  void* HoveredObject = nullptr;
  // What the previous frame found; the stage drawing moves HoveredObject
  // here before each frame is drawn.
  void* PrevHoveredObject = nullptr;
  // The current mouse position on the screen.
  int32_t MouseX = 0;
  int32_t MouseY = 0;
};

// The one window manager; absent until the core windows are made.
extern std::unique_ptr<Twb_MenuHandler> MenuHandler;
