// The computer-controlled fighters' move: the cell a fighter really moves to
// in this turn (a random step toward the target within its move range,
// bent by followers, fleeing horses and special cells, vetoed by the zones),
// started locally and reported with request 212 (211 for the own proxy);
// and the turn toward the nearest opponent after a decision.
#include <cstdlib>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"
#include "engine/wb_range.h"
#include "platform/random.h"
#include "shell/tables/npc_table.h"
#include "world/wb_man.h"

namespace {

// Picks a computer-controlled fighter's next cell and turns it toward an opponent.
// MoveComputerFighter fills the step distances around the fighter, draws and tests cells against
// them, applies the vetoes, then updates occupancy, path and facing before sending a request. Both
// methods measure distance in Manhattan steps and work on FFighters2. They also meet in FAction: a
// chosen move sets it to 1, which makes FaceNearestEnemy leave that fighter's facing alone.
int32_t Dist(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) { return std::abs(X1 - X2) + std::abs(Y1 - Y2); }

// A fighter without owner, high value or strong first art, whose long
// approaches may take fewer attempts and do not leave it ready at once.
bool IsOrdinary(const Human& F) {
  // An index outside the table falls back to row 0.
  const TNpcRecord& row = NpcTableA[F.FManIndex >= 0 && F.FManIndex < NpcTableRows ? F.FManIndex : 0];
  // The unsigned compare turns a negative Int73 into a huge value, so such a fighter is not
  // ordinary.
  return uint32_t(row.Int73) < 1000000 && (row.Longs123[0] >> 16) < 100 && F.FLinkId == 0 &&
         F.FCharId != 50001 && F.FCharId != 38179;
}

}  // namespace

void TDZ_Fight::MoveComputerFighter(uint8_t Index, uint8_t TargetX, uint8_t TargetY) {
  if (Index >= kCampSlots) return;
  Human& f = FFighters2[Index];
  const int32_t x = f.FCellX, y = f.FCellY, n = f.FCharId, range = f.FMoveRange;
  // 1-2.
  CalcMoveRange(x, y, f.FCamp, false, range);
  int32_t tx = TargetX, ty = TargetY;
  const int32_t d = Dist(x, y, tx, ty);
  // Near the target a long range is cut to width 4: 5 cells away with range 6 gives w = 4, while
  // range 4 stays 4. The acceptance test below still uses the full range.
  const int32_t w = d <= 6 && range >= 5 ? 4 : range;
  const bool ordinary = IsOrdinary(f);
  // The target fighter's cell, for the line-shaped actions and the veto.
  int32_t fx = -1, fy = -1;
  const bool fighterTarget = (f.FTargetMode == 1 || f.FTargetMode == 2) && NpcTargetCell(f.FTargetMode, f.FTargetIndex, fx, fy);
  // With lineAim set, a draw should share the target's row or column; after 11 failed tries the
  // last draw stands.
  const bool lineAim = f.FActionKind != 0 && f.FActionKind != 5 && f.FTargetMode == 1 && fighterTarget;
  // 3-4. The attempts.
  int32_t a = 0, cx = x, cy = y;
  uint8_t forced = 0;
  for (;;) {
    cx = tx;
    cy = ty;
    for (int32_t tries = 0; tries < 11; ++tries) {
      if (ty != y) cy = ty < y ? y - Random(w) : y + Random(w);
      if (tx != x) cx = tx < x ? x - Random(w) : x + Random(w);
      if (!lineAim || cx == fx || cy == fy) break;
    }
    // Clamped before the narrowing to uint8_t, where -1 would become 255.
    if (cx < 0) cx = 0;
    if (cy < 0) cy = 0;
    // The next attempt aims at this pick, so an axis that drew no step stays on the fighter's own
    // row or column from then on.
    tx = cx;
    ty = cy;
    f.FDestX = uint8_t(cx);
    f.FDestY = uint8_t(cy);
    if (FBattleKind == 5 && (n == 47001 || n == 48001 || n == 49001) && (FObjectiveCellX || FObjectiveCellY) &&
        Dist(x, y, FObjectiveCellX, FObjectiveCellY) <= w) {
      cx = FObjectiveCellX;
      cy = FObjectiveCellY;
      f.FDestX = uint8_t(cx);
      f.FDestY = uint8_t(cy);
    }
    HorseFleeTarget(Index, forced, cx, cy);
    if (FBattleKind == 8 && InRange(n, 50001, 50005)) LargeFighterMoveRule(Index, cx, cy);
    if (InRange(n, 43002, 43999) && f.FLinkId != 0 && InRange(f.FOwnerIndex, 0, kCampSlots - 1)) {
      const Human& owner = FFighters1[f.FOwnerIndex];
      int32_t ox = owner.FCellX, oy = owner.FCellY;
      const uint8_t mode = f.FBehaviourMode;
      if (mode == 5) {
        // StepCell gives the cell in front of the owner, or the one behind it if the front is off
        // the map.
        StepCell(owner.FFacing, ox, oy);
        if (ox < 0) ox = 0;
        if (oy < 0) oy = 0;
        if (Dist(x, y, ox, oy) <= w && ox != x && oy != y) {
          cx = ox;
          cy = oy;
        }
      } else if (mode == 4 || mode == 6 || mode == 7) {
        // FindRoomNear overwrites ox and oy, so the owner's cell plays no part: the result is the
        // cell of lowest FStepDist in the fighter's range whose neighbours are all below 99, or
        // (0, 0) if there is none.
        FindRoomNear(Index, ox, oy);
        if (Dist(x, y, ox, oy) <= w) {
          cx = ox;
          cy = oy;
        }
      }
      f.FDestX = uint8_t(cx);
      f.FDestY = uint8_t(cy);
    }
    // The extra count uses up attempts sooner: a draw of 2 makes a = 3 after one failure, and the
    // next attempt is already too late.
    if (d > 5 && ordinary) a += Random(3);
    ++a;
    // A cell past the grid's highest coordinate is off the map, whatever
    // else the choice says.
    const bool onGrid = InRange(cx, 0, FGridMax) && InRange(cy, 0, FGridMax);
    // A forced cell skips the terrain, distance and occupancy tests but not the grid test, which
    // also guards the FTerrain index.
    if (onGrid && (forced || (FTerrain[cx][cy][0] != 0 && Cell(cx, cy).FStepDist <= range &&
                              OccupancyOf(Cell(cx, cy), f.FCamp) <= range)))
      break;
    if (a > 3) break;
  }
  // 5. The vetoes.
  const int32_t map = FMapId;
  // The target's own cell is refused, so the fighter stops beside it.
  bool stay = fighterTarget && cx == fx && cy == fy;
  if (FBattleKind == 14) {
    if ((map == 430200 || map == 460000 || map == 480200) && n != 58120 && IsMarkedTargetCell(cx, cy)) stay = true;
    if ((map == 645500 || map == 645600 || map == 819100) && IsMarkedTargetCell2(cx, cy)) stay = true;
  }
  if (FBattleKind == 19) {
    if (IsMarkedTargetCell19(cx, cy)) stay = true;
    const int32_t manMap = OwnManMap();
    if ((manMap == 17128 && n == 60850 && cx > 52) || (manMap == 17129 && n == 60851 && cx < 68)) stay = true;
  }
  if (FBattleKind == 26 && IsStripCell(cx, cy)) stay = true;
  if (FBattleKind == 5 && InRange(map, 9606, 9613)) {
    if (IsClosedHqCell(cx, cy)) stay = true;
    if (n == 38179 && f.FCamp == 3 && InRange(f.FLinkId, 1, 99999999) && InBufferArea(cx) && cx > x) stay = true;
  }
  if (IsHeadquartersBattle()) {
    // Only steps toward higher columns are refused, so a fighter already inside can still leave.
    if (InSafeArea(cx) && cx > x) stay = true;
    if (n == 44001 || n == 44002 || n == 44008 || InRange(n, 47001, 49999)) {
      if (f.FCamp == 1 && x < 85 && cx < x && Random(5) < 4) stay = true;
      if (f.FCamp != 1 && x > 35 && cx > x && Random(5) < 4) stay = true;
    }
    if (f.FTargetMode == 3 && Dist(x, y, cx, cy) <= 1) stay = true;
    if (f.FOwnerIndex != -1 && f.FCamp == 1 && InBufferArea(cx)) stay = true;
  }
  // A veto shares the fallback of exhausted attempts. A cell accepted only when a has passed 3 is
  // dropped there too, so at most three attempts count.
  if (stay) a = 4;
  // 6-7.
  if (a > 3) {
    cx = x;
    cy = y;
    f.FDestX = uint8_t(x);
    f.FDestY = uint8_t(y);
  }
  if (cx == x && cy == y) {
    f.FReadiness = ordinary && d > 5 ? 0 : 43;
  } else {
    f.FReadiness = 0;
    f.FAction = 1;
  }
  // 8. The move starts from a standing fighter.
  if (f.FArrived != 1) return;
  const TCellRd& from = Cell(x, y);
  const TCellRd& to = Cell(cx, cy);
  f.FMoveFacing = BattleDirection8(from.FPixelX, from.FPixelY, f.FFacing, to.FPixelY, to.FPixelX);
  f.FScreenX = to.FPixelX - 81 - FViewX;
  f.FScreenY = to.FPixelY - 91 - FViewY;
  // The old cells are released before FCellX and FCellY change and taken again at the end, also
  // when the fighter stays.
  ReleaseCells(1, x, f.FFootprint, f.FCamp, y);
  if (cx != x || cy != y || f.FFacing != f.FMoveFacing) {
    // The path is built from the new cell back to the old one, down the step distances; FollowPath
    // therefore starts at the last waypoint and counts down. The 2 selects FFighters2, not the
    // fighter's FCamp.
    MoveFighterOnGrid(0, cx, cy, Index, 2, y, x);
    f.FCellX = uint8_t(cx);
    f.FCellY = uint8_t(cy);
    f.FFacing = f.FMoveFacing;
    if (n == 38179 && f.FLinkId == FFighters1[0].FId) {
      // Runs after the cell and facing are updated, since the own record takes them over.
      OwnFollowsProxy(Index);
      DZSendRequest(211, 0, 0);
    } else {
      DZSendRequest(212, 1, Index);
    }
  }
  OccupyCells(1, f.FCellX, f.FFootprint, f.FCamp, f.FCellY);
  FCamp2Moved = 1;
  f.FArrived = 0;
}

void TDZ_Fight::FaceNearestEnemy(int32_t Index) {
  if (!FHostFlag || Index < 0 || Index >= kCampSlots) return;
  Human& f = FFighters2[Index];
  const int32_t n = f.FCharId;
  if (n == 42102 || n == 38179 || n == 44001 || n == 44002 || n == 44008 || InRange(n, 47001, 49999)) return;
  if (f.FCamp == 0 || f.FHurt != 0 || f.FAction == 1) return;
  if (!NpcWillAct(Index)) return;
  const int32_t count = MergedFighterCount();
  // A building or an object target is faced as the decision faces it; only
  // fighter targets are compared with the opponents near by.
  if (f.FTargetMode == 3 || f.FTargetMode == 4) {
    int32_t x = 0, y = 0;
    // Rejected before Cell is indexed; the facing then stays as it was.
    if (!NpcTargetCell(f.FTargetMode, f.FTargetIndex, x, y) || x > kGridMax || y > kGridMax) return;
    const TCellRd& cell = Cell(x, y);
    // Adding 81 and 91 undoes the offset of the screen position, so both points are compared as
    // cell anchors relative to the view.
    f.FFacing = BattleDirection8(f.FHomeX + 81, f.FHomeY + 91, f.FFacing, cell.FPixelY - FViewY, cell.FPixelX - FViewX);
    return;
  }
  if (f.FTargetMode != 1 && f.FTargetMode != 2) return;
  int32_t t = InRange(f.FTargetIndex, 0, count - 1) ? f.FTargetIndex : -1;
  // Without the timer, in its first 1500 ms or during a talk, the search is skipped and only the
  // kept target can be faced.
  const bool calm = FTimer3 && FTimer3->ElapsedMs() > 1500 && !(DZ && DZ->FTalkActive);
  for (int32_t i = 0; i < count && calm; ++i) {
    const Human& c = FAllFighters[i];
    if (!c.FPresent || c.FDead || c.FCamp == f.FCamp) continue;
    const int32_t d = Dist(f.FCellX, f.FCellY, c.FCellX, c.FCellY);
    if (d > 10) continue;
    // The comparison is strict, so a tie keeps the earlier choice. A kept target 12 away loses to
    // an opponent 3 away, but only t changes and FTargetIndex stays.
    if (t == -1 || d < Dist(f.FCellX, f.FCellY, FAllFighters[t].FCellX, FAllFighters[t].FCellY)) t = i;
  }
  if (t == -1) return;
  const Human& target = FAllFighters[t];
  f.FFacing = BattleDirection8(f.FHomeX, f.FHomeY, f.FFacing, target.FHomeY, target.FHomeX);
}
