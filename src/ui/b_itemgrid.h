#pragma once
// Two controls of the small-widget set (TB_): an item grid whose cell
// rectangles the owner lays out, scrolling by rows, showing the item
// information after the mouse rests two seconds on a cell and reporting
// presses with the cell's index; and an animation that plays a strip of
// frames in a chosen order while it moves along a path of points at a fixed
// speed. Both are children of a window and draw in PaintAndHitTest.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/rect.h"
#include "ui/bounds.h"
#include "ui/wb_menu.h"

// One item of the grid, as the owner copies it from a bag place.
struct TB_ItemCell {
  int16_t Code = 0;
  uint16_t Count = 0;  // count or durability
  uint8_t Flag = 0;
};

using TCellEvent = std::function<void(int32_t Index)>;

class TB_ItemGrid : public Twb_GrBasic {
public:
  static constexpr uint32_t InfoDelayMs = 2000;

  explicit TB_ItemGrid(Twb_GrBasic* Parent);

  uint32_t FHoverTime = 0;
  bool FGridSet = false;  // SetGrid was called
  uint8_t FColumns = 0, FRows = 0;
  std::vector<TB_ItemCell> FCells;
  int32_t FHoveredCell = -1;
  TCellEvent OnDblClick, OnMouseDown, OnMouseUp, OnRightClick;
  // [row][column], relative to the parent's client origin; the owner fills them.
  std::vector<std::vector<TBounds>> FCellRects;
  uint8_t FTopRow = 0;  // 1-based first item row shown; 0 shows nothing
  bool FInfoShown = false;

  void SetGrid(int32_t Columns, int32_t Rows);
  void AddCell(const TB_ItemCell& Cell) { FCells.push_back(Cell); }
  void DeleteCell(int32_t Index);
  TB_ItemCell GetCell(int32_t Index) const;
  uint16_t CellCount() const { return uint16_t(FCells.size()); }
  void ClearCells();
  // The index of the cell under the mouse, or -1.
  int32_t HitTest() const;

  void Paint() override {}
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void DblClick() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseUp(uint8_t, int32_t, int32_t) override {}
  void MouseDrag(uint8_t, int32_t, int32_t) override {}

private:
  // Input reaches the events only for the hovered cell of an enabled grid.
  bool TakesInput() const { return FEnabled && !FCells.empty() && FHoveredCell >= 0; }
  int32_t BaseIndex() const { return (FTopRow - 1) * FColumns; }
};

using TAnimationEvent = std::function<void(int32_t Tag)>;

class TB_Animation : public Twb_GrBasic {
public:
  explicit TB_Animation(Twb_GrBasic* Parent);

  std::vector<TPoint> FPath;
  uint16_t FPointIndex = 0;
  uint32_t FInterval = 150;
  uint8_t FMode = 1;  // 1 draws
  uint32_t FLastFrameTime = 0;
  uint8_t FQuadrant = 0;
  uint32_t FMoveStart = 0;
  uint32_t FDuration = 0;  // planned time of the current move in ms
  uint32_t FDistance = 0;
  double FStepY = 0, FStepX = 0;
  int32_t FStartX = 0, FStartY = 0;
  uint16_t FFrameCount = 0;
  std::vector<int32_t> FPictures;  // only the first is drawn
  bool FPlaying = false;
  bool FMoving = false;
  std::vector<uint16_t> FOrder;
  uint8_t FSpeed = 10;  // pixels per second
  int32_t FX = 0, FY = 0;
  bool FLoop = false;
  TAnimationEvent OnLoop, OnEnd, OnPathEnd;
  std::function<void(int32_t Tag, int32_t PointIndex)> OnPointReached;
  uint8_t FFrameIndex = 0;
  bool FBackward = false;

  void SetFrames(uint8_t Mode, uint16_t FrameCount, const std::vector<int32_t>& Pictures,
                 uint32_t Interval);
  void SetFrameOrder(const std::vector<uint16_t>& Order);
  void Play();
  void Stop() { FPlaying = false; }
  void Restart();
  void SetPath(const std::vector<TPoint>& Points);
  void StartMoving();
  void StopMoving() { FMoving = false; }
  void SetSpeed(uint8_t PixelsPerSecond);
  void SetX(int32_t X) { FX = X; }
  void SetY(int32_t Y) { FY = Y; }

  void Paint() override;
  // The frame step and the movement, then the drawing; never hovered.
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void StartSegment();
  void FrameStep();
  void MoveStep();
  bool Arrived(int32_t X, int32_t Y, const TPoint& Target) const;
};
