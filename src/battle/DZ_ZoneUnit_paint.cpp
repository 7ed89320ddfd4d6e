// The zone layer of the battle scene's plain painter: the buildings of
// headquarters battles with their flags and health bar, the battle objects,
// the items lying on cells and the teleport ("传送") and escape ("逃跑")
// points of the particular maps.
#include <algorithm>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"
#include "engine/wb_range.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "text/wb_tpu_chin.h"
#include "world/wb_man.h"

namespace {

// The highlight numbers beside three of these colours mark the states that BuildingColour tells
// apart. DrawObjects uses kInRange for both of its marks.
constexpr uint16_t kStanding = 0xA514;
constexpr uint16_t kSeeThrough = 0x5ACB;
constexpr uint16_t kRuins[3] = {0x4A49, 0x5269, 0x41E8};
constexpr uint16_t kCore = 0xFEA0;       // highlight 10
constexpr uint16_t kInRange = 0xF8A0;    // highlight 6
constexpr uint16_t kInArea = 0xFC00;     // highlight 8
constexpr uint16_t kObject = 0x8C51;
constexpr uint16_t kObjectDamaged = 0xB3A6;
constexpr uint16_t kItem = 0x07E0;
constexpr uint16_t kBarBack = 0x2104;
constexpr uint16_t kBarLife = 0xF800;

// The cell's box on screen, false when it lies off the target.
bool MapCellBox(const TDZ_Fight& F, const Surface& Target, int32_t X, int32_t Y, int32_t& PX, int32_t& PY) {
  // The grid test must come before F.Cell, because footprints run down from their anchor and can
  // reach negative cells. On this return PX and PY are left untouched, so callers use them only
  // after a true result.
  if (!InRange(X, 0, F.FGridMax) || !InRange(Y, 0, F.FGridMax)) return false;
  const TCellRd& cell = F.Cell(X, Y);
  PX = cell.FPixelX;
  PY = cell.FPixelY;
  // The margins let a cell that starts left of or above the target still count: PX = -96 passes,
  // -97 does not.
  return PX >= -96 && PY >= -32 && PX <= Target.Width() && PY <= Target.Height();
}

// The middle band of a cell's diamond.
void FillCell(Surface& Target, int32_t PX, int32_t PY, uint16_t Color) {
  for (int32_t dy = -8; dy <= 8; ++dy) {
    // The middle row has half = 24 and runs from PX + 24 to PX + 72; at dy = -8 or 8 half is 0.
    // The + 1 on the right edge keeps that outermost row one pixel wide.
    const int32_t half = (8 - std::abs(dy)) * 3;
    Target.FillRect(TRect{PX + 48 - half, PY + 16 + dy, PX + 48 + half + 1, PY + 17 + dy}, Color);
  }
}

// The literal is converted by GB before it reaches the renderer. Without a ChineseRenderer no
// caption appears.
void Caption(Surface& Target, int32_t X, int32_t Y, const char* Utf8, uint16_t Color) {
  if (ChineseRenderer) ChineseRenderer->DrawText(X, Y, 0, Color, 0, 200, 14, GB(Utf8), Target, true);
}

// The order of the tests is the priority. A building in state 2 keeps its ruin colour whatever
// marks it carries, and the attack range wins over the effect area and the core. The remainder
// keeps the index inside kRuins, so variant 5 takes entry 2.
uint16_t BuildingColour(const BuildingRd& B) {
  if (B.State == 2) return kRuins[B.RuinVariant % 3];
  if (B.InAttackRange) return kInRange;
  if (B.InEffectArea) return kInArea;
  if (B.CoreArea) return kCore;
  return B.SeeThrough ? kSeeThrough : kStanding;
}

void DrawBuildings(const TDZ_Fight& F, Surface& Target) {
  const int32_t count = std::min(F.FBuildingCount, 1500);
  for (int32_t i = 0; i < count; ++i) {
    const BuildingRd& b = F.FBuildings[i];
    if (!b.Present || b.Serial == 0) continue;
    const uint16_t colour = BuildingColour(b);
    // A width or height of 0 paints no cell here, while DrawObjects raises such a size to 1. The
    // footprint extends from the anchor towards lower X and Y: anchor 10 with width 3 covers 10, 9
    // and 8.
    const int32_t w = std::clamp(b.Width, 0, 251), h = std::clamp(b.Height, 0, 251);
    for (int32_t di = 0; di < w; ++di)
      for (int32_t dj = 0; dj < h; ++dj) {
        int32_t px = 0, py = 0;
        if (MapCellBox(F, Target, b.X - di, b.Y - dj, px, py)) FillCell(Target, px, py, colour);
      }
    // The 35-step health bar over the anchor while the mouse is on it.
    int32_t px = 0, py = 0;
    if (!b.Hovered || b.State == 2 || !MapCellBox(F, Target, b.X, b.Y, px, py)) continue;
    // One pixel stands for one point of Hp, and values above 35 show a full bar. The full bar ends
    // at px + 66, one pixel inside the background's edge at px + 67.
    const int32_t steps = std::clamp(b.Hp, 0, 35);
    Target.FillRect(TRect{px + 30, py - 8, px + 30 + 37, py - 3}, kBarBack);
    Target.FillRect(TRect{px + 31, py - 7, px + 31 + steps, py - 4}, kBarLife);
  }
}

void DrawObjects(const TDZ_Fight& F, Surface& Target) {
  for (const ObjectRd& o : F.FObjects) {
    // Unlike a building in state 2, which is still painted as a ruin, an object in state 2
    // disappears from the layer.
    if (!o.ObjPresent || o.ObjState == 2) continue;
    const uint16_t colour = o.ObjInRange || o.ObjInArea ? kInRange : o.ObjState == 1 ? kObjectDamaged : kObject;
    const int32_t w = std::clamp(o.ObjSizeX, 1, 251), h = std::clamp(o.ObjSizeY, 1, 251);
    for (int32_t dx = 0; dx < w; ++dx)
      for (int32_t dy = 0; dy < h; ++dy) {
        int32_t px = 0, py = 0;
        if (MapCellBox(F, Target, o.ObjX - dx, o.ObjY - dy, px, py)) FillCell(Target, px, py, colour);
      }
  }
}

// The point of a cell: 1 teleport, 2 escape, 0 none, by the battle kind.
int32_t PointOfCell(const TDZ_Fight& F, int32_t X, int32_t Y, bool Kind19Map) {
  // Teleport tests on the listed cells come before the escape tests, so a cell that matches both
  // gets the teleport caption.
  const uint8_t k = F.FBattleKind;
  if ((k == 23 || k == 24 || k == 31) && IsTeleportCell(X, Y)) return 1;
  if (k == 25 && IsTeleportCell25(X, Y)) return 1;
  if (k == 19 && Kind19Map && IsTeleportCell19(X, Y)) return 1;
  if (IsPairListedCell(X, Y, k, 1)) return 1;
  if (IsPairListedCell(X, Y, k, 2)) return 2;
  if ((k == 23 || k == 24 || k == 25 || k == 28 || k == 29 || k == 31) && IsEscapeCell(X, Y)) return 2;
  return 0;
}

}  // namespace

// Paints from back to front: buildings, objects, then cell by cell the item square and the
// caption, so later steps cover earlier ones.
void DrawZoneLayer(Surface& Target) {
  if (!DZ_Fight) return;
  const TDZ_Fight& f = *DZ_Fight;
  DrawBuildings(f, Target);
  DrawObjects(f, Target);
  // The own map is looked up once before the loops, since the answer is the same for all cells.
  const int32_t code = OwnManMap();
  const bool kind19Map = code == 17128 || code == 17129 || InRange(code, 17164, 17172);
  for (int32_t x = 0; x <= f.FGridMax; ++x)
    for (int32_t y = 0; y <= f.FGridMax; ++y) {
      int32_t px = 0, py = 0;
      // A zero in terrain layer 0 suppresses the item and the caption of a cell; buildings and
      // objects are painted without this test.
      if (!f.FTerrain[x][y][0] || !MapCellBox(f, Target, x, y, px, py)) continue;
      // The 12 x 12 square is centred on (px + 48, py + 16), the same centre that FillCell uses.
      if (f.Cell(x, y).ObjectKind != 0) Target.FillRect(TRect{px + 42, py + 10, px + 54, py + 22}, kItem);
      const int32_t point = PointOfCell(f, x, y, kind19Map);
      if (point == 1) Caption(Target, px + 34, py + 9, "传送", 0x07FF);
      if (point == 2) Caption(Target, px + 34, py + 9, "逃跑", 0xFFE0);
    }
}
