// The plain painter of the battle scene: the cells, obstacles, zone and
// escape cells, the cell marks and a named marker for each fighter, placed
// by the view; the battle scene's input at its least.
#include <algorithm>
#include <climits>
#include <cstring>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "platform/app.h"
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
  // on the cell's centre, raised by the jump.
  const int32_t cx = F.FHomeX + 81 + 48 + OffsetX;
  const int32_t cy = F.FHomeY + 91 + 16 + OffsetY - F.FJumpHeight;
  Target.FillRect(TRect{cx - 6, cy - 30, cx + 7, cy}, Color);
  if (ChineseRenderer)
    ChineseRenderer->DrawText(cx - 4 * int32_t(F.FName.Str().size()), cy - 46, 0, 0xFFFF, 0, 200, 14,
                              F.FName.Str(), Target, true);
}

constexpr uint16_t kMark = 0xFD20;

// The cells of the three cell-mark lists.
void DrawCellMarks(const TDZ_Fight& Fight, Surface& Target) {
  for (int32_t list = 1; list <= 3; ++list) {
    const TCellMark* marks = Fight.MarkList(list);
    if (!marks) continue;
    for (int32_t i = 0; i < TDZ_Fight::kMarks; ++i) {
      const TCellMark& m = marks[i];
      if (!m.FUsed || m.FMarkX < 0 || m.FMarkY < 0 || m.FMarkX > Fight.FGridMax ||
          m.FMarkY > Fight.FGridMax)
        continue;
      const TCellRd& cell = Fight.Cell(m.FMarkX, m.FMarkY);
      FillDiamond(Target, cell.FPixelX + 30, cell.FPixelY + 10, kMark);
    }
  }
}

}  // namespace

void TDZ::DrawBattleImages(Surface& Target) {
  if (!DZ_Fight || !DZ_Fight->FEntryDone) return;
  TDZ_Fight& fight = *DZ_Fight;
  // Cells sit at their map place plus the view; fighters' drawing positions
  // are map places, the view added here.
  const int32_t offsetX = fight.FViewX, offsetY = fight.FViewY;
  for (int32_t x = 0; x <= fight.FGridMax; ++x)
    for (int32_t y = 0; y <= fight.FGridMax; ++y) {
      TCellRd& cell = fight.Cell(x, y);
      cell.FPixelX = cell.FCursorX + offsetX;
      cell.FPixelY = cell.FCursorY + offsetY;
      if (!fight.FTerrain[x][y][0]) continue;
      const int32_t px = cell.FPixelX, py = cell.FPixelY;
      if (px < -96 || py < -32 || px > Target.Width() || py > Target.Height()) continue;
      const uint8_t zone = fight.FTerrain[x][y][1];
      if (zone == 1 || zone == 2) FillDiamond(Target, px, py, zone == 1 ? kZoneOne : kZoneTwo);
      if (fight.FTerrain[x][y][2] == 1) FillDiamond(Target, px + 24, py + 8, kEscape);
      if (cell.FObstacle) FillDiamond(Target, px + 12, py + 4, kObstacle);
      DrawDiamond(Target, px, py, kCellEdge);
    }
  DrawCellMarks(fight, Target);
  for (int32_t i = 0; i < fight.FSlotCount1; ++i) {
    const Human& f = fight.FFighters1[i];
    if (f.FPresent && !f.FOffGrid) DrawFighter(Target, f, offsetX, offsetY, kCampOne);
  }
  for (int32_t i = 0; i < fight.FSlotCount2; ++i) {
    const Human& f = fight.FFighters2[i];
    if (f.FPresent && !f.FOffGrid) DrawFighter(Target, f, offsetX, offsetY, kCampTwo);
  }
}

void TDZ::BattleMouseMove(int32_t X, int32_t Y) {
  if (!DZ_Fight) return;
  DZ_Fight->FMouseX = X;
  DZ_Fight->FMouseY = Y;
}

void TDZ::BattleKeyDown(uint16_t& Key, uint8_t) { SetBattleKey(Key, 1); }

void TDZ::BattleKeyUp(uint16_t& Key, uint8_t) { SetBattleKey(Key, 0); }

void TDZ::SetBattleKey(uint16_t Key, uint8_t Down) {
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  switch (Key) {
    case VK_LEFT: fight.FScrollLeft = Down; break;
    case VK_RIGHT: fight.FScrollRight = Down; break;
    case VK_UP: fight.FScrollUp = Down; break;
    case VK_DOWN: fight.FScrollDown = Down; break;
    case VK_CONTROL: fight.FCtrlHeld = Down; break;
    default: break;
  }
}
