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
#include <vector>

#include "platform/rect.h"
#include "scene/fire_shells.h"

class TMapObject;
class Twb_GroundItem;
class TvwTime;

// One firework slot: a burst of fireworks of one kind.
struct TFireSlot {
  uint8_t Spread = 0;  // spread of the random value added to their motion
  uint8_t Kind = 0;    // 1-5; 0 marks a free slot
  uint16_t Count = 0;
  std::vector<std::unique_ptr<TDorv_Fire>> Fires;
};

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
  // A point of the current map: 0 up to its width and height, the right and
  // bottom edges outside. A point a message names is refused off it.
  bool OnMap(int32_t X, int32_t Y) const { return X >= 0 && Y >= 0 && X < FMapWidth && Y < FMapHeight; }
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
  // The list AddToDrawList would leave after adding Entries one by one in
  // their order (the same places for equal keys, the same entries left out
  // when the list fills), made with one sort and one merge: a manager adding
  // a thousand objects at once moves the list's tail once rather than once
  // an object.
  void AddAllToDrawList(const TDrawEntry* Entries, int32_t Count);
  // The list holds the references of the frame that built it only: the
  // scene tick forgets it before anything may free an object, and the
  // overlay passes walk nothing until the next Paint.
  void ForgetDrawList() {
    FDrawCount = 0;
    FCarriedGroundItem = nullptr;
  }
  int32_t FDrawCount = 0;
  std::array<TDrawEntry, DrawListCapacity> FDrawList{};
  // The ground item the mouse carries, as its draw in this frame's walk
  // found it: it is left out at its place and drawn last, over everything
  // of the map, centred on the mouse. Like the list, it holds for one frame.
  Twb_GroundItem* FCarriedGroundItem = nullptr;

  // --- The frame (wb_mapctrl_paint.cpp) -----------------------------------
  // One frame of the map scene of the scene controller's mode (0, 1, 6, 8
  // and 12) into the colour buffer.
  virtual void Paint();
  // The second pass over the draw list: effects, speech, marks, labels.
  void PaintOverlays();
  // The third pass: every man's per-frame effect.
  void PaintManEffects();

  // --- Fireworks and the celebration show (wb_mapctrl_fireworks.cpp) -----
  // Other features switch the show on by writing the fields: a full show is
  // FShowStep 0 and FShowOn 1 (FShowStyle 1-3 for a style, else random
  // bursts; FPresetFirst 1 starts with the preset burst); a single burst is
  // FShowStep 1000, FShowOn 1 and one StartFireworks; 65 or 70 make a short
  // show. The wedding handler sets FCelebrationOn.
  static constexpr int32_t FireSlotCount = 100;
  static constexpr int16_t ShowSteps = 75;
  // One burst of Kind and Style (1-5 both) at a screen point into the first
  // free slot; nothing when all are taken or the kind or style is unknown.
  void StartFireworks(int32_t ScreenX, int32_t ScreenY, int32_t Kind, int32_t Style);
  void LaunchRandomBurst();
  void LaunchStyledBurst(int32_t Style);
  // One step of every running slot; the show goes off when all are idle.
  void AdvanceFireworks();
  void DrawFireworks();
  // The launches and step counter of the show, then its drawing.
  void PaintFireworkShow();
  void CelebrationFrame();
  void ResetCelebration();
  void LaunchWeddingText();

  std::array<TFireSlot, FireSlotCount> FFireSlots;
  std::array<int16_t, FireSlotCount> FFireSteps{};
  uint8_t FShowOn = 0;
  int16_t FShowStep = 0;
  uint32_t FShowStepTime = 0;
  uint8_t FShowStyle = 0;
  uint8_t FPresetFirst = 0;
  uint8_t FCelebrationOn = 0;
  uint8_t FCelebrationPhase1 = 0, FCelebrationPhase2 = 0;
  // Per pair X1, Y1 ("wbbd001"), X2, Y2 ("wbbd002"): the crossing pair, five
  // climbing pairs, three fan pairs.
  std::array<std::array<int32_t, 4>, 9> FCelebrationTracks{};
  int32_t FCelebrationFrame = 0;
  TRect FCelebrationRect{0, 0, 36, 36};
  std::unique_ptr<TvwTime> FCelebrationTimer;
  std::array<int32_t, 2> FCelebrationPics{-1, -1};

  // --- Cells (wb_mapctrl_cells.cpp) ---------------------------------------
  // Cell sizes of the grid by scene mode: 16 pixels on the map ground, 20 on
  // a scene map, 0 in modes without a grid.
  static int32_t CellSizeOfMode(int32_t Mode);
  void BuildGridAt(int32_t OriginX, int32_t OriginY);
  void BuildGridAroundRole();
  void RingSearch(int32_t CellX, int32_t CellY, int32_t Radius);
  bool FindFreeCellNear(uint16_t& X, uint16_t& Y, int32_t MaxRings);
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
  // AddAllToDrawList's sort: the entries joining the list behind its entry
  // 0, each at the place of the added entry that made it join, and their
  // sort keys (the keys packed, then the later joining first).
  struct TJoinKey {
    uint64_t Key;
    uint64_t Later;
    bool operator<(const TJoinKey& B) const { return Key < B.Key || (Key == B.Key && Later < B.Later); }
  };
  std::array<TDrawEntry, DrawListCapacity> FJoining;
  std::array<TJoinKey, DrawListCapacity> FJoinKeys;
  // The grid build of both forms: Skip is the man not counted.
  void BuildGrid(int32_t OriginX, int32_t OriginY, int32_t Left, int32_t Top, int32_t Right,
                 int32_t Bottom, const void* Skip);
  // Ring search from the point's own cell: the point moves to the found cell
  // keeping its offset; the found grid cell, or false.
  bool MoveToRing(uint16_t& X, uint16_t& Y, int32_t CellSize, int32_t MaxRings, int32_t& GridX,
                  int32_t& GridY);
  void PaintMapGround();
  void PaintVoyageScene();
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

// The view's left and top map pixels; 0 without the map control.
inline int32_t MapViewLeft() { return MapCtrl ? MapCtrl->FViewLeft : 0; }
inline int32_t MapViewTop() { return MapCtrl ? MapCtrl->FViewTop : 0; }
