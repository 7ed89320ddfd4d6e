// The one-line editor and the password editor.
#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/item_rows.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "text/CVCode.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_menu_controls.h"

namespace {

constexpr int32_t LinkRawSize = 6;  // NUL and the 5 link bytes

// Tells a lead byte only at a character boundary: the second byte of a pair can be 0x80 or above
// too, so callers walk from the start of the text.
bool IsLeadByte(char C) { return uint8_t(C) >= 0x80; }

// The name of an item as a link shows it: "【name】".
std::string LinkName(const uint8_t* Data) {
  const uint16_t code = RecordReader(Data, 2).U16();
  const std::string name = ItemRows ? ItemRows->Name(code) : std::string();
  const std::string& format = GB("【%s】");
  const size_t cut = format.find("%s");
  return format.substr(0, cut) + name + format.substr(cut + 2);
}

// The value of a text of digits, saturated: a text beyond the 32-bit range
// reads as the nearest bound, so the range clamp still applies to it. False
// for a text that is no number.
bool ReadSaturated(const std::string& Text, int64_t& Value) {
  size_t i = 0;
  bool negative = false;
  if (i < Text.size() && (Text[i] == '-' || Text[i] == '+')) negative = Text[i++] == '-';
  // An empty text or a lone sign is no number; Value is then left untouched.
  if (i == Text.size()) return false;
  int64_t v = 0;
  for (; i < Text.size(); ++i) {
    if (Text[i] < '0' || Text[i] > '9') return false;
    // The cap of 2^40 lies above every 32-bit bound, and ten times the cap still fits 64 bits, so
    // no count of digits can overflow.
    v = std::min<int64_t>(v * 10 + (Text[i] - '0'), int64_t(1) << 40);
  }
  Value = negative ? -v : v;
  return true;
}

}  // namespace

Twb_Editor::Twb_Editor(Twb_GrBasic* Parent) : Twb_GrBasic(Parent) {
  FFontColor = 0xFFFF;
  FBackColor = 0;
  FCaptionColor = 0x07E0;
  // -1 stands for no picture: Paint then draws none and the hit test uses the control's rectangle.
  FPicture = -1;
  FEnabled = 1;
  FCaretPicture = MenuPictureNumber("crt003");
}

// --- Setters and layout ------------------------------------------------------

void Twb_Editor::SetText(const std::string& Text) {
  FText = Text;
  RebuildDisplay();
  // The caret goes to the end by way of the End key, after the rebuild, because End() reads the
  // lengths that RebuildDisplay sets.
  uint16_t key = VK_END;
  KeyDown(key, 0);
}

// Resets text, links and a waiting lead byte by hand, without RebuildDisplay; the closing Layout()
// puts the caret back. The length limit, the number range and the insert mode stay as they were.
void Twb_Editor::Clear() {
  FText.clear();
  FDisplayText.clear();
  for (rItemFocus& link : FLinks) link = rItemFocus();
  FLinkCount = 0;
  FHasLinks = 0;
  FTextLength = 0;
  FDisplayLength = 0;
  FCaretInLink = 0;
  FLinksAllowed = 1;
  FPending.clear();
  FLeadBytePending = 0;
  Layout();
}

// The limit counts display bytes, so a link weighs as much as its name. Zero or less switches it
// off. A text already longer is not cut, and FLinksAllowed follows only at the next rebuild.
void Twb_Editor::SetMaxLength(int32_t Value) {
  FMaxLength = Value;
  FMaxLengthOn = Value > 0;
}

void Twb_Editor::SetFontSize(uint8_t Size) {
  FFontSize = Size;
  // The cell size has to be set before Layout(), which divides by FCharWidth.
  GetFontCellSize(Size, FCharWidth, FLineHeight);
  Layout();
}

void Twb_Editor::SetCaption(const std::string& Value) {
  FCaption = Value;
  Layout();
}

// FTextLeft and FCaptionX include FLeft, so a move needs a new layout, which also resets the
// caret.
Twb_GrBasic* Twb_Editor::SetLeft(int32_t Value) {
  Twb_GrBasic::SetLeft(Value);
  Layout();
  return this;
}

Twb_GrBasic* Twb_Editor::SetTop(int32_t Value) {
  Twb_GrBasic::SetTop(Value);
  Layout();
  return this;
}

void Twb_Editor::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  Twb_GrBasic::SetBounds(Left, Top, Width, Height);
  Layout();
}

void Twb_Editor::LoadFromStream(TMemoryStream& Stream) {
  Twb_GrBasic::LoadFromStream(Stream);
  Layout();
}

// Works out positions relative to the parent and resets the caret: to the start, or to the end
// when FAlignment is 2. A width of 200 without caption at 8 pixels a character leaves 194, so 24
// characters are visible. Call it after any change of bounds, font or caption.
void Twb_Editor::Layout() {
  const int32_t captionWidth = int32_t(FCaption.size()) * FCharWidth;
  const int32_t area = FWidth - captionWidth - 6;
  FCaptionX = FLeft + 2;
  FVisibleChars = std::max(area / FCharWidth, 0);
  FTextTop = FTop + (FHeight - FLineHeight) / 2;
  FCaptionY = FTextTop;
  if (FAlignment == 2) {
    // Here FTextLeft is the right end of the text, from which Paint counts back. With width 80 and
    // 8-pixel characters the area is 74, the remainder 2, and the text ends at FLeft + 76.
    FTextLeft = FLeft + FWidth - (area % FCharWidth) - 2;
    FCaret = FDisplayLength;
    FRawCaret = FTextLength;
    FCaretCol = FVisibleChars;
  } else {
    FTextLeft = FLeft + captionWidth + 4;
    FCaret = 0;
    FRawCaret = 0;
    FCaretCol = 0;
  }
}

// --- Texts and links -----------------------------------------------------------

void Twb_Editor::RebuildDisplay() {
  FDisplayText.clear();
  FLinkCount = 0;
  size_t i = 0;
  while (i < FText.size()) {
    // Once MaxLinks links are found the search stops, and the rest of the text, NULs included, is
    // shown as plain bytes.
    const size_t nul = FLinkCount < MaxLinks ? FText.find('\0', i) : std::string::npos;
    if (nul == std::string::npos) {
      FDisplayText.append(FText, i, std::string::npos);
      break;
    }
    FDisplayText.append(FText, i, nul - i);
    if (FText.size() - nul < size_t(LinkRawSize)) {
      // A NUL with fewer than 5 bytes after it is no link: kept as it is.
      FDisplayText.append(FText, nul, std::string::npos);
      break;
    }
    // Keeps where the link starts in the raw text; the caret mapping below compares FRawCaret with
    // it.
    FLinkRaw[FLinkCount] = int32_t(nul);
    rItemFocus& link = FLinks[FLinkCount++];
    for (int k = 0; k < 5; ++k) link.Data[k] = uint8_t(FText[nul + 1 + size_t(k)]);
    link.Name = LinkName(link.Data);
    link.Position = uint16_t(FDisplayText.size());
    FDisplayText += link.Name;
    i = nul + LinkRawSize;
  }
  for (int k = FLinkCount; k < MaxLinks; ++k) FLinks[k] = rItemFocus();
  FTextLength = int32_t(FText.size());
  FDisplayLength = int32_t(FDisplayText.size());
  FHasLinks = FLinkCount > 0;
  // A link's name takes at least the 6 bytes of its raw form.
  FLinksAllowed = FMaxLengthOn && FMaxLength - LinkRawSize >= FDisplayLength && FLinkCount < MaxLinks;
  // The display caret follows the raw caret: a change of the raw text may
  // have made or broken a link before it. A raw caret inside a link moves to
  // its end.
  FRawCaret = std::clamp(FRawCaret, 0, FTextLength);
  // Each link wholly before the caret shifts it by its name's size less the 6 raw bytes. With "a"
  // and a link named in 9 bytes, raw caret 7 becomes display caret 7 + 9 - 6 = 10. Links lie in
  // text order, so the loop can stop at the first one not yet passed.
  int32_t caret = FRawCaret;
  for (int k = 0; k < FLinkCount; ++k) {
    const int32_t name = int32_t(FLinks[k].Name.size());
    if (FRawCaret >= FLinkRaw[k] + LinkRawSize) {
      caret += name - LinkRawSize;
    } else if (FRawCaret > FLinkRaw[k]) {
      FRawCaret = FLinkRaw[k] + LinkRawSize;
      caret = FLinks[k].Position + name;
      break;
    } else {
      break;
    }
  }
  FCaret = caret;
}

// Returns the index of the link whose name covers the display byte, or -1. The position just after
// a name no longer belongs to it.
int32_t Twb_Editor::LinkAt(int32_t Position) const {
  for (int k = 0; k < FLinkCount; ++k) {
    const int32_t start = FLinks[k].Position;
    if (Position >= start && Position < start + int32_t(FLinks[k].Name.size())) return k;
  }
  return -1;
}

// Walks from the start, since a byte alone does not show whether it begins a character. A link
// counts as one unit, so a position inside its name is a cut too. Position must not lie beyond the
// shown text.
bool Twb_Editor::CutsCharacter(int32_t Position) const {
  const std::string& shown = ShownText();
  int32_t i = 0;
  while (i < Position) {
    const int32_t link = LinkAt(i);
    if (link >= 0)
      i = FLinks[link].Position + int32_t(FLinks[link].Name.size());
    else
      i += IsLeadByte(shown[size_t(i)]) ? 2 : 1;
  }
  return i != Position;
}

// Display size of the character or link before the caret, 0 at the start. It also sets
// FCaretInLink, which callers read straight afterwards to choose between this size and the 6 raw
// bytes of a link.
int32_t Twb_Editor::SizeBefore() {
  FCaretInLink = 0;
  if (FCaret <= 0) return 0;
  const int32_t link = LinkAt(FCaret - 1);
  if (link >= 0) {
    FCaretInLink = 1;
    return int32_t(FLinks[link].Name.size());
  }
  const std::string& shown = ShownText();
  // Steps forward and remembers the last boundary before the caret: in a two-byte character
  // followed by "a", caret 3 gives last = 2 and size 1, caret 2 gives last = 0 and size 2.
  int32_t i = 0, last = 0;
  while (i < FCaret) {
    last = i;
    const int32_t inLink = LinkAt(i);
    if (inLink >= 0)
      i = FLinks[inLink].Position + int32_t(FLinks[inLink].Name.size());
    else
      i += IsLeadByte(shown[size_t(i)]) ? 2 : 1;
  }
  return FCaret - last;
}

int32_t Twb_Editor::SizeAfter() {
  FCaretInLink = 0;
  if (FCaret >= FDisplayLength) return 0;
  const int32_t link = LinkAt(FCaret);
  if (link >= 0) {
    FCaretInLink = 1;
    return int32_t(FLinks[link].Name.size());
  }
  // A lead byte that ends the text has no second byte and counts as one, so the caret cannot pass
  // the end.
  return std::min(IsLeadByte(ShownText()[size_t(FCaret)]) ? 2 : 1, FDisplayLength - FCaret);
}

// Moves the raw caret before the rebuild, because RebuildDisplay derives FCaret from it. FCaretCol
// is left to the caller.
void Twb_Editor::InsertAtCaret(const std::string& Bytes) {
  FText.insert(size_t(FRawCaret), Bytes);
  FRawCaret += int32_t(Bytes.size());
  RebuildDisplay();
}

int32_t Twb_Editor::DeleteAfter() {
  const int32_t size = SizeAfter();
  if (size == 0) return 0;
  // Erases raw bytes, not display bytes: a link shown in 9 bytes takes 6 out of FText. The raw
  // caret already stands at the start of what goes.
  FText.erase(size_t(FRawCaret), size_t(FCaretInLink ? LinkRawSize : size));
  RebuildDisplay();
  return size;
}

void Twb_Editor::DeleteBefore() {
  const int32_t size = SizeBefore();
  if (size == 0) return;
  const int32_t raw = FCaretInLink ? LinkRawSize : size;
  FRawCaret -= raw;
  FText.erase(size_t(FRawCaret), size_t(raw));
  RebuildDisplay();
}

// --- View ------------------------------------------------------------------------

void Twb_Editor::FollowCaret() {
  // FCaretCol is the caret's column in the visible window, so a left-aligned window starts at
  // FCaret - FCaretCol. Callers first add the caret's movement to the column; this then brings it
  // back into range.
  const int32_t visible = FVisibleChars;
  if (FAlignment == 2) {
    // The window's right edge stays on the end of the text while the caret
    // lies within its last FVisibleChars bytes; further left the caret keeps
    // to the window.
    const int32_t tail = FDisplayLength - FCaret;
    if (tail <= visible)
      FCaretCol = visible - tail;
    else if (FCaretCol > visible)
      FCaretCol = visible;
    else if (FCaretCol < 0)
      FCaretCol = CutsCharacter(FCaret + visible) ? 1 : 0;
    return;
  }
  if (FCaretCol > visible) {
    // Forward: the caret ends 4 bytes before the right edge, 3 when the
    // window would start inside a character.
    FCaretCol = visible - 4;
    if (FCaretCol < 0) FCaretCol = 0;
    // With 9 visible, caret 10 and a two-byte character at bytes 4 and 5, column 5 would start the
    // window at byte 5; column 6 starts it at 4.
    if (FCaret - FCaretCol > 0 && CutsCharacter(FCaret - FCaretCol)) FCaretCol += 1;
  } else if (FCaretCol < 0) {
    // Back: 4 bytes stay visible before the caret, 3 when the window would
    // start inside a character.
    FCaretCol = std::min({4, FCaret, visible});
    if (CutsCharacter(FCaret - FCaretCol)) FCaretCol -= 1;
  }
  // The column can exceed neither the caret, or the window would start before the text, nor the
  // window's width.
  FCaretCol = std::clamp(FCaretCol, 0, std::min(FCaret, std::max(visible, 0)));
}

void Twb_Editor::End() {
  FCaret = FDisplayLength;
  FRawCaret = FTextLength;
  if (FAlignment == 2) {
    FCaretCol = FVisibleChars;
    return;
  }
  if (FDisplayLength <= FVisibleChars) {
    FCaretCol = FCaret;
    return;
  }
  // Shows the last FVisibleChars bytes, or one fewer when the first of them would be the second
  // half of a character.
  FCaretCol = FVisibleChars;
  if (CutsCharacter(FCaret - FCaretCol)) FCaretCol -= 1;
}

void Twb_Editor::Home() {
  FCaret = 0;
  FRawCaret = 0;
  if (FAlignment != 2) {
    FCaretCol = 0;
  } else if (FDisplayLength <= FVisibleChars) {
    // A short text ends at the right edge, so its start lies in from the left: 9 visible and 2
    // shown give column 7.
    FCaretCol = FVisibleChars - FDisplayLength;
  } else {
    FCaretCol = CutsCharacter(FVisibleChars) ? 1 : 0;
  }
}

// --- Input -------------------------------------------------------------------------

void Twb_Editor::ClampValue() {
  // A bound of 0 means no bound on that side: with minimum 5 and maximum 0, "0" becomes "5" and
  // large values pass. A text that is no number is left alone.
  int64_t value = 0;
  if (!ReadSaturated(FText, value)) return;
  if (FMinValue != 0 && value < FMinValue)
    SetText(std::to_string(FMinValue));
  else if (FMaxValue != 0 && value > FMaxValue)
    SetText(std::to_string(FMaxValue));
}

void Twb_Editor::KeyPress(uint8_t Char) {
  if (!FInputEnabled) return;
  // These control codes are dropped here because KeyDown acts on the keys. While a lead byte waits
  // the test is skipped, as the byte then belongs to a character.
  if (!FLeadBytePending && (Char == 8 || Char == 9 || Char == 13 || Char == 27)) return;
  // A NUL would start an item link out of the bytes typed after it.
  if (Char == 0) return;
  if (FNumbersOnly && (Char < '0' || Char > '9')) return;
  std::string bytes;
  if (FLeadBytePending) {
    bytes = FPending + char(Char);
    FPending.clear();
    FLeadBytePending = 0;
    // FText is kept in GB, so a BIG5 pair is converted as a whole, before its size is measured and
    // it is inserted.
    if (!IsSimplifiedChinese(true)) bytes = Big5ToGB(bytes);
  } else if (Char >= 0x80) {
    FPending = std::string(1, char(Char));
    FLeadBytePending = 1;
    return;
  } else {
    bytes = std::string(1, char(Char));
  }
  const int32_t n = int32_t(bytes.size());
  const int32_t oldCaret = FCaret;
  if (FInsertMode || FCaret >= FDisplayLength) {
    // A character that does not fit is refused whole: at 9 of 10 bytes a two-byte one is dropped,
    // while a single byte still goes in.
    if (FMaxLengthOn && FDisplayLength + n > FMaxLength) return;
    InsertAtCaret(bytes);
  } else {
    const int32_t after = SizeAfter();
    if (after == 1 && !FCaretInLink) {
      // The replaced byte is taken off first: with limit 4 and 4 bytes shown, a two-byte character
      // gives 4 - 1 + 2 = 5 and is refused.
      if (FMaxLengthOn && FDisplayLength - 1 + n > FMaxLength) return;
      FText.replace(size_t(FRawCaret), 1, bytes);
      FRawCaret += n;
      RebuildDisplay();
    } else {
      DeleteAfter();
      InsertAtCaret(bytes);
    }
  }
  // Uses the caret's real movement, not n: a byte that completes a link after "ab" takes the caret
  // from 7 to 11 when the name has 9 bytes.
  FCaretCol += FCaret - oldCaret;
  FollowCaret();
  if (FNumbersOnly) ClampValue();
}

// Keys that break out of the switch share the column update at the end; Home, End and Escape place
// the view themselves and return. Key goes to the callbacks by reference, so they can change it.
void Twb_Editor::KeyDown(uint16_t& Key, uint8_t Shift) {
  if (!FInputEnabled) return;
  const int32_t oldCaret = FCaret;
  switch (Key) {
    case VK_BACK:
      if (FDisplayLength == 0) return;
      DeleteBefore();
      break;
    case VK_TAB:
      if (OnTab) OnTab(Key, Shift);
      return;
    case VK_RETURN:
      if (OnEnter) OnEnter(Key, Shift);
      return;
    case VK_ESCAPE:
      Clear();
      return;
    case VK_PRIOR:
      if (OnPageUp) OnPageUp(Key, Shift);
      return;
    case VK_NEXT:
      if (OnPageDown) OnPageDown(Key, Shift);
      return;
    case VK_END:
      End();
      return;
    case VK_HOME:
      Home();
      return;
    case VK_LEFT: {
      const int32_t size = SizeBefore();
      FCaret -= size;
      // SizeBefore has just set FCaretInLink; over a link the two carets move by different
      // amounts, 9 and 6 for a 9-byte name.
      FRawCaret -= FCaretInLink ? LinkRawSize : size;
      break;
    }
    case VK_RIGHT: {
      const int32_t size = SizeAfter();
      FCaret += size;
      FRawCaret += FCaretInLink ? LinkRawSize : size;
      break;
    }
    case VK_INSERT:
      FInsertMode = !FInsertMode;
      return;
    case VK_DELETE:
      if (FDisplayLength == 0) return;
      // The caret stays, yet FollowCaret must still run: in a right-aligned editor the text after
      // the caret got shorter and the column grows.
      DeleteAfter();
      break;
    default:
      return;
  }
  FCaretCol += FCaret - oldCaret;
  FollowCaret();
}

// --- Painting ------------------------------------------------------------------------

void Twb_Editor::DrawCaret(int32_t X, const TPoint& Origin, bool Flip) {
  if (!FFocused) return;
  if (Flip) FBlinkPhase = FBlinkPhase ? 0 : 1;
  // Reported at each focused paint, also in the phase when the caret is not drawn.
  SetTextInputCaret(Origin.X + X, Origin.Y + FTextTop, FLineHeight);
  if (FBlinkPhase == 1)
    DrawMenuPictureRect(FCaretPicture, Origin.X + X, Origin.Y + FTextTop,
                        TRect{0, 0, 1, FLineHeight}, false);
}

void Twb_Editor::Paint() {
  const TPoint origin = ParentOrigin();
  const std::string& shown = ShownText();
  // The visible slice.
  int32_t start = 0, end = 0;
  if (FAlignment == 2) {
    // The window's right edge lies FVisibleChars - FCaretCol bytes after the caret, but not past
    // the end of the text.
    end = std::min(FCaret + FVisibleChars - FCaretCol, FDisplayLength);
    start = std::max(end - FVisibleChars, 0);
    if (CutsCharacter(start)) start += 1;
  } else {
    start = std::clamp(FCaret - FCaretCol, 0, FDisplayLength);
    end = std::min(start + FVisibleChars, FDisplayLength);
    // Leaves out a character's first half at the right edge rather than draw it alone.
    if (end < FDisplayLength && CutsCharacter(end)) end -= 1;
  }
  end = std::max(end, start);
  const std::string slice = shown.substr(size_t(start), size_t(end - start));
  if (FPicture != -1) DrawMenuPicture(FPicture, origin.X + FLeft - 10, origin.Y + FTop, true);
  DrawControlText(FFontSize, origin.X + FCaptionX, origin.Y + FCaptionY, 0, FCaptionColor, 0,
                  FWidth, FLineHeight, FCaption, true);
  const int32_t textX =
      FAlignment == 2 ? FTextLeft - int32_t(slice.size()) * FCharWidth : FTextLeft;
  DrawControlText(FFontSize, origin.X + textX, origin.Y + FTextTop, 0, FFontColor, FBackColor,
                  800, FLineHeight, slice, FTransparent != 0);
  // Draws the visible part of each link's name again in the link colour, over the plain text. A
  // 9-byte name at 0 with the window starting at 4 is drawn from byte 4, at the left end of the
  // slice.
  for (int k = 0; k < FLinkCount; ++k) {
    const int32_t from = std::max<int32_t>(FLinks[k].Position, start);
    const int32_t to = std::min<int32_t>(FLinks[k].Position + int32_t(FLinks[k].Name.size()), end);
    if (from >= to) continue;
    DrawControlText(FFontSize, origin.X + textX + (from - start) * FCharWidth,
                    origin.Y + FTextTop, 0, 0xFFE0, FBackColor, 800, FLineHeight,
                    shown.substr(size_t(from), size_t(to - from)), FTransparent != 0);
  }
  const int32_t caretX = FAlignment == 2 ? FTextLeft - (FVisibleChars - FCaretCol) * FCharWidth
                                         : FTextLeft + FCaretCol * FCharWidth;
  // The phase changes only when more than 250 ms have passed, so 251 ms is the earliest moment a
  // new frame is needed.
  const bool flip = FFocused && TickClock.Peek() - FBlinkTime > 250;
  if (flip) FBlinkTime = TickClock.Peek();
  if (FFocused) MarkFrameChangeAt(FBlinkTime + 251);  // the next blink
  DrawCaret(caretX, origin, flip);
}

void Twb_Editor::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (FPicture == -1) {
    if (MouseInside(Handler)) Handler.FHovered = this;
    return;
  }
  const TPoint origin = ParentOrigin();
  // With a picture only its opaque pixels count as hovered, so the offset of -10 has to match the
  // one in Paint.
  if (MenuPictureOpaqueAt(FPicture, Handler.FMouseX - (origin.X + FLeft - 10),
                          Handler.FMouseY - (origin.Y + FTop)))
    Handler.FHovered = this;
}

void Twb_PasswdEditor::Paint() {
  const TPoint origin = ParentOrigin();
  // One star for each raw byte, so a two-byte character shows as two.
  FMask.assign(FText.size(), '*');
  if (FPicture != -1) DrawMenuPicture(FPicture, origin.X + FLeft - 10, origin.Y + FTop, true);
  int32_t x = 0;
  if (FAlignment == 0)
    x = origin.X + FTextLeft;
  else if (FAlignment == 2)
    x = origin.X + FTextLeft - int32_t(FMask.size()) * FCharWidth;
  else
    x = origin.X;
  DrawControlText(FFontSize, x, origin.Y + FTextTop, 0, FFontColor, FBackColor, 800, FLineHeight,
                  FMask, FTransparent != 0);
  const int32_t caretX = FAlignment == 2 ? FTextLeft - (FVisibleChars - FCaretCol) * FCharWidth
                                         : FTextLeft + FCaretCol * FCharWidth;
  bool flip = false;
  // Blinks by counting focused paints instead of time: the phase flips on every sixth, and the
  // count rests while the focus is elsewhere.
  if (FFocused && ++FFrames >= 6) {
    FFrames = 0;
    flip = true;
  }
  DrawCaret(caretX, origin, flip);
}
