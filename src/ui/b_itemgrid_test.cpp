/*
 * Checks the item grid's hit test, information delay and press events, and the animation's frame
 * order, movement and events, all on a clock that moves only when a test advances it. Two fixtures
 * do the setup: one fills a grid and records the information panel's calls, the other writes the
 * animation's callbacks as text lines so that their order can be compared. State changes in the
 * painting pass, so a test advances the clock or moves the mouse first and then runs a frame
 * before it looks.
 */
#include "ui/b_itemgrid.h"

#include <gtest/gtest.h>

#include <vector>

#include "testkit/toolkit_harness.h"
#include "ui/item_grid_game.h"

namespace {

// Records the item information panel's showings and hidings.
class PanelGame : public TItemGridGame {
public:
  // Puts itself in the global hook and restores the previous one on destruction, so one test's
  // panel does not reach into the next.
  PanelGame() : FSaved(ItemGridGame) { ItemGridGame = this; }
  ~PanelGame() override { ItemGridGame = FSaved; }
  std::vector<uint16_t> Shown;
  int Hidden = 0;
  int BagOfItem(uint16_t) override { return 0; }
  int OwnBagLength(int) override { return 0; }
  TGridBagSlot OwnBagSlot(int, int) override { return {}; }
  TGridBagSlot ChildBagSlot(int, int) override { return {}; }
  int SpecialItemKind(uint16_t) override { return -1; }
  bool HasInlayAttribute(uint16_t) override { return false; }
  void ShowItemInfo(uint16_t Code, uint16_t, int32_t, int32_t, int32_t, uint8_t) override {
    Shown.push_back(Code);
  }
  void HideItemInfo() override { Hidden += 1; }

private:
  TItemGridGame* FSaved;
};

// A 6 x 4 grid of 40-pixel cells on a window at (100, 100).
struct GridFixture {
  // Members are built in this order and destroyed in reverse, so the harness is there before the
  // window and outlasts it.
  ToolkitHarness H;
  PanelGame Game;
  TestWindow Window{100, 100, 400, 300};
  TB_ItemGrid* Grid = new TB_ItemGrid(&Window);

  // The codes start at 1000, so a recorded code tells the cell: 1006 is cell 6. SetGrid has to run
  // before the rectangles are written, since it creates their table.
  explicit GridFixture(int Cells) {
    MenuHandler->AddForm(&Window);
    Grid->SetGrid(6, 4);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 6; ++c)
        Grid->FCellRects[size_t(r)][size_t(c)] = {10 + 40 * c, 10 + 40 * r, 36, 36};
    for (int i = 0; i < Cells; ++i) Grid->AddCell({int16_t(1000 + i), 1, 0});
  }
  // The destructor's body runs before the members go, so the window is unregistered while it still
  // exists.
  ~GridFixture() { MenuHandler->RemoveForm(&Window); }
  // Only moves the mouse, to a spot five pixels inside the slot. HitTest sees that at once, but
  // FHoveredCell changes with the next frame.
  void MouseOn(int Row, int Column) {
    const TPoint o = Grid->ParentOrigin();
    H.Move(o.X + 10 + 40 * Column + 5, o.Y + 10 + 40 * Row + 5);
  }
};

}  // namespace

TEST(TBItemGrid, SecondRowOnTopShowsCellsFromSix) {
  GridFixture f(40);
  f.Grid->FTopRow = 2;
  f.MouseOn(0, 0);
  EXPECT_EQ(f.Grid->HitTest(), 6);
  f.MouseOn(3, 5);
  EXPECT_EQ(f.Grid->HitTest(), 29);
  f.Grid->ClearCells();
  for (int i = 0; i < 10; ++i) f.Grid->AddCell({int16_t(i), 1, 0});
  // Ten cells from top row 2 fill only four slots, cells 6 to 9, so column 3 holds the last one.
  f.MouseOn(0, 3);
  EXPECT_EQ(f.Grid->HitTest(), 9);
  f.MouseOn(0, 4);  // the rectangle of cell 10, which does not exist
  EXPECT_EQ(f.Grid->HitTest(), -1);
  f.Grid->FTopRow = 0;
  f.MouseOn(0, 0);
  EXPECT_EQ(f.Grid->HitTest(), -1);
}

TEST(TBItemGrid, CellsOutOfRangeReadAsZero) {
  GridFixture f(2);
  for (int32_t index : {-1, 2, 1000}) {
    const TB_ItemCell cell = f.Grid->GetCell(index);
    EXPECT_EQ(cell.Code, 0);
    EXPECT_EQ(cell.Count, 0);
  }
  // An index past the end must leave both cells in place; the next call removes the first, and
  // code 1001 moves to index 0.
  f.Grid->DeleteCell(5);
  EXPECT_EQ(f.Grid->CellCount(), 2);
  f.Grid->DeleteCell(0);
  EXPECT_EQ(f.Grid->GetCell(0).Code, 1001);
}

TEST(TBItemGrid, InformationOnceAfterTwoSecondsOfRestOnOneCell) {
  GridFixture f(8);
  f.MouseOn(0, 1);
  // The wait starts at this frame, which first sees the cell, not at the mouse move.
  f.H.Frame();
  // Exactly 2000 ms is not yet enough, because the delay has to be exceeded; one more millisecond
  // shows the panel.
  f.H.Advance(2000);
  f.H.Frame();
  EXPECT_TRUE(f.Game.Shown.empty());
  f.H.Advance(1);
  f.H.Frame();
  f.H.Advance(5000);
  f.H.Frame();
  EXPECT_EQ(f.Game.Shown, std::vector<uint16_t>{1001});
  // Another cell hides the panel and waits again.
  const int hidden = f.Game.Hidden;
  f.MouseOn(1, 0);
  f.H.Frame();
  // Entering any new cell calls the hiding, even with no panel up, so the test compares with the
  // count taken just before.
  EXPECT_EQ(f.Game.Hidden, hidden + 1);
  f.H.Advance(2001);
  f.H.Frame();
  EXPECT_EQ(f.Game.Shown, (std::vector<uint16_t>{1001, 1006}));
}

TEST(TBItemGrid, PressesReportTheHoveredCell) {
  GridFixture f(8);
  EXPECT_TRUE(f.Grid->FGridSet);
  std::vector<int32_t> downs, ups, doubles, rights;
  f.Grid->OnMouseDown = [&downs](int32_t I) { downs.push_back(I); };
  f.Grid->OnMouseUp = [&ups](int32_t I) { ups.push_back(I); };
  f.Grid->OnDblClick = [&doubles](int32_t I) { doubles.push_back(I); };
  f.Grid->OnRightClick = [&rights](int32_t I) { rights.push_back(I); };
  // Row 1, column 1 of six columns is cell 7. One frame is enough for all the presses that follow,
  // as the mouse stays there.
  f.MouseOn(1, 1);
  f.H.Frame();
  f.H.Press();
  f.H.Release();
  f.H.Press();  // the second press of a double click
  // The double click is sent directly, so it comes in addition to the two ordinary presses; hence
  // two downs, two ups and one double.
  MenuHandler->DblClick();
  f.H.Release();
  f.H.Press(1);
  f.H.Release(1);
  // The mouse still rests on cell 7, so only the disabled state keeps the later presses out of the
  // lists.
  f.Grid->SetEnabled(false);
  f.H.Press();
  MenuHandler->DblClick();
  f.H.Release();
  EXPECT_EQ(downs, (std::vector<int32_t>{7, 7}));
  EXPECT_EQ(ups, (std::vector<int32_t>{7, 7}));
  EXPECT_EQ(doubles, std::vector<int32_t>{7});
  EXPECT_EQ(rights, std::vector<int32_t>{7});
}

namespace {

// Each event line holds the tag and, for a reached point, its index, so "point 7 0" is point 0 of
// tag 7. The callbacks capture the fixture's address, so it must stay where it was made.
struct AnimFixture {
  ToolkitHarness H;
  TestWindow Window{0, 0, 200, 200};
  TB_Animation* Anim = new TB_Animation(&Window);
  std::vector<std::string> Events;

  AnimFixture() {
    MenuHandler->AddForm(&Window);
    Anim->FTag = 7;
    Anim->OnEnd = [this](int32_t Tag) { Events.push_back("end " + std::to_string(Tag)); };
    Anim->OnLoop = [this](int32_t Tag) { Events.push_back("loop " + std::to_string(Tag)); };
    Anim->OnPathEnd = [this](int32_t Tag) { Events.push_back("path " + std::to_string(Tag)); };
    Anim->OnPointReached = [this](int32_t Tag, int32_t Point) {
      Events.push_back("point " + std::to_string(Tag) + " " + std::to_string(Point));
    };
  }
  ~AnimFixture() { MenuHandler->RemoveForm(&Window); }
};

}  // namespace

TEST(TBAnimation, ForwardOrderEndsOnceOnItsLastFrame) {
  AnimFixture f;
  f.Anim->SetFrames(1, 3, {ToolkitHarness::Picture("strip")}, 150);
  f.Anim->Play();
  std::vector<int> frames;
  for (int i = 0; i < 5; ++i) {
    // One millisecond more than the interval, so each frame takes one step: two advances, then the
    // end. Later frames change nothing because playing has stopped.
    f.H.Advance(151);
    f.H.Frame();
    frames.push_back(f.Anim->FFrameIndex);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 2, 2, 2}));
  EXPECT_EQ(f.Events, std::vector<std::string>{"end 7"});
  EXPECT_FALSE(f.Anim->FPlaying);
}

TEST(TBAnimation, BackwardLoopWrapsToTheLastFrame) {
  AnimFixture f;
  f.Anim->SetFrames(1, 3, {ToolkitHarness::Picture("strip")}, 100);
  f.Anim->FBackward = true;
  f.Anim->FLoop = true;
  f.Anim->Restart();
  EXPECT_EQ(f.Anim->FFrameIndex, 2);
  std::vector<int> frames;
  for (int i = 0; i < 4; ++i) {
    f.H.Advance(100);  // not more than the interval: no step
    f.H.Frame();
    f.H.Advance(1);
    f.H.Frame();
    frames.push_back(f.Anim->FFrameIndex);
  }
  // From entry 2 it goes to 1 and 0, then the loop event brings it back to 2, and then 1.
  EXPECT_EQ(frames, (std::vector<int>{1, 0, 2, 1}));
  EXPECT_EQ(f.Events, std::vector<std::string>{"loop 7"});
}

TEST(TBAnimation, MovesAlongAPathAtItsSpeed) {
  AnimFixture f;
  f.Anim->SetPath({{30, -40}});
  f.Anim->StartMoving();
  EXPECT_EQ(f.Anim->FDistance, 50u);
  EXPECT_EQ(f.Anim->FDuration, 5000u);
  EXPECT_EQ(f.Anim->FQuadrant, 1);
  f.H.Advance(2500);
  f.H.Frame();
  EXPECT_EQ(f.Anim->FX, 15);
  EXPECT_EQ(f.Anim->FY, -20);
  // After 4900 ms it has gone 49 of 50 pixels, to (29, -39), so no event may have come yet.
  f.H.Advance(2400);
  f.H.Frame();
  EXPECT_TRUE(f.Events.empty());
  f.H.Advance(100);
  f.H.Frame();
  EXPECT_EQ(f.Anim->FX, 30);
  EXPECT_EQ(f.Anim->FY, -40);
  EXPECT_EQ(f.Events, (std::vector<std::string>{"point 7 0", "path 7"}));
  EXPECT_FALSE(f.Anim->FMoving);
}

// Every direction: the quadrant of the move, and the arrival on the point
// once the time its distance takes has passed, not a step before.
TEST(TBAnimation, ArrivesInEveryDirection) {
  struct Case {
    TPoint By;
    uint8_t Quadrant;
  };
  // The four straight moves share a code with a slanted neighbour: right goes with 1, down with 2,
  // left with 3 and up with 4.
  const Case cases[] = {{{40, 0}, 1},   {{30, -40}, 1}, {{0, -40}, 1}, {{-30, -40}, 4},
                        {{-40, 0}, 3},  {{-30, 40}, 3}, {{0, 40}, 2},  {{30, 40}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "by " << c.By.X << "," << c.By.Y);
    AnimFixture f;
    f.Anim->SetX(100);
    f.Anim->SetY(100);
    f.Anim->SetPath({{100 + c.By.X, 100 + c.By.Y}});
    f.Anim->StartMoving();
    EXPECT_EQ(f.Anim->FQuadrant, c.Quadrant);
    // At 10 pixels a second 100 ms is one pixel, so this stops one pixel short: 3900 ms for the
    // moves of 40, 4900 ms for those of 50.
    f.H.Advance(f.Anim->FDistance * 1000 / f.Anim->FSpeed - 100);  // the move's duration, less 100 ms
    f.H.Frame();
    EXPECT_TRUE(f.Events.empty());
    f.H.Advance(100);
    f.H.Frame();
    EXPECT_EQ(f.Anim->FX, 100 + c.By.X);
    EXPECT_EQ(f.Anim->FY, 100 + c.By.Y);
    EXPECT_EQ(f.Events, (std::vector<std::string>{"point 7 0", "path 7"}));
  }
}

TEST(TBAnimation, PointsAtTheCurrentPlaceAreSkipped) {
  AnimFixture f;
  f.Anim->SetX(5);
  f.Anim->SetY(5);
  // The first point is where the animation stands, so the move goes straight to point 1, ten
  // pixels down.
  f.Anim->SetPath({{5, 5}, {5, 15}});
  f.Anim->StartMoving();
  EXPECT_EQ(f.Anim->FPointIndex, 1);
  EXPECT_EQ(f.Anim->FQuadrant, 2);
  // A path of one point where the animation stands ends without a point.
  f.Anim->SetPath({{5, 5}});
  f.Anim->StartMoving();
  EXPECT_FALSE(f.Anim->FMoving);
  f.H.Advance(1000);
  f.H.Frame();
  EXPECT_TRUE(f.Events.empty());
  // Speed 0 stands still.
  f.Anim->SetPath({{50, 5}});
  f.Anim->SetSpeed(0);
  f.Anim->StartMoving();
  // With speed 0 the distance travelled stays 0 however long it waits, so the point is never
  // reached.
  f.H.Advance(1000);
  f.H.Frame();
  EXPECT_EQ(f.Anim->FX, 5);
}

TEST(TBAnimation, ThePlannedTimeRoundsHalvesToEven) {
  // 5 pixels take 312.5 ms at 16 pixels a second, 3 pixels 187.5 ms.
  for (const auto& [target, duration] : {std::pair{TPoint{3, 4}, 312u}, std::pair{TPoint{3, 0}, 188u}}) {
    AnimFixture f;
    f.Anim->SetSpeed(16);
    // SetPath plans the first move by itself, so the duration can be read without StartMoving.
    f.Anim->SetPath({target});
    EXPECT_EQ(f.Anim->FDuration, duration);
  }
}
