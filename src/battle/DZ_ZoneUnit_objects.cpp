// The battle objects of battle kind 8 (the scene's destructible objects on
// the maps 990000-990300) with their footprints and marks, and the very
// large fighters 50001-50003: the cells of their bodies, their fixed start
// cells and the column they keep when they move.
#include <algorithm>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"
#include "engine/wb_range.h"
#include "platform/errors.h"
#include "shell/tables/npc_table.h"

namespace {

bool IsKind8() { return DZ_Fight && DZ_Fight->FBattleKind == 8; }

bool OnObjectFootprint(const ObjectRd& O, int32_t X, int32_t Y) {
  return InRange(X, int64_t(O.ObjX) - O.ObjSizeX + 1, O.ObjX) && InRange(Y, int64_t(O.ObjY) - O.ObjSizeY + 1, O.ObjY);
}

uint16_t NpcKindOfObject(int32_t Code) {
  if (Code == 203 || Code == 205) return 50022;
  if (Code == 201) return 50023;
  if (InRange(Code, 101, 106)) return 50024;
  if (Code == 107) return 50021;
  return 0;
}

// The footprints of codes 101-107 by map: anchor x, anchor y, size x,
// size y; a negative anchor x takes the cell the object's picture stands on.
struct TObjectFoot {
  int32_t Map, Code, X, Y, SizeX, SizeY;
};
constexpr int32_t kOwnCell = -1;
constexpr TObjectFoot kObjectFeet[] = {
    {990000, 101, 33, 31, 2, 3}, {990000, 102, 33, 36, 1, 3}, {990000, 103, 34, 41, 2, 2},
    {990000, 104, 23, 31, 1, 3}, {990000, 105, 23, 36, 1, 3}, {990000, 106, 23, 39, 2, 2},
    {990000, 107, 20, 32, 3, 2},  // anchor x 40 when the object stands at x 27 or more
    {990100, 104, 25, 29, 1, 3}, {990100, 105, 25, 34, 1, 3}, {990100, 106, 25, 37, 2, 2},
    {990100, 107, kOwnCell, 0, 3, 2},
    {990200, 101, 44, 44, 2, 3}, {990200, 102, 44, 49, 2, 3}, {990200, 103, 45, 54, 2, 3},
    {990200, 104, 54, 44, 1, 3}, {990200, 105, 54, 48, 1, 3}, {990200, 106, 54, 52, 2, 2},
    {990200, 107, kOwnCell, 0, 3, 2},
};

// One window of cells of a large fighter's body, relative to its cell, and
// when it holds: poses PoseLo..PoseHi and, for kind 50002, the camp-2
// fighters the window belongs to (bit i for camp-2 index i; 0: any).
struct TBodyWindow {
  int32_t Kind;
  int32_t DX1, DX2, DY1, DY2;
  int32_t PoseLo, PoseHi;
  uint32_t Segments;
};
constexpr int32_t kAnyPose = 255;
constexpr uint32_t kSegments2467 = (1u << 2) | (1u << 4) | (1u << 6) | (1u << 7);
constexpr uint32_t kSegments358 = (1u << 3) | (1u << 5) | (1u << 8);
constexpr TBodyWindow kBodyWindows[] = {
    {50001, -20, -14, -11, -8, 2, 4, 0},
    {50001, -21, -17, -12, -10, 2, 2, 0},
    {50001, -18, -17, -7, -7, 2, 2, 0},
    {50001, -18, -16, -7, -6, 3, 3, 0},
    {50001, -15, -14, -6, -5, 3, 3, 0},
    {50003, -17, -14, -15, -12, 0, kAnyPose, 0},
    {50003, -18, -14, -7, -5, 0, 1, 0},
    {50003, -18, -17, -13, -12, 0, 1, 0},
    {50003, -17, -16, -11, -10, 3, 3, 0},
    {50003, -16, -15, -10, -9, 3, 3, 0},
    {50003, -16, -14, -6, -3, 4, 6, 0},
    {50002, 8, 8, 5, 9, 0, kAnyPose, 1u << 0},
    {50002, -14, -14, -12, -10, 2, kAnyPose, 1u << 1},
    {50002, -17, -15, -15, -13, 0, 0, kSegments2467},
    {50002, -16, -14, -14, -12, 0, 0, kSegments2467},
    {50002, -15, -14, -11, -11, 0, 0, kSegments2467},
    {50002, -14, -14, -10, -10, 0, 0, kSegments2467},
    {50002, -17, -14, -12, -9, 3, 3, kSegments2467},
    // Its bounds of y run from -11 down to -13: this window holds no cell.
    {50002, -18, -16, -11, -13, 3, 3, kSegments2467},
    {50002, -16, -15, -8, -7, 3, 3, kSegments2467},
    {50002, 8, 8, 2, 3, 3, kAnyPose, kSegments358},
    {50002, 9, 10, 3, 4, 3, kAnyPose, kSegments358},
    {50002, 10, 11, 4, 5, 3, kAnyPose, kSegments358},
    {50002, 12, 13, 5, 6, 3, kAnyPose, kSegments358},
};

Human* CampTwoOrNull(int32_t Index) {
  if (!DZ_Fight || Index < 0 || Index >= TDZ_Fight::kCampSlots) return nullptr;
  return &DZ_Fight->FFighters2[Index];
}

}  // namespace

void SetObjectFootprint(int32_t Object, int32_t X, int32_t Y, int32_t SizeX, int32_t SizeY) {
  if (!DZ_Fight || Object < -1 || Object >= kObjectSlots) return;
  TDZ_Fight& f = *DZ_Fight;
  if (Object != -1) {
    ObjectRd& o = f.FObjects[Object];
    o.ObjX = X;
    o.ObjY = Y;
    o.ObjSizeX = SizeX;
    o.ObjSizeY = SizeY;
    if (o.ObjState == 2) return;
  }
  // Only the cells on the grid: anchors and extents come from the scene.
  const int64_t top = std::min<int32_t>(f.FGridMax, TDZ_Fight::kGridMax);
  const int64_t x1 = std::max<int64_t>(int64_t(X) - SizeX + 1, 0), x2 = std::min<int64_t>(X, top);
  const int64_t y1 = std::max<int64_t>(int64_t(Y) - SizeY + 1, 0), y2 = std::min<int64_t>(Y, top);
  for (int64_t x = x1; x <= x2; ++x)
    for (int64_t y = y1; y <= y2; ++y) f.FTerrain[x][y][3] = 99;
}

void LoadBattleObjects() {
  if (!DZ_Fight) return;
  TDZ_Fight& f = *DZ_Fight;
  int32_t px = 0, py = 0, code = 0, count = 0;
  TDZ::GetSceneObjectInfo(0, px, py, code, count);
  // The scene's count is unchecked: at most the 256 records.
  f.FObjectCount = std::clamp(count, 0, kObjectSlots);
  for (int32_t i = 0; i < f.FObjectCount; ++i) {
    try {
      TDZ::GetSceneObjectInfo(i, px, py, code, count);
    } catch (const EConvertError&) {
      continue;  // a scene object whose name is no number is no battle object
    }
    if (code < 100 || code >= 300) continue;
    ObjectRd& o = f.FObjects[i];
    o.ObjPresent = 1;
    int32_t w = 0, h = 0;
    TDZ::GetSceneObjectSize(i, w, h);
    o.ObjFootX = code == 201 ? w / 2 : code == 107 ? w / 2 - 10 : (w - 12) / 2;
    o.ObjFootY = code == 201 ? h - 23 : code == 205 ? h - 35 : code == 107 ? h - 43 : h - 15;
    int32_t cx = 0, cy = 0;
    TDZ::PixelToCell(cx, cy, o.ObjFootX + f.FViewX + px, o.ObjFootY + f.FViewY + py, f.FViewX, f.FViewY,
                     f.FMapWidth, f.FMapHeight);
    o.ObjX = cx;
    o.ObjY = cy;
    o.ObjKind = code;
    o.ObjNpcKind = NpcKindOfObject(code);
    o.ObjId = int32_t(o.ObjNpcKind + i * 100000 + 200000000);
    o.ObjNpcRow = NpcIdMap[o.ObjNpcKind];
    if (code >= 200) {
      SetObjectFootprint(i, cx, cy, 1, 1);
      continue;
    }
    for (const TObjectFoot& foot : kObjectFeet) {
      if (foot.Map != f.FMapId || foot.Code != code) continue;
      int32_t ax = foot.X, ay = foot.Y;
      if (foot.X == kOwnCell) {
        ax = cx;
        ay = cy;
      } else if (f.FMapId == 990000 && code == 107 && cx >= 27) {
        ax = 40;
      }
      SetObjectFootprint(i, ax, ay, foot.SizeX, foot.SizeY);
      break;
    }
  }
}

void MarkHoveredObjects() {
  if (!IsKind8()) return;
  TDZ_Fight& f = *DZ_Fight;
  for (ObjectRd& o : f.FObjects)
    if (o.ObjPresent) o.ObjHovered = OnObjectFootprint(o, f.FHoverCellX, f.FHoverCellY) ? 1 : 0;
}

int32_t ObjectAtCell(int32_t X, int32_t Y) {
  if (!IsKind8()) return -1;
  const TDZ_Fight& f = *DZ_Fight;
  for (int32_t i = kObjectSlots - 1; i >= 0; --i)
    if (f.FObjects[i].ObjPresent && OnObjectFootprint(f.FObjects[i], X, Y)) return i;
  return -1;
}

void MarkObjectInRange(int32_t X, int32_t Y) {
  if (!IsKind8() || !InRange(X, 0, TDZ_Fight::kGridMax) || !InRange(Y, 0, TDZ_Fight::kGridMax)) return;
  TDZ_Fight& f = *DZ_Fight;
  const Human& own = f.FFighters1[0];
  const uint8_t command = f.FCmd.FCommand;
  if ((command != 2 && command != 3 && command != 27) || own.FAction != 0) {
    for (ObjectRd& o : f.FObjects) o.ObjInRange = 0;
    return;
  }
  if (!f.Cell(X, Y).InAttackRange) return;
  const int32_t i = ObjectAtCell(X, Y);
  if (i != -1 && f.FObjects[i].ObjMark != own.FCamp) f.FObjects[i].ObjInRange = 1;
}

void MarkObjectInArea(int32_t X, int32_t Y) {
  if (!IsKind8() || !InRange(X, 0, TDZ_Fight::kGridMax) || !InRange(Y, 0, TDZ_Fight::kGridMax)) return;
  TDZ_Fight& f = *DZ_Fight;
  if (!f.Cell(X, Y).InEffectArea) return;
  const int32_t i = ObjectAtCell(X, Y);
  if (i != -1 && f.FObjects[i].ObjMark != f.FFighters1[0].FCamp) f.FObjects[i].ObjInArea = 1;
}

void ClearObjectAreaMarks() {
  if (!IsKind8()) return;
  for (ObjectRd& o : DZ_Fight->FObjects) o.ObjInArea = 0;
}

bool BodyCovers(int32_t Index, int32_t X, int32_t Y) {
  const Human* a = CampTwoOrNull(Index);
  if (!a) return false;
  const int32_t kind = a->FCharId;
  if (!InRange(kind, 50001, 50003)) return true;
  const int32_t dx = X - a->FCellX, dy = Y - a->FCellY, pose = a->FPose;
  for (const TBodyWindow& w : kBodyWindows) {
    if (w.Kind != kind || !InRange(pose, w.PoseLo, w.PoseHi)) continue;
    if (w.Segments != 0 && (Index >= 32 || !(w.Segments & (1u << Index)))) continue;
    if (InRange(dx, w.DX1, w.DX2) && InRange(dy, w.DY1, w.DY2)) return true;
  }
  return false;
}

bool BodyInArea(int32_t Index, int32_t X, int32_t Y) {
  if (!DZ_Fight || X < 0 || Y < 0 || X > DZ_Fight->FGridMax || Y > DZ_Fight->FGridMax) return false;
  return DZ_Fight->Cell(X, Y).InEffectArea && BodyCovers(Index, X, Y);
}

bool BodyReachesForward(int32_t Index, int32_t X, int32_t Y) {
  const Human* a = CampTwoOrNull(Index);
  if (!a || (Index != 0 && Index != 3) || a->FCharId != 50002) return false;
  return InRange(X, a->FCellX, a->FCellX + a->FFootWidth) && InRange(Y, a->FCellY, a->FCellY + a->FFootHeight);
}

void PlaceLargeFighter(int32_t Index) {
  Human* a = CampTwoOrNull(Index);
  if (!a) return;
  const int32_t map = DZ_Fight->FMapId, k = Index;
  if (map != 990200 && map != 990300) return;
  const bool east = map == 990200;
  int32_t x = -1, y = -1;
  if (a->FCharId == 50001 || a->FCharId == 50003) {
    x = east ? 68 : 53;
    y = east ? k + 49 : k + 50;
  } else if (a->FCharId == 50002) {
    if (k == 0) {
      x = east ? 35 : 27;
      y = east ? 37 : 34;
    } else if (k == 1) {
      x = east ? 68 : 53;
      y = east ? 52 : 48;
    } else if (k == 3 || k == 5 || k == 8) {
      x = east ? 35 : 27;
      y = east ? k + 40 : k + 34;
    } else if (k == 2 || k == 4 || k == 6 || k == 7) {
      x = east ? 68 : 53;
      y = east ? k + 49 : k + 46;
    }
  }
  // A cell beyond the grid (a high index) leaves the fighter where it is.
  if (!InRange(x, 0, TDZ_Fight::kGridMax) || !InRange(y, 0, TDZ_Fight::kGridMax)) return;
  a->FCellX = a->FDestX = uint8_t(x);
  a->FCellY = a->FDestY = uint8_t(y);
}

void LargeFighterMoveRule(int32_t Index, int32_t& X, int32_t& Y) {
  Human* a = CampTwoOrNull(Index);
  if (!a || !IsKind8() || !InRange(a->FCharId, 50001, 50003)) return;
  TDZ_Fight& f = *DZ_Fight;
  const int32_t t = a->FTargetIndex;
  if (t == -1) {
    X = a->FCellX;
    a->FDestX = uint8_t(X);
    return;
  }
  const uint8_t mode = a->FTargetMode;
  const bool onFighter = (mode == 1 || mode == 2) && InRange(t, 0, 2 * TDZ_Fight::kCampSlots - 1);
  const bool onObject = mode == 4 && InRange(t, 0, kObjectSlots - 1);
  const int32_t fighterY = onFighter ? f.FAllFighters[t].FCellY : 0;
  const int32_t objectY = onObject ? f.FObjects[t].ObjY : 0;
  int32_t offset = 8;
  if (a->FCharId == 50003) offset = 3;
  if (a->FCharId == 50002 && a->FCellX < 37) {
    // The parts west of column 37 follow a fighter from the other side; an
    // object they aim at is followed as by the eastern parts.
    if (onFighter && fighterY > 7) Y = fighterY - 8;
    if (onObject) Y = objectY + 8;
  } else if (a->FCharId != 50002 || a->FCellX >= 38) {
    if (onFighter) Y = fighterY + offset;
    if (onObject) Y = objectY + offset;
  }
  X = a->FCellX;
  a->FDestX = uint8_t(X);
  a->FDestY = uint8_t(Y);
}
