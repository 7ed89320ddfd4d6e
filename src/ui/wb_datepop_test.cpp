/*
 * Checks the birthday pop-ups' places, entry rectangles and presses. The layout test calls EntryAt
 * with points relative to the pop-up, while the press test sends screen points through the window
 * manager.
 */
#include <gtest/gtest.h>

#include "testkit/toolkit_harness.h"
#include "ui/wb_datepop.h"
#include "ui/wb_menu_type.h"

namespace {

class BirthdayPops : public ::testing::Test {
protected:
  // H is declared further down but is already built here, since all members are constructed before
  // this body runs.
  BirthdayPops() {
    MenuHandler->AddForm(&Month);
    MenuHandler->AddForm(&Day);
  }
  // A press at the screen point (X, Y) of the shown pop-up.
  void PressAt(TNumberPop& Pop, int32_t X, int32_t Y) {
    // The pop-up has to be shown and the mouse move processed before the press, because MouseDown
    // reads the window manager's mouse point and not its own arguments.
    MenuHandler->ShowPopup(&Pop);
    H.Tick();
    H.Move(X, Y);
    H.Frame();
    H.Press();
    H.Release();
  }
  ToolkitHarness H;
  Twb_MonthPop Month;
  Twb_DatePop Day;
};

}  // namespace

TEST_F(BirthdayPops, StartAtOneInTheirPlaces) {
  EXPECT_EQ(Month.FTag, 1);
  EXPECT_EQ(Day.FTag, 1);
  EXPECT_EQ(Month.ScreenRect(), (TRect{194, 187, 234, 407}));
  EXPECT_EQ(Day.ScreenRect(), (TRect{313, 187, 443, 337}));
  EXPECT_EQ(PopEntryText(7), " 7");
  EXPECT_EQ(PopEntryText(12), "12");
}

TEST_F(BirthdayPops, EntryLayout) {
  struct Case {
    bool Days;
    int32_t X, Y, Entry;
  } cases[] = {
      {false, 12, 4, 1},     {false, 28, 19, 1},    {false, 29, 19, 0},
      {false, 12, 20, 0},    // between month 1 and month 2
      {false, 12, 202, 12},  {false, 28, 217, 12},  {false, 20, 218, 0},
      {true, 15, 17, 1},     {true, 35, 17, 2},     {true, 32, 17, 0},
      {true, 15, 117, 26},   // day 26 opens the sixth row
      {true, 111, 130, 30},  {true, 111, 137, 0},   // no day 31 below day 26
  };
  for (const Case& c : cases) {
    const TNumberPop& pop = c.Days ? static_cast<TNumberPop&>(Day) : Month;
    EXPECT_EQ(pop.EntryAt(c.X, c.Y), c.Entry) << c.Days << " " << c.X << "," << c.Y;
  }
}

// Offsets are from each pop-up's corner: y 210 lies in month 12 (202 to 217), y 20 falls in the
// gap after month 1 and keeps 12, and (20, 120) is day 26.
TEST_F(BirthdayPops, APressPicksTheEntryUnderTheMouse) {
  PressAt(Month, 194 + 20, 187 + 210);
  EXPECT_EQ(Month.FTag, 12);
  PressAt(Month, 194 + 20, 187 + 20);  // between two entries
  EXPECT_EQ(Month.FTag, 12);
  PressAt(Day, 313 + 20, 187 + 120);
  EXPECT_EQ(Day.FTag, 26);
  EXPECT_FALSE(Month.FVisible) << "the second pop-up replaced the first";
}
