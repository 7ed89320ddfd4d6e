#pragma once
// The mouse cursor manager, at its least: the state the toolkit's drag and
// drop, the window manager's hint and the input routing read, and the
// generic part of target picking. The cursor shapes and files, the actions
// of each shape and the timed actions belong to the cursors' own work.
#include <cstdint>
#include <functional>
#include <memory>

class TMapObject;

class Twb_Cursor {
public:
  uint8_t FCarrying = 0;       // something follows the mouse
  uint8_t FDragIconShown = 0;  // the drag icon surface is drawn under the mouse
  TMapObject* FCarried = nullptr;  // the carried ground item or body; cleared when it goes

  int32_t FShape = 0;          // current shape number
  uint8_t FLocked = 0;         // an action cursor is active
  uint8_t FActionKind = 0;     // 0 none; 1, 2, 3 placement actions
  uint8_t FPicking = 0;        // the next press is a target pick
  uint8_t FConfirmOnClick = 0; // the next press confirms the open OK/Cancel dialog
  uint8_t FWorkState = 0;      // 0 none, 1 one-shot work, 2 repeating work
  uint8_t FWorkKind = 0;       // 4: the work kind the press routing stops
  uint8_t FShortcutSlot = 255; // shortcut-bar slot that started the action
  int32_t FLastPickShape = 0;  // shape of the last pick, for picking again
  uint8_t FEmbrace = 0;        // the own man is in an embrace
  std::function<void()> OnPick;

  void SetDragging(bool Value) { FCarrying = Value; }
  // Ignored while FConfirmOnClick is set or for the current shape.
  void SetShape(int32_t Shape);
  // No change when equal; unlocking also returns to shape 0.
  void SetLocked(bool Locked);
  // A left press in pick mode: OnPick, and the shape remembered for picking
  // again (20 to 22 as 20, 24 as 23).
  void Pick(int32_t Button, uint8_t Shift, int32_t Y, int32_t X);
  // A right press in pick mode: the shape remembered, then shape 0.
  void CancelPick();
  // A right press on nothing: the last pick's shape and pick mode again.
  void RestorePick();
};

// The one cursor manager, made with the core windows.
extern std::unique_ptr<Twb_Cursor> MouseCursor;
