#pragma once
// The window manager and input router.
//
// For now this holds what the engine's drawing and the stage tick need of
// it: the object found under the mouse while drawing, the mouse position,
// the registered windows and the deferred show, hide and release queues
// that the stage tick flushes. The window toolkit fills in the rest (focus,
// modal state, pop-ups, painting, input routing) without changing these
// members.
#include <cstdint>
#include <memory>
#include <vector>

// Base of every control and window, at its least: visibility.
class Twb_GrBasic {
public:
  virtual ~Twb_GrBasic() = default;
  virtual void SetVisible(bool Visible) { FVisible = Visible; }
  bool FVisible = false;
};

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

  // Registers Window at the top; registration alone shows nothing.
  void AddForm(Twb_GrBasic* Window);
  // Unregisters Window and drops it from the show and hide queues; an
  // unregistered window is ignored.
  void RemoveForm(Twb_GrBasic* Window);
  // Shows or hides a registered window at once.
  void SetFormVisible(Twb_GrBasic* Window, bool Visible);
  // Makes the registered window visible and moves it to the top.
  void FocusControl(Twb_GrBasic* Window);
  // Deferred operations, carried out by FlushQueues.
  void ShowForm(Twb_GrBasic* Window) { FShowQueue.push_back(Window); }
  void HideForm(Twb_GrBasic* Window) { FHideQueue.push_back(Window); }
  // The owner lets go of Window at once; the flush unregisters and frees it.
  void ReleaseForm(std::unique_ptr<Twb_GrBasic> Window);
  // Once per stage tick: hides first, then shows (each shown window on top,
  // in queue order), then releases.
  void FlushQueues();

  std::vector<Twb_GrBasic*> FForms;  // registered windows, the bottom first
  std::vector<Twb_GrBasic*> FShowQueue;
  std::vector<Twb_GrBasic*> FHideQueue;
  std::vector<std::unique_ptr<Twb_GrBasic>> FReleaseQueue;
};

// The one window manager; absent until the core windows are made.
extern std::unique_ptr<Twb_MenuHandler> MenuHandler;
