/*
 * Checks Twb_ListBox and TScrollListBox by sending mouse moves and presses through the harness and
 * reading back selection, callbacks, sizes and pixels. Two fixtures add a window to the global
 * MenuHandler for their lifetime and hold the list under test. Pixel checks use the synthetic
 * glyph's ink position, so a known point of each row tells its text colour. A frame has to run
 * after each move, since painting is what records the hovered control.
 */
#include "ui/wb_listbox.h"

#include <gtest/gtest.h>

#include "testkit/toolkit_harness.h"
#include "ui/wb_scroll.h"

namespace {

// H stands first, so the window and the list are created after the harness. The click callback
// captures this, so the fixture must stay where it was built.
struct WbListFixture {
  ToolkitHarness H;
  TestWindow Window{100, 100, 300, 300};
  Twb_ListBox* List = new Twb_ListBox(&Window);
  std::vector<int32_t> Clicks;

  WbListFixture() {
    MenuHandler->AddForm(&Window);
    List->SetBounds(10, 10, 200, 150);
    List->FVisible = 1;
    for (const char* line : {"alpha", "beta", "gamma"}) List->AddItem(line);
    List->OnClick = [this](int32_t Index) { Clicks.push_back(Index); };
  }
  ~WbListFixture() { MenuHandler->RemoveForm(&Window); }
  // A point inside line I's row, Column cells from its text's left.
  TPoint Row(int32_t I, int32_t Column = 1) const {
    const TPoint o = List->ParentOrigin();
    // Column 1 of row 0 is 20 + 8 + 2 = 30 pixels right and 17 down from the box's corner: two
    // pixels into the second cell, halfway down the row.
    return {o.X + List->FLeft + 20 + Column * 8 + 2, o.Y + List->FTop + 10 + I * 15 + 7};
  }
  void ClickRow(int32_t I, int32_t Column = 1) {
    const TPoint p = Row(I, Column);
    H.Move(p.X, p.Y);
    H.Frame();
    H.Press();
    H.Release();
  }
};

}  // namespace

TEST(ListBox, AutoSizeGrowsByALineAndFivePixels) {
  ToolkitHarness h;
  Twb_ListBox list(nullptr);
  EXPECT_EQ(list.FWidth, 50);
  EXPECT_EQ(list.FHeight, 50);
  EXPECT_EQ(list.FItemIndex, -1);
  for (int i = 0; i < 3; ++i) list.AddItem("abcd");
  // Three lines add 15 + 5 pixels each to the first 50. Four bytes need only 4 * 8 + 16 = 48, so
  // the width stays 50.
  EXPECT_EQ(list.FHeight, 110);
  EXPECT_EQ(list.FWidth, 50);
  list.AddItem("abcdefghijklmnopqrst");  // 20 x 8 + 16
  EXPECT_EQ(list.FWidth, 176);
  list.SetFontSize(2)->FAutoSize = 0;
  EXPECT_EQ(list.FCharWidth, 12);
  EXPECT_EQ(list.FLineHeight, 24);
  list.AddItem("x");
  // 130 is 110 plus the 20-letter line's 20 pixels; "x" adds none, because auto-size was off by
  // then.
  EXPECT_EQ(list.FHeight, 130);
  list.FItemIndex = 2;
  list.Clear();
  EXPECT_TRUE(list.FLines.empty());
  EXPECT_EQ(list.FItemIndex, -1);
}

TEST(ListBox, PressSelectsTheRowUnderTheMouseAndBelowKeepsIt) {
  WbListFixture f;
  f.ClickRow(1);
  EXPECT_EQ(f.List->FItemIndex, 1);
  // Beyond the text of "beta" (4 cells) is not the row.
  f.ClickRow(0, 6);
  EXPECT_EQ(f.List->FItemIndex, 1);
  f.ClickRow(5);  // below the last line
  EXPECT_EQ(f.List->FItemIndex, 1);
  // The two misses also call OnClick, with the selection left at 1.
  EXPECT_EQ(f.Clicks, (std::vector<int32_t>{1, 1, 1}));
}

TEST(ListBox, PaintsHoverAndSelectionInItsFixedColours) {
  WbListFixture f;
  // Selecting "gamma" and then hovering "alpha" shows all three row states in one frame.
  f.ClickRow(2);
  const TPoint hover = f.Row(0);
  f.H.Move(hover.X, hover.Y);
  f.H.Frame();
  const TPoint o = f.List->ParentOrigin();
  EXPECT_EQ(f.H.Pixel(o.X + f.List->FLeft + 2, o.Y + f.List->FTop + 2), 0x07E0);  // the box
  const int32_t inkX = o.X + f.List->FLeft + 20 + SyntheticGlyphInk::SmallLeft;
  const auto inkY = [&](int32_t I) { return o.Y + f.List->FTop + 10 + I * 15 + 5; };
  const auto gapX = o.X + f.List->FLeft + 20;  // the cell's background column
  EXPECT_EQ(f.H.Pixel(inkX, inkY(0)), 0x07E0);   // hovered: green text
  EXPECT_EQ(f.H.Pixel(inkX, inkY(1)), 0xF800);   // plain: red text
  EXPECT_EQ(f.H.Pixel(inkX, inkY(2)), 0xFFE0);   // selected: yellow text
  EXPECT_EQ(f.H.Pixel(gapX, inkY(2)), 0x001F);   // on a blue band
  EXPECT_EQ(MenuHandler->FHovered, f.List);
}

namespace {

struct ScrollListFixture {
  ToolkitHarness H;
  TestWindow Window{100, 100, 400, 400};
  TScrollListBox* List = new TScrollListBox(&Window);

  ScrollListFixture() {
    MenuHandler->AddForm(&Window);
    // Otherwise every AddItem would raise the box's height past the one the bar's page was worked
    // out for.
    List->FAutoSize = 0;
    // Rows 20 apart (line height 15, gap 5); a bar of 4 rows.
    List->SetRowGap(5);
    List->SetBounds(10, 10, 250, 4 * 20 + 15 + 15 + 4 + 2);
    List->SetVisible(true);
  }
  ~ScrollListFixture() { MenuHandler->RemoveForm(&Window); }
  int32_t RowInkY(int32_t Row) const {
    return List->ParentOrigin().Y + List->FTop + 10 + Row * 20 + 5;
  }
  int32_t InkX() const {
    return List->ParentOrigin().X + List->FLeft + 20 + SyntheticGlyphInk::SmallLeft;
  }
};

}  // namespace

TEST(ScrollListBox, ShowsOneRowMoreThanThePageAndCountsLinesLessOne) {
  ScrollListFixture f;
  ASSERT_EQ(f.List->FScrollBar->FPageRows, 4);
  EXPECT_EQ(f.List->FScrollBar->FLeft, 10 + 250 - 15);
  for (int i = 0; i < 12; ++i) f.List->AddItem("row" + std::to_string(i));
  EXPECT_EQ(f.List->FScrollBar->FItemCount, 11);
  f.H.Move(0, 0);
  f.H.Frame();
  for (int32_t row = 0; row < 5; ++row)
    EXPECT_EQ(f.H.Pixel(f.InkX(), f.RowInkY(row)), 0xF800) << row;
  EXPECT_NE(f.H.Pixel(f.InkX(), f.RowInkY(5)), 0xF800);
  // Scrolled by one, the first row shows line 1 and a press picks it.
  f.List->FScrollBar->LineDown();
  EXPECT_EQ(f.List->GetTopIndex(), 1);
  f.H.Move(f.InkX(), f.RowInkY(0));
  f.H.Frame();
  EXPECT_EQ(f.H.Pixel(f.InkX(), f.RowInkY(0)), 0x07E0);  // hovered
  f.H.Press();
  f.H.Release();
  // The press hits the first shown row, and the top index of 1 is added to it.
  EXPECT_EQ(f.List->FItemIndex, 1);
  f.List->Clear();
  EXPECT_EQ(f.List->GetTopIndex(), 0);
  EXPECT_EQ(f.List->FScrollBar->FThumb->FTop, f.List->FScrollBar->FThumb->FMinPos);
}

TEST(ScrollListBox, MarkupColoursRowsAndDisplayOnlyListsIgnorePresses) {
  ScrollListFixture f;
  f.List->AddItem("[[[FontColor=Blue]]]ab");
  f.List->AddItem("cd");
  // Hover painting stays on; only selecting and OnClick are switched off.
  f.List->FSelectable = 0;
  int32_t clicks = 0;
  f.List->OnClick = [&](int32_t) { clicks += 1; };
  f.H.Move(f.InkX(), f.RowInkY(1));
  f.H.Frame();
  EXPECT_NE(f.H.Pixel(f.InkX(), f.RowInkY(0)), 0xF800);  // the markup's colour
  f.H.Press();
  f.H.Release();
  EXPECT_EQ(f.List->FItemIndex, -1);
  EXPECT_EQ(clicks, 0);
  // Hiding the list hides its bar and parts.
  f.List->SetVisible(false);
  EXPECT_FALSE(f.List->FScrollBar->FVisible);
  EXPECT_FALSE(f.List->FScrollBar->FThumb->FVisible);
}
