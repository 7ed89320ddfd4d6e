#pragma once
// The window toolkit: every window and control of the game is drawn by the
// client itself on the back surface. Twb_GrBasic is the base of all of them
// (geometry, colours, texts, flags, the parent link and the z-ordered child
// list, and the virtual operations through which the window manager paints,
// hit-tests and feeds input); Twb_Form is the base of every top-level
// window; Twb_MenuHandler is the one window manager.
//
// Coordinates of a control are relative to its parent's client origin; a
// top-level window's coordinates are screen coordinates of the 800 x 600
// frame. Colours are 16-bit 5-6-5 values.
//
// Each group has its own source file: wb_menu_control.cpp (control base and
// window), wb_menu_stream.cpp (the window stream), wb_menu_handler.cpp (the
// window manager), wb_menu_input.cpp and wb_menu_hotkeys.cpp (input
// routing), wb_menu_label.cpp, wb_menu_button.cpp, wb_menu_image.cpp
// (labels, buttons, images), wb_menu_variants.cpp (small control variants),
// wb_menu_editor.cpp (editors), wb_menu_links.cpp (item links of the chat
// input), wb_menu_popform.cpp (scroll thumb and pop-up forms),
// wb_menu_markup.cpp (colour markup in texts), wb_menu_pictures.cpp (the
// pictures the controls draw).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/wb_util.h"
#include "platform/rect.h"

class Surface;
class TGameInputSteps;
class TMapObject;
class TMemoryStream;
class Twb_Form;
class Twb_GrBasic;
class Twb_MenuHandler;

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
// Control base and window (wb_menu_control.cpp, wb_menu_stream.cpp)
// ---------------------------------------------------------------------------

class Twb_GrBasic {
public:
  // Adds the control to Parent's children (through Parent's AddChild) when
  // Parent is set; top-level windows pass nullptr.
  explicit Twb_GrBasic(Twb_GrBasic* Parent);
  // Frees the children last to first, leaves the parent's child list and
  // makes the window manager forget every reference it holds to it.
  virtual ~Twb_GrBasic();
  Twb_GrBasic(const Twb_GrBasic&) = delete;
  Twb_GrBasic& operator=(const Twb_GrBasic&) = delete;

  Twb_GrBasic* FParent = nullptr;
  Twb_ZOrderList FChildren;
  int32_t FChildCount = 0;
  int32_t FPicture = 0;        // interface picture number, or item picture for images
  uint8_t FTransparent = 0;
  int32_t FBorderWidth = 0;    // windows only
  int32_t FTag = 0;
  int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TColor565 FBackColor = 0;
  TColor565 FFontColor = 0;
  uint8_t FEnabled = 0;
  uint8_t FShowHint = 0;
  uint8_t FVisible = 0;
  uint8_t FFocused = 0;
  int32_t FCursor = 0;
  uint32_t FStreamValue = 0;   // carried only by the window stream
  std::string FHint;
  std::string FCaption;
  int32_t FCaptionX = 0, FCaptionY = 0;
  TColor565 FCaptionColor = 0x07E0;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

  // Setters. Negative sizes and positions are stored as 0.
  virtual Twb_GrBasic* SetLeft(int32_t Value);
  virtual Twb_GrBasic* SetTop(int32_t Value);
  virtual void SetWidth(int32_t Value);
  virtual void SetHeight(int32_t Value);
  Twb_GrBasic* SetEnabled(bool Value);
  virtual void SetBackColor(TColor565 Value) { FBackColor = Value; }
  virtual void SetFontColor(TColor565 Value) { FFontColor = Value; }
  void SetShowHint(bool Value) { FShowHint = Value; }
  void SetHint(const std::string& Value) { FHint = Value; }
  virtual void SetCaption(const std::string& Value) { FCaption = Value; }
  // With false also clears FFocused of the direct children (one level).
  void SetFocused(bool Value);

  // The virtual operations the window manager drives. X and Y are screen
  // coordinates of the mouse; Shift is a bit set (1 Shift, 2 Alt, 4 Ctrl).
  virtual int32_t GetCursor() { return FCursor; }
  // Stores the flag (hiding clears FFocused), then passes it to every child.
  virtual void SetVisible(bool Visible);
  virtual void SetCursor(int32_t Shape) { FCursor = Shape; }
  virtual void Paint() = 0;
  // Paints when visible and writes itself into Handler.HoveredObject when
  // the mouse lies over it; containers then visit their children.
  virtual void PaintAndHitTest(Twb_MenuHandler& Handler) = 0;
  virtual void PaintHint() {}
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void DblClick() {}
  virtual void MouseDown(uint8_t Shift, int32_t X, int32_t Y);
  virtual void MouseUp(uint8_t Shift, int32_t X, int32_t Y);
  virtual void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y);
  virtual void RightMouseUp(uint8_t Shift, int32_t X, int32_t Y);
  virtual void MouseDrag(uint8_t Shift, int32_t X, int32_t Y);
  virtual void MouseHover(uint8_t Shift, int32_t X, int32_t Y);
  virtual void KeyDown(uint16_t& Key, uint8_t Shift);
  virtual void KeyUp(uint16_t& Key, uint8_t Shift);
  // The control record: tag, bounds, caption position, cursor, stream
  // value, the three colours, the caption and, with FShowHint, the hint.
  virtual void LoadFromStream(TMemoryStream& Stream);
  virtual void SaveToStream(TMemoryStream& Stream);
  // Appends Child on top of the children and returns its index.
  virtual int32_t AddChild(Twb_GrBasic* Child);
  // Stores the four values as given.
  virtual void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height);
  // True for nullptr, this control and anything its children contain.
  virtual bool ContainsControl(const Twb_GrBasic* Control) const;

  // The origin of the children's coordinates and the client area, both on
  // the screen. A plain control's client area is its own rectangle;
  // windows take their border and caption off.
  virtual TPoint GetClientOrigin() const;
  virtual TRect GetClientRect() const;

  // The parent's client origin, (0, 0) without a parent.
  TPoint ParentOrigin() const;
  // The control's rectangle on the screen.
  TRect ScreenRect() const;
  // The mouse of Handler lies in ScreenRect (right and bottom edges outside).
  bool MouseInside(const Twb_MenuHandler& Handler) const;

  // The control's liveness token: it expires when the control is freed, so
  // a callback into the control (a dialog's answer) holds it weakly and is
  // dropped once the control is gone. Made on first use.
  std::weak_ptr<const void> LifeToken() const;

private:
  mutable std::shared_ptr<const void> FLifeToken;
};

// The live toolkit control at Object, or nullptr (a freed control, nullptr).
Twb_GrBasic* AsControl(const void* Object);

class Twb_Form : public Twb_GrBasic {
public:
  // A window without parent, with the default frame set.
  Twb_Form();

  int32_t FCaptionHeight = 0;
  TRect FChildrenRect;          // union of the bounds of the children added so far
  int32_t FFrameParts[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};

  void SetBorderWidth(int32_t Value) { FBorderWidth = Value < 0 ? 0 : Value; }
  void LoadFrameStyle2();
  void LoadFrameStyle3();

  void Paint() override {}
  // Visits the children from the last list entry to the first, so the first
  // child is drawn last, on top, and wins the hit test.
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  int32_t AddChild(Twb_GrBasic* Child) override;
  // The window record, the child count, then kind (1 label, 2 editor) and
  // record of each child.
  void LoadFromStream(TMemoryStream& Stream) override;
  void SaveToStream(TMemoryStream& Stream) override;

  TPoint GetClientOrigin() const override;
  TRect GetClientRect() const override;
  // A child memo calls it after its text or first visible line changed.
  virtual void MemoChanged() {}
  // Called on the modal window that a new modal window displaces; the
  // shared dialogs close themselves and answer their owner negatively.
  virtual void ModalDisplaced() {}

protected:
  struct NoFrame {};
  // A window without frame pictures, for windows that draw no frame.
  explicit Twb_Form(NoFrame);
  void PaintChildren(Twb_MenuHandler& Handler);
};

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
  // Tick clock of the last input; the battle's end sets it, so that idle
  // timers count from there.
  uint32_t FLastInputTime = 0;
  // The object the current frame's drawing found under the mouse (a control
  // or a map object), or nothing. Each hit overwrites it, so the object
  // drawn last under the mouse wins.
  THoveredRef HoveredObject;
  // What the previous frame found.
  THoveredRef PrevHoveredObject;
  uint32_t FLastMoveTime = 0;  // tick clock of the last move that changed the position
  Twb_GrBasic* FFocused = nullptr;
  Twb_Form* FModalForm = nullptr;
  Twb_GrBasic* FDragSource = nullptr;
  int32_t FFormCount = 0;
  // The current mouse position on the screen.
  int32_t MouseX = 0;
  int32_t MouseY = 0;
  uint8_t FModal = 0;
  uint8_t FMapShown = 0;
  uint8_t FShowMapShown = 0;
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
  // left button is held), then that object becomes PrevHoveredObject and
  // HoveredObject is cleared for the new frame's hit tests.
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

// ---------------------------------------------------------------------------
// Labels, buttons and images (wb_menu_label.cpp, wb_menu_button.cpp,
// wb_menu_image.cpp)
// ---------------------------------------------------------------------------

// Font sizes of every text control: 0 cell 8 x 15, 1 cell 10 x 19, 2 cell
// 12 x 24 (half-width width by line height).

// The second colour of a blinking text for FontColor.
TColor565 BlinkColorOf(TColor565 FontColor);

// A text that sizes itself to its caption.
class Twb_Label : public Twb_GrBasic {
public:
  explicit Twb_Label(Twb_GrBasic* Parent);

  uint8_t FAutoSize = 1;
  uint8_t FBlinkPhase = 0;
  uint32_t FBlinkTime = 0;
  int32_t FStyle = 0;          // 0 plain, 1 outlined, 2 shadowed
  uint8_t FAlignment = 0;      // 0 left, 1 centred in the parent, 2 right
  uint8_t FFontSize = 0;
  int32_t FTextWidth = 0;
  int32_t FTextHeight = 0;
  uint8_t FBlink = 0;
  TColor565 FBlinkColor = 0;

  void SetCaption(const std::string& Text) override;
  void SetAutoSize(bool Value);
  void SetFontSize(uint8_t Size);
  void SetAlignment(uint8_t Value);
  void SetPosition(int32_t Left, int32_t Top);
  Twb_GrBasic* SetLeft(int32_t Value) override;
  Twb_GrBasic* SetTop(int32_t Value) override;
  void SetFontColor(TColor565 Value) override;
  void SetBackColor(TColor565 Value) override;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void Measure();
  void Realign();
};

// A text of fixed size; it paints only and is never hovered.
class Twb_FixedLabel : public Twb_GrBasic {
public:
  explicit Twb_FixedLabel(Twb_GrBasic* Parent);

  uint8_t FAlignment = 0;
  uint8_t FFontSize = 0;
  int32_t FCharWidth = 8;
  int32_t FLineHeight = 15;
  uint8_t FBlink = 0;
  TColor565 FBlinkColor = 0;
  uint8_t FAutoAlign = 1;      // re-align after every change
  uint8_t FBlinkPhase = 0;
  uint32_t FBlinkTime = 0;

  void SetAlignment(uint8_t Value);
  void SetFontSize(uint8_t Size);
  void SetCaption(const std::string& Text) override;
  Twb_GrBasic* SetLeft(int32_t Value) override;
  Twb_GrBasic* SetTop(int32_t Value) override;
  void SetFontColor(TColor565 Value) override;
  void SetBackColor(TColor565 Value) override;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

protected:
  void Realign();
};

// A fixed label that is hovered and draws its hint on a yellow strip.
class TDorv_Label : public Twb_FixedLabel {
public:
  using Twb_FixedLabel::Twb_FixedLabel;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void PaintHint() override;
};

// A picture button: its picture is a horizontal strip of FWidth-wide frames,
// 0 normal and 1 pressed. A press fires at once and shows the pressed frame
// for 250 ms; presses meanwhile are ignored.
class Twb_Button : public Twb_GrBasic {
public:
  explicit Twb_Button(Twb_GrBasic* Parent);

  uint8_t FFontSize = 0;
  uint32_t FPressTime = 0;
  int32_t FState = 0;
  TNotifyEvent OnMouseDown;
  TNotifyEvent OnRightClick;
  TTagEvent OnClick;
  int32_t FCharWidth = 8;
  int32_t FLineHeight = 15;

  void SetFontSize(uint8_t Size);
  void SetCaption(const std::string& Text) override;
  Twb_GrBasic* SetLeft(int32_t Value) override;
  Twb_GrBasic* SetTop(int32_t Value) override;
  void SetWidth(int32_t Value) override;
  void SetHeight(int32_t Value) override;
  void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) override;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

protected:
  void CentreCaption();
  // Back to the normal frame once more than 250 ms passed since the press;
  // true when it went back now.
  bool PressTimeOver();
  void DrawFrame(bool Transparent);
  void DrawCaption();
};

// Its window is queued for hiding when the pressed time ends (OK and Cancel
// of the dialogs).
class Twb_ModalButton : public Twb_Button {
public:
  using Twb_Button::Twb_Button;
  void Paint() override;
};

// Draws its frame with its own FTransparent flag.
class Twb_ModalButton2 : public Twb_Button {
public:
  using Twb_Button::Twb_Button;
  void Paint() override;
};

// A press only presses; when the pressed time ends the window is queued for
// hiding and then OnMouseDown runs. No caption.
class Twb_DoCloseButton : public Twb_Button {
public:
  using Twb_Button::Twb_Button;
  void Paint() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

// The tab of a tabbed window: stays in the frame SetSelected gives it, and a
// press tells the parent which tab it was through the parent's FTag.
class Twb_TabButton : public Twb_Button {
public:
  using Twb_Button::Twb_Button;
  uint8_t FSelected = 0;
  void SetSelected(bool Value);
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

// A picture button that follows the mouse while dragged and reports where it
// was dropped; a press and release without a drag is a click.
class Twb_DragButton : public Twb_GrBasic {
public:
  explicit Twb_DragButton(Twb_GrBasic* Parent);

  uint32_t FPressTime = 0;
  int32_t FState = 0;
  uint8_t FDragged = 0;
  TTagEvent OnClick;
  TDragDropEvent OnDragDrop;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseDrag(uint8_t Shift, int32_t X, int32_t Y) override;
};

// An item icon (36 x 36, item picture FPicture) that can be dragged and
// dropped.
class Twb_Image : public Twb_GrBasic {
public:
  explicit Twb_Image(Twb_GrBasic* Parent);

  uint8_t FEmpty = 0;
  uint8_t FDragging = 0;
  TTagEvent OnDblClick;
  TNotifyEvent OnStartDrag;
  TDragDropEvent OnDragDrop;

  Twb_Image* SetEmpty(bool Value) {
    FEmpty = Value;
    return this;
  }
  // True for the shortcut-bar, inventory and equipment images, whose dragged
  // icon the window manager draws under the mouse.
  virtual bool ShowsDragIcon() const { return false; }

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Shift, int32_t X, int32_t Y) override;
  void DblClick() override;
};

// ---------------------------------------------------------------------------
// Small control variants (wb_menu_variants.cpp)
// ---------------------------------------------------------------------------

// The picture control of the extra widget set: a part of a picture with an
// optional text placed once by SetText.
class TB_Image : public Twb_GrBasic {
public:
  explicit TB_Image(Twb_GrBasic* Parent);

  uint8_t FAlignment = 1;      // 0 left, 1 centred, 2 right
  std::string FText;
  int32_t FTextX = 0, FTextY = 0, FTextWidth = 0, FTextHeight = 16;
  TTagEvent OnMouseDown;
  TTagEvent OnMouseUp;
  TRect FSourceRect;

  void SetText(const std::string& Text);
  void SetAlignment(uint8_t Value) { FAlignment = Value; }
  void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) override;

  void Paint() override {}
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Shift, int32_t X, int32_t Y) override;
};

// A strip window without frame pictures that the mouse can drag (mode 1) or
// not (mode 0).
class Tpelk_FloatForm : public Twb_Form {
public:
  explicit Tpelk_FloatForm(int32_t Mode);

  uint8_t FDraggable = 0;
  uint8_t FDragging = 0;
  int32_t FGrabX = 0, FGrabY = 0;

  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseDrag(uint8_t Shift, int32_t X, int32_t Y) override;
};

// The mail windows' picture: an interface picture, drawn opaque.
class TMirt_Image : public Twb_Image {
public:
  using Twb_Image::Twb_Image;
  void Paint() override;
};

// ---------------------------------------------------------------------------
// Editors (wb_menu_editor.cpp)
// ---------------------------------------------------------------------------

// One item link of an editor: the name shown ("【name】", GB), the 5 link
// bytes (item code as uint16 little-endian, then 3 bytes carried unchanged)
// and where the name starts in the display text.
struct rItemFocus {
  std::string Name;
  uint8_t Data[5] = {};
  uint16_t Position = 0;
};

// Enter, Tab, Page Up and Page Down of an editor.
using TEditorKeyEvent = std::function<void(uint16_t& Key, uint8_t Shift)>;

// The one-line text field: GB text with double-byte characters, a caret
// that never stops inside a character, insert and overwrite modes, a length
// limit, a digits-only mode with a value range, up to five item links and a
// caption in front of the text.
//
// The editor keeps two texts: the raw text, in which an item link is a NUL
// byte followed by its 5 link bytes, and the display text, in which each
// link is replaced by its name. Positions are 0-based byte offsets.
class Twb_Editor : public Twb_GrBasic {
public:
  static constexpr int MaxLinks = 5;

  explicit Twb_Editor(Twb_GrBasic* Parent);

  uint8_t FLinkCount = 0;
  uint32_t FBlinkTime = 0;
  int32_t FDisplayLength = 0;
  int32_t FTextLength = 0;
  int32_t FCaret = 0;          // in the display text
  int32_t FRawCaret = 0;       // in the raw text
  // Caret column inside the visible window: left aligned the bytes shown
  // before the caret; right aligned counted from the window's left.
  int32_t FCaretCol = 0;
  // Left end (left aligned) or right end (right aligned) of the text area,
  // in the parent's client coordinates.
  int32_t FTextLeft = 0;
  int32_t FTextTop = 0;
  int32_t FMaxLength = 0;      // limit in bytes of the display text
  int32_t FVisibleChars = 0;   // bytes that fit in the text area
  int32_t FCaretPicture = -1;  // "crt003"; its first column is the caret
  int32_t FMinValue = 0, FMaxValue = 0;  // digits only; 0 = no bound
  uint8_t FBlinkPhase = 0;     // caret shown in phase 1
  uint8_t FInsertMode = 1;
  uint8_t FMaxLengthOn = 0;
  uint8_t FLeadBytePending = 0;
  uint8_t FInputEnabled = 1;
  uint8_t FCaretInLink = 0;    // the last size query met a link
  uint8_t FLinksAllowed = 1;   // another link may be added
  uint8_t FHasLinks = 0;
  std::string FText;           // raw text
  std::string FPending;        // the pending lead byte
  std::string FDisplayText;
  uint8_t FAlignment = 0;      // 0 left, 2 right
  uint8_t FFontSize = 0;
  uint8_t FNumbersOnly = 0;
  TEditorKeyEvent OnEnter, OnTab, OnPageUp, OnPageDown;
  rItemFocus FLinks[MaxLinks];
  int32_t FCharWidth = 8;
  int32_t FLineHeight = 15;

  // FText := Text, the display text rebuilt, the caret to the end.
  void SetText(const std::string& Text);
  // Empties both texts and the links and re-lays the editor.
  void Clear();
  void SetMaxLength(int32_t Value);
  void SetNumbersOnly(uint8_t Value) { FNumbersOnly = Value; }
  void SetAlignment(uint8_t Value) { FAlignment = Value; }
  void SetFontSize(uint8_t Size);
  void SetCaption(const std::string& Value) override;
  Twb_GrBasic* SetLeft(int32_t Value) override;
  Twb_GrBasic* SetTop(int32_t Value) override;
  void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) override;
  // The control record, then the layout from the bounds read.
  void LoadFromStream(TMemoryStream& Stream) override;

  // One typed byte (the window manager's character routing); a byte of
  // 0x80 or above waits for the next one.
  virtual void KeyPress(uint8_t Char);
  // Editing keys: Backspace, Tab, Enter, Esc, Page Up and Down, End, Home,
  // Left, Right, Insert, Delete.
  void KeyDown(uint16_t& Key, uint8_t Shift) override;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  // Rebuilds the display text and the link records from FText and updates
  // both lengths; the display caret follows the raw caret.
  void RebuildDisplay();
  // Computes the caption place, the text area and the visible width; left
  // aligned the caret goes to the start, right aligned to the end.
  void Layout();

protected:
  // The shown text: the display text when there are links, else the raw text.
  const std::string& ShownText() const { return FHasLinks ? FDisplayText : FText; }
  // Draws the caret at X while focused, flipping its phase when Flip.
  void DrawCaret(int32_t X, const TPoint& Origin, bool Flip);

private:
  int32_t FLinkRaw[MaxLinks] = {};  // where each link starts in the raw text
  // Sizes of the character or link before and after the caret in the shown
  // text; set FCaretInLink when it is a link.
  int32_t SizeBefore();
  int32_t SizeAfter();
  // The link whose display span holds the byte at Position, or -1.
  int32_t LinkAt(int32_t Position) const;
  // True when Position falls inside a double-byte character of the shown text.
  bool CutsCharacter(int32_t Position) const;
  // Inserts Bytes at the caret (raw caret when there are links).
  void InsertAtCaret(const std::string& Bytes);
  // Removes the character or link after the caret; its display size.
  int32_t DeleteAfter();
  void DeleteBefore();
  // Keeps the caret in the visible window, scrolling with 4 bytes of context.
  void FollowCaret();
  void RecomputeLinksAllowed();
  void ClampValue();
  void End();
  void Home();
};

// Shows one "*" per byte of the raw text; no caption; the caret blinks every
// 6 painted frames.
class Twb_PasswdEditor : public Twb_Editor {
public:
  using Twb_Editor::Twb_Editor;
  std::string FMask;
  void Paint() override;

private:
  int32_t FFrames = 0;
};

// ---------------------------------------------------------------------------
// Item links of the chat input (wb_menu_links.cpp)
// ---------------------------------------------------------------------------

// Puts Text (an item link: NUL and 5 link bytes) into Editor at its raw
// caret; when the limit is on and there is no room, nothing is inserted and
// no further link is allowed. Either way the display text is rebuilt and the
// caret moves past the link (or to the end when it was there).
void InsertItemLinkText(Twb_Editor& Editor, const std::string& Text);
// The link block of chat requests: the link count, then the 5 link bytes of
// each link in order (1 + 5 n bytes).
void BuildChatLinkBlock(const Twb_Editor& Editor, std::string& Block);

// ---------------------------------------------------------------------------
// Scroll thumb and pop-up forms (wb_menu_popform.cpp)
// ---------------------------------------------------------------------------

// A picture thumb dragged between two limits of its FLeft (horizontal) or
// FTop (vertical).
class Twb_ScrollButton : public Twb_GrBasic {
public:
  explicit Twb_ScrollButton(Twb_GrBasic* Parent);

  int32_t FMinPos = 0, FMaxPos = 0;
  int32_t FGrabOffset = 0;     // mouse coordinate minus the position at the press
  TNotifyEvent OnChange;       // after every drag step
  TNotifyEvent OnRelease;      // when released after a press
  uint8_t FPressed = 0;
  uint8_t FOrientation = 0;    // 0 horizontal, 1 vertical

  // Store the limit and pull the thumb inside it.
  void SetMinPos(int32_t Value);
  void SetMaxPos(int32_t Value);
  // For a list of Rows rows, Visible of them shown from row Top: puts the
  // thumb at its share of the range (at the minimum when every row shows),
  // and answers the first shown row its place stands for (-1 when every row
  // shows or the range is empty: nothing to scroll).
  void PlaceForTopRow(int32_t Top, int32_t Rows, int32_t Visible);
  int32_t TopRowAtThumb(int32_t Rows, int32_t Visible) const;

  void Paint() override;
  // Hovered where its picture is opaque.
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseDrag(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Shift, int32_t X, int32_t Y) override;
};

// A window hovered over its whole rectangle, below its children, so that
// presses on its empty area stay with it; the least forms of feature windows
// use it until their own are built.
class TSolidForm : public Twb_Form {
public:
  TSolidForm() = default;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};

// A short-lived pop-up shown through the window manager's pop-up slot; a
// press anywhere else closes it. Subclasses draw the content; the pop-up is
// hovered over its whole rectangle, so a press on it stays with it.
class Twb_PopForm : public TSolidForm {
public:
  Twb_PopForm() = default;
  // Moves the pop-up to (X, Y) when both are non-zero and makes it the
  // current pop-up: the previous one is hidden at once, this one is shown
  // at the next queue flush.
  void Popup(int32_t X, int32_t Y);
  // A pop-up that a press anywhere closes and whose left press it takes
  // wherever it lands (the ranking pop-up); the press goes no further.
  virtual bool TakesPressesAnywhere() const { return false; }
};

// A scrolling list pop-up with an up arrow, a down arrow and a thumb at its
// right edge, shown through the window manager's scrolling pop-up slot.
// Subclasses draw the rows and call CreateScrollButtons once their size is
// set.
class TDorv_PopForm : public TSolidForm {
public:
  TDorv_PopForm() = default;

  int32_t FRowCount = 0;
  int32_t FSelectedRow = -1;   // set by subclasses
  int32_t FShownRows = 0;      // min(FRowCount, FVisibleRows)
  int32_t FTopRow = 0;         // 0 .. FRowCount - FVisibleRows
  int32_t FHighlightPicture = -1;  // "ash011", drawn under the selected row
  uint8_t FVisibleRows = 0;    // Height / 20 to the nearest whole number, minus 2
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  Twb_ScrollButton* FThumb = nullptr;

  void Popup(int32_t X, int32_t Y);
  virtual void CreateScrollButtons();
  void SetRowCount(int32_t Count);

  // One row up or down (the arrows), the rows from the dragged thumb, and
  // the thumb from the rows.
  void LineUp();
  void LineDown();
  void ThumbMoved();
  void PlaceThumb();
};

// The memos take typed characters while focused, like the editors; each
// memo class derives from this besides its control base.
class TMemoInput {
public:
  virtual ~TMemoInput() = default;
  virtual void MemoCharInput(uint8_t Char) = 0;
};

// ---------------------------------------------------------------------------
// Colour markup in texts (wb_menu_markup.cpp)
// ---------------------------------------------------------------------------

// Keys of a markup item.
enum TCommandType : uint8_t { cmdFontColor, cmdBackColor };

// Character cell of a font size: 0 8 x 15, 1 10 x 19, 2 12 x 24; other
// sizes leave Width and Height unchanged.
void GetFontCellSize(int32_t FontSize, int32_t& Width, int32_t& Height);
// Draws Text at (X, Y) on the back surface with the small font, transparent,
// starting in BackColor and FontColor and changing them at every markup
// block "[[[Key=Value ...]]]" (keys FontColor and BackColor, values the
// colour names of TColorType, matched without regard to ASCII case).
void DrawMarkedText(int32_t X, int32_t Y, int32_t WrapWidth, const std::string& Text,
                    int32_t FontSize, TColor565 BackColor, TColor565 FontColor);
// Text without its markup blocks.
std::string StripMarkup(const std::string& Text);

// ---------------------------------------------------------------------------
// Pictures the controls draw (wb_menu_pictures.cpp)
// ---------------------------------------------------------------------------

// Interface pictures by number through the interface picture cache; item
// icons through the item picture store. All draw on BackSurface and do
// nothing while it, or the store, is absent.
int32_t MenuPictureNumber(const std::string& Name);  // -1 when no picture has the name
void DrawMenuPicture(int32_t Picture, int32_t X, int32_t Y, bool Transparent);
void DrawMenuPictureRect(int32_t Picture, int32_t X, int32_t Y, const TRect& Source,
                         bool Transparent);
bool MenuPictureOpaqueAt(int32_t Picture, int32_t X, int32_t Y);
void DrawItemIcon(int32_t Picture, int32_t X, int32_t Y);
// Copies the item icon onto the drag icon surface.
void SetItemDragIcon(int32_t Picture);
// Text through the text renderer with the font of FontSize (0 small, 1
// middle, 2 large), on BackSurface; nothing while either is absent.
void DrawControlText(int32_t FontSize, int32_t X, int32_t Y, int32_t Style, TColor565 FontColor,
                     TColor565 BackColor, int32_t WrapWidth, int32_t LineHeight,
                     const std::string& Text, bool Transparent);
// Fills Rect (right and bottom outside) of BackSurface with Colour.
void FillControlRect(const TRect& Rect, TColor565 Colour);
// Width of Text set on one line in the font of FontSize with Style.
int32_t ControlTextWidth(int32_t FontSize, const std::string& Text, int32_t Style);

// ---------------------------------------------------------------------------
// Core windows (wb_menu_corewindows.cpp)
// ---------------------------------------------------------------------------

// Made once, at the first surface set-up, in this order: the cursor manager,
// the message box, the window manager (which registers the message box),
// then, each registered, the text input, the OK/Cancel confirmation, the
// shared list window, the countdown confirmation, the text input with a
// friend list and the selection window; each kept in its global.
void CreateCoreWindows();
// The end of the program: frees the core windows and the windows the dialogs
// made when first needed, then the window manager and the cursor manager.
void FreeCoreWindows();
