#pragma once
// The walking grid of the building scene modes (the headquarters maps and
// the home grounds): the diamond cells a map pixel falls in, which of them
// are blocked, and the drawer's map and pieces the map control paints. The
// drawers that hold the grids are the layout editors of housing/; they
// install where a scene mode's grid is found.
#include <cstdint>
#include <vector>

enum class TSceneMode : uint8_t;

// What both layout editors share: each answers the map's size and its
// building grid of diamond cells on its own.
class TLayoutEditor {
public:
  virtual ~TLayoutEditor() = default;
  // The map's size in pixels, the view's bounds.
  virtual int32_t MapWidth() const = 0;
  virtual int32_t MapHeight() const = 0;
  virtual void PixelToCell(int32_t X, int32_t Y, int32_t& CellX, int32_t& CellY) const = 0;
  virtual void CellToPixel(int32_t CellX, int32_t CellY, int32_t& X, int32_t& Y) const = 0;
  // Cells outside the grid are blocked.
  virtual bool IsCellBlocked(int32_t CellX, int32_t CellY) const = 0;
  // A map pixel on a blocked cell; the pixel moved to its cell's centre.
  bool IsPixelBlocked(int32_t X, int32_t Y) const;
  void SnapToCell(int32_t& X, int32_t& Y) const;
  // The floor of the view and the indices (below 2500) of the placed pieces
  // in view; the base point of piece Index; its draw.
  virtual void PaintMap(int32_t ViewLeft, int32_t ViewTop, std::vector<int32_t>& Pieces) = 0;
  virtual void PieceBase(int32_t Index, int32_t& X, int32_t& Y) const = 0;
  virtual void DrawBuilding(int32_t ViewLeft, int32_t ViewTop, int32_t Index) = 0;
  // The arranging view: a left press over the scene and its release, the
  // scene tick's pending press, a piece held for placing and its turn, the
  // mouse point, an arrow key's scroll (1 up, 2 down, 3 left, 4 right) and
  // the view's paint.
  virtual void PressScene() = 0;
  virtual void ReleaseScene() = 0;
  virtual void ProcessClick() = 0;
  virtual bool IsPlacing() const = 0;
  virtual void RotateSelection() = 0;
  virtual void SetMousePos(int32_t X, int32_t Y) = 0;
  virtual void Scroll(int32_t Direction) = 0;
  virtual void PaintEdit() = 0;
};

// Where the drawers are found, the home's (Home) or the headquarters':
// installed by the layout editors' drawers; until one is made there is none.
using TBuildingLayoutSource = TLayoutEditor* (*)(bool Home);
void InstallBuildingLayouts(TBuildingLayoutSource Source);
TLayoutEditor* LayoutEditor(bool Home);

// The drawer a building scene mode's presses, moves, keys, tick and paint
// go to: the home's on the home grounds and their arranging view, the
// headquarters' on its map and arranging view, none in any other mode.
TLayoutEditor* ModeLayoutEditor(TSceneMode Mode);
// The same for the two arranging views alone, none in any other mode.
TLayoutEditor* ArrangingEditor(TSceneMode Mode);

// The building grid of scene mode Mode: the home's on the home grounds,
// else the headquarters'; null while that drawer does not exist.
const TLayoutEditor* BuildingLayout(TSceneMode Mode);
