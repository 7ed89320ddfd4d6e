#pragma once
// The map control: which part of the current map the 800 x 600 screen
// shows, the depth-sorted draw list of one frame and the drawing of the map
// scenes in that order, and the local occupancy grid that places characters
// on free cells.
//
// The view (wb_mapctrl.cpp): a map point minus (FViewLeft, FViewTop) is its
// screen point; a map smaller than the screen is centred with negative
// offsets. The draw list (wb_mapctrl.cpp) is kept sorted by (Depth, SubKey)
// as the managers add their objects, so the walk draws by painter's order:
// what stands lower on the screen covers what stands behind it. The frame
// (wb_mapctrl_paint.cpp) draws the ground, the walk and the upper layers by
// the scene mode; the hit tests of the objects' draws make the object drawn
// last under the mouse the hovered one. The cells (wb_mapctrl_cells.cpp)
// answer where a character may stand.
#include <array>
#include <cstdint>
#include <memory>

class TMapObject;

// One entry of the draw list.
struct TDrawEntry {
  int32_t SubKey = 0;  // second sort key: the foot X, 65535 for a scene element
  int32_t Depth = 0;   // first sort key: the foot Y, or a ground piece's base line
  TMapObject* Obj = nullptr;  // none for a ground piece
  int32_t Piece = 0;   // a ground piece's index in the ground that supplied it
};

class Twb_MapCtrl {
public:
  static constexpr int32_t ViewWidth = 800;
  static constexpr int32_t ViewHeight = 600;
  static constexpr int32_t DrawListCapacity = 2000;
  static constexpr int32_t GridSize = 101;
  static constexpr int32_t GridCentre = 50;
  static constexpr int32_t RingResultCapacity = 400;
  // Values of the occupancy grid besides 0 (free).
  static constexpr int16_t CellBlocked = -1;
  static constexpr int16_t CellDestination = -2;
  static constexpr int16_t CellReserved = -3;

  Twb_MapCtrl();
  virtual ~Twb_MapCtrl();
  Twb_MapCtrl(const Twb_MapCtrl&) = delete;
  Twb_MapCtrl& operator=(const Twb_MapCtrl&) = delete;

  // --- The view (wb_mapctrl.cpp) ------------------------------------------
  void SetMapSize(int32_t Width, int32_t Height);
  // Puts the map point in the middle of the view and sets the bounds the
  // view keeps while it follows the own man.
  void CenterOn(int32_t X, int32_t Y);
  // Records a centre point; moves nothing.
  void SetCenter(int32_t X, int32_t Y) {
    FCenterX = X;
    FCenterY = Y;
  }
  // Once per scene tick: the view follows the point (the own man, or the
  // point the tick chose for a ship) within the bounds of the last CenterOn.
  void FollowRole(int32_t X, int32_t Y);

  int32_t FViewLeft = 0, FViewTop = 0;
  int32_t FMinLeft = 0, FMaxLeft = 0;
  int32_t FMinTop = 0, FMaxTop = 0;
  int32_t FMapWidth = 0, FMapHeight = 0;
  int32_t FCenterX = 0, FCenterY = 0;
  // The arrow key held for scrolling: 0 none, 1 down, 2 right, 3 up, 4 left.
  int32_t FScrollKey = 0;

  // --- The draw list (wb_mapctrl.cpp) -------------------------------------
  // Inserts one entry at its sorted place; an entry beyond the capacity is
  // left out of the frame.
  void AddToDrawList(TMapObject* Obj, int32_t Piece, int32_t SubKey, int32_t Depth);
  // The list holds the references of the frame that built it only: the
  // scene tick forgets it before anything may free an object, and the
  // overlay passes walk nothing until the next Paint.
  void ForgetDrawList() { FDrawCount = 0; }
  int32_t FDrawCount = 0;
  std::array<TDrawEntry, DrawListCapacity> FDrawList{};

  // --- The frame (wb_mapctrl_paint.cpp) -----------------------------------
  // One frame of the map scene of the scene controller's mode (0, 1, 6, 8
  // and 12) into the colour buffer.
  virtual void Paint();
  // The second pass over the draw list: effects, speech, marks, labels.
  void PaintOverlays();
  // The third pass: every man's per-frame effect.
  void PaintManEffects();

  // --- Cells (wb_mapctrl_cells.cpp) ---------------------------------------
  // Cell sizes of the grid by scene mode: 16 pixels on the map ground, 20 on
  // a scene map, 0 in modes without a grid.
  static int32_t CellSizeOfMode(int32_t Mode);
  void BuildGridAt(int32_t OriginX, int32_t OriginY);
  void BuildGridAroundRole();
  void RingSearch(int32_t CellX, int32_t CellY, int32_t Radius);
  bool FindFreeCellNear(uint16_t& X, uint16_t& Y, int32_t MaxRings);
  bool FindFreeCellNearGuarded(uint16_t& X, uint16_t& Y, int32_t MaxRings);
  bool PlaceInGrid(uint16_t& X, uint16_t& Y, int32_t MaxRings);
  void SnapToFreeGroundCell(int32_t& X, int32_t& Y);
  bool CanReachNearby(uint16_t& X, uint16_t& Y, int32_t TargetX, int32_t TargetY);
  bool CanReachGrid(int32_t W1, int32_t U1, int32_t W2, int32_t U2);
  void SnapToFreeGridCell(int32_t& X, int32_t& Y);

  // Indexed [x][y].
  std::array<std::array<int16_t, GridSize>, GridSize> FCellGrid{};
  int32_t FGridOriginX = 0, FGridOriginY = 0;
  struct TGridCell {
    int32_t X = 0, Y = 0;
  };
  std::array<TGridCell, RingResultCapacity> FRingResults{};
  int32_t FRingResultCount = 0;

private:
  // The grid build of both forms: Skip is the man not counted.
  void BuildGrid(int32_t OriginX, int32_t OriginY, int32_t Left, int32_t Top, int32_t Right,
                 int32_t Bottom, const void* Skip);
  // Ring search from the point's own cell: the point moves to the found cell
  // keeping its offset; the found grid cell, or false.
  bool MoveToRing(uint16_t& X, uint16_t& Y, int32_t CellSize, int32_t MaxRings, int32_t& GridX,
                  int32_t& GridY);
  void PaintMapGround();
  void PaintSceneMap();
  void PaintLayoutMap(bool Home);
  void PaintSeaZoneEditor();

public:
  // The parts of a frame after the collects: the walk of the list by the
  // dispatch of the scene mode, and the second drawings over everything
  // (ground items while Ctrl is held, relics on top).
  void WalkDrawList(int32_t Mode);
  void PaintOnTopPasses(bool GroundItemsAgain);
};

// The one map control of the game world, made by the world set-up.
extern std::unique_ptr<Twb_MapCtrl> MapCtrl;
