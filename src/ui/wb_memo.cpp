// The multi-line memos.
#include "ui/wb_memo.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/tick_clock.h"
#include "text/CVCode.h"
#include "text/ChineseCharactersConvert.h"

namespace {

template <class Sequence>
int32_t Len(const Sequence& S) {
  return int32_t(S.size());
}

// At must be the start of a character: a byte of 0x80 or more there begins a two-byte character.
// The result is 2 even when the second byte is missing, so callers that cut text limit it to the
// length.
int32_t CharSize(const std::string& S, int32_t At) {
  return uint8_t(S[size_t(At)]) >= 0x80 ? 2 : 1;
}

// The start of the character that holds byte Column, walking from the
// line's first byte (Column itself when it starts one or lies at the end).
int32_t CharStartAt(const std::string& S, int32_t Column) {
  // A second byte can look like a first one, so the scan cannot start in the middle. With one
  // single-byte character followed by a two-byte one, Column 2 gives 1.
  int32_t i = 0;
  while (i < Len(S)) {
    const int32_t next = i + CharSize(S, i);
    if (next > Column) return i;
    i = next;
  }
  return std::min(Column, Len(S));
}

// Bytes of the character just before Column (0 at the start).
int32_t SizeBefore(const std::string& S, int32_t Column) {
  if (Column <= 0) return 0;
  return Column - CharStartAt(S, Column - 1);
}

// Bytes of the character at Column, cut at the line's end (0 at the end).
int32_t SizeAt(const std::string& S, int32_t Column) {
  if (Column >= Len(S)) return 0;
  return std::min(CharSize(S, Column), Len(S) - Column);
}

// A typed byte completes a character: true with the character in Pending.
bool AssembleChar(uint8_t Char, uint8_t& LeadPending, std::string& Pending) {
  // LeadPending and Pending belong to the memo and last from one typed byte to the next. The byte
  // after a lead byte completes the pair whatever its value.
  if (LeadPending) {
    Pending += char(Char);
    LeadPending = 0;
    // When this returns false the pair is taken as Big5 and converted to GB; single bytes never
    // come this way.
    if (!IsSimplifiedChinese(true)) Pending = Big5ToGB(Pending);
    return true;
  }
  Pending = std::string(1, char(Char));
  if (Char >= 0x80) {
    LeadPending = 1;
    return false;
  }
  return true;
}

// Backspace, tab, return and escape would otherwise enter the text as characters; the memos handle
// backspace and return in KeyDown.
bool SkippedControlByte(uint8_t Char) { return Char == 8 || Char == 9 || Char == 13 || Char == 27; }

// A digits-only memo drops every other byte, lead bytes included.
bool DroppedByDigitsOnly(uint8_t DigitsOnly, uint8_t Char) {
  return DigitsOnly == 1 && (Char < '0' || Char > '9');
}

// The first piece of Text cut for a row of Limit bytes: whole characters
// while shorter than Limit, so a two-byte character at the last place makes
// it Limit + 1.
int32_t PieceLength(const std::string& Text, int32_t Limit) {
  // Limit 3 on two two-byte characters steps 0, 2, 4 and returns 4. The final min covers a text
  // that ends in half a character.
  int32_t i = 0;
  while (i < Len(Text) && i < Limit) i += CharSize(Text, i);
  return std::min(i, Len(Text));
}

void DrawCaretSlice(int32_t Picture, int32_t X, int32_t Y, int32_t Height) {
  DrawMenuPictureRect(Picture, X, Y, MakeRect(0, 0, 1, Height), true);
}

}  // namespace

// --- The twin memos ------------------------------------------------------------------

TLineMemo::TLineMemo(Twb_GrBasic* Parent) : Twb_GrBasic(Parent) {
  FFontColor = 0xFFFF;
  FBackColor = 0;
  FCaptionColor = 0x07E0;
  FCaretPicture = MenuPictureNumber("crt002");
  ResetLines();
}

// An unknown size keeps the previous cell. The characters per line and rows per page are worked
// out in SetBounds only, so the size has to be chosen before it.
void TLineMemo::SetFontSize(uint8_t Size) {
  FFontSize = Size;
  switch (Size) {
    case 0: FCharWidth = 8; FLineHeight = 18; break;
    case 1: FCharWidth = 10; FLineHeight = 22; break;
    case 2: FCharWidth = 12; FLineHeight = 27; break;
    default: break;
  }
}

void TLineMemo::Clear() {
  FCurrentText.clear();
  FCurrentLength = 0;
  ResetLines();
}

// An empty memo is one line holding only its terminator, hence the total of 1, so there is a line
// to edit from the start. The text position comes from FLeft and FTop, which must be set first.
void TLineMemo::ResetLines() {
  FTopLine = 0;
  FTextLeft = FLeft + 4;
  FTextTop = FTop + 8;
  FCaretRow = 0;
  FCaretColumn = 0;
  FLines.assign(1, "\r");
  FTotalLength = 1;
  FLineCount = 1;
}

void TLineMemo::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  Twb_GrBasic::SetBounds(Left, Top, Width, Height);
  // The lines start over, so the caret's line does too.
  Clear();
  // Width 200 and cells of 8 give (200 - 8) / 8 = 24 characters; height 100 and lines of 18 give
  // 92 / 20 = 4 rows. FLaidOut lets InputChar split lines from now on.
  FCharsPerLine = std::max(0, (Width - 8) / FCharWidth);
  FRowsPerPage = std::max(0, (Height - 8) / (FLineHeight + 2));
  FLaidOut = 1;
}

void TLineMemo::TellParent() {
  if (auto* form = dynamic_cast<Twb_Form*>(FParent)) form->MemoChanged();
}

// Moves a caret row outside the page into FTopLine, leaving their sum unchanged. With 4 rows a
// page, row 6 and top 0 become row 3 and top 3. A page of no rows is not clamped at the bottom.
void TLineMemo::ClampPage() {
  if (FCaretRow < 0) {
    FTopLine += FCaretRow;
    FCaretRow = 0;
    TellParent();
  } else if (FCaretRow >= FRowsPerPage && FRowsPerPage > 0) {
    FTopLine += FCaretRow - FRowsPerPage + 1;
    FCaretRow = FRowsPerPage - 1;
    TellParent();
  }
}

// Moves the caret on the page or, from its first row, scrolls instead. No text is loaded, so the
// caller does that or has it already.
void TLineMemo::RowUp() {
  if (FCaretRow > 0) {
    FCaretRow -= 1;
  } else if (FTopLine > 0) {
    FTopLine -= 1;
    TellParent();
  }
}

// Does not check that a line exists below; callers insert one first or compare with the number of
// lines.
void TLineMemo::RowDown() {
  FCaretRow += 1;
  if (FCaretRow >= FRowsPerPage) {
    FTopLine += 1;
    FCaretRow -= 1;
    TellParent();
  }
}

// The caret's line from FLines, the column kept inside it on a character start.
void TLineMemo::LoadLine(int32_t Column) {
  const int32_t i = CurrentIndex();
  const std::string& stored = i >= 0 && i < Len(FLines) ? FLines[size_t(i)] : std::string();
  // The last byte goes whatever it is, since the lines TMirt_Memo cuts end with a blank and not
  // with '\r'.
  FCurrentText = stored.empty() ? stored : stored.substr(0, stored.size() - 1);
  FCurrentLength = Len(FCurrentText);
  FCaretColumn = CharStartAt(FCurrentText, std::clamp(Column, 0, FCurrentLength));
}

// Writes the caret's line back with its terminator. FTotalLength is left to the caller, who knows
// how many bytes came or went.
void TLineMemo::StoreCurrent() {
  const int32_t i = CurrentIndex();
  if (i >= 0 && i < Len(FLines)) FLines[size_t(i)] = FCurrentText + '\r';
  FCurrentLength = Len(FCurrentText);
}

void TLineMemo::ReloadFromLines() {
  const std::string& first = FLines.empty() ? std::string() : FLines[0];
  FCurrentText = first.empty() ? first : first.substr(0, first.size() - 1);
  FCurrentLength = Len(FCurrentText);
  FTotalLength = 0;
  for (const std::string& line : FLines) FTotalLength += Len(line);
  FLineCount = Len(FLines);
}

// A typed byte passes the filters, completes a character, is checked against the limits and only
// then changes the text, so a refused character leaves the line and the total as they were.
void TLineMemo::InputChar(uint8_t Char) {
  if (FReadOnly) return;
  // While a lead byte waits, a control value is its second byte and has to pass.
  if (!FLeadPending && SkippedControlByte(Char)) return;
  ClampPage();
  if (DroppedByDigitsOnly(FDigitsOnly, Char)) return;
  if (!AssembleChar(Char, FLeadPending, FPendingChar)) return;
  const std::string& c = FPendingChar;
  const int32_t n = Len(c);
  const bool inserting = FInsertMode || FCaretColumn >= FCurrentLength;
  const int32_t replaced = inserting ? 0 : SizeAt(FCurrentText, FCaretColumn);
  const int32_t growth = n - replaced;
  const int32_t newLength = FCurrentLength + growth;
  const bool splits = FLaidOut && newLength > FCharsPerLine;
  // A split costs one byte more for the new line's terminator.
  if (FTotalLength + growth + (splits ? 1 : 0) > FMaxTotal) return;
  FCurrentText.replace(size_t(FCaretColumn), size_t(replaced), c);
  const int32_t column = FCaretColumn + n;
  FTotalLength += growth;
  if (!splits) {
    FCaretColumn = column;
    StoreCurrent();
    return;
  }
  // The row overflows: its head stays, the rest becomes a line of its own.
  int32_t head = std::min(FCharsPerLine, newLength);
  if (CharStartAt(FCurrentText, head) < head) head -= 1;  // never cut a two-byte character
  const std::string tail = FCurrentText.substr(size_t(head));
  FCurrentText.resize(size_t(head));
  StoreCurrent();
  const int32_t index = CurrentIndex();
  FLines.insert(FLines.begin() + std::min(index + 1, Len(FLines)), tail + '\r');
  FLineCount += 1;
  FTotalLength += 1;
  // With 24 bytes a line, a letter typed at the end of a full line gives newLength 25 and head 24,
  // so column 25 becomes column 1 of the new line.
  if (column > head) {
    FCaretColumn = column - head;
    FCurrentText = tail;
    FCurrentLength = Len(tail);
    RowDown();
  } else {
    FCaretColumn = column;
  }
}

// Inside a line this removes the character before the caret. At column 0 it acts on the line above
// instead, and on the first line it does nothing.
void TLineMemo::Backspace() {
  if (FReadOnly) return;
  const int32_t index = CurrentIndex();
  if (FCaretColumn > 0) {
    const int32_t size = SizeBefore(FCurrentText, FCaretColumn);
    FCaretColumn -= size;
    FCurrentText.erase(size_t(FCaretColumn), size_t(size));
    FTotalLength -= size;
    StoreCurrent();
    return;
  }
  if (index <= 0 || index > Len(FLines)) return;
  std::string& above = FLines[size_t(index - 1)];
  if (Len(above) <= 1) {
    // An empty line above goes; the caret's line moves up into its place.
    FTotalLength -= Len(above);
    FLines.erase(FLines.begin() + (index - 1));
    FLineCount -= 1;
    // Every line below the erased one moves up an index, so the caret's row follows; its text is
    // already in FCurrentText.
    RowUp();
    return;
  }
  // Lines are never joined: the line above loses its last character.
  const std::string text = above.substr(0, above.size() - 1);
  const int32_t size = SizeBefore(text, Len(text));
  // For "ab\r" the erased byte is at 3 - 1 - 1 = 1, which leaves "a\r".
  above.erase(above.size() - 1 - size_t(size), size_t(size));
  FTotalLength -= size;
  RowUp();
  LoadLine(Len(text) - size);
}

void TLineMemo::Enter() {
  if (FReadOnly || FTotalLength >= FMaxTotal) return;
  // Taken before the line is cut at the caret. The total grows by the new terminator alone, as the
  // split only moves bytes.
  const std::string tail = FCurrentText.substr(size_t(FCaretColumn));
  FCurrentText.resize(size_t(FCaretColumn));
  StoreCurrent();
  FLines.insert(FLines.begin() + std::min(CurrentIndex() + 1, Len(FLines)), tail + '\r');
  FTotalLength += 1;
  FLineCount += 1;
  RowDown();
  FCurrentText = tail;
  FCurrentLength = Len(tail);
  FCaretColumn = 0;
}

void TLineMemo::DeleteAtCaret() {
  if (FReadOnly) return;
  const int32_t size = SizeAt(FCurrentText, FCaretColumn);
  if (size == 0) return;
  FCurrentText.erase(size_t(FCaretColumn), size_t(size));
  FTotalLength -= size;
  StoreCurrent();
}

void TLineMemo::KeyDown(uint16_t& Key, uint8_t) {
  ClampPage();
  switch (Key) {
    case VK_BACK: Backspace(); break;
    case VK_RETURN: Enter(); break;
    case VK_END: FCaretColumn = FCurrentLength; break;
    case VK_HOME: FCaretColumn = 0; break;
    case VK_LEFT: FCaretColumn -= SizeBefore(FCurrentText, FCaretColumn); break;
    case VK_RIGHT: FCaretColumn += SizeAt(FCurrentText, FCaretColumn); break;
    case VK_UP:
      if (CurrentIndex() > 0) {
        RowUp();
        // RowUp comes first because LoadLine reads the new index. The old line was stored at every
        // edit, so nothing is lost by replacing FCurrentText.
        LoadLine(FCaretColumn);
      }
      break;
    case VK_DOWN:
      if (CurrentIndex() + 1 < Len(FLines)) {
        RowDown();
        LoadLine(FCaretColumn);
      }
      break;
    case VK_INSERT: FInsertMode = !FInsertMode; break;
    case VK_DELETE: DeleteAtCaret(); break;
    default: break;
  }
}

void TLineMemo::Paint() {
  const TPoint o = ParentOrigin();
  for (int32_t i = 0; i < FRowsPerPage && FTopLine + i < Len(FLines); ++i) {
    const std::string& line = FLines[size_t(FTopLine + i)];
    DrawControlText(FFontSize, o.X + FTextLeft, o.Y + FTextTop + i * (FLineHeight + 2), 0,
                    FFontColor, FBackColor, FWidth, FLineHeight,
                    line.empty() ? line : line.substr(0, line.size() - 1), true);
  }
  if (TickClock - FBlinkTime > 250) {
    FBlinkOn = !FBlinkOn;
    FBlinkTime = TickClock;
  }
  const bool onPage = FCaretRow >= 0 && FCaretRow < FRowsPerPage;
  // Without focus or when read-only, the caret is drawn constantly instead of blinking.
  const bool steady = !FFocused || FReadOnly;
  if (onPage && (steady || FBlinkOn))
    DrawCaretSlice(FCaretPicture, o.X + FTextLeft + FCaretColumn * FCharWidth,
                   o.Y + FTextTop + FCaretRow * (FLineHeight + 2) - 1, FLineHeight);
}

void TLineMemo::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
}

// Cuts at a fixed 24 bytes, whatever the box's width: 50 single-byte characters become lines of 24
// and 24, each with a blank added, and a rest of 2. An exact multiple of 24 leaves no rest and
// adds no further line.
void TMirt_Memo::SetText(const std::string& Text) {
  Clear();
  if (Text.empty()) return;
  FLines.clear();
  std::string rest = Text;
  while (true) {
    const int32_t piece = PieceLength(rest, 24);
    if (piece < 24) break;
    FLines.push_back(rest.substr(0, size_t(piece)) + ' ');
    rest.erase(0, size_t(piece));
  }
  // The caller ends its text with the final terminator itself.
  if (!rest.empty() || FLines.empty()) FLines.push_back(rest);
  ReloadFromLines();
}

void Ttul_GeneralMemo::SetText(const std::string& Text) {
  Clear();
  FLines.clear();
  std::string rest = Text;
  // One byte more than the characters of a row, for the '\r' that stays at the line's end.
  // FCharsPerLine comes from SetBounds, which also clears the text, so bounds go first.
  const size_t row = size_t(std::max(FCharsPerLine, 0)) + 1;
  for (size_t cr = rest.find('\r'); !rest.empty() && cr != std::string::npos; cr = rest.find('\r')) {
    const size_t piece = cr + 1 > row ? row : cr + 1;
    FLines.push_back(rest.substr(0, piece));
    rest.erase(0, piece);
  }
  if (!rest.empty() || FLines.empty()) FLines.push_back(rest);
  ReloadFromLines();
}

// --- TDorv_Memo ----------------------------------------------------------------------

TDorv_Memo::TDorv_Memo(Twb_GrBasic* Parent) : Twb_GrBasic(Parent) {
  FFontColor = 0xFFFF;
  FBackColor = 0;
  FCaptionColor = 0x07E0;
  FCaretPicture = MenuPictureNumber("crt002");
}

void TDorv_Memo::SetFontSize(uint8_t Size) {
  FFontSize = Size;
  GetFontCellSize(Size, FCharWidth, FLineHeight);
}

void TDorv_Memo::SetText(const std::string& Text) {
  FCurrentText = Text;
  FCurrentLength = Len(Text);
  uint16_t end = VK_END;
  KeyDown(end, 0);
}

// SetBounds overwrites this limit with Width / FCharWidth and turns it on, so a different limit
// has to be set afterwards; 0 or less turns it off.
void TDorv_Memo::SetMaxLength(int32_t N) {
  FMaxLength = N;
  FLimitOn = N > 0;
}

// The text starts after the caption: 5 bytes of caption at 8 pixels put it 44 pixels from FLeft. A
// caption set later needs a new layout. FLines is kept.
void TDorv_Memo::Layout() {
  FTopLine = 0;
  FCaptionX = FLeft + 2;
  FCaptionY = FTop + 2;
  FTextLeft = FLeft + Len(FCaption) * FCharWidth + 4;
  FTextTop = FTop + 2;
  FCaretColumn = 0;
}

void TDorv_Memo::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  Twb_GrBasic::SetBounds(Left, Top, Width, Height);
  Layout();
  FMaxLength = FCharWidth > 0 ? Width / FCharWidth : 0;
  // An index, not a count: height 100 with lines of 15 gives 100 / 17 - 1 = 4.
  FLastRow = Height / (FLineHeight + 2) - 1;
  FLimitOn = 1;
}

// Guarantees at least one line and a caret inside it, whatever Line is passed. Lines here hold no
// terminator.
void TDorv_Memo::LoadLine(int32_t Line, bool ToEnd) {
  if (FLines.empty()) FLines.emplace_back();
  FCaretLine = std::clamp(Line, 0, Len(FLines) - 1);
  FCurrentText = FLines[size_t(FCaretLine)];
  FCurrentLength = Len(FCurrentText);
  FCaretColumn = ToEnd ? FCurrentLength
                       : CharStartAt(FCurrentText, std::clamp(FCaretColumn, 0, FCurrentLength));
}

void TDorv_Memo::StoreCurrent() {
  FCurrentLength = Len(FCurrentText);
  if (FCaretLine >= 0 && FCaretLine < Len(FLines)) FLines[size_t(FCaretLine)] = FCurrentText;
}

// Joins all lines and cuts them anew, so breaks made with Enter vanish as well. A cut line has
// FWrapBytes - 1 bytes, or FWrapBytes when a two-byte character lies on the edge.
void TDorv_Memo::RewrapAll() {
  std::string text;
  for (const std::string& line : FLines) text += line;
  FLines.clear();
  // At least 1, so each pass removes something and the loop ends.
  const int32_t limit = std::max(1, FWrapBytes - 1);
  while (Len(text) > 0) {
    const int32_t piece = PieceLength(text, limit);
    if (piece < limit) break;
    FLines.push_back(text.substr(0, size_t(piece)));
    text.erase(0, size_t(piece));
  }
  if (!text.empty() || FLines.empty()) FLines.push_back(text);
}

// Refits lines K and K + 1. With FWrapBytes 20, 25 joined single-byte characters split into 19 and
// 6, 15 become one line, and two short blank lines are both removed.
void TDorv_Memo::RewrapPair(int32_t K) {
  if (K < 0 || K + 1 >= Len(FLines)) return;
  const std::string joined = FLines[size_t(K)] + FLines[size_t(K + 1)];
  const auto onlyBlanks = [](const std::string& S) {
    return S.find_first_not_of(' ') == std::string::npos;
  };
  if (Len(joined) > FWrapBytes) {
    const int32_t piece = PieceLength(joined, std::max(1, FWrapBytes - 1));
    FLines[size_t(K)] = joined.substr(0, size_t(piece));
    const std::string rest = joined.substr(size_t(piece));
    if (!onlyBlanks(rest))
      FLines[size_t(K + 1)] = rest;
    else
      FLines.erase(FLines.begin() + (K + 1));
  } else if (!onlyBlanks(joined)) {
    FLines[size_t(K)] = joined;
    FLines.erase(FLines.begin() + (K + 1));
  } else {
    FLines.erase(FLines.begin() + K, FLines.begin() + (K + 2));
    if (FLines.empty()) FLines.emplace_back();
  }
}

void TDorv_Memo::InputChar(uint8_t Char) {
  if (FReadOnly || (!FLeadPending && SkippedControlByte(Char))) return;
  if (DroppedByDigitsOnly(FDigitsOnly, Char)) return;
  if (!AssembleChar(Char, FLeadPending, FPendingChar)) return;
  const std::string c = FPendingChar;
  const int32_t n = Len(c);
  if (FInsertMode || FCaretColumn >= FCurrentLength) {
    if (FLimitOn && FCurrentLength + n > FMaxLength) return;
    // Enter opens no line from this row on, so a character that would need the next line is
    // refused.
    if (FCaretLine >= FLastRow - 1 && FCaretColumn + n > FWrapBytes - 2) return;
    FCurrentText.insert(size_t(FCaretColumn), c);
    FCaretColumn += n;
    StoreCurrent();
    if (FCaretColumn > FWrapBytes - 2) {
      // The wrap replays the Return key, so OnEnter runs here too.
      uint16_t enter = VK_RETURN;
      KeyDown(enter, 0);
    }
    if (FCurrentLength > FWrapBytes) {
      RewrapAll();
      LoadLine(FCaretLine, false);
    }
    return;
  }
  const int32_t replaced = SizeAt(FCurrentText, FCaretColumn);
  if (FLimitOn && FCurrentLength - replaced + n > FMaxLength) return;
  FCurrentText.replace(size_t(FCaretColumn), size_t(replaced), c);
  FCaretColumn += n;
  StoreCurrent();
}

// An empty line is removed and the caret goes to the end of the one above; an only line is just
// emptied. At column 0 the line joins the one above if that is shorter than FWrapBytes.
void TDorv_Memo::Backspace() {
  if (FReadOnly) return;
  if (FCurrentText.empty()) {
    if (Len(FLines) <= 1) {
      FLines.assign(1, std::string());
      LoadLine(0, false);
      return;
    }
    FLines.erase(FLines.begin() + std::clamp(FCaretLine, 0, Len(FLines) - 1));
    FTopLine = std::max(0, FTopLine - 1);
    LoadLine(FCaretLine - 1, true);
    return;
  }
  if (FCaretColumn > 0) {
    const int32_t size = SizeBefore(FCurrentText, FCaretColumn);
    FCaretColumn -= size;
    FCurrentText.erase(size_t(FCaretColumn), size_t(size));
    StoreCurrent();
    return;
  }
  if (FCaretLine > 0 && Len(FLines[size_t(FCaretLine - 1)]) < FWrapBytes) {
    const int32_t k = FCaretLine - 1;
    // The caret lands where the two lines met, or at the line's end if the rewrap left it shorter.
    const int32_t column = Len(FLines[size_t(k)]);
    FTopLine = std::max(0, FTopLine - 1);
    RewrapPair(k);
    LoadLine(k, false);
    FCaretColumn = std::min(column, FCurrentLength);
  }
}

// OnEnter runs first, even on a last row where no line can be added. At column 0 the text stays
// and the caret moves to an empty line below.
void TDorv_Memo::Enter(uint16_t& Key, uint8_t Shift) {
  if (FReadOnly) return;
  if (OnEnter) OnEnter(Key, Shift);
  if (FCaretLine >= FLastRow - 1) return;
  const int32_t at = std::clamp(FCaretLine + 1, 0, Len(FLines));
  if (FCaretColumn > 0) {
    const std::string tail = FCurrentText.substr(size_t(FCaretColumn));
    FCurrentText.resize(size_t(FCaretColumn));
    StoreCurrent();
    FLines.insert(FLines.begin() + at, tail);
  } else {
    FLines.insert(FLines.begin() + at, std::string());
  }
  FCaretColumn = 0;
  LoadLine(at, false);
}

void TDorv_Memo::DeleteAtCaret() {
  if (FReadOnly) return;
  LoadLine(FCaretLine, false);
  if (FCurrentText.empty()) {
    if (Len(FLines) <= 1) {
      FLines.assign(1, std::string());
      LoadLine(0, false);
      return;
    }
    const bool wasLast = FCaretLine == Len(FLines) - 1;
    FLines.erase(FLines.begin() + FCaretLine);
    FTopLine = std::max(0, FTopLine - 1);
    const int32_t line = wasLast ? Len(FLines) - 1 : FCaretLine;
    LoadLine(line, line != 0);
    return;
  }
  const int32_t size = SizeAt(FCurrentText, FCaretColumn);
  if (size == 0) return;
  FCurrentText.erase(size_t(FCaretColumn), size_t(size));
  StoreCurrent();
}

void TDorv_Memo::KeyDown(uint16_t& Key, uint8_t Shift) {
  switch (Key) {
    case VK_BACK: Backspace(); break;
    case VK_RETURN: Enter(Key, Shift); break;
    case VK_END: FCaretColumn = FCurrentLength; break;
    case VK_HOME: FCaretColumn = 0; break;
    case VK_LEFT: FCaretColumn -= SizeBefore(FCurrentText, FCaretColumn); break;
    case VK_RIGHT: FCaretColumn += SizeAt(FCurrentText, FCaretColumn); break;
    case VK_UP:
      // Each Up press scrolls a row as well until the top is reached; Down leaves FTopLine alone.
      FTopLine = std::max(0, FTopLine - 1);
      LoadLine(std::max(0, FCaretLine - 1), false);
      break;
    case VK_DOWN:
      if (FCaretLine < FLastRow) LoadLine(std::min(FCaretLine + 1, Len(FLines) - 1), false);
      break;
    case VK_INSERT: FInsertMode = !FInsertMode; break;
    case VK_DELETE: DeleteAtCaret(); break;
    default: break;
  }
}

void TDorv_Memo::Paint() {
  const TPoint o = ParentOrigin();
  for (int32_t i = 0; i <= FLastRow && FTopLine + i < Len(FLines); ++i)
    DrawControlText(FFontSize, o.X + FTextLeft, o.Y + FTextTop + i * (FLineHeight + 2), 0,
                    FFontColor, FBackColor, FWidth, FLineHeight, FLines[size_t(FTopLine + i)],
                    true);
  // Unlike the line memos, this one draws no caret without focus.
  if (!FFocused) return;
  FBlinkCount += 1;
  // The count reaches 3 on every third focused paint, so the blink follows the frame rate and not
  // the clock.
  if (FBlinkCount > 2) {
    FBlinkCount = 0;
    FBlinkOn = !FBlinkOn;
  }
  if (FBlinkOn)
    DrawCaretSlice(FCaretPicture, o.X + FTextLeft + FCaretColumn * FCharWidth,
                   o.Y + FTextTop + (FCaretLine - FTopLine) * (FLineHeight + 2), FLineHeight);
}

void TDorv_Memo::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
}

// --- TMirt_Editor --------------------------------------------------------------------

TMirt_Editor::TMirt_Editor(Twb_GrBasic* Parent) : Twb_Editor(Parent) {
  FCaretPicture = MenuPictureNumber("crt001");
}

void TMirt_Editor::KeyDown(uint16_t& Key, uint8_t Shift) {
  // A mail's fields hold no item links, so the base editor's keys act on the
  // plain text alone; the keys it hands to callbacks other than Enter are not
  // the mail editor's.
  if (Key == VK_TAB || Key == VK_PRIOR || Key == VK_NEXT) return;
  Twb_Editor::KeyDown(Key, Shift);
}
