// Scroll bars: the toolkit's bar with arrow areas and the picture bar of the
// feature windows.
#include "ui/wb_scroll.h"

#include <algorithm>

#include "platform/tick_clock.h"
#include "ui/wb_menu_pictures.h"

// --- Twb_ScrollBar -----------------------------------------------------------------

Twb_ScrollBar::Twb_ScrollBar(Twb_GrBasic* Parent) : Twb_GrBasic(Parent) { FEnabled = 1; }

int32_t Twb_ScrollBar::ThumbTravel() const { return std::max(0, FTrackLength - FThumbHeight); }

void Twb_ScrollBar::UpdateThumb() {
  // A track no longer than the thumb, or an empty range, leaves the thumb at
  // the top rather than dividing by zero.
  if (!FEnabled || FMax <= FMin) {
    FThumbPos = 0;
    return;
  }
  // The product is taken in 64 bits because a large range times the travel can pass 32, and the
  // test above keeps the divisor over zero. Range 10 to 20, position 15 and travel 134 give 5 *
  // 134 / 10 = 67.
  FThumbPos = int32_t(int64_t(FPosition - FMin) * ThumbTravel() / (FMax - FMin));
}

void Twb_ScrollBar::SetParams(int32_t Min, int32_t Max, int32_t Position) {
  FMin = Min;
  FMax = Max;
  FPosition = Position;
  FEnabled = Min < Max;
  UpdateThumb();
}

void Twb_ScrollBar::SetPosition(int32_t Value) {
  // std::clamp needs its limits in order, and SetParams may have stored a maximum below the
  // minimum.
  FPosition = std::clamp(Value, FMin, std::max(FMin, FMax));
}

void Twb_ScrollBar::SetMax(int32_t Value) {
  FMax = std::max(Value, FMin);
  if (FPosition > FMax) FPosition = FMax;
  if (FMin == FMax) FEnabled = 0;
}

void Twb_ScrollBar::Paint() {
  const TPoint origin = ParentOrigin();
  const int32_t x = origin.X + FLeft, y = origin.Y + FTop;
  const TRect pressedFrame = MakeRect(18, 0, 36, 20);
  if (FUpPressed) {
    DrawMenuPictureRect(FUpPicture, x + 4, y + 4, pressedFrame, true);
    FUpPressed = 0;
  }
  if (FDownPressed) {
    DrawMenuPictureRect(FDownPicture, x + 4, y + FHeight - FArrowHeight - 4, pressedFrame, true);
    FDownPressed = 0;
  }
  DrawMenuPicture(FThumbPicture, x, y + ArrowEnd + FThumbPos, true);
}

void Twb_ScrollBar::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (FEnabled && MouseInside(Handler)) Handler.FHovered = this;
}

void Twb_ScrollBar::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (!FEnabled) return;
  const TPoint origin = ParentOrigin();
  const int32_t x = X - (origin.X + FLeft), y = Y - (origin.Y + FTop);
  // These areas are in the bar's own coordinates and match where Paint draws, so a change of
  // layout has to be made in both.
  const TRect thumb = MakeRect(0, ArrowEnd + FThumbPos, FThumbWidth, ArrowEnd + FThumbPos + FThumbHeight);
  const TRect up = MakeRect(4, 4, FArrowWidth + 4, FArrowHeight + 4);
  const TRect down = MakeRect(4, FHeight - 4 - FArrowHeight, FArrowWidth + 4, FHeight - 4);
  const int32_t old = FPosition;
  if (thumb.Contains(x, y)) {
    FDragging = 1;
    // The offset includes ArrowEnd: a press at local y 31 with the thumb at 0 stores 31, so a drag
    // to 98 puts the thumb at 67.
    FGrabOffset = y - FThumbPos;
  } else if (up.Contains(x, y)) {
    FPosition -= FStep;
    FUpPressed = 1;
  } else if (down.Contains(x, y)) {
    FPosition += FStep;
    FDownPressed = 1;
  }
  // One clamp serves both arrows. At a limit the step is undone, so OnChange stays quiet although
  // the pressed flag remains set for Paint.
  FPosition = std::clamp(FPosition, FMin, std::max(FMin, FMax));
  if (FPosition != old) {
    UpdateThumb();
    if (OnChange) OnChange();
  }
}

void Twb_ScrollBar::MouseDrag(uint8_t, int32_t, int32_t Y) {
  if (!FDragging) return;
  const int32_t travel = ThumbTravel();
  const int32_t y = Y - (ParentOrigin().Y + FTop);
  // The thumb follows the mouse and the position is derived from it, the reverse of UpdateThumb.
  // Without travel the position is kept and nothing is divided.
  FThumbPos = std::clamp(y - FGrabOffset, 0, travel);
  const int32_t old = FPosition;
  if (travel > 0) FPosition = FMin + int32_t(int64_t(FMax - FMin) * FThumbPos / travel);
  if (FPosition != old && OnChange) OnChange();
}

void Twb_ScrollBar::MouseUp(uint8_t, int32_t, int32_t) {
  // A drag may leave the thumb between two positions; releasing snaps it. With range 0 to 3 and
  // travel 134, a thumb at 60 means position 1 and moves back to 44.
  if (FDragging) UpdateThumb();
  FDragging = 0;
}

// --- TDorv_ScrollBar ---------------------------------------------------------------

TDorv_ScrollBar::TDorv_ScrollBar(Twb_GrBasic* Window) : Twb_GrBasic(nullptr) {
  FTrackPicture = MenuPictureNumber("cwugon21");
  FBackPicture = MenuPictureNumber("vscrBG");
  // The parts are children of the window, not of this bar, so their bounds are in the same
  // coordinates as the bar's own.
  FUpButton = new Twb_Button(Window);
  FUpButton->SetBounds(230, 60, 15, 15);
  FUpButton->FPicture = MenuPictureNumber("cwugon22");
  FUpButton->OnMouseDown = [this] { LineUp(); };
  FDownButton = new Twb_Button(Window);
  FDownButton->SetBounds(230, FHeight - 32, 15, 15);
  FDownButton->FPicture = MenuPictureNumber("cwugon23");
  FDownButton->OnMouseDown = [this] { LineDown(); };
  FThumb = new Twb_ScrollButton(Window);
  FThumb->SetBounds(231, 78, 13, 13);
  FThumb->FPicture = MenuPictureNumber("cwugon24");
  FThumb->FOrientation = 1;
  FThumb->FMinPos = 78;
  FThumb->FMaxPos = FHeight - 50;
  FThumb->OnChange = [this] { ThumbDragged(); };
  FThumb->OnRelease = [this] { SyncThumb(); };
  FThumb->FVisible = 1;
  // Added after its parts, so the window draws the track beneath them.
  if (Window) Window->AddChild(this);
}

void TDorv_ScrollBar::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  Twb_GrBasic::SetBounds(Left, Top, Width, Height);
  FUpButton->SetBounds(Left, Top, FUpButton->FWidth, FUpButton->FHeight);
  FDownButton->SetBounds(Left, Top + Height - FDownButton->FHeight, FDownButton->FWidth,
                         FDownButton->FHeight);
  Relayout();
}

void TDorv_ScrollBar::SetUpButtonBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  FUpButton->SetBounds(Left, Top, Width, Height);
  Relayout();
}

void TDorv_ScrollBar::SetDownButtonBounds(int32_t Left, int32_t Top, int32_t Width,
                                          int32_t Height) {
  FDownButton->SetBounds(Left, Top, Width, Height);
  Relayout();
}

// No relayout here: the next one keeps the size but replaces the left and top, and only then does
// FMaxPos take in a new height.
void TDorv_ScrollBar::SetThumbBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  FThumb->SetBounds(Left, Top, Width, Height);
}

void TDorv_ScrollBar::SetUpButtonPicture(const std::string& Name) {
  FUpButton->FPicture = MenuPictureNumber(Name);
}
void TDorv_ScrollBar::SetDownButtonPicture(const std::string& Name) {
  FDownButton->FPicture = MenuPictureNumber(Name);
}
void TDorv_ScrollBar::SetThumbPicture(const std::string& Name) {
  FThumb->FPicture = MenuPictureNumber(Name);
}
void TDorv_ScrollBar::SetTrackPicture(const std::string& Name) { FTrackPicture = MenuPictureNumber(Name); }
void TDorv_ScrollBar::SetBackPicture(const std::string& Name) { FBackPicture = MenuPictureNumber(Name); }

// Everything is measured from the two arrows. With the up arrow at 10, 15 high, and the down arrow
// at 129, the track is 129 - 10 - 15 - 4 = 100 long from 27, and a 13-pixel thumb runs from 28 to
// 114, where its lower edge meets the track's end at 127.
void TDorv_ScrollBar::Relayout() {
  FThumb->FLeft = FUpButton->FLeft;
  FThumb->FTop = UpBottom() + 3;
  FThumb->FMinPos = FThumb->FTop;
  // Arrows placed over each other give no track rather than a wrapped length.
  const int32_t length = std::max(0, FDownButton->FTop - FUpButton->FTop - FUpButton->FHeight - 4);
  FTrackLength = uint16_t(std::min(length, 0xFFFF));
  FThumb->FMaxPos = UpBottom() + FTrackLength + 2 - FThumb->FHeight;
  // The track is the picture's top cut to length and its bottom 20 rows.
  // Tracks of 20 pixels or less show only the picture's last rows, and
  // tracks longer than the picture can make stop at what it holds, so no
  // row outside the picture is ever read.
  const int32_t pic = FTrackPicLength, len = FTrackLength;
  if (len > 20 && len < pic) {
    FTrackTopPart = uint16_t(len - 20);
    FTrackBottomStart = uint16_t(pic - 20);
  } else if (len <= 20) {
    FTrackTopPart = 0;
    FTrackBottomStart = uint16_t(std::max(0, pic - len));
  } else {
    FTrackTopPart = uint16_t(std::max(0, pic - 20));
    FTrackBottomStart = uint16_t(std::clamp(2 * pic - 20 - len, 0, pic));
  }
  FTrackTop = UpBottom() + 2;
  FTrackLeft = FUpButton->FLeft;
  // SetItemCount reads FPageRows, so the page comes first. The count drops to 0 with each
  // relayout; owners set it again after moving the bar or an arrow.
  FPageRows = RowsBetweenArrows();
  SetItemCount(0);
}

// Only whole rows count: 100 free pixels at 20 a row give 5, and so do 119. A row height of 0
// gives no rows instead of a division by zero.
int32_t TDorv_ScrollBar::RowsBetweenArrows() const {
  const int32_t rows = FDownButton->FTop - FUpButton->FTop - 2 - FUpButton->FHeight - 2;
  return FRowHeight > 0 ? std::max(0, rows) / FRowHeight : 0;
}

void TDorv_ScrollBar::SetRowHeight(uint16_t Height) {
  FRowHeight = Height;
  FPageRows = RowsBetweenArrows();
  SetItemCount(FItemCount);
}

void TDorv_ScrollBar::SetItemCount(int32_t N) {
  FItemCount = N;
  // A list shorter than the page shows its own count, otherwise a full page: with 5 rows and
  // FTopIndex 0, 3 items give 3 and 40 give 5. FTopIndex and the thumb are not moved here.
  FShownCount = N < FTopIndex + FPageRows && FPageRows >= N ? N : FPageRows;
  FRepeatInterval = N <= 10 ? 200 : N <= 20 ? 150 : N <= 30 ? 100 : 60;
}

void TDorv_ScrollBar::LineUp() {
  if (FTopIndex <= 0) return;
  FTopIndex -= 1;
  SyncThumb();
}

void TDorv_ScrollBar::LineDown() {
  // The last top row is the count less the page, 27 for 40 items and 13 rows. When everything
  // fits, the difference is 0 or less and a bar at the top stays there.
  if (FTopIndex >= FItemCount - FPageRows) return;
  FTopIndex += 1;
  SyncThumb();
}

// When the list fits, the divisor would be zero or negative, so the thumb rests at its minimum.
// For 105 items, 5 rows and a range of 28 to 114, FTopIndex 50 gives 28 + 86 * 50 / 100 = 71.
void TDorv_ScrollBar::SyncThumb() {
  if (FPageRows >= FItemCount)
    FThumb->FTop = FThumb->FMinPos;
  else
    FThumb->FTop = FThumb->FMinPos + int32_t(int64_t(FThumb->FMaxPos - FThumb->FMinPos) *
                                             FTopIndex / (FItemCount - FPageRows));
}

// The inverse of SyncThumb: in its example a thumb at 71 gives 100 * 43 / 86 = 50 again. The
// division rounds down, so a row holds until the thumb reaches the next one's share.
void TDorv_ScrollBar::ThumbDragged() {
  const int32_t span = FThumb->FMaxPos - FThumb->FMinPos;
  if (FPageRows >= FItemCount || span <= 0) return;
  FTopIndex = int32_t(int64_t(FItemCount - FPageRows) * (FThumb->FTop - FThumb->FMinPos) / span);
}

void TDorv_ScrollBar::ScrollToTop() {
  FTopIndex = 0;
  FThumb->FTop = UpBottom() + 3;
}

void TDorv_ScrollBar::ScrollToEnd() {
  if (FPageRows >= FItemCount) return;
  FTopIndex = 0;
  FThumb->FTop = FThumb->FMinPos;
  // The thumb reaches FMaxPos only at the last top row, since the division in SyncThumb rounds
  // down before it. With no thumb range the loop does not start.
  while (FThumb->FTop < FThumb->FMaxPos && FTopIndex < FItemCount - FPageRows) {
    LineDown();
    SyncThumb();
  }
}

// Hiding the bar alone would leave the arrows and the thumb showing, as they are the window's
// children.
void TDorv_ScrollBar::SetAllVisible(bool Visible) {
  FUpButton->SetVisible(Visible);
  FDownButton->SetVisible(Visible);
  FThumb->SetVisible(Visible);
  SetVisible(Visible);
}

void TDorv_ScrollBar::Paint() {
  if (!FVisible || FTrackPicture <= 0) return;
  const TPoint origin = ParentOrigin();
  const int32_t x = origin.X + FTrackLeft, y = origin.Y + FTrackTop;
  DrawMenuPictureRect(FTrackPicture, x, y, MakeRect(0, 0, FTrackWidth, FTrackTopPart), true);
  DrawMenuPictureRect(FTrackPicture, x, y + FTrackTopPart,
                      MakeRect(0, FTrackBottomStart, FTrackWidth, FTrackPicLength), true);
}

void TDorv_ScrollBar::RepeatHeld(const TPoint& Origin) {
  // The limit is exclusive: with an interval of 60, 60 ms passed is not yet due and 61 is. A
  // negative interval counts as 0, since the unsigned cast would make it huge.
  const bool due = TickClock - FRepeatTime > uint32_t(std::max(0, FRepeatInterval));
  const bool covers = FBackPicture > 0 && FPageRows < FItemCount;
  if (FUpHeld) {
    if (due) {
      LineUp();
      FRepeatTime = TickClock;
    }
    // Drawn after the step, so the cover follows the thumb's new place. It starts 2 below the
    // arrow and ends 2 under the thumb's top edge.
    if (covers)
      DrawMenuPictureRect(FBackPicture, Origin.X + FLeft, Origin.Y + FTrackTop,
                          MakeRect(0, 0, FWidth, std::max(0, FThumb->FTop - UpBottom())), true);
  }
  if (FDownHeld) {
    if (due) {
      LineDown();
      FRepeatTime = TickClock;
    }
    if (covers) {
      // Takes the lower end of the picture. For a track of 100, the up arrow at 10 and the thumb
      // at 71, this is 300 - 100 + 71 - 10 - 4 = 257, which leaves 43 rows to draw.
      const int32_t from =
          std::max(0, FBackPicLength - FTrackLength + FThumb->FTop - FUpButton->FTop - 4);
      DrawMenuPictureRect(FBackPicture, Origin.X + FLeft,
                          Origin.Y + FThumb->FTop + FThumb->FHeight - 1,
                          MakeRect(0, from, FWidth, FBackPicLength), true);
    }
  }
}

void TDorv_ScrollBar::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const TPoint origin = ParentOrigin();
  // Follows Paint so the cover lies over the track, and precedes the hit test because a repeated
  // step moves the thumb. Repeats therefore happen only while the bar is painted.
  RepeatHeld(origin);
  const int32_t left = origin.X + FTrackLeft, thumbTop = origin.Y + FThumb->FTop;
  const TRect above = MakeRect(left, origin.Y + FTrackTop, left + FTrackWidth, thumbTop - 2);
  const TRect below = MakeRect(left, thumbTop + FThumb->FHeight + 2, left + FTrackWidth,
                               origin.Y + FTrackTop + FTrackLength);
  if (above.Contains(Handler.FMouseX, Handler.FMouseY) ||
      below.Contains(Handler.FMouseX, Handler.FMouseY))
    Handler.FHovered = this;
}

void TDorv_ScrollBar::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const TPoint origin = ParentOrigin();
  const int32_t left = origin.X + FTrackLeft, thumbTop = origin.Y + FThumb->FTop;
  const TRect above = MakeRect(left, origin.Y + FTrackTop, left + FTrackWidth, thumbTop);
  const TRect below = MakeRect(left, thumbTop + FThumb->FHeight, left + FTrackWidth,
                               origin.Y + FTrackTop + FTrackLength);
  // Cleared first, so at most one direction is held.
  FUpHeld = 0;
  FDownHeld = 0;
  if (above.Contains(X, Y)) {
    LineUp();
    FUpHeld = 1;
  } else if (below.Contains(X, Y)) {
    LineDown();
    FDownHeld = 1;
  } else {
    return;
  }
  // The press itself has scrolled one row; the first repeat waits a full interval from here.
  FRepeatTime = TickClock;
}

void TDorv_ScrollBar::MouseUp(uint8_t, int32_t, int32_t) {
  FUpHeld = 0;
  FDownHeld = 0;
}

void SetUpBagGridBar(Twb_ScrollBar& Bar) {
  Bar.FUpPicture = MenuPictureNumber("scr001");
  Bar.FDownPicture = MenuPictureNumber("scr002");
  Bar.FThumbPicture = MenuPictureNumber("scr003");
  Bar.FArrowWidth = 18;
  Bar.FArrowHeight = 18;
  Bar.FThumbWidth = 26;
  Bar.FThumbHeight = 20;
  // 166 - 2 * 28 = 110, and less the thumb's 20 this leaves 90 pixels of travel. Bounds, limits
  // and OnChange are left to the caller.
  Bar.FTrackLength = Twb_ScrollBar::TrackLengthFor(166);
}
