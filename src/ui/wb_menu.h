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
// The light part (forward declarations, types, the window manager and its
// global MenuHandler) is in wb_menu_type.h; the concrete controls (labels,
// buttons, images, editors, the scroll thumb) are in wb_menu_controls.h. The
// free functions have light headers of their own, so that code that only
// draws needs none of the classes: wb_menu_pictures.h (pictures and texts)
// and wb_menu_markup.h (colour markup), both included here for the
// controls' code, and wb_menu_corewindows.h (the core windows).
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
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/wb_util_zorder.h"
#include "platform/rect.h"
#include "ui/wb_menu_markup.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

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
  // Paints when visible and writes itself into Handler.FHovered when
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
  // For a window whose tab buttons overlap their neighbours: Tabs first,
  // those not selected from the last down and the selected one over them,
  // then the other children as PaintChildren paints them.
  void PaintChildrenTabsFirst(Twb_MenuHandler& Handler, std::span<Twb_TabButton* const> Tabs);
};


// ---------------------------------------------------------------------------
// Window bases of the pop-ups and the memos (wb_menu_popform.cpp)
// ---------------------------------------------------------------------------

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
  int32_t FSelectedRow = -1;   // set by subclasses, -1 none
  int32_t FShownRows = 0;      // min(FRowCount, FVisibleRows)
  int32_t FTopRow = 0;         // 0 .. FRowCount - FVisibleRows
  int32_t FHighlightPicture = -1;  // "ash011", drawn by subclasses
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
