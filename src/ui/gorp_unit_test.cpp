/*
 * Checks the scroll bars, the hint and selection windows, the item cell, the text button and the
 * two helpers through their public fields and callbacks. The widget tests build a ToolkitHarness
 * before any window, then move the mouse, paint frames, advance the clock and read pixels, or call
 * a handler directly. Hover and choice are settled while a frame is painted, so a move needs a
 * frame before the press that relies on it. Windows live on the stack or in a global slot and are
 * registered by bare pointer, so tests that add one remove it before it goes away.
 */
#include "ui/gorp_unit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "testkit/toolkit_harness.h"
#include "ui/item_grid_game.h"

namespace {

// The own third bag and the item panel as the widgets see them.
class BagGame : public TItemGridGame {
public:
  // Takes the place of the global game and puts the former one back when destroyed, so one test's
  // bag does not leak into the next.
  BagGame() : FSaved(ItemGridGame) { ItemGridGame = this; }
  ~BagGame() override { ItemGridGame = FSaved; }
  std::vector<TGridBagSlot> Bag3;
  struct Info {
    uint16_t Code, Count;
    int32_t Slot, X, Y;
  };
  // One entry for each information request, so tests can check both how many came and what they
  // carried.
  std::vector<Info> Infos;
  int BagOfItem(uint16_t) override { return 0; }
  // Every bag but the third reports length 0, so a search in the wrong bag finds nothing.
  int OwnBagLength(int Bag) override { return Bag == 3 ? int(Bag3.size()) : 0; }
  TGridBagSlot OwnBagSlot(int, int Index) override { return Bag3[size_t(Index)]; }
  TGridBagSlot ChildBagSlot(int, int) override { return {}; }
  int SpecialItemKind(uint16_t) override { return -1; }
  bool HasInlayAttribute(uint16_t) override { return false; }
  void ShowItemInfo(uint16_t Code, uint16_t Count, int32_t Slot, int32_t X, int32_t Y,
                    uint8_t) override {
    Infos.push_back({Code, Count, Slot, X, Y});
  }
  void HideItemInfo() override {}

private:
  TItemGridGame* FSaved;
};

// A scroll bar laid out at (10, 20) of a window, H pixels high.
struct ScrollFixture {
  // Declared first so that it exists before the window and the bar and is destroyed after them.
  ToolkitHarness H;
  TestWindow Window{100, 100, 200, 300};
  TGorp_Scroll Scroll{&Window, 1};
  int Changes = 0;

  explicit ScrollFixture(int32_t Height) {
    MenuHandler->AddForm(&Window);
    Scroll.Layout(10, 20, 10, Height);
    Scroll.SetPageSize(5);
    // Counts the reports; installed after the layout, so a test starts from 0.
    Scroll.OnChange = [this] { Changes += 1; };
  }
  ~ScrollFixture() { MenuHandler->RemoveForm(&Window); }
  // Imitates one drag step: the thumb is placed without any clamping and its callback called. No
  // release follows, so the thumb is not snapped to its position.
  void DragThumbTo(int32_t Top) {
    Scroll.FThumb->FTop = Top;
    Scroll.FThumb->OnChange();
  }
};

}  // namespace

TEST(GorpScroll, PositionsFollowArrowsAndThumb) {
  ScrollFixture f(137);  // thumb range 35 .. 135
  EXPECT_EQ(f.Scroll.FThumb->FMinPos, 35);
  EXPECT_EQ(f.Scroll.FThumb->FMaxPos, 135);
  // The window's top 100, the layout's 20 and the 16 pixels above the track.
  EXPECT_EQ(f.Scroll.FTrackY, 100 + 36);
  EXPECT_EQ(f.Scroll.FTrackH, 137 - 31);
  f.Scroll.SetMax(4);
  f.Scroll.LineDown();
  EXPECT_EQ(f.Scroll.FPosition, 1);
  EXPECT_EQ(f.Scroll.FFirst, 5);
  EXPECT_EQ(f.Scroll.FLast, 9);
  // A quarter of the 100 pixel range below the top, 60.
  EXPECT_EQ(f.Scroll.FThumb->FTop, 35 + 100 * 1 / 4);
  // Dragged to the very end: the last position, not one past it.
  f.DragThumbTo(135);
  EXPECT_EQ(f.Scroll.FPosition, 4);
  // At 134 the sum is 99 * 5 / 100 = 4, the same position as at the very end, so the count must
  // not move.
  const int changes = f.Changes;
  f.DragThumbTo(134);  // still position 4: no change reported
  EXPECT_EQ(f.Changes, changes);
  f.Scroll.SetPosition(4);  // the current position: FFirst stays as it is
  // A marker value: it survives only if SetPosition returns before recomputing the rows.
  f.Scroll.FFirst = 99;
  f.Scroll.SetPosition(4);
  EXPECT_EQ(f.Scroll.FFirst, 99);
  f.Scroll.SetPosition(5);  // beyond the maximum
  EXPECT_EQ(f.Scroll.FPosition, 4);
}

// With FMax 0 both arrows return at once and the thumb's sync stops before OnChange, so the count
// stays 0 through all four calls.
TEST(GorpScroll, NoMaximumKeepsTheThumbAtItsTop) {
  ScrollFixture f(137);
  f.Scroll.SetMax(0);
  f.Scroll.LineDown();
  f.Scroll.LineUp();
  f.Scroll.FThumb->OnRelease();
  EXPECT_EQ(f.Scroll.FPosition, 0);
  EXPECT_EQ(f.Scroll.FThumb->FTop, 35);
  EXPECT_EQ(f.Changes, 0);
}

TEST(GorpScroll, ATrackWithoutThumbRangeBehavesAsNoRange) {
  // The ranges are -6, -3 and 0 pixels; without the check in ThumbDragged the last one would
  // divide by zero.
  for (int32_t height : {31, 34, 37}) {
    SCOPED_TRACE(height);
    ScrollFixture f(height);
    f.Scroll.SetMax(3);
    f.DragThumbTo(f.Scroll.FThumb->FMinPos);
    EXPECT_EQ(f.Scroll.FPosition, 0);
    // The arrows still work without a thumb range; only the thumb stays at its top.
    f.Scroll.LineDown();
    EXPECT_EQ(f.Scroll.FPosition, 1);
    EXPECT_EQ(f.Scroll.FThumb->FTop, f.Scroll.FThumb->FMinPos);
  }
  // Too low for the parts: no layout at all.
  ScrollFixture low(30);
  EXPECT_EQ(low.Scroll.FTrackPicture, -1);
}

TEST(GorpScroll, RowScrollingMakesThePositionTheFirstRow) {
  ToolkitHarness h;
  TestWindow window(0, 0, 100, 300);
  TGorp_Scroll2 scroll(&window, 1);
  scroll.Layout(0, 0, 10, 137);
  scroll.SetPageSize(5);
  scroll.SetMax(10);
  EXPECT_EQ(scroll.FLast, 4);  // a fresh page: rows 0 to 4
  scroll.LineDown();
  scroll.LineDown();
  // Position 2 is row 2 itself; counted in pages of 5 it would have been row 10.
  EXPECT_EQ(scroll.FFirst, 2);
  EXPECT_EQ(scroll.FLast, 6);
}

TEST(GorpScroll, PartsLeftOnTheFormDoNothingOnceTheBarIsGone) {
  ToolkitHarness h;
  TestWindow window(0, 0, 100, 300);
  Twb_Button* down = nullptr;
  Twb_ScrollButton* thumb = nullptr;
  {
    // The inner block ends the bar's life while the window keeps its buttons and thumb.
    TGorp_Scroll scroll(&window, 1);
    scroll.Layout(0, 0, 10, 137);
    scroll.SetMax(3);
    down = scroll.FDownButton;
    thumb = scroll.FThumb;
  }
  // Reaches the arrow's callback, which finds the bar's life token expired and returns before
  // touching the bar.
  down->MouseDown(0, 0, 0);  // a use after free under the sanitizer otherwise
  thumb->OnRelease();
  EXPECT_EQ(down->FParent, &window);
}

TEST(GorpHelpers, SecondsToText) {
  // The cases cover zero, a single part with the zero parts left out, all four parts at once
  // (86400 + 3600 + 60 + 1) and the largest 32-bit value.
  const struct {
    uint32_t Seconds;
    const char* Text;
  } cases[] = {{0, "无"}, {59, "59秒"}, {3600, "1小时"}, {90061, "1天1小时1分1秒"},
               {4294967295u, "49710天6小时28分15秒"}};
  for (const auto& c : cases) EXPECT_EQ(SecondsToText(c.Seconds), GB(c.Text)) << c.Seconds;
}

TEST(GorpHelpers, FindBagItemIndexSearchesTheUsedPlacesOfTheThirdBag) {
  BagGame game;
  // Code 31001 stands at places 1 and 3, so the search must return the first of them. 40000 does
  // not fit a signed 16-bit value and checks the cast inside the search.
  game.Bag3 = {{0, 0, 0, 0}, {31001, 1, 0, 0}, {40000, 1, 0, 0}, {31001, 2, 0, 0}};
  EXPECT_EQ(FindBagItemIndex(31001), 1);
  EXPECT_EQ(FindBagItemIndex(int16_t(uint16_t(40000))), 2);
  EXPECT_EQ(FindBagItemIndex(5), -1);
}

TEST(GorpShowHint, ShowsUpToTenLinesAroundTheMouseKeptOnScreen) {
  ToolkitHarness h;
  // Centring on (10, 10) would put the window at negative coordinates, so both are raised to 0.
  h.Move(10, 10);
  TGorp_ShowHint::Show({"one", "two", "three"});
  ASSERT_TRUE(Gorp_ShowHint);
  TGorp_ShowHint& hint = *Gorp_ShowHint;
  EXPECT_EQ(hint.FLeft, 0);
  EXPECT_EQ(hint.FTop, 0);
  EXPECT_TRUE(hint.FShown);
  EXPECT_EQ(MenuHandler->FModalForm, &hint);
  EXPECT_EQ(hint.FLastLine, 2);
  // The third line is drawn 80 pixels below the top (ink of the synthetic font).
  h.Frame();
  EXPECT_NE(h.Pixel(20 + 3, 80 + 5), 0);
  h.Move(790, 590);
  // Two lines and 72 bytes a line too many, so both limits show. The mouse near the far corner
  // checks the other end of the clamping.
  TGorp_ShowHint::Show(std::vector<std::string>(12, std::string(200, 'x')));
  EXPECT_EQ(hint.FLeft, 800 - 316);
  EXPECT_EQ(hint.FTop, 600 - 288);
  EXPECT_EQ(hint.FLines.size(), 10u);
  EXPECT_EQ(hint.FLines[0].size(), 128u);
  // Without lines nothing but the background is drawn.
  h.Move(400, 300);
  TGorp_ShowHint::Show({});
  EXPECT_TRUE(hint.FLines.empty());
  h.Frame();
  // The spot where the first line would leave ink, 20 + 3 across and 30 + 5 down.
  EXPECT_EQ(h.Pixel(hint.FLeft + 23, hint.FTop + 35), 0);
  hint.FCloseButton->MouseDown(0, 0, 0);
  EXPECT_FALSE(hint.FShown);
  EXPECT_EQ(MenuHandler->FModalForm, nullptr);
  // The close button only hid the window, so it is still registered and has to be removed before
  // the slot frees it.
  MenuHandler->RemoveForm(&hint);
  Gorp_ShowHint.reset();
}

TEST(GorpSelectForm, LongLinesWrapAndPushTheRestDown) {
  ToolkitHarness h;
  TGorp_SelectForm form;
  MenuHandler->AddForm(&form);
  std::vector<std::pair<bool, int32_t>> answers;
  // The title measures 5 * 8 = 40 pixels; 30 letters measure 240, more than the window's 194, and
  // wrap.
  form.Show({"title", std::string(30, 'a'), "short"},
            [&answers](bool OK, int32_t Index) { answers.push_back({OK, Index}); });
  ASSERT_EQ(form.FLines.size(), 3u);
  EXPECT_EQ(form.FLines[0].Colour, 31);
  EXPECT_EQ(form.FLines[0].X, (194 - 40) / 2);
  EXPECT_EQ(form.FLines[1].X, 12);
  EXPECT_EQ(form.FLines[1].WrapWidth, 194 - 24);
  EXPECT_EQ(form.FLines[1].LineHeight, 40);
  EXPECT_EQ(form.FLines[1].Y, 60);
  // Its plain place 20 * 2 + 40 = 80, plus the extra row of the wrapped line above.
  EXPECT_EQ(form.FLines[2].Y, 80 + 20);
  // A press without a chosen line does nothing; the line under the mouse
  // is chosen and answers.
  form.MouseDown(0, 0, 0);
  EXPECT_TRUE(answers.empty());
  h.Move(300 + form.FLines[2].X + 2, 200 + form.FLines[2].Y + 5);
  h.Frame();
  EXPECT_EQ(form.FChosen, 2);
  // The coordinates do not matter: the answer is the line chosen during the frame.
  form.MouseDown(0, 0, 0);
  EXPECT_EQ(answers, (std::vector<std::pair<bool, int32_t>>{{true, 2}}));
  EXPECT_FALSE(form.FShown);
  MenuHandler->RemoveForm(&form);
}

TEST(GorpItemImage, InformationOnceAfterARestByInfoKind) {
  const struct {
    uint8_t Kind;
    int32_t Slot;  // -2: no information
  } kinds[] = {{0, -1}, {2, 33}, {1, -2}, {23, -2}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(int(k.Kind));
    ToolkitHarness h;
    BagGame game;
    TestWindow window(50, 50, 200, 200);
    MenuHandler->AddForm(&window);
    auto* cell = new TGorp_ItemImage(&window);
    cell->SetBounds(10, 10, 36, 36);
    // Slot 33 is given to every kind, but only kind 2 may pass it on; kind 0 must report -1.
    cell->SetItem(HarnessPictures::IconItem, 4, 1, 33, k.Kind);
    int presses = 0;
    cell->OnPress = [&presses](int32_t) { presses += 1; };
    h.Move(50 + 20, 50 + 20);
    h.Frame();
    h.Frame();
    // The frames before this let the cell note when the mouse entered. The wait must exceed 400
    // ms, so 401 is the first value that counts.
    h.Advance(401);
    h.Frame();
    // A much longer rest must not bring a second request, as the first one ended the wait.
    h.Advance(1000);
    h.Frame();
    if (k.Slot == -2) {
      EXPECT_TRUE(game.Infos.empty());
    } else {
      ASSERT_EQ(game.Infos.size(), 1u);
      EXPECT_EQ(game.Infos[0].Slot, k.Slot);
      EXPECT_EQ(game.Infos[0].X, 10);  // the position as stored
      EXPECT_EQ(game.Infos[0].Count, 4);
    }
    // Kind 23 draws no picture but still takes presses.
    EXPECT_EQ(h.Pixel(50 + 10 + 5, 50 + 10 + 5) == HarnessPictures::IconColour, k.Kind != 23);
    h.Press();
    h.Release();
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(cell->FDragging);
    MenuHandler->RemoveForm(&window);
  }
}

TEST(GorpStrBtn, ScreenCoordinatesHoverAndPress) {
  ToolkitHarness h;
  // The window starts at 200 while the button sits at (20, 30), so a hit there shows that the
  // button ignores its parent's position.
  TestWindow window(200, 200, 100, 100);
  MenuHandler->AddForm(&window);
  auto* button = new TGorp_StrBtn(&window);
  button->SetBounds(20, 30, 100, 24);
  button->SetText("abcd", 0, 0);
  EXPECT_EQ(button->FTextX, (100 - 32) / 2);
  // 20 bytes at 12 pixels make 240, more than the 100 available.
  button->SetText(std::string(20, 'x'), 1, 0);
  EXPECT_EQ(button->FTextX, 0);  // wider than the button
  std::vector<int> values;
  button->FValue = 6;
  button->OnClick = [&values](uint8_t V) { values.push_back(V); };
  h.Move(25, 35);  // on the screen, not inside the window
  h.Frame();
  EXPECT_EQ(MenuHandler->FHovered.Control(), button);
  EXPECT_EQ(button->FColor, 0xFFE0);
  h.Press();
  EXPECT_TRUE(button->FPressed);
  EXPECT_EQ(values, std::vector<int>{6});
  // Outside the button, which spans 20 to 119 and 30 to 53. The press is still set, yet FColor
  // returns to the plain colour because it follows only the hover.
  h.Move(250, 250);
  h.Frame();
  EXPECT_EQ(button->FColor, 0xFFFF);
  MenuHandler->RemoveForm(&window);
}

TEST(GorpRightPress, CellsAndButtonsReportItWithTheirTag) {
  ToolkitHarness h;
  TestWindow window(50, 50, 300, 200);
  MenuHandler->AddForm(&window);
  auto* cell = new TGorp_ItemImage(&window);
  cell->SetBounds(10, 10, 36, 36);
  cell->SetItem(HarnessPictures::IconItem, 1, 0, 0, 0);
  cell->FTag = 7;
  auto* button = new TGorp_AddButton(&window);
  button->FPicture = ToolkitHarness::Picture("strip");
  button->SetBounds(100, 10, HarnessPictures::StripWidth, HarnessPictures::StripHeight);
  button->FVisible = 1;
  button->FEnabled = 1;
  button->FTag = 3;
  std::vector<std::string> seen;
  cell->OnRightPress = [&seen](int32_t Tag) { seen.push_back("cell " + std::to_string(Tag)); };
  // Called by the base button, so it must appear in the list before the tag report.
  button->OnRightClick = [&seen] { seen.push_back("button"); };
  button->OnRightPress = [&seen](int32_t Tag) { seen.push_back("tag " + std::to_string(Tag)); };
  // One point inside the cell and one inside the button, each hovered by a frame before the right
  // press.
  for (const TPoint p : {TPoint{50 + 20, 50 + 20}, TPoint{50 + 110, 50 + 15}}) {
    h.Move(p.X, p.Y);
    h.Frame();
    h.Press(1);
    h.Release(1);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"cell 7", "button", "tag 3"}));
  EXPECT_FALSE(cell->FDragging);  // a right press never starts a drag
  MenuHandler->RemoveForm(&window);
}
