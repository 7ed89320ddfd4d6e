#pragma once
// What most users of the window toolkit need without the controls: forward
// declarations of the toolkit's classes, the colour and event types, the
// hovered reference, the back surface and the window manager with its
// global MenuHandler. The control base and the window base are in
// wb_menu.h, the concrete controls in wb_menu_controls.h.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/wb_util_zorder.h"

class Surface;
class TGameInputSteps;
class TMapObject;
class TMemoryStream;
class Twb_Form;
class Twb_GrBasic;
class Twb_MenuHandler;
// The window bases and the controls (wb_menu.h, wb_menu_controls.h).
class TB_Image;
class TDorv_Label;
class TDorv_PopForm;
class TMemoInput;
class TMirt_Image;
class TSolidForm;
class Tpelk_FloatForm;
class Twb_Button;
class Twb_DoCloseButton;
class Twb_DragButton;
class Twb_Editor;
class Twb_FixedLabel;
class Twb_Image;
class Twb_Label;
class Twb_ModalButton;
class Twb_ModalButton2;
class Twb_PasswdEditor;
class Twb_PopForm;
class Twb_ScrollButton;
class Twb_TabButton;

using TColor565 = uint16_t;

// Callbacks: an unassigned one is skipped.
using TNotifyEvent = std::function<void()>;
using TTagEvent = std::function<void(int32_t Tag)>;
// What the window manager's hit tests found under the mouse: a toolkit
// control, a map object or nothing. Either is held with its liveness token,
// so one freed since reads as nothing.
class THoveredRef {
public:
  THoveredRef() = default;
  THoveredRef(std::nullptr_t) {}
  THoveredRef(Twb_GrBasic* Control);
  THoveredRef(TMapObject* Object);

  // The control or the map object while it lives, else nullptr.
  Twb_GrBasic* Control() const;
  TMapObject* MapObject() const;
  // Nothing that lives is referenced.
  bool Empty() const { return !Control() && !MapObject(); }
  // The same live object, or nothing on both sides.
  bool operator==(const THoveredRef& Other) const {
    return Control() == Other.Control() && MapObject() == Other.MapObject();
  }
  // Refers to Object, alive or being freed.
  bool Is(const Twb_GrBasic* Object) const { return Object && FControl == Object; }
  bool Is(const TMapObject* Object) const { return Object && FMapObject == Object; }

private:
  Twb_GrBasic* FControl = nullptr;
  TMapObject* FMapObject = nullptr;
  std::weak_ptr<const void> FLife;
};

// Target is the window manager's hovered object at the drop.
using TDragDropEvent = std::function<void(Twb_GrBasic* Sender, const THoveredRef& Target)>;

// The surface windows and controls draw on: the screen's back surface, set
// by the shell at every surface set-up and cleared when the surfaces go.
// Drawing is skipped while it is nullptr.
extern Surface* BackSurface;

// ---------------------------------------------------------------------------
// Window manager (wb_menu_handler.cpp)
// ---------------------------------------------------------------------------

class Twb_MenuHandler {
public:
  // Installs the hit tests' report: what a draw-and-hit-test finds becomes
  // the hovered object.
  Twb_MenuHandler();
  // Frees every window still queued for release; registered windows belong
  // to their owners.
  ~Twb_MenuHandler();
  Twb_MenuHandler(const Twb_MenuHandler&) = delete;
  Twb_MenuHandler& operator=(const Twb_MenuHandler&) = delete;

  std::vector<Twb_GrBasic*> FShowQueue;
  std::vector<Twb_GrBasic*> FHideQueue;
  std::vector<Twb_GrBasic*> FReleaseQueue;
  Twb_GrBasic* FPopup = nullptr;
  Twb_GrBasic* FScrollPopup = nullptr;
  Twb_ZOrderList FForms;       // index 0 the bottom, the last entry the top
  // Bit 0: left button held with the press given to a control; bit 1: the
  // current left press went to a control or a scroll-pop-up part; bit 2:
  // right button held.
  uint8_t FButtons = 0;
  // The object the current frame's drawing found under the mouse (a control
  // or a map object), or nothing. Each hit overwrites it, so the object
  // drawn last under the mouse wins.
  THoveredRef FHovered;
  // What the previous frame found.
  THoveredRef FLastHovered;
  uint32_t FLastMoveTime = 0;  // tick clock of the last move that changed the position
  Twb_GrBasic* FFocused = nullptr;
  Twb_Form* FModalForm = nullptr;
  Twb_GrBasic* FDragSource = nullptr;
  // The current mouse position on the screen.
  int32_t FMouseX = 0;
  int32_t FMouseY = 0;
  uint8_t FModal = 0;
  uint8_t FMapShown = 0;
  uint8_t FShowMapShown = 0;
  // Tick clock at the end of the last battle; walking clicks wait 250 ms
  // after it.
  uint32_t FBattleEndTime = 0;
  int32_t FHqScene = 0, FHqSeconds = 0;
  // The headquarters battle map (9601-9613) a dialogue chose for a join.
  int32_t FSelectedMap = 0;
  int32_t FGmTarget = 0, FGmValue = 0;
  std::string FGmText;
  uint8_t FGmCommand = 0, FGmChar = 0;
  uint16_t FDragIcon = 0;      // item picture drawn under the mouse this frame

  // Registration.
  void AddForm(Twb_GrBasic* Window);
  // Unregisters Window and clears every reference into it: focus, hovered
  // and last hovered, pop-up slots, modal state, drag source, and show and
  // hide queue entries. Unregistered windows are ignored.
  void RemoveForm(Twb_GrBasic* Window);
  bool IsRegistered(const Twb_GrBasic* Window) const { return FForms.IndexOf(Window) >= 0; }

  // Focus. FocusControl shows and raises the top-most window containing
  // Control and returns the previously focused control.
  Twb_GrBasic* FocusControl(Twb_GrBasic* Control);
  void FocusHovered();
  // Immediate show or hide of a registered window.
  void SetFormVisible(Twb_GrBasic* Window, bool Visible);
  // Shows a registered window without the focus, and beneath the modal
  // window while there is one, so that a question asked before it can still
  // be answered.
  void ShowBeneathModal(Twb_GrBasic* Window);

  // Deferred operations, carried out by FlushQueues.
  // Showing a window cancels its queued hide: a window hidden and shown
  // again in one tick stays as it is (and stays modal when it was).
  void ShowForm(Twb_GrBasic* Control) {
    CancelHide(Control);
    FShowQueue.push_back(Control);
  }
  void HideForm(Twb_GrBasic* Window) { FHideQueue.push_back(Window); }
  void CancelHide(Twb_GrBasic* Window);
  // The owner gives Window up; the flush unregisters and frees it.
  void ReleaseForm(Twb_GrBasic* Window) { FReleaseQueue.push_back(Window); }
  void ReleaseForm(std::unique_ptr<Twb_GrBasic> Window) { ReleaseForm(Window.release()); }
  // For a window freed while one of its own operations runs: unregistered
  // (and forgotten) at once, freed at the next flush.
  void DisposeForm(Twb_GrBasic* Window);
  void RemoveFromShowQueue(Twb_GrBasic* Control);
  // Once per stage tick: hides, then shows (each focused and raised, in
  // queue order), then releases.
  void FlushQueues();

  void SetModal(bool Modal, Twb_Form* Window);
  // Run by every SetModal after the displaced window closed and before the
  // change, with the window that goes modal (or stops being modal). The game
  // frame installs it: a window that goes modal while the shared OK/Cancel
  // dialog asks the command window's practice question closes the practice
  // window.
  std::function<void(Twb_Form* Window)> FOnModalChange;
  void ShowPopup(Twb_GrBasic* Control);
  void ShowScrollPopup(Twb_GrBasic* PopForm);
  void ResetInput();
  void RememberMouse(int32_t X, int32_t Y);

  // The start of every frame drawing: enter and leave notifications for the
  // change of the hovered object found by the previous frame (not while the
  // left button is held), then that object becomes FLastHovered and
  // FHovered is cleared for the new frame's hit tests.
  void BeginFrame();
  // Paints the registered windows bottom to top with hit testing, the chat
  // window's overlay, the hint of the hovered control after 400 ms of rest
  // and the dragged item's icon.
  void Paint();

  // The name before the first '*' of the first line of ProgramFolder +
  // "server.ini" whose address (between the first and the next '*') equals
  // Address; Name is unchanged without a match. A missing file raises
  // EInOutError.
  void FindServerName(const std::string& Address, std::string& Name) const;

  // Called by every control's destructor: drops every reference to Control.
  void ForgetControl(Twb_GrBasic* Control);
  // Called by every map object's destructor: drops the hovered references.
  void ForgetMapObject(TMapObject* Object);

  // --- Input routing (wb_menu_input.cpp) -----------------------------------
  // The game's steps of the routing, installed by the game world stage;
  // without them events reach the toolkit's pop-ups and controls only.
  TGameInputSteps* FGameInput = nullptr;
  // The main form's events, through the stage controller's callbacks. X and
  // Y are frame points; Button 0 left, 1 right, 2 middle; Shift 1 Shift,
  // 2 Alt, 4 Ctrl.
  void KeyDown(uint16_t& Key, uint8_t Shift);
  void KeyUp(uint16_t& Key, uint8_t Shift);
  void CharInput(uint8_t Char);
  void MouseDown(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void MouseUp(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y);
  void DblClick();
  // The pop-up part of MouseDown alone, for the mini-games' own presses.
  void PopupPress(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  // A press while the suggestion pop-up of a text input is current.
  void TextPopPress(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);

  // --- Global hot keys (wb_menu_hotkeys.cpp) ---------------------------------
  // The keys the key-down event handles before the focused control; true
  // when the key goes no further.
  bool HotKeyDown(uint16_t& Key, uint8_t Shift);

private:
  bool Holds(const Twb_GrBasic* Window, const void* Object) const;
  void RunQueue(std::vector<Twb_GrBasic*>& Queue, void (Twb_MenuHandler::*Step)(Twb_GrBasic*));
  void HideStep(Twb_GrBasic* Window) { SetFormVisible(Window, false); }
  void ShowStep(Twb_GrBasic* Control);
  void ReleaseStep(Twb_GrBasic* Window);

  // The queue being flushed; ForgetControl blanks its entries.
  std::vector<Twb_GrBasic*>* FFlushing = nullptr;
  bool FFlushingRelease = false;
};

// The one window manager; absent until the core windows are made.
extern std::unique_ptr<Twb_MenuHandler> MenuHandler;
