/*
 * Works the pop-up forms through the same handlers the mouse reaches and checks the layout, top
 * row and thumb position they leave. The scrolling tests use list pop-ups that are never
 * registered with the window manager. The last test registers its forms and steps the harness by
 * ticks, because a pop-up asked for becomes visible only at the next one.
 */
#include <gtest/gtest.h>

#include "testkit/toolkit_harness.h"
#include "ui/wb_menu_controls.h"

namespace {

std::unique_ptr<TDorv_PopForm> ListPopup(int32_t Height, int32_t Rows) {
  auto popup = std::make_unique<TDorv_PopForm>();
  // The order matters: the scroll parts are placed from the bounds, and the row count is cut to
  // the visible rows they determine.
  popup->SetBounds(100, 100, 150, Height);
  popup->CreateScrollButtons();
  popup->SetRowCount(Rows);
  return popup;
}

}  // namespace

TEST(PopForm, VisibleRowsRoundHalvesToEven) {
  ToolkitHarness h;
  // 210 / 20 = 10.5 goes to 10 and 250 / 20 = 12.5 to 12, less 2 each; rounding halves up would
  // give 9 and 11. 230 / 20 = 11.5 goes to 12 either way.
  const struct {
    int32_t Height, Rows;
  } cases[] = {{200, 8}, {210, 8}, {230, 10}, {250, 10}, {40, 0}};
  for (const auto& c : cases) EXPECT_EQ(ListPopup(c.Height, 30)->FVisibleRows, c.Rows) << c.Height;
}

TEST(PopForm, ScrollPartsAreLaidOutAtTheRightEdge) {
  ToolkitHarness h;
  auto popup = ListPopup(200, 30);
  // Positions are relative to the form, so its own place at 100 does not enter: 150 - 18 = 132.
  EXPECT_EQ(popup->FUpButton->FLeft, 132);
  EXPECT_EQ(popup->FUpButton->FTop, 4);
  EXPECT_EQ(popup->FDownButton->FTop, 181);
  EXPECT_EQ(popup->FThumb->FLeft, 135);
  EXPECT_EQ(popup->FThumb->FMinPos, 20);
  EXPECT_EQ(popup->FThumb->FMaxPos, 169);
  EXPECT_EQ(popup->FShownRows, 8);
  EXPECT_EQ(popup->FSelectedRow, -1);
  EXPECT_EQ(popup->FHighlightPicture, ToolkitHarness::Picture("ash011"));
}

TEST(PopForm, ArrowsAndThumbScrollTheRows) {
  ToolkitHarness h;
  auto popup = ListPopup(200, 30);  // 8 visible: top rows 0..22
  popup->FUpButton->MouseDown(0, 0, 0);
  EXPECT_EQ(popup->FTopRow, 0);
  // The press on the up button just before does not hold this one back; the pause belongs to each
  // button.
  popup->FDownButton->MouseDown(0, 0, 0);
  EXPECT_EQ(popup->FTopRow, 1);
  // 149 / 22 rounds down to 6, so the thumb stands at 26.
  EXPECT_EQ(popup->FThumb->FTop, 20 + 149 * 1 / 22);
  popup->FDownButton->MouseDown(0, 0, 0);  // within the button's 250 ms: ignored
  EXPECT_EQ(popup->FTopRow, 1);
  h.Advance(251);
  popup->LineDown();
  EXPECT_EQ(popup->FTopRow, 2);
  // Dragging the thumb to the bottom shows the last rows; the release places it.
  popup->FThumb->MouseDown(0, 0, popup->FThumb->FTop + 3);
  // Far past the end: the thumb stops at its limit, which stands for the last top row, 30 - 8 =
  // 22.
  popup->FThumb->MouseDrag(0, 0, 1000);
  EXPECT_EQ(popup->FThumb->FTop, 169);
  EXPECT_EQ(popup->FTopRow, 22);
  popup->LineDown();
  EXPECT_EQ(popup->FTopRow, 22);
  // Start of the way, grab offset and 74 pixels of travel: the thumb goes to 94, and 1628 / 149
  // gives row 10.
  popup->FThumb->MouseDrag(0, 0, 20 + 3 + 74);
  EXPECT_EQ(popup->FTopRow, 22 * 74 / 149);
  popup->FThumb->MouseUp(0, 0, 0);
  // The release moves the thumb from 94 back to 87, the place of row 10.
  EXPECT_EQ(popup->FThumb->FTop, 20 + 149 * (22 * 74 / 149) / 22);

  // Fewer rows than fit: nothing scrolls and the thumb stays at the top.
  auto small = ListPopup(200, 5);
  EXPECT_EQ(small->FShownRows, 5);
  small->LineDown();
  small->LineUp();
  small->FThumb->MouseDown(0, 0, 23);
  // The thumb itself follows to 97 while the top row stays 0; the release returns it to 20.
  small->FThumb->MouseDrag(0, 0, 100);
  small->FThumb->MouseUp(0, 0, 0);
  EXPECT_EQ(small->FTopRow, 0);
  EXPECT_EQ(small->FThumb->FTop, 20);
}

TEST(PopForm, PopupMovesAndReplacesTheCurrentPopup) {
  ToolkitHarness h;
  Twb_PopForm first, second;
  first.SetBounds(10, 20, 50, 50);
  second.SetBounds(10, 20, 50, 50);
  MenuHandler->AddForm(&first);
  MenuHandler->AddForm(&second);
  first.Popup(0, 300);  // X = 0: the pop-up stays where it was
  EXPECT_EQ(first.FLeft, 10);
  EXPECT_EQ(first.FTop, 20);
  h.Tick();
  EXPECT_TRUE(first.FVisible);
  second.Popup(200, 300);
  EXPECT_EQ(second.FLeft, 200);
  EXPECT_EQ(second.FTop, 300);
  EXPECT_FALSE(first.FVisible);  // at once
  // The new pop-up already holds the slot but waits for the tick to be shown.
  EXPECT_FALSE(second.FVisible);
  EXPECT_EQ(MenuHandler->FPopup, &second);
  h.Tick();
  EXPECT_TRUE(second.FVisible);

  auto list1 = ListPopup(200, 3);
  auto list2 = ListPopup(200, 3);
  MenuHandler->AddForm(list1.get());
  MenuHandler->AddForm(list2.get());
  list1->Popup(30, 40);
  h.Tick();
  list2->Popup(30, 40);
  // As with plain pop-ups, the earlier list disappears without waiting for a tick.
  EXPECT_FALSE(list1->FVisible);
  EXPECT_EQ(MenuHandler->FScrollPopup, list2.get());
  EXPECT_EQ(MenuHandler->FPopup, &second);  // the other slot is untouched
}
