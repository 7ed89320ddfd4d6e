// Grid occupancy by camp, the small grid queries, the cell-mark lists and
// the per-fighter target flags.
#include <cstdlib>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"
#include "engine/wb_range.h"
#include "platform/errors.h"
#include "role/wb_role_type.h"

namespace {

struct TCellStep {
  int8_t DX, DY;
};

// The plus: the anchor covered, its four neighbours touched.
constexpr TCellStep kPlus[] = {{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};
// The blocks, visited in this order as far as each shape reaches.
constexpr TCellStep kBlock[] = {{0, 0},  {-1, 0}, {0, -1},  {-1, -1}, {-2, -1},
                                {-2, 0}, {-1, -2}, {0, -2}, {-2, -2}};

constexpr int32_t kCovered = 99;
constexpr int32_t kTouched = 1;
constexpr int32_t kEscortItem = 51323;

}  // namespace

uint8_t TDZ_Fight::GridCoordinate(int32_t V) {
  if (!InRange(V, 0, kGridMax)) throw ERangeError("battle message: cell outside the grid");
  return uint8_t(V);
}

bool TDZ_Fight::IsHeadquartersBattle() const {
  return FBattleKind == 5 || FBattleKind == 11 || FBattleKind == 13 || FBattleKind == 15 ||
         OnHeadquartersMap(FMapId);
}

namespace {

// Adds (Sign 1) or removes (Sign -1) a stander. Cells off the grid (below 0
// or beyond 250, where a plus at the edge reaches) are skipped, and so is a
// camp without a layer: camps come from messages.
void ChangeOccupancy(TDZ_Fight& Fight, int32_t Mode, int32_t X, int32_t Footprint,
                     int32_t Camp, int32_t Y, int32_t Sign) {
  if (Mode != 0 && Mode != 1) return;
  if (Camp < 0 || Camp > 254) return;
  const TCellStep* steps = kBlock;
  int count = 0;
  int32_t amount = kCovered;
  if (Footprint == 3)
    count = 9;
  else if (Footprint == 4)
    count = 4;
  else if (Footprint == 5 && Fight.IsHeadquartersBattle())
    count = 6;
  for (int n = 0; n < (count ? count : 5); ++n) {
    const TCellStep step = count ? steps[n] : kPlus[n];
    if (!count) amount = n == 0 ? kCovered : kTouched;
    const int32_t x = X + step.DX, y = Y + step.DY;
    if (x < 0 || y < 0 || x > TDZ_Fight::kGridMax || y > TDZ_Fight::kGridMax) continue;
    if (Mode == 0 && Fight.FTerrain[x][y][1] != 0) continue;
    uint16_t& counter = Fight.Cell(x, y).FOccupancy[Camp];
    const int32_t value = int32_t(counter) + Sign * amount;
    counter = uint16_t(value < 0 ? 0 : value > 65535 ? 65535 : value);
  }
}

}  // namespace

void TDZ_Fight::OccupyCells(int32_t Mode, int32_t X, int32_t Footprint, int32_t Camp, int32_t Y) {
  ChangeOccupancy(*this, Mode, X, Footprint, Camp, Y, 1);
}

void TDZ_Fight::ReleaseCells(int32_t Mode, int32_t X, int32_t Footprint, int32_t Camp, int32_t Y) {
  ChangeOccupancy(*this, Mode, X, Footprint, Camp, Y, -1);
}

int32_t TDZ_Fight::CellDistance(int32_t X1, int32_t Y1, int32_t Y2, int32_t X2) {
  return std::abs(X1 - X2) + std::abs(Y1 - Y2);
}

bool TDZ_Fight::IsEscortRobber() const {
  return FEscortBattle && OwnRole && OwnRoleItemCount(kEscortItem) > 0;
}

int32_t TDZ_Fight::RandomDraw(int32_t Index, int32_t N) const {
  if (N <= 0 || !DZ) return 0;
  const uint32_t k = (uint32_t(Index) + uint32_t(FSeed)) & 255u;
  return DZ->FRandomTable[k * 256 + k] % N;
}

void TDZ_Fight::RaiseMaxCamp(int32_t Camp) {
  if (Camp > FMaxCamp && Camp <= 254) FMaxCamp = uint8_t(Camp);
}

bool TDZ_Fight::TestCellOnScreen(int32_t X, int32_t Y) {
  TCellRd& cell = Cell(X, Y);
  cell.FOnScreen = 0;
  if (cell.FPixelX < -96 || cell.FPixelX > 899 || cell.FPixelY < -32 || cell.FPixelY > 699)
    return false;
  cell.FOnScreen = 1;
  return true;
}

bool TDZ_Fight::IsPointInView(int32_t Px, int32_t Py) {
  return Px >= -200 && Px <= 999 && Py >= -200 && Py <= 799;
}

TCellMark* TDZ_Fight::MarkList(int32_t List) {
  switch (List) {
    case 1: return FMarks1;
    case 2: return FMarks2;
    case 3: return FMarks3;
    default: return nullptr;
  }
}

const TCellMark* TDZ_Fight::MarkList(int32_t List) const {
  return const_cast<TDZ_Fight*>(this)->MarkList(List);
}

int32_t TDZ_Fight::FindCellMark(int32_t List, int32_t X, int32_t Y) const {
  const TCellMark* marks = MarkList(List);
  if (!marks) return -1;
  for (int32_t i = 0; i < kMarks; ++i)
    if (marks[i].FMarkX == X && marks[i].FMarkY == Y) return i;
  return -1;
}

void TDZ_Fight::UpdateCellMark(int32_t X, int32_t Y, int32_t List, int32_t Value, int32_t Remove) {
  TCellMark* marks = MarkList(List);
  if (!marks) return;
  int32_t& count = FMarkCounts[List - 1];
  if (Remove == 0) {
    if (count < 0 || count >= kMarks) return;  // a full list drops the mark
    marks[count] = {1, Value & 0xFFFF, X, Y};
    ++count;
    return;
  }
  const int32_t at = FindCellMark(List, X, Y);
  if (at < 0 || at >= count) return;  // an unused record, not a mark
  for (int32_t i = at; i < kMarks - 1; ++i) marks[i] = marks[i + 1];
  marks[kMarks - 1] = {};
  if (count > 0) --count;
}

bool TDZ_Fight::IsFriendlyCommand() const {
  return FCmd.FCommand == 6 ||
         (FCmd.FCommand == 17 && FCmd.FSubChoice >= 1 && FCmd.FSubChoice <= 3);
}

namespace {

// Whether the cell lies on a camp-2 fighter's footprint, the rectangle its
// extents reach back from its anchor.
bool OnFootprint(const Human& Fighter, int32_t X, int32_t Y) {
  return X <= Fighter.FCellX && X >= Fighter.FCellX - Fighter.FFootWidth &&
         Y <= Fighter.FCellY && Y >= Fighter.FCellY - Fighter.FFootHeight;
}

}  // namespace

void TDZ_Fight::UpdateTargetFlags() {
  const uint8_t seenBefore = FSeeThroughRanges;
  FSeeThroughRanges = 0;
  const bool friendly = IsFriendlyCommand();
  const uint8_t ownCamp = FFighters1[0].FCamp;
  const bool headquarters = IsHeadquartersBattle();
  auto validTarget = [&](const Human& f) { return (f.FCamp == ownCamp) == friendly; };

  for (int i = 0; i < FSlotCount1 && i < kCampSlots; ++i) {
    Human& f = FFighters1[i];
    if (!f.FPresent || f.FDead || (i == 0 && !f.FArrived)) continue;
    const bool inRange = Cell(f.FCellX, f.FCellY).InAttackRange != 0;
    const bool valid = validTarget(f);
    if (headquarters && !FSeeThroughRanges && i != 0 && inRange && valid) FSeeThroughRanges = 1;
    f.FUnderCursor = f.FCellX == FHoverCellX && f.FCellY == FHoverCellY;
    f.FTargetable = inRange && valid;
  }

  for (int i = 0; i < FSlotCount2 && i < kCampSlots; ++i) {
    Human& f = FFighters2[i];
    if (!f.FPresent || f.FDead) continue;
    const bool valid = validTarget(f);
    if (headquarters && !FSeeThroughRanges && Cell(f.FCellX, f.FCellY).InAttackRange && valid)
      FSeeThroughRanges = 1;
    // The large fighters own only some cells of their rectangle, and the
    // forward parts of kind 50002 reach beyond it.
    const int32_t hx = FHoverCellX, hy = FHoverCellY;
    f.FUnderCursor = OnFootprint(f, hx, hy) ? BodyCovers(i, hx, hy)
                                            : BodyCovers(i, hx, hy) && BodyReachesForward(i, hx, hy);
    const bool standsForBuilding = headquarters && f.FLinkId >= 200000000 &&
                                   f.FOwnerIndex >= 0 && f.FOwnerIndex <= 1500 &&
                                   IsLinkedBuildingKind(FBuildings[f.FOwnerIndex].Kind);
    if (standsForBuilding) {
      f.FTargetable = FBuildings[f.FOwnerIndex].InAttackRange;
      continue;
    }
    bool inArea = false;
    for (int32_t di = 0; di <= f.FFootWidth && !inArea; ++di)
      for (int32_t dj = 0; dj <= f.FFootHeight && !inArea; ++dj) {
        const int32_t x = f.FCellX - di, y = f.FCellY - dj;
        const int32_t fx = f.FCellX + di, fy = f.FCellY + dj;
        inArea = BodyInArea(i, x, y) || (fx <= FGridMax && fy <= FGridMax && Cell(fx, fy).InEffectArea &&
                                         BodyReachesForward(i, fx, fy));
      }
    f.FTargetable = inArea && valid;
  }
  // An aim that begins or stops seeing a target through the ranges tells
  // the safe area's notice at once, not only at the click.
  const uint8_t command = FCmd.FCommand;
  if (headquarters && FSeeThroughRanges != seenBefore && (InRange(command, 2, 6) || command == 27))
    NotifyZoneOnAim(FHoverCellX);
}
