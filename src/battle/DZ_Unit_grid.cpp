// The diamond cell grid shared by the battle and the furniture grids: cell
// centres, the point-in-cell test, the cell under a point, the band drawn
// on screen, and the scene's battle objects with their screen positions.
#include <cmath>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "platform/convert.h"
#include "scene/TVW_Scene.h"

namespace {

// The top-left corner of the 96 x 32 box of cell (Row, Col). The halves
// truncate toward zero, as the grid's placement has always been taken.
void CellBox(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY, int32_t Width,
             int32_t Height, int32_t& Left, int32_t& Top) {
  Left = OriginX + Width / 2 - 96 + 48 * (Col - Row);
  Top = OriginY - Height / 2 + 16 * (Row + Col);
}

}  // namespace

void TDZ::CellToPixel(int32_t& X, int32_t& Y, int32_t Row, int32_t Col, int32_t OriginX,
                      int32_t OriginY, int32_t Width, int32_t Height) {
  int32_t left = 0, top = 0;
  CellBox(Row, Col, OriginX, OriginY, Width, Height, left, top);
  X = left + 48;
  Y = top + 16;
}

bool TDZ::IsPointInCell(int32_t Row, int32_t Col, int32_t PX, int32_t PY, int32_t OriginX,
                        int32_t OriginY, int32_t Width, int32_t Height) {
  int32_t left = 0, top = 0;
  CellBox(Row, Col, OriginX, OriginY, Width, Height, left, top);
  const int32_t dx = PX - left, dy = PY - top;
  if (dx <= 0 || dx >= 96 || dy <= 0 || dy >= 32) return false;
  // The slope factor is the decimal 0.333, not a third: points on the upper
  // left and lower right edges fall as they always have.
  const double slope = dx * 0.333 + dy;
  if (slope <= 16 || slope >= 48) return false;
  return 3 * dy - 48 < dx && dx < 3 * dy + 48;
}

void TDZ::PixelToCell(int32_t& Row, int32_t& Col, int32_t PX, int32_t PY, int32_t OriginX,
                      int32_t OriginY, int32_t Width, int32_t Height) {
  const double col = std::nearbyint(PY / 32.0 + PX / 96.0 - OriginY / 32.0 - Width / 192.0 +
                                    Height / 64.0 - OriginX / 96.0);
  const double row = std::nearbyint(PY / 16.0 - OriginY / 16.0 + Height / 32.0 - col - 1);
  Row = int32_t(row);
  Col = int32_t(col);
  if (!IsPointInCell(Row, Col, PX, PY, OriginX, OriginY, Width, Height)) {
    static constexpr int32_t kNeighbours[8][2] = {{-1, 0}, {0, -1}, {-1, -1}, {-1, 1},
                                                  {1, -1}, {1, 1},  {1, 0},   {0, 1}};
    for (const auto& n : kNeighbours) {
      if (!IsPointInCell(Row + n[0], Col + n[1], PX, PY, OriginX, OriginY, Width, Height)) continue;
      Row += n[0];
      Col += n[1];
      break;
    }
  }
  if (Row < 0) Row = 0;
  if (Col < 0) Col = 0;
}

bool TDZ::IsCellOnScreen(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY,
                         int32_t Width, int32_t Height, int32_t Extra, uint8_t Screens) {
  int32_t left = 0, top = 0;
  CellBox(Row, Col, OriginX, OriginY, Width, Height, left, top);
  return left >= -296 && left < 1000 && top >= -32 && top < Screens * 600 + Extra * 32;
}

void TDZ::GetSceneObjectInfo(int32_t Index, int32_t& X, int32_t& Y, int32_t& Kind,
                             int32_t& Count) {
  X = Y = Kind = Count = 0;
  if (!SceneHandle || Index < 0 || Index >= SceneLayerSlots) return;
  // The battle's objects are the scene's object layer, the one its ground
  // lists and draws; the battle view scrolls and shifts the whole scene.
  const int32_t shiftX = DZ_Fight ? DZ_Fight->FViewX + DZ_Fight->FSceneOffsetX : 0;
  const int32_t shiftY = DZ_Fight ? DZ_Fight->FViewY + DZ_Fight->FSceneOffsetY : 0;
  std::string name;
  SceneHandle->GetObjectInfo(-shiftX, -shiftY, Index, X, Y, name, Count);
  Kind = StrToInt(name) % 1000;
}

void TDZ::GetSceneObjectSize(int32_t Index, int32_t& Width, int32_t& Height) {
  Width = Height = 0;
  if (!SceneHandle || Index < 0 || Index >= SceneLayerSlots) return;
  const TElmHandle& element = SceneHandle->Element(SceneObjectLayer, Index);
  Width = element.FWidth;
  Height = element.FHeight;
}
