#include "ui/b_listbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/toolkit_harness.h"

namespace {

// A default list box (18 rows of 226 x 16) placed at (30, Top) on a window.
struct ListFixture {
  ToolkitHarness H;
  TestWindow Window{100, 50, 400, 540};
  TB_ListBox* List = new TB_ListBox(&Window);

  explicit ListFixture(int32_t Top = 10, int Rows = 40) {
    MenuHandler->AddForm(&Window);
    List->MoveTo(30, Top);
    for (int i = 0; i < Rows; ++i) List->AddItem("row " + std::to_string(i));
  }
  ~ListFixture() { MenuHandler->RemoveForm(&Window); }

  // The screen point inside slot Slot.
  TPoint SlotPoint(int Slot) const {
    const TPoint o = List->ParentOrigin();
    return {o.X + List->FLeft + 20, o.Y + List->FTop + 10 + 16 * Slot + 5};
  }
  void PressSlot(int Slot) {
    const TPoint p = SlotPoint(Slot);
    List->MouseDown(0, p.X, p.Y);
  }
  // A player's left click on slot Slot through the window manager.
  void ClickSlot(int Slot) {
    const TPoint p = SlotPoint(Slot);
    H.Move(p.X, p.Y);
    H.Frame();
    H.Press();
    H.Release();
  }
  // A press on the track at the window-relative Y.
  void PressTrack(int32_t Y) {
    MenuHandler->RememberMouse(List->ParentOrigin().X + List->FTrack->FLeft + 2,
                               List->ParentOrigin().Y + Y);
    List->FTrack->MouseDown(0, MenuHandler->FMouseX, MenuHandler->FMouseY);
  }
  std::vector<int> Selected() const {
    std::vector<int> rows;
    for (int i = 0; i < List->FCount; ++i)
      if (List->GetItem(i).Selected) rows.push_back(i);
    return rows;
  }
};

}  // namespace

TEST(TBListBox, DefaultLayoutHas18SlotsOf226Pixels) {
  ListFixture f(10, 0);
  ASSERT_EQ(f.List->SlotCount(), 18);
  EXPECT_EQ(f.List->FRowRects[0], MakeRect(10, 10, 236, 26));
  EXPECT_EQ(f.List->FRowRects[17].Bottom, 10 + 18 * 16);
  // The parts moved with the list box.
  EXPECT_EQ(f.List->FUpButton->FLeft, 30 + 245);
  EXPECT_EQ(f.List->FThumb->FTop, 10 + 19);
}

TEST(TBListBox, ScrollingStopsAtTheLastPage) {
  ListFixture f;
  for (int i = 0; i < 30; ++i) f.List->LineDown();
  EXPECT_EQ(f.List->FTopRow, 22);
  f.List->SetTopRow(0);
  f.PressTrack(f.List->FThumb->FTop + 50);  // below the thumb: a page down
  EXPECT_EQ(f.List->FTopRow, 18);
  f.PressTrack(f.List->FThumb->FTop + f.List->FThumb->FHeight + 5);
  EXPECT_EQ(f.List->FTopRow, 22);
  f.List->SetTopRow(10);
  f.PressTrack(f.List->FThumb->FTop - 5);  // above the thumb: a page up
  EXPECT_EQ(f.List->FTopRow, 0);
  // The thumb stands at its share of the span (264 pixels over 22 rows).
  f.List->SetTopRow(11);
  EXPECT_EQ(f.List->FThumb->FTop, 10 + 7 + 12 + 132);
  for (int i = 0; i < 20; ++i) f.List->LineUp();
  EXPECT_EQ(f.List->FTopRow, 0);
}

TEST(TBListBox, TextsKeep30BytesAndDrawTheCharactersStartingBeforeTheWidth) {
  ListFixture f(10, 0);
  f.List->AddItem(std::string(40, 'a'));
  EXPECT_EQ(f.List->GetItem(0).Text.size(), 30u);
  EXPECT_EQ(TB_ListBox::CutToWidth(std::string(30, 'a'), 226).size(), 27u);
  EXPECT_EQ(TB_ListBox::CutToWidth("short", 226), "short");
  // A double-byte character starting at byte 26 is kept whole.
  const std::string wide = std::string(26, 'a') + "\xB0\xA1" + "bb";
  EXPECT_EQ(TB_ListBox::CutToWidth(wide, 226), std::string(26, 'a') + "\xB0\xA1");
  // Out-of-range rows read as empty; setters ignore them.
  EXPECT_EQ(f.List->GetItem(1).Text, "");
  f.List->SetText(5, "x");
  f.List->SetColor(-1, 0xF800);
  EXPECT_EQ(f.List->FRows.size(), 1u);
}

TEST(TBListBox, OneRowIsSelectedAtATime) {
  ListFixture f(10, 5);
  int clicks = 0;
  std::vector<int32_t> pressed;
  f.List->OnClick = [&clicks] { clicks += 1; };
  f.List->OnRowPress = [&pressed](int32_t Index) { pressed.push_back(Index); };
  f.PressSlot(1);
  f.PressSlot(3);
  EXPECT_EQ(f.Selected(), std::vector<int>{3});
  f.PressSlot(3);  // pressing the selected row deselects it
  EXPECT_TRUE(f.Selected().empty());
  EXPECT_EQ(f.List->FSelected, 3);
  f.PressSlot(8);  // below the last row: no row, still a click
  EXPECT_EQ(pressed, (std::vector<int32_t>{1, 3, 3}));
  EXPECT_EQ(clicks, 4);
  f.List->Delete(0);
  EXPECT_EQ(f.List->FCount, 4);
  EXPECT_EQ(f.List->GetItem(0).Text, "row 1");
}

TEST(TBListBox, ThumbDragFollowsTheMouseFarDownItsWindow) {
  ListFixture f(200);  // a grab offset that leaves a signed byte's range
  const TPoint o = f.List->ParentOrigin();
  const int32_t thumbY = o.Y + f.List->FThumb->FTop + 5;
  f.H.Move(o.X + f.List->FThumb->FLeft + 5, thumbY);
  f.List->FThumb->MouseDown(0, 0, 0);
  ASSERT_TRUE(f.List->FDragging);
  f.H.Move(o.X + f.List->FThumb->FLeft + 5, thumbY + 132);
  f.H.Frame();
  EXPECT_EQ(f.List->FThumb->FTop, 200 + 19 + 132);
  EXPECT_EQ(f.List->FTopRow, 11);
  f.List->FThumb->MouseUp(0, 0, 0);
  EXPECT_FALSE(f.List->FDragging);
}

TEST(TBListBox, HoverHighlightReportsTheRowUnderTheMouse) {
  ListFixture f(10, 3);
  std::vector<int32_t> hovered;
  f.List->OnHover = [&hovered](int32_t Index) { hovered.push_back(Index); };
  f.H.Move(f.SlotPoint(1).X, f.SlotPoint(1).Y);
  f.H.Frame();
  f.List->FHoverHighlight = true;
  f.H.Frame();
  f.H.Move(f.SlotPoint(5).X, f.SlotPoint(5).Y);  // no row there
  f.H.Frame();
  EXPECT_EQ(hovered, (std::vector<int32_t>{-1, 1, -1}));
}

TEST(TBListBox, PartsLeftOnTheWindowDoNothingOnceTheListBoxIsGone) {
  ListFixture f(10, 40);
  Twb_Button* down = f.List->FDownButton;
  TB_Image* track = f.List->FTrack;
  delete f.List;
  down->MouseDown(0, 0, 0);  // a use after free under the sanitizer otherwise
  track->MouseDown(0, 0, 0);
  f.H.Frame();
  EXPECT_EQ(down->FParent, &f.Window);
}

TEST(TBListBox, TheSelectModeDecidesWhichFlagsAPressChanges) {
  const struct {
    uint8_t Mode;
    std::vector<int> After13, After133;
  } cases[] = {
      {0, {3}, {}},        // single: the other rows are deselected
      {1, {1, 3}, {1}},    // multiple: each row toggles on its own
      {2, {}, {}},         // none: no flag changes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Mode));
    ListFixture f(10, 5);
    f.List->FSelectMode = c.Mode;
    f.ClickSlot(1);
    f.ClickSlot(3);
    EXPECT_EQ(f.Selected(), c.After13);
    f.ClickSlot(3);
    EXPECT_EQ(f.Selected(), c.After133);
    EXPECT_EQ(f.List->FSelected, 3);  // the last row pressed in every mode
  }
}

TEST(TBListBox, ADoubleClickIsReportedOnlyAfterAPressOnARow) {
  ListFixture f(10, 3);
  int doubles = 0;
  f.List->OnDblClick = [&doubles] { doubles += 1; };
  const auto doubleClick = [&f](int Slot) {
    f.ClickSlot(Slot);
    f.H.Press();  // the second press of a double click
    MenuHandler->DblClick();
    f.H.Release();
  };
  doubleClick(1);
  EXPECT_EQ(doubles, 1);
  doubleClick(5);  // below the last row
  EXPECT_EQ(doubles, 1);
  f.List->FEnabled = 0;
  doubleClick(1);
  EXPECT_EQ(doubles, 1);
}

TEST(TBListBox, ARightPressReportsTheRowAndThenTheList) {
  ListFixture f(10, 3);
  std::vector<std::string> seen;
  f.List->OnRowRightPress = [&seen](int32_t Index) { seen.push_back("row " + std::to_string(Index)); };
  f.List->OnRightClick = [&seen] { seen.push_back("list"); };
  for (int slot : {2, 6}) {
    const TPoint p = f.SlotPoint(slot);
    f.H.Move(p.X, p.Y);
    f.H.Frame();
    f.H.Press(1);
    f.H.Release(1);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"row 2", "list", "list"}));
}
