/*
 * Tests the feature windows' list boxes through a harness that runs frames, moves the mouse and
 * reads pixels back. Small owner structs implement the interfaces the lists call and record what
 * they are told, so a test can check both the screen and the calls. Where frames are painted, the
 * window is first added to the global MenuHandler and removed again before it goes out of scope.
 * Row positions come from the box's origin, a 10 pixel top margin and rows 15 pixels high.
 */
#include "ui/wb_featurelists.h"

#include <gtest/gtest.h>

#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "testkit/toolkit_harness.h"

namespace {

using Ink = SyntheticGlyphInk;

// H is declared first, so it is constructed before the window and the list and destroyed after
// them.
struct MailListFixture {
  ToolkitHarness H;
  TestWindow Window{100, 100, 300, 300};
  TMirt_ListBox* List = new TMirt_ListBox(&Window);

  MailListFixture() {
    // Twb_MsgSender is built on a reference to the Commute object, so that one comes first here
    // and is reset last in the destructor.
    Commute = std::make_unique<Twb_Commute>();
    MsgSender = std::make_unique<Twb_MsgSender>(*Commute);
    MenuHandler->AddForm(&Window);
    List->FVisible = 1;
    List->SetBounds(10, 10, 250, 200);
    for (int i = 0; i < 12; ++i) {
      List->AddItem("mail number " + std::to_string(i));
      List->FFlags.push_back(i == 4 ? "1" : "0");
    }
    List->FPageRows = 8;
  }
  ~MailListFixture() {
    MenuHandler->RemoveForm(&Window);
    MsgSender.reset();
    Commute.reset();
  }
  std::vector<std::string> Sent() const {
    return std::vector<std::string>(Commute->FThrottledQueue.begin(), Commute->FThrottledQueue.end());
  }
  // Screen point X pixels into the box, in shown row R.
  TPoint At(int32_t X, int32_t Row) const {
    // Rows start 10 pixels below the box's top, are 15 high, and 7 more reaches the middle: row 2
    // lies 10 + 30 + 7 = 47 pixels below the top.
    const TPoint o = List->ParentOrigin();
    return {o.X + List->FLeft + X, o.Y + List->FTop + 10 + Row * 15 + 7};
  }
  void Press(int32_t X, int32_t Row) {
    const TPoint p = At(X, Row);
    List->MouseDown(0, p.X, p.Y);
  }
  uint16_t MarkMiddle(int32_t Row) {
    H.Frame();
    const TPoint p = At(5 + Ink::SmallLeft, Row);
    return H.Pixel(p.X, p.Y - 7 + (Ink::SmallTop + Ink::SmallBottom) / 2);
  }
};

}  // namespace

TEST(MailCheckList, CheckColumnTogglesTheFlag) {
  MailListFixture f;
  // The synthetic font inks every printable character alike; "_" and "X"
  // are told apart by the flag, and both are drawn in the normal colour.
  EXPECT_EQ(f.MarkMiddle(4), 0xF800);
  // 10 pixels in is the check column: the press flips the flag from "1" to "0" and also selects
  // the row, but queues no message.
  f.Press(10, 4);
  EXPECT_EQ(f.List->FFlags[4], "0");
  EXPECT_EQ(f.List->FItemIndex, 4);
  f.Press(10, 4);
  EXPECT_EQ(f.List->FFlags[4], "1");
  EXPECT_TRUE(f.Sent().empty());
}

TEST(MailCheckList, TextPressOpensTheMailAndTheFirstTwentyPixelsDoNothing) {
  MailListFixture f;
  f.Press(30, 2);  // between 20 and 40 pixels from the box's left
  EXPECT_EQ(f.List->FItemIndex, -1);
  EXPECT_EQ(f.List->FFlags[2], "0");
  EXPECT_TRUE(f.Sent().empty());
  // With the list scrolled by three, a press on shown row 0 lands on entry 3, and the message
  // carries that index as a raw byte after the colon, not as a digit.
  f.List->FTopIndex = 3;
  f.Press(50, 0);
  EXPECT_EQ(f.List->FItemIndex, 3);
  EXPECT_EQ(f.Sent(), (std::vector<std::string>{std::string(":") + char(3)}));
  // Rows past the page are not shown and take no press.
  f.Press(50, 8);
  // Row 8 would be entry 3 + 8 = 11, which exists among the 12, so it is the page of 8 rows that
  // refuses the press.
  EXPECT_EQ(f.List->FItemIndex, 3);
  f.List->Clear();
  EXPECT_TRUE(f.List->FFlags.empty());
  EXPECT_EQ(f.List->FItemIndex, -1);
}

namespace {

// Keeps count of the show and hide calls, which lets a test tell one call from one per frame.
// Codes is indexed without a check, so the list may ask only for entries 0 to 19.
struct RecipeWindow : TRecipeListOwner {
  int32_t Page = 0, Selected = -1, Shows = 0, Hides = 0, LastShown = -1;
  std::vector<uint16_t> Codes = std::vector<uint16_t>(20, 7);
  int32_t RecipePage() const override { return Page; }
  int32_t RecipeCount() const override { return int32_t(Codes.size()); }
  uint16_t RecipeCode(int32_t Entry) const override { return Codes[size_t(Entry)]; }
  uint8_t RecipeByte(int32_t) const override { return 0; }
  int32_t SelectedRecipe() const override { return Selected; }
  void SelectRecipe(int32_t Entry) override { Selected = Entry; }
  void ShowRecipeInfo(int32_t Entry) override {
    Shows += 1;
    LastShown = Entry;
  }
  void HideRecipeInfo() override { Hides += 1; }
  void DrawRecipePicture(uint16_t, int32_t, int32_t) override {}
};

}  // namespace

// The expected entries follow from 14 rows to a page: on page 1, row 0 is entry 1 * 14 + 0 = 14
// and row 1 is entry 15.
TEST(RecipeList, ItemPanelShowsOncePerRowAndHidesOffTheRows) {
  ToolkitHarness h;
  TestWindow window(100, 100, 300, 300);
  MenuHandler->AddForm(&window);
  RecipeWindow recipes;
  recipes.Page = 1;
  auto* list = new TMirt_ListBox3(&window, &recipes);
  list->FVisible = 1;
  list->SetBounds(10, 10, 250, 250);
  for (int i = 0; i < 20; ++i) list->AddItem("recipe " + std::to_string(i));
  const TPoint o = list->ParentOrigin();
  const auto row = [&](int32_t R) { return TPoint{o.X + list->FLeft + 14, o.Y + list->FTop + 10 + R * 15 + 5}; };
  for (const int32_t r : {0, 0, 0}) {
    h.Move(row(r).X, row(r).Y);
    h.Frame();
  }
  EXPECT_EQ(recipes.Shows, 1);
  EXPECT_EQ(recipes.LastShown, 14);
  h.Move(row(1).X, row(1).Y);
  h.Frame();
  h.Frame();
  EXPECT_EQ(recipes.Shows, 2);
  EXPECT_EQ(recipes.LastShown, 15);
  EXPECT_EQ(list->FHoverIndex, 15);
  // A press selects the row; the window follows on the next frame.
  h.Press();
  h.Release();
  // FItemIndex holds the row on the page, 1, while the owner is given the entry, 15, once the next
  // frame has run.
  EXPECT_EQ(list->FItemIndex, 1);
  // The screen's corner is outside the window at (100, 100), so the hover ends and the panel is
  // hidden.
  h.Move(0, 0);
  h.Frame();
  EXPECT_EQ(recipes.Hides, 1);
  EXPECT_EQ(list->FHoverIndex, -1);
  EXPECT_EQ(recipes.Selected, 15);
  MenuHandler->RemoveForm(&window);
}

namespace {

struct StoreWindow : TStoreListOwner {
  int32_t StorePage() const override { return 0; }
};

}  // namespace

TEST(StoreList, RowsAreWhiteAndTheListTakesNoPress) {
  ToolkitHarness h;
  TestWindow window(100, 100, 400, 300);
  MenuHandler->AddForm(&window);
  StoreWindow store;
  auto* list = new TMirt_ListBox6(&window, &store);
  list->FVisible = 1;
  list->SetBounds(10, 50, 300, 200);
  list->AddItem("row");
  h.Frame();
  const TPoint o = list->ParentOrigin();
  EXPECT_EQ(h.Pixel(o.X + list->FLeft + Ink::SmallLeft, o.Y + list->FTop + 10 + Ink::SmallTop), 0xFFFF);
  h.Move(o.X + list->FLeft + 2, o.Y + list->FTop + 12);
  h.Frame();
  EXPECT_NE(MenuHandler->FHovered, list);
  MenuHandler->RemoveForm(&window);
}

// Rows are drawn in the box's font size: with size 2 the large glyph's
// ink reaches the column and row that the small glyph leaves empty (the
// next cell's first column, below the small ink), in the mail list and in a
// box of the toolkit's list box alike.
TEST(FeatureLists, RowsAreDrawnInTheBoxsFontSize) {
  // In the small font x = 8 is the second cell's blank first column; in size 2 the cells are 12
  // wide, so it still falls within the first glyph.
  const int32_t dx = 8, dy = Ink::LargeBottom;
  MailListFixture mail;
  const TPoint m = mail.List->ParentOrigin();
  const int32_t mailX = m.X + mail.List->FLeft + 20, mailY = m.Y + mail.List->FTop + 10;
  mail.H.Frame();
  // Checked before the change, so that the red pixel found later can only come from the larger
  // font.
  EXPECT_NE(mail.H.Pixel(mailX + dx, mailY + dy), 0xF800);
  mail.List->SetFontSize(2);
  EXPECT_EQ(mail.List->FFontSize, 2);
  mail.H.Frame();
  EXPECT_EQ(mail.H.Pixel(mailX + dx, mailY + dy), 0xF800);

  TestWindow window(100, 100, 400, 300);
  MenuHandler->AddForm(&window);
  StoreWindow store;
  auto* list = new TMirt_ListBox6(&window, &store);
  list->FVisible = 1;
  list->SetBounds(10, 50, 300, 200);
  list->SetFontSize(2);
  list->AddItem("row");
  mail.H.Frame();
  const TPoint o = list->ParentOrigin();
  EXPECT_EQ(mail.H.Pixel(o.X + list->FLeft + dx, o.Y + list->FTop + 10 + dy), 0xFFFF);
  MenuHandler->RemoveForm(&window);
}

namespace {

// Selected keeps every SelectWork call, repeats included; Mode is written by the list and by the
// tests.
struct WorkWindow : TWorkListOwner {
  uint8_t Mode = 1;
  int32_t Page = 2;
  std::vector<int32_t> Selected;
  int32_t WorkPage() const override { return Page; }
  uint8_t PlacementMode() const override { return Mode; }
  void SetPlacementMode(uint8_t M) override { Mode = M; }
  void SelectWork(int32_t Entry) override { Selected.push_back(Entry); }
};

}  // namespace

TEST(WorkList, SelectedWorkGoesToTheWindowWhileChoosing) {
  ToolkitHarness h;
  TestWindow window(100, 100, 400, 300);
  MenuHandler->AddForm(&window);
  WorkWindow works;
  auto* list = new TZOV_ListBox5(&window, &works);
  list->FVisible = 1;
  list->SetBounds(10, 10, 300, 250);
  for (int i = 0; i < 25; ++i) list->AddItem("work " + std::to_string(i));
  const TPoint o = list->ParentOrigin();
  // Pages hold 10 entries, so row 3 on page 2 is entry 2 * 10 + 3 = 23. The press also takes Mode
  // from 1 to 0.
  list->MouseDown(0, o.X + list->FLeft + 4, o.Y + list->FTop + 10 + 3 * 15 + 5);
  EXPECT_EQ(list->FItemIndex, 3);
  EXPECT_EQ(works.Mode, 0);
  h.Frame();
  h.Frame();
  // One call for each of the two frames: the list reports the selected work again at each frame
  // while Mode is 0.
  EXPECT_EQ(works.Selected, (std::vector<int32_t>{23, 23}));
  // From entry 22 on the home list shows the band without text.
  EXPECT_EQ(h.Pixel(o.X + list->FLeft + Ink::SmallLeft, o.Y + list->FTop + 10 + 3 * 15 + Ink::SmallTop),
            0x001F);
  works.Mode = 2;
  h.Frame();
  EXPECT_EQ(works.Selected.size(), 2u);
  MenuHandler->RemoveForm(&window);
}

TEST(WorkList, HomeBandStaysOnARowThePageNoLongerHas) {
  ToolkitHarness h;
  TestWindow window(100, 100, 400, 300);
  MenuHandler->AddForm(&window);
  WorkWindow works;
  works.Page = 1;
  auto* home = new TZOV_ListBox5(&window, &works);
  auto* zone = new TMirt_ListBox5(&window, &works);
  for (Twb_ListBox* list : {static_cast<Twb_ListBox*>(home), static_cast<Twb_ListBox*>(zone)}) {
    list->FVisible = 1;
    list->SetBounds(10, 10, 300, 250);
    for (int i = 0; i < 25; ++i) list->AddItem("work " + std::to_string(i));
  }
  const TPoint o = home->ParentOrigin();
  const int32_t rowY = o.Y + home->FTop + 10 + 8 * 15;
  home->MouseDown(0, o.X + home->FLeft + 4, rowY + 5);
  ASSERT_EQ(home->FItemIndex, 8);
  // Page 2 holds entries 20 to 24: row 8 would be entry 28.
  works.Page = 2;
  works.Selected.clear();
  // Mode 0 is the state in which a selected entry is reported, so an empty Selected shows that
  // entry 28 was not passed on.
  works.Mode = 0;
  zone->FVisible = 0;
  h.Frame();
  EXPECT_EQ(h.Pixel(o.X + home->FLeft + Ink::SmallLeft, rowY + Ink::SmallTop), 0x001F);
  EXPECT_TRUE(works.Selected.empty());
  // The headquarters list draws nothing for an entry that does not exist.
  home->FVisible = 0;
  zone->FVisible = 1;
  zone->FItemIndex = 8;
  h.Frame();
  EXPECT_NE(h.Pixel(o.X + zone->FLeft + Ink::SmallLeft, rowY + Ink::SmallTop), 0x001F);
  EXPECT_TRUE(works.Selected.empty());
  MenuHandler->RemoveForm(&window);
}

namespace {

// One shared vector keeps the order of calls across the three methods.
struct BoxChoice : TBoxChoiceOwner {
  std::vector<std::string> Calls;
  void OpenBankStore() override { Calls.push_back("bank"); }
  void RequestBox() override { Calls.push_back("box"); }
  void ReleaseBoxMenu() override { Calls.push_back("release"); }
};

}  // namespace

TEST(BoxChoiceList, RowsOpenTheBankOrAskForTheBoxAndTheMenuGoes) {
  ToolkitHarness h;
  TestWindow window(100, 100, 400, 300);
  BoxChoice boxes;
  auto* list = new TMirt_ListBox7(&window, &boxes);
  list->SetBounds(10, 10, 300, 100);
  for (const char* row : {"bank", "box", "other"}) list->AddItem(row);
  const TPoint o = list->ParentOrigin();
  int32_t clicks = 0;
  list->OnClick = [&](int32_t) { clicks += 1; };
  for (int32_t r : {0, 1, 2}) list->MouseDown(0, o.X + list->FLeft + 4, o.Y + list->FTop + 10 + r * 15 + 5);
  list->MouseDown(0, 0, 0);
  // Each press ends with a release: row 0 gives bank and release, row 1 box and release, row 2 and
  // the press at (0, 0) release alone.
  EXPECT_EQ(boxes.Calls, (std::vector<std::string>{"bank", "release", "box", "release", "release", "release"}));
  // The press outside the rows leaves row 2 selected but still runs OnClick.
  EXPECT_EQ(list->FItemIndex, 2);
  EXPECT_EQ(clicks, 4);
}
