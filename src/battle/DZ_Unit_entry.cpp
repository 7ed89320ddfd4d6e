// The plain painter of the battle scene: the cells, obstacles, zone and
// escape cells and a named marker for each fighter.
#include <algorithm>
#include <climits>
#include <cstring>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "platform/surface.h"
#include "text/wb_tpu_chin.h"

namespace {

constexpr uint16_t kCellEdge = 0x4208;
constexpr uint16_t kZoneOne = 0x03E0;
constexpr uint16_t kZoneTwo = 0x7800;
constexpr uint16_t kEscape = 0xFFE0;
constexpr uint16_t kObstacle = 0x8410;
constexpr uint16_t kCampOne = 0x07FF;
constexpr uint16_t kCampTwo = 0xF81F;

// The outline of a cell's diamond, its box's top-left at (X, Y).
void DrawDiamond(Surface& Target, int32_t X, int32_t Y, uint16_t Color) {
  for (int32_t i = 0; i <= 48; ++i) {
    const int32_t dy = i / 3;
    Target.SetPixel(X + i, Y + 16 - dy, Color);
    Target.SetPixel(X + i, Y + 16 + dy, Color);
    Target.SetPixel(X + 96 - i, Y + 16 - dy, Color);
    Target.SetPixel(X + 96 - i, Y + 16 + dy, Color);
  }
}

void FillDiamond(Surface& Target, int32_t X, int32_t Y, uint16_t Color) {
  for (int32_t dy = -12; dy <= 12; ++dy) {
    const int32_t half = (12 - std::abs(dy)) * 3;
    Target.FillRect(TRect{X + 48 - half, Y + 16 + dy, X + 48 + half + 1, Y + 17 + dy}, Color);
  }
}

void DrawFighter(Surface& Target, const Human& F, int32_t OffsetX, int32_t OffsetY, uint16_t Color) {
  // The drawing position lies 81, 91 above the cell's box: the marker stands
  // on the cell's centre.
  const int32_t cx = F.FHomeX + 81 + 48 + OffsetX, cy = F.FHomeY + 91 + 16 + OffsetY;
  Target.FillRect(TRect{cx - 6, cy - 30, cx + 7, cy}, Color);
  if (ChineseRenderer)
    ChineseRenderer->DrawText(cx - 4 * int32_t(F.FName.Str().size()), cy - 46, 0, 0xFFFF, 0, 200, 14,
                              F.FName.Str(), Target, true);
}

// The view scrolling is not built yet: the plain painter shows the cells on
// the map centred in the frame, whatever the view.
void CentringOffset(const TDZ_Fight& Fight, const Surface& Target, int32_t& X, int32_t& Y) {
  int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
  for (int32_t x = 0; x <= Fight.FGridMax; ++x)
    for (int32_t y = 0; y <= Fight.FGridMax; ++y) {
      if (!Fight.FTerrain[x][y][0]) continue;
      const TCellRd& cell = Fight.Cell(x, y);
      left = std::min(left, cell.FPixelX);
      top = std::min(top, cell.FPixelY);
      right = std::max(right, cell.FPixelX + 96);
      bottom = std::max(bottom, cell.FPixelY + 32);
    }
  X = left > right ? 0 : (Target.Width() - (right - left)) / 2 - left;
  Y = top > bottom ? 0 : (Target.Height() - (bottom - top)) / 2 - top;
}

}  // namespace

void TDZ::DrawBattleImages(Surface& Target) {
  if (!DZ_Fight || !DZ_Fight->FEntryDone) return;
  const TDZ_Fight& fight = *DZ_Fight;
  int32_t offsetX = 0, offsetY = 0;
  CentringOffset(fight, Target, offsetX, offsetY);
  for (int32_t x = 0; x <= fight.FGridMax; ++x)
    for (int32_t y = 0; y <= fight.FGridMax; ++y) {
      if (!fight.FTerrain[x][y][0]) continue;
      const TCellRd& cell = fight.Cell(x, y);
      const int32_t px = cell.FPixelX + offsetX, py = cell.FPixelY + offsetY;
      if (px < -96 || py < -32 || px > Target.Width() || py > Target.Height()) continue;
      const uint8_t zone = fight.FTerrain[x][y][1];
      if (zone == 1 || zone == 2) FillDiamond(Target, px, py, zone == 1 ? kZoneOne : kZoneTwo);
      if (fight.FTerrain[x][y][2] == 1) FillDiamond(Target, px + 24, py + 8, kEscape);
      if (cell.FObstacle) FillDiamond(Target, px + 12, py + 4, kObstacle);
      DrawDiamond(Target, px, py, kCellEdge);
    }
  for (int32_t i = 0; i < fight.FSlotCount1; ++i) {
    const Human& f = fight.FFighters1[i];
    if (f.FPresent && !f.FOffGrid) DrawFighter(Target, f, offsetX, offsetY, kCampOne);
  }
  for (int32_t i = 0; i < fight.FSlotCount2; ++i) {
    const Human& f = fight.FFighters2[i];
    if (f.FPresent && !f.FOffGrid) DrawFighter(Target, f, offsetX, offsetY, kCampTwo);
  }
}
