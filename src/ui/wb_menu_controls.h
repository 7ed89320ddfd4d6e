#pragma once
// The concrete controls of the window toolkit: labels, buttons, images,
// small variants, editors and their item links and the scroll thumb.
// Included by the files that build or touch these controls;
// the rest of the toolkit is in wb_menu.h and wb_menu_type.h.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/rect.h"
#include "ui/wb_menu.h"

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
  // A hidden one pressed by the program (a wait's answer, a countdown's
  // end) still closes its dialog when the press has shown its time.
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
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
  // Another link may be added: fewer than MaxLinks and room left for one.
  uint8_t FLinksAllowed = 1;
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

  // Rebuilds the display text and the link records from FText, updates
  // both lengths and whether another link fits; the display caret follows
  // the raw caret.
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
