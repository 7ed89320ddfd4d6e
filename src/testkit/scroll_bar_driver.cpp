/*
 * Scrolls a bar with mouse events sent through MenuHandler, moving TickClock by hand between
 * frames so that a test need not wait.
 */
#include "testkit/scroll_bar_driver.h"

#include <cstdint>

#include "platform/tick_clock.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"

namespace {

void DrawWindows() {
  MenuHandler->BeginFrame();
  MenuHandler->Paint();
}

}  // namespace

void HoldTrackToEnd(TDorv_ScrollBar& Bar) {
  const TPoint origin = Bar.ParentOrigin();
  const int32_t x = origin.X + Bar.FTrackLeft + Bar.FTrackWidth / 2;
  const int32_t y = origin.Y + Bar.FTrackTop + Bar.FTrackLength - 1;
  MenuHandler->MouseMove(0, x, y);
  DrawWindows();
  MenuHandler->MouseDown(0, 0, x, y);
  for (int32_t step = 0; step <= Bar.FItemCount; ++step) {
    // One tick more than the interval, so that the next frame lies past it.
    TickClock += uint32_t(Bar.FRepeatInterval) + 1;
    DrawWindows();
  }
  MenuHandler->MouseUp(0, 0, x, y);
}
