// The range marks of the grid cells (where the own fighter can move, aim and
// hit) and the marks of the four special arts 4127-4130 that a fighter
// places on the cells around it.
#include <algorithm>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_RangeUnit.h"
#include "battle/DZ_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"

namespace {

// The five cells of each art's pattern, (dx, dy) from the fighter's cell.
constexpr int8_t kArtMarkOffsets[4][5][2] = {
    {{0, 0}, {0, -2}, {-1, -1}, {1, 1}, {2, 2}},    // 4127
    {{0, 0}, {0, -2}, {-1, -1}, {-1, 1}, {0, 2}},   // 4128
    {{0, 0}, {-2, -2}, {-1, -1}, {1, 1}, {2, 1}},   // 4129
    {{0, 0}, {1, -1}, {2, -1}, {-1, 1}, {-2, 1}}};  // 4130

// The commands whose range and area are marked.
bool IsRangeMarkedCommand(uint8_t Command) {
  // Move (1) and jump (18) are absent because their marks come from MayStepOn.
  switch (Command) {
    case 2: case 3: case 4: case 5: case 6: case 17: case 19: case 20: case 27:
      return true;
    default:
      return false;
  }
}

// FArrived must be exactly 1; other non-zero values do not count as standing.
bool Stands(const Human& F) { return F.FArrived == 1 && !F.FDead; }

// The shared test of the move and jump marks.
bool MayStepOn(const TDZ_Fight& F, const TCellRd& Cell, uint8_t Command, int32_t Reach) {
  // Obstacle values 0, 1 and 5 can be entered. The occupancy limit is the move range, for jumps
  // too: with range 2, an occupancy of 3 closes the cell.
  const Human& own = F.FFighters1[0];
  return F.FCmd.FCommand == Command && F.FCmd.FMenuOpen == 0 && Stands(own) &&
         Cell.FStepDist <= Reach && (Cell.FObstacle < 2 || Cell.FObstacle == 5) &&
         OccupancyOf(Cell, own.FCamp) <= own.FMoveRange;
}

// The old hover cell is saved before the new one is written, so the order of these steps matters.
void MarkHoverCell(TDZ_Fight& F) {
  F.FLastHoverX = F.FHoverCellX;
  F.FLastHoverY = F.FHoverCellY;
  int32_t x = 0, y = 0;
  TDZ::PixelToCell(x, y, F.FMouseX, F.FMouseY, F.FViewX, F.FViewY, F.FMapWidth, F.FMapHeight);
  // A point past the grid's far corners stays on its last cell: the hover
  // cell indexes the grid.
  F.FHoverCellX = uint8_t(std::min<int32_t>(x, F.FGridMax));
  F.FHoverCellY = uint8_t(std::min<int32_t>(y, F.FGridMax));
}

// Gives only the size of the square to scan; the cell functions decide which cells in it are
// marked. Kind 3 takes the larger range so that one pass covers both moving and attacking.
int32_t SquareHalfSize(const Human& Own, int32_t Kind) {
  switch (Kind) {
    case 1: return Own.FMoveRange;
    case 2: case 5: return Own.FRangeLevel;
    case 3: return std::max(Own.FRangeLevel, Own.FMoveRange);
    case 4: return 2;
    case 8: return Own.FJumpRange;
    default: return 10;
  }
}

}  // namespace

// Recomputes the marks in a square around the given fighter, sized by the ranges of fighter 0.
// Kind 0 updates only the hover cell. Cells outside the square keep their marks, so a shrinking
// range needs ClearListedMarks to remove the old ones.
void MarkRangeCells(int32_t Kind, int32_t Fighter) {
  if (!DZ_Fight || Fighter < 0 || Fighter >= TDZ_Fight::kCampSlots) return;
  TDZ_Fight& f = *DZ_Fight;
  if (Kind == 0) {
    MarkHoverCell(f);
    return;
  }
  const bool aiming = Kind == 2 || Kind == 3 || Kind == 5;
  // These marks are collected again cell by cell below, so the old ones must go first.
  if ((f.FBattleKind == 5 || f.FBattleKind == 15) && aiming) ClearBuildingEffectMarks();
  if ((f.FBattleKind == 6 || f.FBattleKind == 10) && (Kind == 1 || Kind == 8)) return;
  if (f.FBattleKind == 8 && aiming) ClearObjectAreaMarks();
  const int32_t r = SquareHalfSize(f.FFighters1[0], Kind);
  const Human& centre = f.FFighters1[Fighter];
  // The square is cut at the grid edge: at column 1 with half size 2 it runs from 0 to 3.
  const int32_t x0 = std::max(0, centre.FCellX - r), x1 = std::min<int32_t>(f.FGridMax, centre.FCellX + r);
  const int32_t y0 = std::max(0, centre.FCellY - r), y1 = std::min<int32_t>(f.FGridMax, centre.FCellY + r);
  for (int32_t x = x0; x <= x1; ++x)
    for (int32_t y = y0; y <= y1; ++y) {
      if (!f.FTerrain[x][y][0]) continue;
      if (Kind != 8) {
        TCellRd& cell = f.Cell(x, y);
        cell.FPixelX = cell.FCursorX + f.FViewX;
        cell.FPixelY = cell.FCursorY + f.FViewY;
      }
      switch (Kind) {
        case 1: MarkMoveCell(x, y); break;
        case 2: MarkAttackCell(x, y); break;
        // The order matters: the effect mark reads the attack mark just written for the same cell.
        case 3:
          MarkMoveCell(x, y);
          MarkAttackCell(x, y);
          MarkEffectCell(x, y);
          break;
        case 4: f.MarkFormationCell(x, y, Fighter); break;
        case 5: MarkEffectCell(x, y); break;
        case 8: MarkJumpCell(x, y); break;
        default: break;
      }
    }
  const uint8_t kind = f.FBattleKind;
  if ((IsHeadquartersKind(kind) || kind == 12) && (f.FCmd.FCommand == 1 || f.FCmd.FCommand == 18))
    UpdateBuildingSeeThrough();
}

// Records a marked cell once, so that clearing need not visit the whole grid. Callers note a cell
// when they set a mark on it.
void TDZ_Fight::NoteMarkedCell(int32_t X, int32_t Y) {
  // Border cells (-1) are never cleared by the listed clear either.
  if (X < 0 || Y < 0 || X > kGridMax || Y > kGridMax) return;
  // One number per cell, which also picks its bit: cell number 130 is bit 2 of word 2.
  const int32_t n = X * (kGridMax + 1) + Y;
  uint64_t& word = FMarkListed[n / 64];
  const uint64_t bit = uint64_t(1) << (n % 64);
  if (word & bit) return;
  if (FMarkedCount >= kMarkListMax) {
    // The cell stays unlisted and its bit unset; the flag makes the next clear sweep the grid
    // instead.
    FMarkListFull = 1;
    return;
  }
  word |= bit;
  FMarkedCells[FMarkedCount++] = uint16_t(n);
}

// Clears all three marks of the listed cells up to Last, or of every cell up to Last once the list
// has overflowed.
void TDZ_Fight::ClearListedMarks(int32_t Last) {
  if (FMarkListFull) {
    for (int32_t x = 0; x <= Last; ++x)
      for (int32_t y = 0; y <= Last; ++y) {
        TCellRd& c = Cell(x, y);
        c.InMoveRange = c.InAttackRange = c.InEffectArea = 0;
      }
    // Every cell 0..Last is clear now; a mark beyond Last (a size byte
    // below 250) stays and must stay findable: keep the list full then.
    if (Last >= kGridMax) {
      FMarkListFull = 0;
      FMarkedCount = 0;
      std::fill(std::begin(FMarkListed), std::end(FMarkListed), uint64_t(0));
    }
    return;
  }
  // Compacts the list in place. Entries beyond Last stay with their bit set; kept never passes i,
  // so no unread entry is overwritten.
  int32_t kept = 0;
  for (int32_t i = 0; i < FMarkedCount; ++i) {
    const int32_t n = FMarkedCells[i];
    const int32_t x = n / (kGridMax + 1), y = n % (kGridMax + 1);
    if (x > Last || y > Last) {
      FMarkedCells[kept++] = uint16_t(n);
      continue;
    }
    TCellRd& c = Cell(x, y);
    c.InMoveRange = c.InAttackRange = c.InEffectArea = 0;
    // Without dropping the bit, the cell could never be listed again.
    FMarkListed[n / 64] &= ~(uint64_t(1) << (n % 64));
  }
  FMarkedCount = kept;
}

void MarkMoveCell(int32_t X, int32_t Y) {
  TDZ_Fight& f = *DZ_Fight;
  TCellRd& cell = f.Cell(X, Y);
  // Writes 0 as well as 1, so a repeated pass removes marks that no longer hold. A cell already
  // listed may stay listed, as clearing it twice does no harm.
  cell.InMoveRange = MayStepOn(f, cell, 1, f.FFighters1[0].FMoveRange);
  if (cell.InMoveRange) f.NoteMarkedCell(X, Y);
  RestrictMoveCell(X, Y);
}

void MarkJumpCell(int32_t X, int32_t Y) {
  TDZ_Fight& f = *DZ_Fight;
  TCellRd& cell = f.Cell(X, Y);
  const Human& own = f.FFighters1[0];
  // Distance is measured against the jump range but terrain cost against the move range: a cell at
  // distance 3 with cost 3 fails for jump range 3 and move range 2.
  cell.InMoveRange = MayStepOn(f, cell, 18, own.FJumpRange) && f.FTerrain[X][Y][3] <= own.FMoveRange;
  if (cell.InMoveRange) f.NoteMarkedCell(X, Y);
  RestrictMoveCell(X, Y);
}

void MarkAttackCell(int32_t X, int32_t Y) {
  TDZ_Fight& f = *DZ_Fight;
  TCellRd& cell = f.Cell(X, Y);
  const Human& own = f.FFighters1[0];
  // During an action the attack marks are left as they were, unlike the effect marks, which are
  // cleared on each pass.
  if (own.FAction == 0) {
    const uint8_t command = f.FCmd.FCommand;
    cell.InAttackRange = Stands(own) && f.FTerrain[X][Y][0] && f.FCmd.FMenuOpen == 0 &&
                         IsRangeMarkedCommand(command) && cell.FRangeDist <= 99 &&
                         CellInAttackRange(X, Y, own.FCellX, own.FCellY, command, 1, 0);
    if (cell.InAttackRange) f.NoteMarkedCell(X, Y);
  }
  if (IsHeadquartersKind(f.FBattleKind)) {
    // A fighter outside the safe area cannot aim into it; the mark is taken back and a notice is
    // left pending.
    if (cell.InAttackRange && !InSafeArea(own.FCellX) && InSafeArea(X)) {
      cell.InAttackRange = 0;
      f.FRangeNoticePending = 1;
    }
    MarkBuildingsInAttackRange(X, Y);
  } else if (f.FBattleKind == 8) {
    MarkObjectInRange(X, Y);
  }
}

void MarkEffectCell(int32_t X, int32_t Y) {
  TDZ_Fight& f = *DZ_Fight;
  TCellRd& cell = f.Cell(X, Y);
  const Human& own = f.FFighters1[0];
  const uint8_t command = f.FCmd.FCommand;
  cell.InEffectArea = 0;
  // Both this cell and the hover cell must be in attack range, so hovering out of range shows no
  // area.
  if (own.FAction == 0 && Stands(own) && f.FTerrain[X][Y][0] && f.FCmd.FMenuOpen == 0 &&
      cell.InAttackRange && f.Cell(f.FHoverCellX, f.FHoverCellY).InAttackRange &&
      IsRangeMarkedCommand(command)) {
    const int32_t hx = f.FHoverCellX, hy = f.FHoverCellY;
    bool hit = CellInEffectArea(X, Y, hx, hy, hx, hy, command, 1, 0);
    const int32_t k = own.FActionKind;
    // For commands 3 and 27 the area around the fighter itself counts too, except for action kind
    // 7 and kinds above 8.
    if (!hit && (command == 3 || command == 27) && ((k >= 0 && k <= 6) || k == 8))
      hit = CellInEffectArea(X, Y, own.FCellX, own.FCellY, own.FCellX, own.FCellY, command, 1, 0);
    cell.InEffectArea = hit;
    if (hit) f.NoteMarkedCell(X, Y);
  }
  const uint8_t kind = f.FBattleKind;
  if (kind == 5 || kind == 15) MarkBuildingsInEffectArea(X, Y);
  else if (kind == 8) MarkObjectInArea(X, Y);
  if (IsTallyBattle(kind, f.FMapId) && IsEffectObjectCell(X, Y))
    f.FTallyCaptured = 1;
}

// Counts the on-map formation cells of the own camp and raises the blocked flag if the formation
// needs more. It never lowers the flag.
void CheckFormationFits() {
  if (!DZ_Fight) return;
  TDZ_Fight& f = *DZ_Fight;
  const Human& own = f.FFighters1[0];
  const bool hqMap = OnHeadquartersMap(f.FMapId);
  const bool safeAreaApplies = hqMap || IsHeadquartersKind(f.FBattleKind);
  int32_t count = 0;
  // On the headquarters maps outside the headquarters kinds no cell counts.
  if (!hqMap || IsHeadquartersKind(f.FBattleKind))
    for (int32_t x = 0; x <= f.FGridMax; ++x) {
      if (safeAreaApplies && InSafeArea(x)) continue;
      for (int32_t y = 0; y <= f.FGridMax; ++y) {
        const TCellRd& cell = f.Cell(x, y);
        if (f.FTerrain[x][y][0] && cell.InFormation && cell.FormationCamp == own.FCamp) ++count;
      }
    }
  // An equal count fits: size 5 with 5 cells passes, with 4 it is blocked. Art 0 means no
  // formation to test.
  if (own.FFormationArt != 0 && FormationRow(own.FFormationArt).Size > count) f.FFormationBlocked = 1;
}

// Kind 1 to 4 selects the pattern of arts 4127 to 4130. Earlier marks of the fighter must be
// lowered first, because its entries are overwritten here and their counters could no longer be
// found.
void TDZ_Fight::PlaceArtMarks(int32_t Index, int32_t Kind) {
  if (Index < 0 || Index >= kCampSlots || Kind < 1 || Kind > 4) return;
  Human& f = FFighters1[Index];
  for (int32_t e = 0; e < 5; ++e) {
    uint8_t* entry = f.FPlacedCells[e];
    std::fill(entry, entry + 6, uint8_t(0));
    const int32_t x = f.FCellX + kArtMarkOffsets[Kind - 1][e][0];
    const int32_t y = f.FCellY + kArtMarkOffsets[Kind - 1][e][1];
    // A fighter at (0, 0) with kind 1 loses (0, -2) and (-1, -1); their entries stay zero, and the
    // other three are recorded.
    if (x < 0 || y < 0 || x > kGridMax || y > kGridMax) continue;
    // A counter and not a flag, since patterns of several fighters can overlap on a cell.
    ++Cell(x, y).ArtMarks[Kind - 1];
    entry[0] = uint8_t(y);
    entry[1] = uint8_t(x);
    entry[2] = 1;  // recorded: a skipped entry lowers no counter later
  }
}

// Undoes one placement from the recorded entries, which hold y first and x second. Kind must be 1
// to 4, as it is not checked here.
void TDZ_Fight::LowerArtMarks(Human& F, int32_t Kind) {
  for (uint8_t* entry : F.FPlacedCells) {
    if (!entry[2]) continue;
    int32_t& counter = Cell(entry[1], entry[0]).ArtMarks[Kind - 1];
    if (counter > 0) --counter;
  }
}

void TDZ_Fight::ClearArtMarks(int32_t Index) {
  if (Index < 0 || Index >= kCampSlots) return;
  Human& f = FFighters1[Index];
  if (f.FPlacedCode < 412701 || f.FPlacedCode > 413001) return;
  // 412701 / 100 - 4126 gives 1 and 413001 gives 4, the kinds PlaceArtMarks takes.
  const int32_t kind = f.FPlacedCode / 100 - 4126;
  // With the code at 0 a second call returns early, so the counters are not lowered twice.
  f.FPlacedCode = 0;
  f.FFormation = f.FFormationB = f.FFormationFormed = 0;
  LowerArtMarks(f, kind);
  // Wiped only after LowerArtMarks has read them.
  for (uint8_t* entry : f.FPlacedCells) std::fill(entry, entry + 6, uint8_t(0));
}
