// The item grid and the path animation of the small-widget set.
#include "engine/rounding.h"
#include "engine/wb_util_grid.h"
#include "ui/b_itemgrid.h"

#include <cmath>

#include "engine/wb_util_grid.h"
#include "platform/tick_clock.h"
#include "ui/item_grid_game.h"

namespace {

// Halves go to the even neighbour.

void HideInfo() {
  // The game hook may be null; hovering then still works, only without an information panel.
  if (ItemGridGame) ItemGridGame->HideItemInfo();
}

}  // namespace

// --- TB_ItemGrid ----------------------------------------------------------------------

TB_ItemGrid::TB_ItemGrid(Twb_GrBasic* Parent) : Twb_GrBasic(Parent) {
  FVisible = 1;
  FEnabled = 1;
}

// Negative counts become 0, and a count has to fit in a byte. The old rectangles are thrown away,
// so the owner fills FCellRects after this call, not before. Setting the top row to 1 is what
// makes the grid show anything.
void TB_ItemGrid::SetGrid(int32_t Columns, int32_t Rows) {
  FColumns = uint8_t(Columns < 0 ? 0 : Columns);
  FRows = uint8_t(Rows < 0 ? 0 : Rows);
  FCellRects.assign(FRows, std::vector<TBounds>(FColumns));
  FGridSet = true;
  FTopRow = 1;
}

// Later cells move down by one, so indices the caller kept beyond this one are no longer valid.
void TB_ItemGrid::DeleteCell(int32_t Index) {
  if (Index < 0 || size_t(Index) >= FCells.size()) return;
  FCells.erase(FCells.begin() + Index);
}

TB_ItemCell TB_ItemGrid::GetCell(int32_t Index) const {
  if (Index < 0 || size_t(Index) >= FCells.size()) return TB_ItemCell{};
  return FCells[size_t(Index)];
}

// Layout and top row survive, so a refilled grid shows from the same row as before.
void TB_ItemGrid::ClearCells() {
  FCells.clear();
  FHoverTime = 0;
}

// Compares the mouse's screen position with each slot's rectangle, row by row. With six columns
// and top row 2 the first slot is cell 6, and row 3, column 5 is 6 + 18 + 5 = 29. The check for
// top row 0 also keeps BaseIndex from going negative.
int32_t TB_ItemGrid::HitTest() const {
  if (FCells.empty() || FTopRow == 0 || !MenuHandler) return -1;
  const TPoint o = ParentOrigin();
  const int32_t mx = MenuHandler->FMouseX, my = MenuHandler->FMouseY;
  for (int32_t r = 0; r < FRows; ++r)
    for (int32_t c = 0; c < FColumns; ++c) {
      const int32_t index = BaseIndex() + r * FColumns + c;
      // Indices only grow along the scan, so the first slot without a cell ends it.
      if (size_t(index) >= FCells.size()) return -1;
      const TBounds& b = FCellRects[size_t(r)][size_t(c)];
      if (mx >= o.X + b.X && mx < o.X + b.X + b.Width && my >= o.Y + b.Y &&
          my < o.Y + b.Y + b.Height)
        return index;
    }
  return -1;
}

// Updates the hover state first and draws afterwards. Leaving all cells hides the panel, entering
// another cell hides it and restarts the wait, and resting on one cell for more than InfoDelayMs
// shows it.
void TB_ItemGrid::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible || FCells.empty() || FColumns == 0 || FRows == 0 || FTopRow == 0) return;
  const int32_t a = HitTest();
  if (a >= 0) Handler.FHovered = this;
  const TPoint o = ParentOrigin();
  if (a == -1 && FHoveredCell >= 0) {
    FHoveredCell = -1;
    HideInfo();
    FInfoShown = false;
  } else if (a >= 0 && a != FHoveredCell) {
    FHoveredCell = a;
    FHoverTime = TickClock;
    FInfoShown = false;
    HideInfo();
  } else if (a >= 0 && !FInfoShown && TickClock - FHoverTime > InfoDelayMs) {
    // Turns the cell index back into a slot: cell 9 with top row 2 and six columns is 9 - 6 = 3,
    // thus row 0, column 3.
    const int32_t shown = a - BaseIndex();
    const TBounds& b = FCellRects[size_t(shown / FColumns)][size_t(shown % FColumns)];
    const TB_ItemCell& cell = FCells[size_t(a)];
    if (ItemGridGame)
      ItemGridGame->ShowItemInfo(uint16_t(cell.Code), cell.Count, -1, o.X + b.X, o.Y + b.Y,
                                 cell.Flag);
    // Set even without a game hook; it keeps the panel from being requested again on every frame
    // of the same rest.
    FInfoShown = true;
  }
  for (int32_t r = 0; r < FRows; ++r)
    for (int32_t c = 0; c < FColumns; ++c) {
      const int32_t index = BaseIndex() + r * FColumns + c;
      if (size_t(index) >= FCells.size()) return;
      const TBounds& b = FCellRects[size_t(r)][size_t(c)];
      DrawItemIcon(uint16_t(FCells[size_t(index)].Code), o.X + b.X, o.Y + b.Y);
    }
}

void TB_ItemGrid::DblClick() {
  if (TakesInput() && OnDblClick) OnDblClick(FHoveredCell);
}

// The mouse events pass on the cell found by the last PaintAndHitTest and ignore the coordinates,
// so a frame must run after a mouse move before a press reports the new cell.
void TB_ItemGrid::MouseDown(uint8_t, int32_t, int32_t) {
  if (TakesInput() && OnMouseDown) OnMouseDown(FHoveredCell);
}

void TB_ItemGrid::MouseUp(uint8_t, int32_t, int32_t) {
  if (TakesInput() && OnMouseUp) OnMouseUp(FHoveredCell);
}

void TB_ItemGrid::RightMouseDown(uint8_t, int32_t, int32_t) {
  if (TakesInput() && OnRightClick) OnRightClick(FHoveredCell);
}

// --- TB_Animation ---------------------------------------------------------------------

TB_Animation::TB_Animation(Twb_GrBasic* Parent) : Twb_GrBasic(Parent) {
  FVisible = 1;
  FEnabled = 1;
}

// Fills the order with 0, 1, 2 and so on and goes back to its first entry, but does not start
// playing.
void TB_Animation::SetFrames(uint8_t Mode, uint16_t FrameCount,
                             const std::vector<int32_t>& Pictures, uint32_t Interval) {
  FMode = Mode;
  FPictures = Pictures;
  FInterval = Interval;
  FOrder.clear();
  for (uint16_t i = 0; i < FrameCount; ++i) FOrder.push_back(i);
  FFrameCount = FrameCount;
  FFrameIndex = 0;
  FLastFrameTime = TickClock;
}

// Call it after SetFrames, which would overwrite the order. Entries are frame numbers in the strip
// and may repeat: 0, 1, 2, 1 swings back and forth when looped.
void TB_Animation::SetFrameOrder(const std::vector<uint16_t>& Order) {
  FOrder = Order;
  FFrameCount = uint16_t(Order.size());
}

void TB_Animation::Play() {
  FPlaying = true;
  FLastFrameTime = TickClock;
}

// Backward playing starts on the last entry, index 2 of three; Play alone goes on from the current
// one.
void TB_Animation::Restart() {
  FFrameIndex = FBackward && !FOrder.empty() ? uint8_t(FOrder.size() - 1) : 0;
  Play();
}

void TB_Animation::SetPath(const std::vector<TPoint>& Points) {
  FPath = Points;
  FPointIndex = 0;
  StartSegment();
}

void TB_Animation::StartMoving() {
  FMoving = true;
  StartSegment();
}

void TB_Animation::SetSpeed(uint8_t PixelsPerSecond) {
  FSpeed = PixelsPerSecond;
  // The move starts afresh from the present place. Otherwise the new speed would also count for
  // the time already spent, and 2 seconds at 10 pixels a second would jump from 20 to 40 pixels on
  // doubling the speed.
  if (FMoving) StartSegment();
}

// Plans the move from the present position to the current point. Points lying exactly there are
// skipped without any event, and running out of points ends the movement.
void TB_Animation::StartSegment() {
  if (FPointIndex >= FPath.size()) {
    FMoving = false;
    return;
  }
  FMoveStart = TickClock;
  FStartX = FX;
  FStartY = FY;
  double dx = 0, dy = 0;
  for (;;) {
    const TPoint& target = FPath[FPointIndex];
    dx = double(target.X) - FStartX;
    dy = double(target.Y) - FStartY;
    FDistance = uint32_t(RoundToInt64(std::sqrt(dx * dx + dy * dy)));
    // Whole coordinates that differ are at least one pixel apart, so 0 means the same place;
    // leaving the loop only on a nonzero distance also protects the divisions below.
    if (FDistance != 0) break;
    FPointIndex += 1;
    if (FPointIndex >= FPath.size()) {
      FMoving = false;
      return;
    }
  }
  FStepY = dy / FDistance;
  FStepX = dx / FDistance;
  if (FSpeed > 0) FDuration = uint32_t(RoundToInt64(double(FDistance) * 1000 / FSpeed));
  FQuadrant = QuadrantCode(TPoint{FStartX, FStartY}, FPath[FPointIndex]);
}

// Advances at most one entry per call, however late the call is, and only once more than FInterval
// has passed. The first check keeps the unsigned subtraction from wrapping.
void TB_Animation::FrameStep() {
  if (!FPlaying || TickClock <= FLastFrameTime || FFrameCount == 0 || FPictures.empty()) return;
  if (TickClock - FLastFrameTime <= FInterval) return;
  FLastFrameTime = TickClock;
  const size_t last = FOrder.empty() ? 0 : FOrder.size() - 1;
  if (!FBackward) {
    if (FFrameIndex < last) {
      FFrameIndex += 1;
    } else if (FLoop) {
      if (OnLoop) OnLoop(FTag);
      FFrameIndex = 0;
    } else {
      // Stopping before OnEnd lets the handler call Restart without having it undone.
      Stop();
      if (OnEnd) OnEnd(FTag);
    }
    return;
  }
  if (FFrameIndex > 0) {
    FFrameIndex -= 1;
  } else if (FLoop) {
    if (OnLoop) OnLoop(FTag);
    FFrameIndex = uint8_t(last);
  } else {
    Stop();
    if (OnEnd) OnEnd(FTag);
  }
}

// The target counts as reached when both axes are on it or past it in the direction of travel,
// with Y growing downwards. A straight move fits too, since its unchanged axis is equal: 40 to the
// right has code 1 and Y <= Target.Y holds throughout.
bool TB_Animation::Arrived(int32_t X, int32_t Y, const TPoint& Target) const {
  switch (FQuadrant) {
    case 0: return true;
    case 1: return X >= Target.X && Y <= Target.Y;
    case 2: return X >= Target.X && Y >= Target.Y;
    case 3: return X <= Target.X && Y >= Target.Y;
    case 4: return X <= Target.X && Y <= Target.Y;
    default: return false;
  }
}

// Computes the place from the start of the move each time, so rounding errors do not add up. For a
// move by (30, -40) at speed 10, 2500 ms give 25 pixels, thus 15 across and -20 down.
void TB_Animation::MoveStep() {
  if (!FMoving || TickClock <= FMoveStart || FPath.empty() || FPointIndex >= FPath.size()) return;
  const int64_t travelled = RoundToInt64(double(TickClock - FMoveStart) / 1000 * FSpeed);
  const int32_t x = FStartX + int32_t(RoundToInt64(double(travelled) * FStepX));
  const int32_t y = FStartY + int32_t(RoundToInt64(double(travelled) * FStepY));
  const TPoint target = FPath[FPointIndex];
  if (!Arrived(x, y, target)) {
    FX = x;
    FY = y;
    return;
  }
  // A late frame may overshoot, so the animation is set exactly on the point.
  FX = target.X;
  FY = target.Y;
  // Either handler may delete this animation; once the token has expired no member may be touched.
  const std::weak_ptr<const void> life = LifeToken();
  if (OnPointReached) OnPointReached(FTag, FPointIndex);
  if (life.expired()) return;
  if (size_t(FPointIndex) + 1 == FPath.size() && OnPathEnd) OnPathEnd(FTag);
  if (life.expired()) return;
  FPointIndex += 1;
  StartSegment();
}

void TB_Animation::Paint() {
  // Playing is not required, so a stopped animation keeps showing its current frame.
  if (FFrameIndex >= FOrder.size() || FMode != 1 || FPictures.empty() || FPictures[0] < 0) return;
  const int32_t k = FOrder[FFrameIndex];
  const TPoint o = ParentOrigin();
  // Frames lie side by side in the strip: at a width of 32, frame 2 is cut from x 64 to 96.
  DrawMenuPictureRect(FPictures[0], o.X + FX, o.Y + FY,
                      MakeRect(FWidth * k, 0, FWidth * (k + 1), FHeight), true);
}

void TB_Animation::PaintAndHitTest(Twb_MenuHandler&) {
  if (!FVisible) return;
  const std::weak_ptr<const void> life = LifeToken();
  // Disabling freezes frames and movement, but the picture is still drawn.
  if (FEnabled) {
    FrameStep();
    if (life.expired()) return;
    MoveStep();
    if (life.expired()) return;
  }
  Paint();
}
