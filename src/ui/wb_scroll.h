#pragma once
// Scroll bars: the toolkit's vertical bar with arrow areas and a thumb that
// maps a pixel position onto an integer range (Twb_ScrollBar), and the bar
// assembled from pictures that feature windows place beside their lists
// (TDorv_ScrollBar: two arrow buttons, a draggable thumb and a track drawn
// from a track picture). The thumb itself, Twb_ScrollButton, is in
// wb_menu.h beside the pop-up forms that use it.
#include <cstdint>

#include "platform/rect.h"
#include "ui/wb_menu_controls.h"

// A vertical bar. Its track and normal arrows belong to the window's
// background picture; the bar draws a pressed arrow for one frame and the
// thumb. Local areas (relative to the bar's top-left): up arrow (4, 4) to
// (FArrowWidth + 4, FArrowHeight + 4), down arrow FArrowHeight high ending 4
// above the bottom, thumb (0, ArrowEnd + FThumbPos) FThumbWidth x FThumbHeight.
class Twb_ScrollBar : public Twb_GrBasic {
public:
  explicit Twb_ScrollBar(Twb_GrBasic* Parent);

  // The thumb's track starts 28 below the bar's top and ends 28 above its
  // bottom, clear of both arrows.
  static constexpr int32_t ArrowEnd = 28;
  static constexpr int32_t TrackLengthFor(int32_t BarHeight) { return BarHeight - 2 * ArrowEnd; }

  uint8_t FDragging = 0;
  uint8_t FUpPressed = 0, FDownPressed = 0;     // an arrow was pressed since the last frame
  int32_t FStep = 1;
  int32_t FArrowWidth = 0, FArrowHeight = 0;
  int32_t FTrackLength = 0;  // pixels over which the thumb travels
  int32_t FThumbPos = 0;     // 0 .. FTrackLength - FThumbHeight
  int32_t FThumbWidth = 0, FThumbHeight = 0;
  int32_t FPosition = 0, FMin = 0, FMax = 0;
  int32_t FGrabOffset = 0;   // local mouse Y minus FThumbPos at the press
  int32_t FUpPicture = -1, FDownPicture = -1, FThumbPicture = -1;
  TNotifyEvent OnChange;     // after every change of FPosition by the user

  // Enabled only when Min < Max; the thumb follows the position.
  void SetParams(int32_t Min, int32_t Max, int32_t Position);
  // Clamps into [FMin, FMax]; the thumb stays until the next recompute.
  void SetPosition(int32_t Value);
  // At least FMin; lowers the position; Min = Max disables (never enables).
  void SetMax(int32_t Value);
  // FThumbPos from FPosition (0 while disabled).
  void UpdateThumb();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseDrag(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  // Pixels the thumb can travel; 0 when the thumb fills the track.
  int32_t ThumbTravel() const;
};

// The bar beside the bag grids of the inventory, trade, auction and escort
// windows (26 x 166 on the window's picture): the "scr001" to "scr003"
// pictures, arrows of 18 x 18, a thumb of 26 x 20 travelling between the
// arrows' 28-pixel ends.
void SetUpBagGridBar(Twb_ScrollBar& Bar);

// A vertical bar made of pictures. The arrows and the thumb are children of
// the bar's window, so the window draws and routes them like its other
// children; the bar, added after them, is drawn beneath them and is hovered
// over the track above and below the thumb. Pressing the track scrolls one
// row and keeps scrolling while held, faster for longer lists. Owners read
// FTopIndex when they draw.
class TDorv_ScrollBar : public Twb_GrBasic {
public:
  // The parts get their default pictures; owners place them afterwards.
  explicit TDorv_ScrollBar(Twb_GrBasic* Window);

  int32_t FPageRows = 0;
  int32_t FTrackPicture = -1, FBackPicture = -1;  // none: 0 or less
  int32_t FItemCount = 0;
  int32_t FShownCount = 0;
  int32_t FTopIndex = 0;
  int32_t FTrackLeft = 0, FTrackTop = 0;
  uint16_t FTrackWidth = 15;
  uint16_t FTrackPicLength = 200;
  uint16_t FBackPicLength = 300;
  // The track is the picture's rows 0 .. FTrackTopPart, cut to length, closed
  // by its rows FTrackBottomStart .. FTrackPicLength.
  uint16_t FTrackTopPart = 0, FTrackBottomStart = 0;
  uint16_t FTrackLength = 0;  // pixels between the arrows less 4
  uint8_t FDownHeld = 0, FUpHeld = 0;
  uint32_t FRepeatTime = 0;
  int32_t FRepeatInterval = 60;
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  Twb_ScrollButton* FThumb = nullptr;

  // Stores the bounds, puts the arrows at the top and bottom and relays.
  void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) override;
  void SetUpButtonBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height);
  void SetDownButtonBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height);
  void SetThumbBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height);
  void SetUpButtonPicture(const std::string& Name);
  void SetDownButtonPicture(const std::string& Name);
  void SetThumbPicture(const std::string& Name);
  void SetTrackPicture(const std::string& Name);
  void SetBackPicture(const std::string& Name);
  // Thumb range, track slices and rows per page from the arrows' places.
  void Relayout();
  // The pixels of one row (20 at creation); the page follows at once, so an
  // owner may set it before or after placing the bar. An owner that sets
  // FPageRows itself does so after both.
  void SetRowHeight(uint16_t Height);
  uint16_t RowHeight() const { return FRowHeight; }
  // Also picks the repeat interval: 200 ms up to 10 items, 150 up to 20,
  // 100 up to 30, else 60.
  void SetItemCount(int32_t N);
  void ScrollToTop();
  void ScrollToEnd();
  void LineUp();
  void LineDown();
  // FTopIndex from the dragged thumb, and the thumb from FTopIndex.
  void ThumbDragged();
  void SyncThumb();
  void SetAllVisible(bool Visible);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  uint16_t FRowHeight = 20;

  int32_t UpBottom() const { return FUpButton->FTop + FUpButton->FHeight; }
  // The rows of FRowHeight between the arrows.
  int32_t RowsBetweenArrows() const;
  // Holding the track repeats the line step every FRepeatInterval ms and
  // covers the held part of the track with the background picture.
  void RepeatHeld(const TPoint& Origin);
};
