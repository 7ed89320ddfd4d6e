#pragma once
// The game's share of the window manager's input routing. The toolkit routes
// every event to the pop-ups, the modal window, the controls, the focus, the
// editors and the drags of controls; at fixed places between those steps it
// hands the event to the steps the game installs (scene modes, the battle,
// cursor actions, the practice gates, map objects and walking), in the
// order the routing gives. Without them events reach the controls only.
//
// M is the window manager routing the event; X and Y are frame points;
// Button 0 left, 1 right, 2 middle; Shift 1 Shift, 2 Alt, 4 Ctrl. A step
// that returns true ends the routing of its event.
#include <cstdint>

class Twb_MenuHandler;

class TGameInputSteps {
public:
  virtual ~TGameInputSteps() = default;

  // Every event is dropped while this holds (no stage, or the client moves
  // to a match server).
  virtual bool InputBlocked() const = 0;

  // --- Mouse down ---------------------------------------------------------------
  // Before the pop-ups: the mini-game, dice table and martial-art preview.
  virtual bool PressBeforePopups(Twb_MenuHandler& M, int32_t Button, uint8_t Shift, int32_t X,
                                 int32_t Y) = 0;
  // After the modal filter: the battle widgets and the cursor actions.
  virtual bool PressBeforeMiddle(Twb_MenuHandler& M, int32_t Button, uint8_t Shift, int32_t X,
                                 int32_t Y) = 0;
  // After the middle button stopped: target picking, the practice gates,
  // the work cursor and a pending work spot.
  virtual bool PressBeforeFocus(Twb_MenuHandler& M, int32_t Button, uint8_t Shift, int32_t X,
                                int32_t Y) = 0;
  // A left press that left no control focused: the hovered map object, or
  // the walk command when nothing is hovered.
  virtual void LeftPressOnScene(Twb_MenuHandler& M, int32_t X, int32_t Y) = 0;
  // A right press before the button bits are checked: the layout editors
  // and the sea-zone editor.
  virtual void RightPressModes(Twb_MenuHandler& M, uint8_t Shift, int32_t X, int32_t Y) = 0;
  // A right press after the hovered control had it (ControlPressed) or
  // none was hovered: the hovered map object, the pick restored over
  // nothing, the paste into the chat input.
  virtual bool RightPressOnScene(Twb_MenuHandler& M, bool ControlPressed, uint8_t Shift, int32_t X,
                                 int32_t Y) = 0;
  // The end of a left or right press that no step stopped.
  virtual void AfterPress(Twb_MenuHandler& M, int32_t Button, uint8_t Shift, int32_t X,
                          int32_t Y) = 0;

  // --- Mouse up -----------------------------------------------------------------
  // Before the controls: the battle widgets, the scene modes, a locked
  // action cursor.
  virtual bool ReleaseBeforeControls(Twb_MenuHandler& M, int32_t Button, uint8_t Shift,
                                     int32_t X, int32_t Y) = 0;
  // A left release while the cursor carries a map object.
  virtual bool DropCarried(Twb_MenuHandler& M, uint8_t Shift, int32_t X, int32_t Y) = 0;
  // A release that no receiver stopped.
  virtual void ReleaseOnScene(Twb_MenuHandler& M, int32_t Button) = 0;

  // --- Mouse move and double click ----------------------------------------------
  // The scene modes' moves, before the events are gated.
  virtual bool MoveBeforeGate(Twb_MenuHandler& M, uint8_t Shift, int32_t X, int32_t Y) = 0;
  // A move that is no drag of a control.
  virtual void MoveOnScene(Twb_MenuHandler& M, int32_t X, int32_t Y) = 0;
  // A double click outside a modal window, after the focused control's.
  virtual void DblClickOnScene(Twb_MenuHandler& M) = 0;

  // --- Keys ---------------------------------------------------------------------
  // After the hot keys, before the modal filter.
  virtual void KeyBeforeModal(Twb_MenuHandler& M, uint16_t& Key, uint8_t Shift) = 0;
  // A key while a window is modal; true when the game took it (else the
  // focused control inside the modal window gets it).
  virtual bool ModalKey(Twb_MenuHandler& M, uint16_t& Key, uint8_t Shift) = 0;
  // Before the focused editor or memo.
  virtual bool KeyBeforeFocus(Twb_MenuHandler& M, uint16_t& Key, uint8_t Shift) = 0;
  // A key that no editor or memo took.
  virtual void KeyOnScene(Twb_MenuHandler& M, uint16_t& Key, uint8_t Shift) = 0;
  // A key release before the focused control's.
  virtual void KeyUpBeforeFocus(Twb_MenuHandler& M, uint16_t& Key, uint8_t Shift) = 0;
  // A key release after the focused control's (outside a modal window).
  virtual void KeyUpOnScene(Twb_MenuHandler& M, uint16_t& Key, uint8_t Shift) = 0;
};
