#include "ui/dorv_grid.h"

#include <gtest/gtest.h>

#include <vector>

#include "testkit/toolkit_harness.h"
#include "ui/item_grid_game.h"
#include "ui/wb_scroll.h"

namespace {

// The game as the grids see it: codes 100-199 belong in bag 1, 200-299 in
// bag 2 and so on; four own bags and the child's bag as the test fills them.
class FakeGridGame : public TItemGridGame {
public:
  FakeGridGame() : FSaved(ItemGridGame) { ItemGridGame = this; }
  ~FakeGridGame() override { ItemGridGame = FSaved; }

  std::vector<TGridBagSlot> Bags[4];
  TGridBagSlot Child[ChildBagSections][ChildBagSlots] = {};
  struct Shown {
    uint16_t Code, Count;
    int32_t Slot, X, Y;
    uint8_t Extra;
  };
  std::vector<Shown> Infos;

  int BagOfItem(uint16_t Code) override {
    return Code / 100 >= 1 && Code / 100 <= 4 ? Code / 100 : 0;
  }
  int OwnBagLength(int Bag) override { return int(Bags[Bag - 1].size()); }
  TGridBagSlot OwnBagSlot(int Bag, int Index) override { return Bags[Bag - 1][size_t(Index)]; }
  TGridBagSlot ChildBagSlot(int Section, int Index) override { return Child[Section][Index]; }
  int SpecialItemKind(uint16_t Code) override { return Code == 401 ? 4 : Code == 402 ? 5 : -1; }
  bool HasInlayAttribute(uint16_t) override { return false; }
  void ShowItemInfo(uint16_t Code, uint16_t Count, int32_t Slot, int32_t X, int32_t Y,
                    uint8_t Extra) override {
    Infos.push_back({Code, Count, Slot, X, Y, Extra});
  }
  void HideItemInfo() override {}

private:
  TItemGridGame* FSaved;
};

std::vector<uint16_t> Codes(const TDorv_Grid& Grid, int Page) {
  std::vector<uint16_t> codes;
  for (const TGridItemEntry& e : Grid.FPages[size_t(Page)]) codes.push_back(e.Code);
  return codes;
}

// A window that draws its grids' backgrounds and bars, as the feature
// windows do.
class GridWindow : public TestWindow {
public:
  using TestWindow::TestWindow;
  std::vector<TDorv_Grid*> Grids;
  void Paint() override {
    TestWindow::Paint();
    for (TDorv_Grid* g : Grids) g->Paint();
  }
};

// Two grids on one window.
struct TwoGrids {
  ToolkitHarness H;
  FakeGridGame Game;
  GridWindow Window{0, 0, 800, 600};
  TDorv_Grid* A = new TDorv_Grid(&Window);
  TDorv_Grid* B = new TDorv_Grid(&Window);

  TwoGrids() {
    MenuHandler->AddForm(&Window);
    Window.Grids = {A, B};
    A->SetLeft(20);
    A->SetTop(40);
    B->SetLeft(400);
    B->SetTop(300);
  }
  ~TwoGrids() { MenuHandler->RemoveForm(&Window); }

  TDorv_GridImage& Cell(TDorv_Grid& G, int Column, int Row) {
    return *G.FCells[size_t(Column)][size_t(Row)];
  }
  // Draws once so the cells know whether they are empty, then drops cell
  // (c, r) of From onto cell (tc, tr) of To.
  void Drop(TDorv_Grid& From, int C, int R, TDorv_Grid& To, int TC, int TR) {
    H.Frame();
    From.CellDropped(Cell(From, C, R), THoveredRef(&Cell(To, TC, TR)));
  }
};

TGridBagSlot Slot(uint16_t Code, uint16_t Count = 1, uint8_t State = 0) {
  return TGridBagSlot{Code, Count, 0, State};
}

}  // namespace

TEST(ItemGrid, StandardBagGridMirrorsTheOwnBags) {
  TwoGrids f;
  f.Game.Bags[0] = {Slot(101, 5), Slot(0), Slot(102, 1, 20), Slot(103, 1, 128)};
  f.Game.Bags[2] = {Slot(301)};
  f.A->SetupCells(0, 0, 0, 0);
  EXPECT_EQ(f.A->FMode, 1);
  EXPECT_EQ(f.A->FIsBag, 1);
  ASSERT_EQ(f.A->FPages.size(), 4u);
  EXPECT_EQ(Codes(*f.A, 0), (std::vector<uint16_t>{101, 0, 102, 103}));
  EXPECT_EQ(Codes(*f.A, 2), (std::vector<uint16_t>{301}));
  // Held back unless the state is 0 or 128.
  EXPECT_EQ(f.A->FPages[0][0].Shown, 1);
  EXPECT_EQ(f.A->FPages[0][2].Shown, 3);
  EXPECT_EQ(f.A->FPages[0][3].Shown, 1);
  EXPECT_EQ(f.A->FPages[0][0].OriginMode, 1);
  ASSERT_EQ(f.A->FCells.size(), 5u);
  ASSERT_EQ(f.A->FCells[0].size(), 4u);
  EXPECT_EQ(f.A->FTabs.size(), 4u);
  ASSERT_NE(f.A->FScrollBar, nullptr);
  EXPECT_EQ(f.A->FScrollBar->FPageRows, 4);
  // A held-back entry is not drawn, so its cell is empty.
  f.H.Frame();
  EXPECT_FALSE(f.Cell(*f.A, 0, 0).FEmpty);
  EXPECT_TRUE(f.Cell(*f.A, 2, 0).FEmpty);
}

TEST(ItemGrid, ChildBagTakesTheFirstUsedPlacesInStateZeroOr128) {
  TwoGrids f;
  f.Game.Child[1][0] = Slot(201);
  f.Game.Child[1][1] = Slot(202, 1, 3);  // locked: skipped
  f.Game.Child[1][2] = Slot(204, 1, 128);
  f.Game.Child[1][5] = Slot(203);  // four places hold items: places 0 to 3 are scanned
  f.A->SetupChildBagCells();
  EXPECT_EQ(f.A->FIsBag, 1);
  EXPECT_EQ(Codes(*f.A, 1), (std::vector<uint16_t>{201, 204, 0}));
  EXPECT_TRUE(f.A->FPages[0].empty());
}

TEST(ItemGrid, InlayFilterThreeWithoutAttributesKeepsOnlyKindFourOnPageFour) {
  TwoGrids f;
  f.Game.Bags[0] = {Slot(101), Slot(102)};
  f.Game.Bags[1] = {Slot(201)};
  f.Game.Bags[3] = {Slot(401), Slot(402), Slot(403)};
  f.A->SetupInlayCells(3);
  EXPECT_TRUE(f.A->FPages[0].empty());
  EXPECT_TRUE(f.A->FPages[1].empty());
  EXPECT_EQ(Codes(*f.A, 3), (std::vector<uint16_t>{401}));
  f.B->SetupInlayCells(4);
  EXPECT_EQ(Codes(*f.B, 3), (std::vector<uint16_t>{401, 402}));
}

TEST(ItemGrid, ThirdPageNeverDrawsTheHiddenCodes) {
  TwoGrids f;
  f.A->SetupCells(1, 4, 3, 2);
  for (uint16_t code : {uint16_t(47036), uint16_t(47037), uint16_t(47072), uint16_t(47073)})
    f.A->AddItemToPage(3, code, 1, 0, 1);
  f.A->FTag = 2;
  f.H.Frame();
  EXPECT_FALSE(f.Cell(*f.A, 0, 0).FEmpty);
  EXPECT_TRUE(f.Cell(*f.A, 1, 0).FEmpty);
  EXPECT_TRUE(f.Cell(*f.A, 2, 0).FEmpty);
  EXPECT_FALSE(f.Cell(*f.A, 3, 0).FEmpty);
  // The same codes on another page are drawn.
  for (uint16_t code : {uint16_t(47037), uint16_t(47072)}) f.A->AddItemToPage(2, code, 1, 0, 1);
  f.A->FTag = 1;
  f.H.Frame();
  EXPECT_FALSE(f.Cell(*f.A, 0, 0).FEmpty);
  EXPECT_FALSE(f.Cell(*f.A, 1, 0).FEmpty);
}

TEST(ItemGrid, SortPutsCodesInOrderAndEmptiesLast) {
  TwoGrids f;
  f.A->SetupCells(1, 3, 0, 2);
  f.A->FPages[0] = {{5, 1, 0, 0, 1, 1, 0}, {}, {3, 1, 0, 0, 1, 1, 0}};
  f.A->SortItems();
  EXPECT_EQ(Codes(*f.A, 0), (std::vector<uint16_t>{3, 5, 0}));
  // Codes compare as unsigned 16-bit values.
  f.A->FPages[0] = {{40000, 1, 0, 0, 1, 1, 0}, {7, 1, 0, 0, 1, 1, 0}};
  f.A->SortItems();
  EXPECT_EQ(Codes(*f.A, 0), (std::vector<uint16_t>{7, 40000}));
}

TEST(ItemGrid, EntriesFillTheFirstEmptyPlaceElseAppend) {
  TwoGrids f;
  f.A->SetupCells(2, 2, 0, 3);
  EXPECT_EQ(f.A->FPages[0].size(), 2u);  // starts with one row of empty entries
  f.A->AddItemToPage(1, 11, 1, 0, 0);
  f.A->AddItemToPage(1, 12, 1, 0, 0);
  f.A->AddItemToPage(1, 13, 1, 0, 0);
  EXPECT_EQ(Codes(*f.A, 0), (std::vector<uint16_t>{11, 12, 13}));
  // Reused places are movable; an appended one takes the Movable given.
  EXPECT_EQ(f.A->FPages[0][0].Movable, 1);
  EXPECT_EQ(f.A->FPages[0][2].Movable, 0);
  f.A->AddItemToPage(2, 14, 1, 0, 1);  // no second page: ignored
  EXPECT_EQ(f.A->FPages[0].size(), 3u);
  f.A->RemoveItem(12, 1, 0, 1, -1);
  f.A->PutItemAt(15, 2, 0, 0, 1, 0, 0);  // direct 0: the first empty place
  EXPECT_EQ(Codes(*f.A, 0), (std::vector<uint16_t>{11, 15, 13}));
  f.A->PutItemAt(16, 2, 0, 0, 1, 0, 1);  // direct: overwrites place 0
  f.A->PutItemAt(17, 2, 0, 0, 1, 9, 1);  // beyond the last: appended
  EXPECT_EQ(Codes(*f.A, 0), (std::vector<uint16_t>{16, 15, 13, 17}));
  f.A->RemoveItem(15, 1, 0, 1, 1);  // count differs: stays
  EXPECT_EQ(f.A->FPages[0][1].Code, 15);
}

// The rules of a drop, each from a fresh pair of grids. Grid A holds code
// 101 in place 0; B is a two-place grid without tabs holding 301 in place 1.
TEST(ItemGrid, DropRules) {
  struct Case {
    const char* Name;
    uint8_t ModeA, ModeB;
    bool LockA, SwapLockB, MovableSource, MovableTarget;
    int TargetColumn;  // 0 empty cell of B, 1 occupied
    std::vector<uint16_t> WantA, WantB;
  } cases[] = {
      {"empty target fills the first empty entry", 2, 3, false, false, true, true, 0,
       {0, 102}, {101, 301}},
      {"same origin mode refused", 3, 3, false, false, true, true, 0, {101, 102}, {0, 301}},
      {"occupied non-bag target swaps", 2, 3, false, false, true, true, 1, {301, 102},
       {0, 101}},
      {"source drag lock refuses", 2, 3, true, false, true, true, 0, {101, 102}, {0, 301}},
      {"swap lock keeps an occupied target", 2, 3, false, true, true, true, 1, {101, 102},
       {0, 301}},
      {"fixed source entry refused", 2, 3, false, false, false, true, 0, {101, 102}, {0, 301}},
      {"fixed target entry refused", 2, 3, false, false, true, false, 1, {101, 102},
       {0, 301}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TwoGrids f;
    f.A->SetupCells(1, 2, 0, c.ModeA);
    f.A->FPages[0] = {{101, 1, 0, 0, 1, c.MovableSource, c.ModeA}, {102, 1, 0, 0, 1, 1, c.ModeA}};
    f.A->FDragLocked = c.LockA;
    f.B->SetupCells(1, 2, 0, c.ModeB);
    f.B->FPages[0] = {{}, {301, 1, 0, 0, 1, c.MovableTarget, c.ModeB}};
    f.B->FSwapLocked = c.SwapLockB;
    f.Drop(*f.A, 0, 0, *f.B, c.TargetColumn, 0);
    EXPECT_EQ(Codes(*f.A, 0), c.WantA);
    EXPECT_EQ(Codes(*f.B, 0), c.WantB);
  }
}

TEST(ItemGrid, DropOnEmptyCellTakesTheFirstEmptyEntryNotTheCellUnderTheMouse) {
  TwoGrids f;
  f.A->SetupCells(1, 1, 0, 2);
  f.A->FPages[0] = {{101, 4, 2, 0, 1, 1, 2}};
  f.B->SetupCells(1, 3, 0, 3);
  f.B->FPages[0] = {{}, {302, 1, 0, 0, 1, 1, 3}, {}};
  f.Drop(*f.A, 0, 0, *f.B, 2, 0);
  EXPECT_EQ(Codes(*f.B, 0), (std::vector<uint16_t>{101, 302, 0}));
  EXPECT_EQ(f.B->FPages[0][0].Count, 4);
  EXPECT_EQ(f.B->FPages[0][0].Charges, 2);
  EXPECT_EQ(f.A->FPages[0][0].Code, 0);
}

TEST(ItemGrid, BagGridsTradeOnlyOnTheSamePage) {
  TwoGrids f;
  f.Game.Bags[0] = {Slot(101)};
  f.A->SetupCells(0, 0, 0, 0);
  f.B->SetupCells(0, 0, 0, 5);  // a bag grid of another mode
  EXPECT_EQ(f.B->FMode, 5);
  f.B->FPages[0].clear();
  f.B->FTag = 1;
  f.Drop(*f.A, 0, 0, *f.B, 0, 0);
  EXPECT_EQ(f.A->FPages[0][0].Code, 101);
  EXPECT_TRUE(f.B->FPages[0].empty());
  f.B->FTag = 0;
  f.Drop(*f.A, 0, 0, *f.B, 0, 0);
  EXPECT_EQ(f.A->FPages[0][0].Code, 0);
  EXPECT_EQ(Codes(*f.B, 0), (std::vector<uint16_t>{101}));
}

TEST(ItemGrid, ACheckAnsweringFalseCancelsTheDrop) {
  enum Which { CanAccept, DropCheck, TakeCheck, ReplaceCheck };
  for (Which w : {CanAccept, DropCheck, TakeCheck, ReplaceCheck}) {
    SCOPED_TRACE(int(w));
    TwoGrids f;
    f.A->SetupCells(1, 1, 0, 2);
    f.A->SetCaption("A");
    f.A->FPages[0] = {{101, 1, 0, 0, 1, 1, 2}};
    f.B->SetupCells(1, 2, 0, 3);
    f.B->SetCaption("B");
    f.B->FPages[0] = {{}, {301, 1, 0, 0, 1, 1, 3}};
    std::vector<std::string> asked;
    auto no = [&asked](const char* Who) {
      return [&asked, Who](uint16_t, uint16_t, uint8_t, uint8_t, uint16_t, const std::string& N) {
        asked.push_back(std::string(Who) + ":" + N);
        return false;
      };
    };
    if (w == CanAccept) f.B->OnCanAccept = [](uint16_t, int32_t) { return false; };
    if (w == DropCheck) f.B->OnDropCheck = no("drop");
    if (w == TakeCheck) f.A->OnTakeCheck = no("take");
    if (w == ReplaceCheck) f.B->OnReplaceCheck = no("replace");
    // The replace check is asked only for an occupied target.
    f.Drop(*f.A, 0, 0, *f.B, w == ReplaceCheck ? 1 : 0, 0);
    EXPECT_EQ(Codes(*f.A, 0), (std::vector<uint16_t>{101}));
    EXPECT_EQ(Codes(*f.B, 0), (std::vector<uint16_t>{0, 301}));
    if (w == DropCheck) { EXPECT_EQ(asked, (std::vector<std::string>{"drop:A"})); }
    if (w == TakeCheck) { EXPECT_EQ(asked, (std::vector<std::string>{"take:B"})); }
    if (w == ReplaceCheck) { EXPECT_EQ(asked, (std::vector<std::string>{"replace:"})); }
  }
}

TEST(ItemGrid, SwapIntoABagSourceAddsTheFormerItemToItsBagPage) {
  TwoGrids f;
  f.Game.Bags[0] = {Slot(101)};
  f.A->SetupCells(0, 0, 0, 0);
  f.B->SetupCells(1, 1, 0, 3);
  f.B->FPages[0] = {{102, 1, 0, 0, 1, 1, 3}};
  f.Drop(*f.A, 0, 0, *f.B, 0, 0);
  EXPECT_EQ(Codes(*f.B, 0), (std::vector<uint16_t>{101}));
  // The former item is added to its bag page before the dragged place empties.
  EXPECT_EQ(Codes(*f.A, 0), (std::vector<uint16_t>{0, 102}));
}

TEST(ItemGrid, DraggedWithTheMouseFromOneGridToAnother) {
  TwoGrids f;
  f.A->SetupCells(1, 1, 0, 2);
  f.A->FPages[0] = {{HarnessPictures::IconItem, 1, 0, 0, 1, 1, 2}};
  f.B->SetupCells(1, 1, 0, 3);
  std::vector<uint16_t> clicks;
  f.A->OnCellClick = [&clicks](uint16_t Code, uint16_t, uint8_t, uint8_t, uint16_t,
                               const std::string&) { clicks.push_back(Code); };
  const TRect from = f.Cell(*f.A, 0, 0).ScreenRect(), to = f.Cell(*f.B, 0, 0).ScreenRect();
  f.H.Move(from.Left + 10, from.Top + 10);
  f.H.Frame();
  f.H.Press();
  f.H.Move(to.Left + 10, to.Top + 10);
  f.H.Frame();
  // The dragged icon follows the mouse (its top-left 18 pixels up and left).
  EXPECT_EQ(f.H.Pixel(to.Left + 10 - 18 + 5, to.Top + 10 - 18 + 5), HarnessPictures::IconColour);
  f.H.Release();
  EXPECT_EQ(Codes(*f.B, 0), (std::vector<uint16_t>{HarnessPictures::IconItem}));
  EXPECT_EQ(Codes(*f.A, 0), (std::vector<uint16_t>{0}));
  EXPECT_TRUE(clicks.empty());  // the cell is empty after the drop
}

TEST(ItemGrid, ItemInformationOnceAfter400MsOfRestAndNotAfterAPress) {
  TwoGrids f;
  f.A->SetupCells(1, 2, 0, 2);
  const uint16_t icon = HarnessPictures::IconItem;
  f.A->FPages[0] = {{icon, 3, 9, 0, 1, 1, 2}, {icon, 1, 0, 0, 1, 1, 2}};
  const TRect cell = f.Cell(*f.A, 0, 0).ScreenRect();
  f.H.Move(cell.Left + 5, cell.Top + 5);
  f.H.Frame();
  f.H.Frame();  // the enter notification
  f.H.Advance(400);
  f.H.Frame();
  EXPECT_TRUE(f.Game.Infos.empty());
  f.H.Advance(1);
  f.H.Frame();
  f.H.Advance(1000);
  f.H.Frame();
  ASSERT_EQ(f.Game.Infos.size(), 1u);
  EXPECT_EQ(f.Game.Infos[0].Code, HarnessPictures::IconItem);
  EXPECT_EQ(f.Game.Infos[0].Count, 3);
  EXPECT_EQ(f.Game.Infos[0].Slot, -1);
  EXPECT_EQ(f.Game.Infos[0].X, cell.Left);
  EXPECT_EQ(f.Game.Infos[0].Y, cell.Top);
  EXPECT_EQ(f.Game.Infos[0].Extra, 9);
  // On the next cell a right press cancels the wait.
  const TRect next = f.Cell(*f.A, 1, 0).ScreenRect();
  f.H.Move(next.Left + 5, next.Top + 5);
  f.H.Frame();
  f.H.Frame();
  f.H.Press(1);
  f.H.Release(1);
  f.H.Advance(2000);
  f.H.Frame();
  EXPECT_EQ(f.Game.Infos.size(), 1u);
}

TEST(ItemGrid, TabsSwitchPagesAndKeepEachPageScroll) {
  TwoGrids f;
  for (int i = 0; i < 40; ++i) f.Game.Bags[0].push_back(Slot(101));
  f.Game.Bags[1] = {Slot(201)};
  f.A->SetupCells(0, 0, 0, 0);
  f.Window.FTag = 0;
  f.A->TabClick();  // the bar learns the page's rows
  EXPECT_EQ(f.A->FScrollBar->FItemCount, 40 / 5 + 4);
  f.A->ScrollDown(3);
  f.H.Frame();  // the grid's paint takes the bar's top row
  EXPECT_EQ(f.A->FPageTops[0], 3);
  // Pressing tab 1 shows page 1 from its top.
  Twb_TabButton& tab1 = *f.A->FTabs[1];
  tab1.MouseDown(0, 0, 0);
  EXPECT_EQ(f.A->CurrentPage(), 1);
  EXPECT_TRUE(tab1.FSelected);
  EXPECT_FALSE(f.A->FTabs[0]->FSelected);
  EXPECT_EQ(f.A->FScrollBar->FTopIndex, 0);
  EXPECT_EQ(f.A->FScrollBar->FItemCount, 1 / 5 + 4);
  f.H.Frame();
  EXPECT_FALSE(f.Cell(*f.A, 0, 0).FEmpty);
  // Back on page 0 the three rows scrolled are restored.
  f.Window.FTag = 0;
  f.A->TabClick();
  EXPECT_EQ(f.A->FScrollBar->FTopIndex, 3);
}

TEST(ItemGrid, APageTakesNoEntryPastItsBound) {
  TwoGrids f;
  f.A->SetupCells(2, 2, 0, 3);
  for (int i = 0; i < 3000; ++i) f.A->AddItemToPage(1, uint16_t(100 + i), 1, 0, 1);
  ASSERT_EQ(f.A->FPages[0].size(), TDorv_Grid::MaxPageEntries);
  EXPECT_EQ(f.A->FPages[0].back().Code, uint16_t(100 + TDorv_Grid::MaxPageEntries - 1))
      << "the entries held keep their places";
  f.A->PutItemAt(7, 1, 0, 0, 1, 9999, 1);
  EXPECT_EQ(f.A->FPages[0].size(), TDorv_Grid::MaxPageEntries);
  // A freed entry takes the next item as before.
  f.A->RemoveItem(100, 1, 0, 1, 0);
  f.A->AddItemToPage(1, 9, 1, 0, 1);
  EXPECT_EQ(f.A->FPages[0][0].Code, 9);
}
