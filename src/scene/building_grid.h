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
};

// Where the grid of a scene mode is found: installed by the layout
// editors' drawers; until one is made no scene mode has a grid.
using TBuildingLayoutSource = const TLayoutEditor* (*)(TSceneMode Mode);
void InstallBuildingLayouts(TBuildingLayoutSource Source);

// The building grid of scene mode Mode: the home's on the home grounds,
// else the headquarters'; null while that drawer does not exist.
const TLayoutEditor* BuildingLayout(TSceneMode Mode);
