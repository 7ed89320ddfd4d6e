/*
 * Checks the calendar text, the eight directions, the wedding gift kind groups, the message
 * integer readers and the scrolling of TDorv_ScrollForm. The free routines are run over tables of
 * inputs that sit on both sides of their limits. The scroll tests drive a bare form through its
 * own methods, setting the thumb by hand in place of a mouse drag, and compare FTopRow with the
 * thumb's position.
 */
#include "ui/dorv_menu.h"

#include <gtest/gtest.h>

#include "engine/wb_util_bytes.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "testkit/toolkit_harness.h"
#include "ui/wb_menu_controls.h"

TEST(GameTimeToText, CountsFromYearOneAndKeZero) {
  ToolkitHarness h;
  // Ke 95 is the last of the first day: 95 / 8 = 11 picks the twelfth double-hour and 95 % 8 = 7.
  // Ke 8847359 is 256 * 34560 - 1, the largest time accepted.
  const struct {
    uint32_t Ke;
    const char* Text;
  } cases[] = {{0, "青岚1年1月1日子时0刻"},
               {95, "青岚1年1月1日亥时7刻"},
               {96, "青岚1年1月2日子时0刻"},
               {34560 + 2880 + 96 + 8 + 3, "青岚2年2月2日丑时3刻"},
               {8847359, "青岚256年12月30日亥时7刻"}};
  for (const auto& c : cases) EXPECT_EQ(GameTimeToText(c.Ke), GB(c.Text)) << c.Ke;
  // Years are held in a byte: 256 years and beyond raise.
  EXPECT_THROW(GameTimeToText(8847360), ERangeError);
  EXPECT_THROW(GameTimeToText(0xFFFFFFFFu), ERangeError);
}

TEST(DirectionOf8, SectorsAndTheirBorders) {
  // For (1000, 0) seen from (0, 414), t * dx is 414.21, still above dy = 414, so the answer is 6;
  // with dy = 415 the sign flips and it is 7.
  const struct {
    int32_t X1, Y1, X2, Y2, Direction;
  } cases[] = {
      {10, 0, 0, 0, 6},        // right
      {0, 0, 0, 10, 0},        // above
      {0, 10, 0, 0, 4},        // below
      {-10, 0, 0, 0, 2},       // left
      {-10, -10, 0, 0, 1},     // up-left
      {10, -10, 0, 0, 7},      // up-right
      {-10, 10, 0, 0, 3},      // down-left
      {10, 10, 0, 0, 5},       // down-right
      {5, 5, 5, 5, 0},         // equal points
      {1000, 0, 0, 414, 6},    // just below the border: t dx - dy > 0
      {1000, 0, 0, 415, 7},    // just above it
      {414, 0, 0, 1000, 0},    // the border beside up
      {415, 0, 0, 1000, 7},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DirectionOf8(c.X1, c.Y1, c.X2, c.Y2), c.Direction)
        << c.X1 << "," << c.Y1 << " from " << c.X2 << "," << c.Y2;
  // Point 1 is above point 2, so it has to face down.
  EXPECT_EQ(FacingToward(0, 0, 0, 10), 4);
  EXPECT_EQ(FacingToward(3, 3, 3, 3), 4);
}

TEST(WedGiftBags, KindGroups) {
  // The counter is an int because a uint8_t would wrap before reaching 256.
  for (int k = 0; k < 256; ++k) {
    const uint8_t kind = uint8_t(k);
    // Adding the four answers catches overlaps as well as gaps: kinds below 40 must be in exactly
    // one group, the others in none.
    const int groups = IsWedGiftBag1Kind(kind) + IsWedGiftBag2Kind(kind) + IsWedGiftBag3Kind(kind) +
                       IsWedGiftBag4Kind(kind);
    EXPECT_EQ(groups, k < 40 ? 1 : 0) << k;
  }
  EXPECT_TRUE(IsWedGiftBag1Kind(9));
  EXPECT_TRUE(IsWedGiftBag2Kind(10));
  EXPECT_TRUE(IsWedGiftBag3Kind(33));
  EXPECT_TRUE(IsWedGiftBag4Kind(34));
  EXPECT_TRUE(IsWedGiftBag3Kind(35));
}

TEST(MessageIntegers, ReadInt32AtCountsFromOneAndChecksTheRange) {
  // The explicit length keeps the byte count at 5. Position 2 is the second byte, and the four
  // bytes from there give -1; from position 3 only three are left.
  const std::string body("\x01\xFF\xFF\xFF\xFF", 5);
  EXPECT_EQ(ReadInt32At(body, 2), -1);
  EXPECT_EQ(ReadWord16(std::string("\x78\x56", 2)), 0x5678);
  EXPECT_THROW(ReadInt32At(body, 3), ERangeError);
  EXPECT_THROW(ReadInt32At(body, 0), ERangeError);
}

namespace {

// A scroll window of 4 visible rows with its thumb between 20 and 120.
struct ScrollFormFixture {
  // Declared before Form, so the harness is set up first and torn down last.
  ToolkitHarness H;
  TDorv_ScrollForm Form;
  ScrollFormFixture(int32_t Rows) {
    Form.FVisibleRows = 4;
    Form.FRowCount = Rows;
    Form.FThumb->FMinPos = 20;
    Form.FThumb->FMaxPos = 120;
    Form.FThumb->FTop = 20;
  }
};

}  // namespace

TEST(ScrollForm, ArrowsAndThumbMoveTheTopRow) {
  ScrollFormFixture f(14);  // top rows 0..10
  EXPECT_EQ(f.Form.FChosenRow, -1);
  f.Form.LineUp();
  EXPECT_EQ(f.Form.FTopRow, 0);
  f.Form.LineDown();
  EXPECT_EQ(f.Form.FTopRow, 1);
  EXPECT_EQ(f.Form.FThumb->FTop, 20 + 100 * 1 / 10);
  f.Form.FThumb->FTop = 120;
  f.Form.ThumbDragged();
  EXPECT_EQ(f.Form.FTopRow, 10);
  f.Form.LineDown();
  EXPECT_EQ(f.Form.FTopRow, 10);
  // The thumb is 49 of 100 pixels down, and 49 * 10 / 100 rounds down to row 4.
  f.Form.FThumb->FTop = 69;
  f.Form.ThumbDragged();
  EXPECT_EQ(f.Form.FTopRow, 49 * 10 / 100);
}

TEST(ScrollForm, FewRowsKeepTheThumbAtItsTop) {
  ScrollFormFixture f(4);
  f.Form.LineDown();
  f.Form.LineUp();
  EXPECT_EQ(f.Form.FTopRow, 0);
  // With every row visible, a dragged thumb cannot move the list, and SyncThumb brings it back to
  // its top.
  f.Form.FThumb->FTop = 80;
  f.Form.ThumbDragged();
  EXPECT_EQ(f.Form.FTopRow, 0);
  f.Form.SyncThumb();
  EXPECT_EQ(f.Form.FThumb->FTop, 20);
  // A thumb range of zero never divides.
  ScrollFormFixture flat(14);
  flat.Form.FThumb->FMaxPos = 20;
  flat.Form.ThumbDragged();
  EXPECT_EQ(flat.Form.FTopRow, 0);
}
