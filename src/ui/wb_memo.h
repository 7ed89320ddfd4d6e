#pragma once
// Multi-line memos for GB text, fed by the window manager: keys through
// KeyDown of the focused control, typed bytes through InputChar (the
// TMemoInput routing).
//
// TMirt_Memo (mail and flower windows) and Ttul_GeneralMemo (sky-lantern
// windows) are twins on TLineMemo: lines stored with a one-byte terminator
// (CR when typed, a blank for the soft breaks of SetText), a current-line
// buffer, a page of rows below a first visible line, a 225-byte limit on the
// whole text, and the parent window told through MemoChanged whenever the
// first visible line moves. Lines are split when they outgrow a row and are
// never joined again.
//
// TDorv_Memo (training, wish, casino, faction-note and rule windows): lines
// stored without terminators, wrapped at FWrapBytes, a per-line limit, an
// Enter callback, automatic line breaks and re-wrapping of paragraphs.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/wb_menu_controls.h"

class TLineMemo : public Twb_GrBasic, public TMemoInput {
public:
  explicit TLineMemo(Twb_GrBasic* Parent);

  uint32_t FBlinkTime = 0;
  uint8_t FBlinkOn = 0;
  uint8_t FInsertMode = 1;
  uint8_t FFontSize = 0;
  std::string FCurrentText;   // the caret's line without its terminator
  int32_t FCurrentLength = 0;
  int32_t FTotalLength = 1;   // all stored bytes, terminators included
  int32_t FLineCount = 1;
  int32_t FCaretColumn = 0;   // byte offset in FCurrentText
  int32_t FCaretRow = 0;      // row on the page
  int32_t FRowsPerPage = 0;
  int32_t FTextLeft = 4, FTextTop = 8;
  int32_t FCharsPerLine = 0;  // width of a row in bytes
  static constexpr int32_t FMaxTotal = 225;
  uint8_t FLaidOut = 0;       // until the first SetBounds no line is split
  uint8_t FLeadPending = 0;
  std::string FPendingChar;
  uint8_t FDigitsOnly = 0;     // 1: only the digits 0 to 9 are typed
  int32_t FCaretPicture = -1;  // "crt002"
  int32_t FCharWidth = 8, FLineHeight = 18;
  std::vector<std::string> FLines;  // each ends with its terminator
  uint8_t FReadOnly = 0;
  int32_t FTopLine = 0;

  // Cells 8 x 18, 10 x 22, 12 x 27.
  void SetFontSize(uint8_t Size);
  void Clear();
  // One empty typed line, the caret at its start, the page at the top.
  void ResetLines();
  // Bounds, ResetLines, then the row width and the rows per page.
  void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) override;

  void InputChar(uint8_t Char);
  void MemoCharInput(uint8_t Char) override { InputChar(Char); }
  void KeyDown(uint16_t& Key, uint8_t Shift) override;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

protected:
  // After the stored lines were replaced: the caret's line, the total and
  // the count from FLines.
  void ReloadFromLines();
  int32_t CurrentIndex() const { return FTopLine + FCaretRow; }

private:
  void TellParent();
  // Brings the caret row into the page.
  void ClampPage();
  void RowUp();    // a row up, or the page up on row 0
  void RowDown();  // a row down, scrolling at the page's end
  void LoadLine(int32_t Column);
  void StoreCurrent();
  void Backspace();
  void Enter();
  void DeleteAtCaret();
};

class TMirt_Memo : public TLineMemo {
public:
  using TLineMemo::TLineMemo;
  // Cuts Text into rows of 24 bytes (25 when a two-byte character starts at
  // byte 24), each ending with a blank; the rest unchanged.
  void SetText(const std::string& Text);
  void SetMailText(const std::string& Text) { SetText(Text); }
};

// The one-line editor of the mail windows: the toolkit's editor for plain
// text, typing on or off through FInputEnabled, with its own caret picture.
// Only the editing keys, Enter and Esc are its own: Tab and the page keys
// reach nothing.
class TMirt_Editor : public Twb_Editor {
public:
  explicit TMirt_Editor(Twb_GrBasic* Parent);
  void KeyDown(uint16_t& Key, uint8_t Shift) override;
};

class Ttul_GeneralMemo : public TLineMemo {
public:
  using TLineMemo::TLineMemo;
  // Cuts Text after each CR, or after FCharsPerLine + 1 bytes when the CR
  // lies further; a rest without CR unchanged.
  void SetText(const std::string& Text);
  void MoveCaretToLineEnd() { FCaretColumn = FCurrentLength; }
};

class TDorv_Memo : public Twb_GrBasic, public TMemoInput {
public:
  explicit TDorv_Memo(Twb_GrBasic* Parent);

  uint32_t FBlinkCount = 0;
  uint8_t FBlinkOn = 0;
  uint8_t FInsertMode = 1;
  uint8_t FFontSize = 0;
  std::string FCurrentText;
  int32_t FCurrentLength = 0;
  int32_t FCaretColumn = 0;
  int32_t FCaretLine = 0;     // absolute line index
  int32_t FTextLeft = 0, FTextTop = 0;
  int32_t FMaxLength = 0;     // bytes per line while FLimitOn
  int32_t FLastRow = 0;       // index of the last visible row
  uint8_t FLimitOn = 0;
  uint8_t FLeadPending = 0;
  std::string FPendingChar;
  uint8_t FDigitsOnly = 0;     // 1: only the digits 0 to 9 are typed
  int32_t FCaretPicture = -1;  // "crt002"
  TEditorKeyEvent OnEnter;
  uint8_t FWrapBytes = 30;
  int32_t FCharWidth = 8, FLineHeight = 15;
  std::vector<std::string> FLines{std::string()};  // without terminators
  uint8_t FReadOnly = 0;      // typing, Backspace, Enter and Delete do nothing
  int32_t FTopLine = 0;

  // Cells 8 x 15, 10 x 19, 12 x 24.
  void SetFontSize(uint8_t Size);
  // The caret's line text (the owner has stored the lines), caret to its end.
  void SetText(const std::string& Text);
  void SetMaxLength(int32_t N);
  // Caption and text places, the page at the top.
  void Layout();
  void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) override;

  void InputChar(uint8_t Char);
  void MemoCharInput(uint8_t Char) override { InputChar(Char); }
  void KeyDown(uint16_t& Key, uint8_t Shift) override;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void LoadLine(int32_t Line, bool ToEnd);
  void StoreCurrent();
  void RewrapAll();
  void RewrapPair(int32_t K);
  void Backspace();
  void Enter(uint16_t& Key, uint8_t Shift);
  void DeleteAtCaret();
};
