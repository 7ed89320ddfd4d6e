/*
 * Checks both scroll bars by pressing, dragging and painting them in a test window and comparing
 * positions, change counts and pixels with worked numbers. Two fixtures each build a harness, a
 * window and a bar, add the window to the menu handler and remove it at the end. The plain bar's
 * mouse methods are called directly, while the picture bar is driven by its scrolling methods or
 * by the harness's mouse and clock. Expected values follow from the fixtures' sizes, so a changed
 * size means new numbers.
 */
#include "ui/wb_scroll.h"

#include <gtest/gtest.h>

#include "testkit/toolkit_harness.h"

namespace {

// A bar 20 x 200 whose thumb (20 x 10) travels 144 pixels over 0..100.
struct BarFixture {
  // Declared first, so the harness exists before the window and the bar are built and is destroyed
  // after the window.
  ToolkitHarness H;
  TestWindow Window{100, 100, 200, 300};
  Twb_ScrollBar* Bar = new Twb_ScrollBar(&Window);
  int32_t Changes = 0;

  BarFixture() {
    MenuHandler->AddForm(&Window);
    Bar->SetBounds(10, 10, 20, 200);
    Bar->FVisible = 1;
    Bar->FArrowWidth = 12;
    Bar->FArrowHeight = 20;
    // The bar's 200 less 28 at each end; less the thumb's 10 this leaves the 134 pixels of travel
    // the tests count with.
    Bar->FTrackLength = 144;
    Bar->FThumbWidth = 20;
    Bar->FThumbHeight = 10;
    Bar->FUpPicture = ToolkitHarness::Picture("strip");
    // Comes after the sizes, since it works out the thumb from them.
    Bar->SetParams(0, 100, 0);
    Bar->OnChange = [this] { Changes += 1; };
  }
  // Runs before the members are destroyed, so the handler is given a window that still exists.
  ~BarFixture() { MenuHandler->RemoveForm(&Window); }
  // A point of the bar in local coordinates, on the screen.
  TPoint At(int32_t X, int32_t Y) const {
    const TPoint o = Bar->ParentOrigin();
    return {o.X + Bar->FLeft + X, o.Y + Bar->FTop + Y};
  }
  void PressAt(int32_t X, int32_t Y) {
    const TPoint p = At(X, Y);
    Bar->MouseDown(0, p.X, p.Y);
  }
};

}  // namespace

TEST(ScrollBar, EqualLimitsDisableTheBar) {
  BarFixture f;
  f.Bar->SetParams(5, 5, 5);
  EXPECT_FALSE(f.Bar->FEnabled);
  EXPECT_EQ(f.Bar->FThumbPos, 0);
  // Local y 190 lies within the arrow's 176 to 196.
  f.PressAt(8, 190);  // the down arrow
  EXPECT_EQ(f.Bar->FPosition, 5);
  EXPECT_EQ(f.Changes, 0);
  // Lowering the maximum onto the minimum disables; raising it never enables.
  f.Bar->SetParams(0, 10, 8);
  f.Bar->SetMax(-3);
  EXPECT_EQ(f.Bar->FMax, 0);
  EXPECT_EQ(f.Bar->FPosition, 0);
  EXPECT_FALSE(f.Bar->FEnabled);
  f.Bar->SetMax(20);
  EXPECT_FALSE(f.Bar->FEnabled);
}

TEST(ScrollBar, UpArrowAtMinimumShowsThePressedFrameWithoutChange) {
  BarFixture f;
  // The step to -1 is clamped back to 0, so no change is reported, yet the arrow counts as
  // pressed.
  f.PressAt(8, 8);
  EXPECT_EQ(f.Bar->FPosition, 0);
  EXPECT_EQ(f.Changes, 0);
  f.H.Frame();
  const TPoint p = f.At(4 + 5, 4 + 2);  // source (23, 2): the strip's pressed frame
  EXPECT_EQ(f.H.Pixel(p.X, p.Y), HarnessPictures::StripPressed);
  f.H.Frame();  // one frame only
  EXPECT_NE(f.H.Pixel(p.X, p.Y), HarnessPictures::StripPressed);
}

TEST(ScrollBar, ArrowsStepAndClamp) {
  BarFixture f;
  f.Bar->FStep = 30;
  // The fourth press goes from 90 to 100 rather than 120 and still counts as a change; the fifth
  // changes nothing.
  const struct {
    int32_t Y, Position, Changes;
  } presses[] = {{190, 30, 1}, {190, 60, 2}, {190, 90, 3}, {190, 100, 4}, {190, 100, 4}, {8, 70, 5}};
  for (const auto& p : presses) {
    f.PressAt(8, p.Y);
    EXPECT_EQ(f.Bar->FPosition, p.Position);
    EXPECT_EQ(f.Changes, p.Changes);
  }
  // This is 93, rounded down from 93.8. The thumb now covers local y 121 to 131, which leaves y 33
  // as bare track.
  EXPECT_EQ(f.Bar->FThumbPos, 70 * 134 / 100);
  // A press on the track beside the thumb does nothing.
  f.PressAt(8, 28 + 5);
  EXPECT_EQ(f.Bar->FPosition, 70);
}

TEST(ScrollBar, DraggingPastTheEndGivesTheMaximum) {
  BarFixture f;
  f.PressAt(5, 28 + 3);  // on the thumb at offset 0
  ASSERT_TRUE(f.Bar->FDragging);
  // 67 is half the travel of 134, hence position 50 of 100.
  const TPoint mid = f.At(5, 28 + 3 + 67);
  f.Bar->MouseDrag(0, mid.X, mid.Y);
  EXPECT_EQ(f.Bar->FThumbPos, 67);
  EXPECT_EQ(f.Bar->FPosition, 50);
  const TPoint end = f.At(5, 1000);
  f.Bar->MouseDrag(0, end.X, end.Y);
  EXPECT_EQ(f.Bar->FThumbPos, 134);
  EXPECT_EQ(f.Bar->FPosition, 100);
  EXPECT_EQ(f.Changes, 2);
  f.Bar->MouseUp(0, end.X, end.Y);
  EXPECT_FALSE(f.Bar->FDragging);
}

TEST(ScrollBar, SetPositionClampsWithoutMovingTheThumb) {
  BarFixture f;
  f.Bar->SetParams(10, 20, 15);
  const int32_t thumb = f.Bar->FThumbPos;
  EXPECT_EQ(thumb, 5 * 134 / 10);
  f.Bar->SetPosition(99);
  EXPECT_EQ(f.Bar->FPosition, 20);
  EXPECT_EQ(f.Bar->FThumbPos, thumb);
  f.Bar->SetPosition(-4);
  EXPECT_EQ(f.Bar->FPosition, 10);
  EXPECT_EQ(f.Bar->FThumbPos, thumb);
  f.Bar->UpdateThumb();
  EXPECT_EQ(f.Bar->FThumbPos, 0);
}

TEST(ScrollBar, ThumbAsLongAsTheTrackNeverDivides) {
  BarFixture f;
  // Thumb and track are both 144, so there is no travel: the press starts a drag, but the drag
  // moves neither thumb nor position.
  f.Bar->FThumbHeight = 144;
  f.Bar->SetParams(0, 100, 50);
  EXPECT_EQ(f.Bar->FThumbPos, 0);
  f.PressAt(5, 28 + 3);
  const TPoint end = f.At(5, 1000);
  f.Bar->MouseDrag(0, end.X, end.Y);
  EXPECT_EQ(f.Bar->FThumbPos, 0);
  EXPECT_EQ(f.Bar->FPosition, 50);
}

namespace {

// A picture bar in a window: arrows at the top and the bottom of Height.
struct PictureBarFixture {
  ToolkitHarness H;
  TestWindow Window{100, 100, 300, 400};
  TDorv_ScrollBar* Bar = new TDorv_ScrollBar(&Window);

  explicit PictureBarFixture(int32_t Height = 134) {
    MenuHandler->AddForm(&Window);
    // A height of 134 less two arrows of 15 and 4 pixels of gaps leaves a track of 100.
    Bar->SetBounds(20, 10, 15, Height);
    Bar->SetAllVisible(true);
  }
  ~PictureBarFixture() { MenuHandler->RemoveForm(&Window); }
  TPoint Origin() const { return Bar->ParentOrigin(); }
};

}  // namespace

TEST(PictureScrollBar, PartsComeBeforeTheBarAndLayOutFromTheArrows) {
  PictureBarFixture f;
  // The bar is the last child: drawn first, beneath its parts.
  ASSERT_EQ(f.Window.FChildren.Count(), 4);
  EXPECT_EQ(f.Window.FChildren.Items(3), f.Bar);
  EXPECT_EQ(f.Bar->FUpButton->FTop, 10);
  EXPECT_EQ(f.Bar->FDownButton->FTop, 10 + 134 - 15);
  EXPECT_EQ(f.Bar->FTrackLength, 100);
  EXPECT_EQ(f.Bar->FThumb->FMinPos, 28);
  EXPECT_EQ(f.Bar->FThumb->FMaxPos, 25 + 100 + 2 - 13);
  EXPECT_EQ(f.Bar->FTrackTop, 27);
  EXPECT_EQ(f.Bar->FPageRows, (129 - 10 - 2 - 15 - 2) / 20);
}

TEST(PictureScrollBar, RepeatIntervalFollowsTheItemCount) {
  PictureBarFixture f;
  const struct {
    // Each limit is paired with the count just above it, where the interval changes.
    int32_t Count, Interval;
  } cases[] = {{0, 200}, {10, 200}, {11, 150}, {20, 150}, {21, 100}, {30, 100}, {31, 60}};
  for (const auto& c : cases) {
    f.Bar->SetItemCount(c.Count);
    EXPECT_EQ(f.Bar->FRepeatInterval, c.Interval) << c.Count;
  }
}

TEST(PictureScrollBar, AFullPageNeverScrolls) {
  PictureBarFixture f(5 * 20 + 15 + 15 + 4);
  ASSERT_EQ(f.Bar->FPageRows, 5);
  f.Bar->SetItemCount(5);
  f.Bar->LineDown();
  f.Bar->ScrollToEnd();
  EXPECT_EQ(f.Bar->FTopIndex, 0);
  EXPECT_EQ(f.Bar->FThumb->FTop, f.Bar->FThumb->FMinPos);
  f.Bar->ThumbDragged();
  EXPECT_EQ(f.Bar->FTopIndex, 0);
}

TEST(PictureScrollBar, HoldingTheTrackBelowScrollsOneRowPerInterval) {
  PictureBarFixture f(300);
  f.Bar->SetItemCount(40);
  ASSERT_EQ(f.Bar->FRepeatInterval, 60);
  // 266 pixels between the arrows hold 13 rows, so the last top row is 27.
  const int32_t last = 40 - f.Bar->FPageRows;
  const TPoint o = f.Origin();
  f.H.Move(o.X + f.Bar->FTrackLeft + 5, o.Y + f.Bar->FTrackTop + f.Bar->FTrackLength - 3);
  // The frame runs the hit test, so the bar is hovered before the press arrives.
  f.H.Frame();
  f.H.Press();
  EXPECT_EQ(f.Bar->FTopIndex, 1);
  EXPECT_TRUE(f.Bar->FDownHeld);
  f.H.Advance(60);
  f.H.Frame();
  EXPECT_EQ(f.Bar->FTopIndex, 1);  // not more than 60 ms yet
  for (int32_t expected = 2; expected <= last; ++expected) {
    f.H.Advance(61);
    f.H.Frame();
    EXPECT_EQ(f.Bar->FTopIndex, expected);
  }
  // One interval more at the end: LineDown refuses and the row stays at 27.
  f.H.Advance(61);
  f.H.Frame();
  EXPECT_EQ(f.Bar->FTopIndex, last);
  EXPECT_EQ(f.Bar->FThumb->FTop, f.Bar->FThumb->FMaxPos);
  f.H.Release();
  EXPECT_FALSE(f.Bar->FDownHeld);
  // Up again: a press above the thumb.
  f.H.Move(o.X + f.Bar->FTrackLeft + 5, o.Y + f.Bar->FTrackTop + 2);
  f.H.Frame();
  f.H.Press();
  EXPECT_EQ(f.Bar->FTopIndex, last - 1);
  f.H.Release();
}

TEST(PictureScrollBar, TrackIsThePicturesTopAndItsLastTwentyRows) {
  PictureBarFixture f;
  ASSERT_EQ(f.Bar->FTrackLength, 100);
  EXPECT_EQ(f.Bar->FTrackTopPart, 80);
  EXPECT_EQ(f.Bar->FTrackBottomStart, 180);
  f.H.Frame();
  const TPoint o = f.Origin();
  const int32_t x = o.X + f.Bar->FTrackLeft + 14, y = o.Y + f.Bar->FTrackTop;
  // Offset 80 is the seam, where picture row 79 is followed by row 180.
  const struct {
    int32_t Offset, Row;
  } rows[] = {{0, 0}, {20, 20}, {79, 79}, {80, 180}, {90, 190}, {99, 199}};
  for (const auto& r : rows)
    EXPECT_EQ(f.H.Pixel(x, y + r.Offset), HarnessPictures::TrackRowColour(r.Row)) << r.Offset;
}

TEST(PictureScrollBar, ShortAndLongTracksReadOnlyThePicture) {
  // 380 is the most the picture can fill: 180 rows on top and all 200 below. At 500 the slices
  // stay the same.
  const struct {
    int32_t Length, TopPart, BottomStart;
  } cases[] = {{0, 0, 200}, {10, 0, 190}, {20, 0, 180}, {21, 1, 180}, {199, 179, 180},
               {200, 180, 180}, {250, 180, 130}, {380, 180, 0}, {500, 180, 0}};
  for (const auto& c : cases) {
    // 34 is two arrows of 15 plus the gaps of 4, so the track gets the wanted length.
    PictureBarFixture f(c.Length + 34);
    ASSERT_EQ(f.Bar->FTrackLength, c.Length);
    EXPECT_EQ(f.Bar->FTrackTopPart, c.TopPart) << c.Length;
    EXPECT_EQ(f.Bar->FTrackBottomStart, c.BottomStart) << c.Length;
    // Never more rows than the track is long.
    EXPECT_LE(f.Bar->FTrackTopPart + 200 - f.Bar->FTrackBottomStart, std::max(c.Length, 0));
  }
  // The down arrow lands at 5, above the up arrow at 10; 5 - 10 - 15 - 4 is negative and becomes
  // 0.
  PictureBarFixture crossed(10);  // arrows over each other: no track
  EXPECT_EQ(crossed.Bar->FTrackLength, 0);
}
