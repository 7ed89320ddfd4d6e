#include "platform/frame_changes.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/random.h"
#include "platform/tick_clock.h"

TEST(FrameChanges, ClockReadsRandomNumbersAndMarksChangeTheFrameWaitsDoNot) {
  TickClock = 1000;  // setting the clock shows nothing
  TakeFrameChanges(1000);
  EXPECT_EQ(TakeFrameChanges(1000), FrameChanges::None);
  EXPECT_EQ(TickClock.Peek(), 1000u);
  EXPECT_FALSE(TickClock.Due(800, 200));  // a wait not over yet
  EXPECT_EQ(TakeFrameChanges(1000), FrameChanges::None);

  const uint32_t read = TickClock;
  EXPECT_EQ(read, 1000u);
  EXPECT_EQ(TakeFrameChanges(1000), FrameChanges::Marked);
  EXPECT_TRUE(TickClock.Due(799, 200));
  EXPECT_EQ(TakeFrameChanges(1000), FrameChanges::Marked);
  Random(10);
  EXPECT_EQ(TakeFrameChanges(1000), FrameChanges::Marked);
  MarkFrameChanged();
  EXPECT_EQ(TakeFrameChanges(1000), FrameChanges::Marked);

  // The platform clock marks only while a frame is drawn.
  CurrentClock();
  EXPECT_EQ(TakeFrameChanges(1000), FrameChanges::None);
  {
    FrameDrawingScope drawing;
    CurrentClock();
  }
  EXPECT_EQ(TakeFrameChanges(1000), FrameChanges::Marked);
  CurrentClock();
  EXPECT_EQ(TakeFrameChanges(1000), FrameChanges::None);

  // Held marks are dropped; a mark from before stays.
  {
    FrameChangesHeld held;
    MarkFrameChanged();
  }
  EXPECT_EQ(TakeFrameChanges(1000), FrameChanges::None);
  MarkFrameChanged();
  {
    FrameChangesHeld held;
  }
  EXPECT_EQ(TakeFrameChanges(1000), FrameChanges::Marked);
  TickClock = 0;
}

TEST(FrameChanges, AMomentWaitedForComesOnceTheEarliestFirstAcrossTheWrap) {
  TakeFrameChanges(0);
  MarkFrameChangeAt(1300);
  MarkFrameChangeAt(1200);
  MarkFrameChangeAt(1250);
  EXPECT_EQ(TakeFrameChanges(1199), FrameChanges::None);
  EXPECT_EQ(TakeFrameChanges(1200), FrameChanges::Due);
  EXPECT_EQ(TakeFrameChanges(1260), FrameChanges::None);
  // A mark and a moment together are a mark; the moment is spent with it.
  MarkFrameChangeAt(2000);
  MarkFrameChanged();
  EXPECT_EQ(TakeFrameChanges(2000), FrameChanges::Marked);
  EXPECT_EQ(TakeFrameChanges(2001), FrameChanges::None);
  // Past the wrap of the 32-bit count, 5 comes after 0xFFFFFFF0.
  MarkFrameChangeAt(5);
  EXPECT_EQ(TakeFrameChanges(0xFFFFFFF0u), FrameChanges::None);
  EXPECT_EQ(TakeFrameChanges(5), FrameChanges::Due);
}

TEST(HeadlessDisplay, TellsWhetherAPresentShowedOtherPixels) {
  HeadlessDisplay display(9, 5);
  display.Present();
  EXPECT_TRUE(display.LastPresentChanged());  // the first always does
  display.Present();
  EXPECT_FALSE(display.LastPresentChanged());
  display.Frame().SetPixel(8, 4, 0x1234);
  display.Present();
  EXPECT_TRUE(display.LastPresentChanged());
  EXPECT_EQ(display.LastFrame().Pixel(8, 4), 0x1234);
  display.Present();
  EXPECT_FALSE(display.LastPresentChanged());
  EXPECT_EQ(display.PresentCount(), 4);
}
