// The buildings of headquarters battles: the records copied from the
// headquarters list with their footprint costs, the links to the camp-2
// fighters that stand for buildings, health and destruction, towers and
// traps (driven by the host client), the building a computer-controlled
// fighter goes for, and the flags the painter draws each building with.
#include <algorithm>
#include <cstddef>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"
#include "engine/wb_range.h"
#include "battle/battle_modes.h"
#include "platform/random.h"
#include "shell/tables/npc_table.h"
#include "shell/wb_stage.h"

namespace {

// Top of the building health scale: UpdateBuildingHealth maps a linked fighter's life onto 0 to
// 35, whatever that fighter's own maximum is.
constexpr int32_t kFullHp = 35;
// The cost that closes a cell. IsBuildingAnchorCell accepts at most 98, so an anchor cell with
// this cost is refused there.
constexpr int32_t kBlocked = 99;

// Guards record numbers that arrive from elsewhere, such as a fighter's owner index or the indices
// found in the building list, before they index FBuildings.
bool CountsInRecords(const TDZ_Fight& F, int32_t Index) {
  return Index >= 0 && Index < F.FBuildingCount && Index < kMaxBuildings;
}

// Packs slot and serial into one number: slot 1 with serial 12 gives 200100012. A 16-bit serial
// stays below 100000, so it cannot spill into the slot's digits. The sum is unsigned, so a large
// slot number causes no signed overflow.
int32_t BuildingId(uint32_t Index, uint16_t Serial) {
  // Wraps as the 32-bit original did for a linked number of 21475 or more.
  return int32_t(200000000u + 100000u * Index + Serial);
}

// How many diagonal steps behind the anchor UpdateBuildingSeeThrough searches. The anchor itself
// is step 0, so a depth of 4 tests up to five cells.
uint8_t SightDepthOfKind(int32_t Kind) {
  switch (Kind) {
    case 45001: return 6;
    case 45002: return 4;
    case 45006: return 8;
    case 45007: return 9;
    case 45010: return 7;
    case 45019: return 10;
    case 45020: return 14;
    case 45023: return 14;
    case 45024: return 13;
    case 45025: case 45026: case 45027: return 19;
    case 45028: return 9;
    case 45029: return 6;
    default: return 4;
  }
}

// The greatest distance at which ChooseTowerTarget still accepts a fighter; a fighter at exactly
// this distance is in reach.
int32_t TowerReach(int32_t Kind) {
  switch (Kind) {
    case 45023: case 45024: return 6;
    case 45025: return 8;
    case 45026: case 45027: return 7;
    default: return 10;  // 45006, 45007 and any other kind
  }
}

// The passability value of a building kind in the NPC table (0 blocked).
uint8_t NpcPassability(int32_t NpcRow) {
  // Bytes47 starts at byte 47 of the record, so byte 51 is its element 4. A row outside the table
  // answers 0, which FootprintCost turns into a blocked cell.
  return InRange(NpcRow, 0, NpcTableRows - 1) ? NpcTableA[NpcRow].Bytes47[51 - 47] : 0;
}

// Calls Visit(x, y, i, j) for the footprint cells (X - i, Y - j) that lie
// on the grid (0..FGridMax); anchors and extents come from the
// headquarters list and the messages, so cells off the grid are skipped.
template <typename TVisit>
void ForFootprint(const TDZ_Fight& F, int32_t X, int32_t Y, int32_t Width, int32_t Height, TVisit Visit) {
  // The anchor is the corner with the highest coordinates, and the footprint runs down from it.
  // The offsets are cut to the grid before the loop: with X 105, Width 10 and a grid up to 100, i
  // runs from 5 to 9 and visits rows 100 to 96. An extent of 0 visits nothing. The 64-bit bounds
  // keep extreme list values from overflowing.
  const int64_t top = std::min<int32_t>(F.FGridMax, TDZ_Fight::kGridMax);
  const int64_t iFirst = std::max<int64_t>(0, X - top), iLast = std::min<int64_t>(int64_t(Width) - 1, X);
  const int64_t jFirst = std::max<int64_t>(0, Y - top), jLast = std::min<int64_t>(int64_t(Height) - 1, Y);
  for (int64_t i = iFirst; i <= iLast; ++i)
    for (int64_t j = jFirst; j <= jLast; ++j) Visit(int32_t(X - i), int32_t(Y - j), int32_t(i), int32_t(j));
}

// Tests the same rectangle that ForFootprint walks: X 20 with Width 2 covers 19 and 20. A zero
// extent makes an empty range, so a record without geometry covers no cell.
bool OnBuildingFootprint(const BuildingRd& B, int32_t X, int32_t Y) {
  return InRange(X, int64_t(B.X) - B.Width + 1, B.X) && InRange(Y, int64_t(B.Y) - B.Height + 1, B.Y);
}

// The movement cost of footprint cell (i, j) of building B.
uint8_t FootprintCost(const TDZ_Fight& F, const BuildingRd& B, int32_t J) {
  const uint8_t passability = NpcPassability(B.NpcRow);
  // The order of the tests below matters, since each later match replaces the cost. Passability 5
  // on kind 45023 becomes 30, passability 0 beats both 30 and the open cells, and a destroyed
  // building costs 1 even if its kind blocks.
  uint8_t cost = passability;
  const int32_t k = B.Kind;
  if (IsLinkedBuildingKind(k) || InRange(k, 45023, 45029) || InRange(k, 45001, 45020)) cost = 30;
  if (k == 45010 && InSafeArea(B.X)) cost = 1;
  // Opens the second and third cells down from the anchor's Y, for the own fighter's camp only.
  // The terrain costs therefore depend on whose client computes them.
  if ((k == 45019 || k == 45020) && (J == 1 || J == 2) && B.Camp == F.FFighters1[0].FCamp) cost = 1;
  if (passability == 0) cost = kBlocked;
  if (B.State == 2) cost = 1;
  return cost;
}

// Overwrites whatever cost the cells had. Where footprints overlap, the building marked last
// decides.
void MarkFootprintCosts(TDZ_Fight& F, const BuildingRd& B) {
  ForFootprint(F, B.X, B.Y, B.Width, B.Height,
               [&](int32_t x, int32_t y, int32_t, int32_t j) { F.FTerrain[x][y][3] = FootprintCost(F, B, j); });
}

}  // namespace

bool IsLinkedBuildingKind(int32_t Kind) {
  return (InRange(Kind, 44003, 44999) && Kind != 44008) || InRange(Kind, 41391, 41399);
}

bool IsTowerKind(int32_t Kind) { return Kind == 45006 || Kind == 45007 || InRange(Kind, 45023, 45027); }

bool IsTrapKind(int32_t Kind) { return InRange(Kind, 46001, 46999); }

bool IsTallBuildingKind(int32_t Kind) {
  return Kind == 45001 || Kind == 45002 || Kind == 45006 || Kind == 45007 || Kind == 45010 || Kind == 45019 ||
         Kind == 45020 || InRange(Kind, 45023, 45029);
}

void LinkBuildingFighter(TDZ_Fight& F, BuildingRd& B) {
  const int32_t used = std::min<int32_t>(F.FSlotCount2, TDZ_Fight::kCampSlots);
  for (int32_t k = 0; k < used; ++k) {
    Human& c = F.FFighters2[k];
    const bool guardKind = InRange(c.FCharId, 44003, 44999) && c.FCharId != 44008;
    // Only the fighter's kind is tested here, not whether it equals B.Kind. A building of kind
    // 41391-41399 takes the first slot in use, whoever stands there. If no fighter fits, B keeps
    // the id its caller gave it.
    if (!guardKind && !InRange(B.Kind, 41391, 41399)) continue;
    F.FLinkedKind = uint16_t(c.FCharId);
    // The id is rebuilt from the linked number instead of the slot. The same number becomes the
    // fighter's owner index, through which UpdateBuildingHealth finds the record again.
    B.Id = BuildingId(uint32_t(F.FLinkedBuildingNo), B.Serial);
    c.FLinkId = B.Id;
    c.FOwnerIndex = F.FLinkedBuildingNo;
    return;
  }
}

// Fills identity, state, life and camp only. Positions, extents and terrain costs come from
// SetupBattleBuildings, which leaves the fields set here alone when FSubKind is 5 or 6.
void SetUpZoneBuildings(TDZ_Fight& F, uint8_t Camp) {
  const TBattleBuildings& buildings = BattleModes().Buildings();
  F.FBuildingCount = std::clamp<int32_t>(buildings.LiveCount(), 0, kMaxBuildings);
  for (int32_t k = 0; k < F.FBuildingCount; ++k) {
    const TBattleBuilding e = buildings.Live(k);
    BuildingRd& b = F.FBuildings[k];
    b.Present = 1;
    b.Kind = e.NpcId;
    b.Serial = e.Kind;
    b.State = e.State;
    b.Id = BuildingId(uint32_t(k), b.Serial);
    b.NpcRow = NpcIdMap[b.Kind];
    b.Hp = 35;
    b.Camp = Camp;
    // Must follow the assignment of Id, because linking replaces it.
    if (IsLinkedBuildingKind(b.Kind)) LinkBuildingFighter(F, b);
  }
}

void SetupBattleBuildings() {
  if (!DZ_Fight || !IsHeadquartersGroup(DZ_Fight->FBattleKind, DZ_Fight->FMapId)) return;
  TDZ_Fight& f = *DZ_Fight;
  // In these sub kinds the records keep their kind, id, life, state and camp, and only the
  // geometry and costs are taken from the list again.
  const bool keep = f.FSubKind == 5 || f.FSubKind == 6;
  // Counted afresh in the loop below, so a repeated set-up does not add the same towers twice.
  // TowersShoot derives its odds from this number.
  f.FTowerCount = 0;
  // The list's count is a 32-bit number: at most the list's 1500 entries.
  const TBattleBuildings& buildings = BattleModes().Buildings();
  if (!keep) f.FBuildingCount = std::clamp<int32_t>(buildings.LiveCount(), 0, kMaxBuildings);
  // A kept count did not pass through the clamp above, so it is bounded here before it limits the
  // loop.
  f.FBuildingCount = std::clamp<int32_t>(f.FBuildingCount, 0, kMaxBuildings);
  if (!buildings.HasList()) return;
  const bool guardians = f.FBattleKind == 5 || f.FBattleKind == 15;
  for (int32_t i = 0; i < f.FBuildingCount; ++i) {
    const TBattleBuilding e = buildings.Live(i);
    // An empty list slot is skipped but still uses up its index, so record numbers and list
    // numbers stay equal.
    if (e.Kind == 0) continue;
    BuildingRd& b = f.FBuildings[i];
    if (!keep) {
      b.Present = 1;
      b.Kind = e.NpcId;
      b.Serial = e.Kind;
      b.Id = BuildingId(uint32_t(i), b.Serial);
      b.NpcRow = NpcIdMap[b.Kind];
      b.State = e.State;
      b.Hp = kFullHp;
      b.Camp = 1;
      if (IsLinkedBuildingKind(b.Kind)) LinkBuildingFighter(f, b);
    }
    // Reads the record, not the list entry, so a kept building counts by its kept kind and state.
    if (IsTowerKind(b.Kind) && b.State != 2) ++f.FTowerCount;
    b.X = e.CellX;
    b.Y = e.CellY;
    b.SightDepth = e.Layer;
    b.Width = e.Width;
    b.Height = e.Depth;
    const bool grows = StageCtrl && ((b.Kind == 44005 && StageCtrl->FWhiteTigerGuardian) ||
                                     (b.Kind == 44007 && StageCtrl->FQilinGuardian));
    if (guardians && grows) {
      // Anchor and extent grow together, so the low edge stays in place: X 20 with Width 3 covers
      // 18 to 20, and X 21 with Width 4 covers 18 to 21.
      b.Width = e.Width + 1;
      b.Height = e.Depth + 1;
      b.X = uint16_t(e.CellX + 1);
      b.Y = uint16_t(e.CellY + 1);
    }
    b.SightDepth = SightDepthOfKind(b.Kind);
    // Needs the final anchor, since the draw number comes from serial and position: serial 103 at
    // (20, 20) gives 103 + 20 + 40 = 163.
    b.RuinVariant = uint8_t(f.RandomDraw((b.Serial + b.X + 2 * b.Y) % 256, 3));
    // Comes last because the cost depends on the state, camp, row and geometry set above.
    MarkFootprintCosts(f, b);
  }
}

void DestroyBuilding(int32_t Index) {
  if (!DZ_Fight || Index < 0 || Index > kMaxBuildings) return;
  TDZ_Fight& f = *DZ_Fight;
  BuildingRd& b = f.FBuildings[Index];
  b.State = 2;
  // Gives the cells the same cost that FootprintCost yields for State 2, without consulting the
  // kind.
  ForFootprint(f, b.X, b.Y, b.Width, b.Height,
               [&](int32_t x, int32_t y, int32_t, int32_t) { f.FTerrain[x][y][3] = 1; });
  // Without this, a later set-up from the list would bring the building back standing.
  BattleModes().Buildings().SetState(Index, 2);
}

void UpdateBuildingHealth(int32_t Index, int32_t Life) {
  if (!DZ_Fight || Index < 0 || Index >= TDZ_Fight::kCampSlots) return;
  TDZ_Fight& f = *DZ_Fight;
  const Human& c = f.FFighters2[Index];
  if (!IsLinkedBuildingKind(c.FCharId) || c.FOwnerIndex == -1) return;
  // The owner index is the 16-bit number of message 241: only a record in use.
  if (!CountsInRecords(f, c.FOwnerIndex)) return;
  BuildingRd& b = f.FBuildings[c.FOwnerIndex];
  // Integer steps of a 35th of the maximum: 350 of 700 gives 350 / 20 = 17. The divisor is at
  // least 1, so a maximum below 35 does not divide by zero.
  b.Hp = Life / std::max(1, c.FMaxLife / kFullHp);
  // Rounding down must not destroy a living building: life 1 of 700 gives 0 and is raised to 1.
  if (b.Hp == 0 && Life > 0) b.Hp = 1;
  // Shows full health for small maxima too: 20 of 20 would otherwise give 20.
  if (Life == c.FMaxLife) b.Hp = kFullHp;
  if (b.Hp > 0) return;
  // Reached only at 0. This flag also stops MarkCoreArea from marking further buildings.
  f.FBuildingDestroyed = 1;
  DestroyBuilding(c.FOwnerIndex);
  f.FCampsDirty = 1;
  f.FDecisionDue = 1;
}

void TriggerTraps(int32_t X, int32_t Y, int32_t Camp) {
  TBattleBuildings& buildings = BattleModes().Buildings();
  if (!DZ_Fight || !buildings.HasDrawer()) return;
  TDZ_Fight& f = *DZ_Fight;
  if (!f.FHostFlag || !IsHeadquartersGroup(f.FBattleKind, f.FMapId)) return;
  // The list answers with its own indices, which serve as record numbers too, hence the check
  // against the records in use.
  for (const int32_t i : buildings.LiveAt(X, Y)) {
    if (!CountsInRecords(f, i)) continue;
    BuildingRd& b = f.FBuildings[i];
    if (!IsTrapKind(b.Kind) || b.Camp == Camp || b.State != 0) continue;
    b.TrapValue = 0;
    b.ShotState = 2;
    // The report names the fighter on the cell the trap sprang on.
    b.TargetX = uint8_t(X);
    b.TargetY = uint8_t(Y);
    // The request is given only the slot number, so shot state and target cell must be in the
    // record before this call.
    DZSendRequest(241, 3, i);
  }
}

int32_t ChooseTowerTarget(int32_t Building) {
  if (!DZ_Fight || Building < 0 || Building > kMaxBuildings) return -1;
  TDZ_Fight& f = *DZ_Fight;
  const BuildingRd& b = f.FBuildings[Building];
  const int32_t reach = TowerReach(b.Kind);
  int32_t best = -1;
  const int32_t slots = std::min<int32_t>(f.FSlotCount, 2 * TDZ_Fight::kCampSlots);
  for (int32_t k = 0; k < slots; ++k) {
    const Human& c = f.FAllFighters[k];
    // Measured from the cell diagonally below the anchor: a tower at (86, 20) measures from (85,
    // 19). The second cell is passed column first, as in the other CellDistance calls here.
    const int32_t d = TDZ_Fight::CellDistance(b.X - 1, b.Y - 1, c.FCellY, c.FCellX);
    if (!c.FPresent || c.FDead || InBufferArea(c.FCellX) || c.FCamp == b.Camp || d > reach) continue;
    if (best != -1) {
      const Human& held = f.FAllFighters[best];
      if (TDZ_Fight::CellDistance(b.X, b.Y, held.FCellY, held.FCellX) <= d) continue;
    }
    best = k;
    // One candidate in three is taken at once. Otherwise the draws below may drop it, and more
    // often the nearer it is: at distance 4 all three draws apply and it survives 1 time in 10, at
    // distance 10 only the first applies and it survives 5 times in 7. So -1 can come back
    // although an enemy is in reach.
    if (Random(3) == 0) return k;
    const int32_t e = std::max(d - 3, 3);
    if (Random(e) < 2) best = -1;
    if (e <= 4 && Random(4) < 2) best = -1;
    if (e <= 6 && Random(5) < 2) best = -1;
  }
  return best;
}

void TowersShoot() {
  if (!DZ_Fight) return;
  TDZ_Fight& f = *DZ_Fight;
  if (!f.FHostFlag || (f.FBattleKind != 5 && f.FBattleKind != 15)) return;
  const int32_t count = std::min(f.FBuildingCount, kMaxBuildings);
  for (int32_t i = 0; i < count; ++i) {
    BuildingRd& b = f.FBuildings[i];
    // A destroyed tower shoots no more.
    if (!IsTowerKind(b.Kind) || b.ShotState != 0 || !b.Present || b.State == 2) continue;
    // The more towers stand, the rarer each one's shot: 7 towers give one chance in 8, 20 give one
    // in 10.
    if (Random(f.FTowerCount / 10 + 8) != 0) continue;
    const int32_t e = ChooseTowerTarget(i);
    f.FTowerTarget = e;
    if (e == -1 || e >= 256) continue;
    b.TargetX = f.FAllFighters[e].FCellX;
    b.TargetY = f.FAllFighters[e].FCellY;
    // Keeps the tower out of this loop until its shot state is 0 again, so it sends no second
    // request meanwhile.
    b.ShotState = 2;
    DZSendRequest(243, 3, i);
  }
}

int32_t NearestEnemyBuilding(int32_t Index, int32_t& Distance) {
  if (!DZ_Fight || Index < 0 || Index >= TDZ_Fight::kCampSlots) return -1;
  TDZ_Fight& f = *DZ_Fight;
  Human& c = f.FFighters2[Index];
  // Behaviour bytes: 0 the sight radius, 2 the reach, 8 whether it keeps a
  // target at all (a fighter that keeps none attacks no building).
  Distance = c.FBehaviour[0];
  int32_t best = -1;
  const int32_t count = std::min(f.FBuildingCount, kMaxBuildings);
  for (int32_t i = 0; i < count; ++i) {
    const BuildingRd& b = f.FBuildings[i];
    if (!b.Present || b.State == 2 || InSafeArea(b.X) || b.Camp == c.FCamp || IsTrapKind(b.Kind)) continue;
    const int32_t d = TDZ_Fight::CellDistance(c.FCellX, c.FCellY, b.Y, b.X);
    // Distance shrinks with each find, so the nearest building wins, and at equal distance the one
    // later in the list.
    if (d <= Distance) {
      Distance = d;
      best = i;
    }
  }
  const bool remembered = c.FTargetMode == 3 && InRange(c.FTargetIndex, 0, kMaxBuildings);
  // With nothing in sight the remembered building is kept at any distance. Distance then still
  // holds the sight radius.
  if (best == -1 && remembered && f.FBuildings[c.FTargetIndex].Present &&
      f.FBuildings[c.FTargetIndex].State != 2)
    best = c.FTargetIndex;
  // A fallen target is forgotten and this call answers none, even if another building was found
  // above; a later call can choose that one.
  if (remembered && f.FBuildings[c.FTargetIndex].State == 2) {
    best = -1;
    c.FTargetIndex = -1;
  }
  // Reach is compared with the distance found: a building 20 away is refused at reach 19. For a
  // remembered building the sight radius takes the place of that distance.
  if (c.FBehaviour[8] == 0 || c.FBehaviour[2] < Distance) best = -1;
  if (best != -1) c.FTargetMode = 3;
  return best;
}

bool HasOwnBuildingAt(int32_t X, int32_t Y, int32_t Camp) {
  if (!DZ_Fight) return false;
  const TDZ_Fight& f = *DZ_Fight;
  const int32_t count = std::min(f.FBuildingCount, kMaxBuildings);
  for (int32_t i = 0; i < count; ++i) {
    const BuildingRd& b = f.FBuildings[i];
    if (b.Present && b.State != 2 && b.Camp == Camp && !IsTrapKind(b.Kind) && OnBuildingFootprint(b, X, Y)) return true;
  }
  return false;
}

bool IsBuildingAnchorCell(int32_t Building, int32_t X, int32_t Y) {
  if (!DZ_Fight || Building < 0 || Building > kMaxBuildings) return false;
  const TDZ_Fight& f = *DZ_Fight;
  const BuildingRd& b = f.FBuildings[Building];
  return f.IsCellOnMap(X, Y) && f.FTerrain[X][Y][3] <= 98 && X == b.X && Y == b.Y;
}

void MarkBuildingsInAttackRange(int32_t X, int32_t Y) {
  if (!DZ_Fight || !InRange(X, 0, TDZ_Fight::kGridMax) || !InRange(Y, 0, TDZ_Fight::kGridMax)) return;
  TDZ_Fight& f = *DZ_Fight;
  if (!IsHeadquartersGroup(f.FBattleKind, f.FMapId)) return;
  const Human& own = f.FFighters1[0];
  const uint8_t command = f.FCmd.FCommand;
  const int32_t count = std::min(f.FBuildingCount, kMaxBuildings);
  if ((command == 2 || command == 3 || command == 27) && own.FAction == 0) {
    // Marks add up over calls for successive cells, so a cell outside the range returns without
    // clearing those already set.
    if (!f.Cell(X, Y).InAttackRange) return;
    for (int32_t i = 0; i < count; ++i) {
      BuildingRd& b = f.FBuildings[i];
      if (b.Camp != own.FCamp && !InSafeArea(b.X) && OnBuildingFootprint(b, X, Y)) b.InAttackRange = 1;
    }
  } else {
    // Any other command, or an own fighter already in action, clears the marks of all records,
    // whichever cell was passed.
    for (int32_t i = 0; i < count; ++i) f.FBuildings[i].InAttackRange = 0;
  }
}

// Only sets marks, cell by cell; ClearBuildingEffectMarks has to remove them before a new area is
// shown.
void MarkBuildingsInEffectArea(int32_t X, int32_t Y) {
  if (!DZ_Fight || !InRange(X, 0, TDZ_Fight::kGridMax) || !InRange(Y, 0, TDZ_Fight::kGridMax)) return;
  TDZ_Fight& f = *DZ_Fight;
  if ((f.FBattleKind != 5 && f.FBattleKind != 15) || !f.Cell(X, Y).InEffectArea) return;
  const uint8_t ownCamp = f.FFighters1[0].FCamp;
  const int32_t count = std::min(f.FBuildingCount, kMaxBuildings);
  for (int32_t i = 0; i < count; ++i) {
    BuildingRd& b = f.FBuildings[i];
    if (b.Camp != ownCamp && !InSafeArea(b.X) && OnBuildingFootprint(b, X, Y)) b.InEffectArea = 1;
  }
}

void ClearBuildingEffectMarks() {
  if (!DZ_Fight) return;
  TDZ_Fight& f = *DZ_Fight;
  if (f.FBattleKind != 5 && f.FBattleKind != 15) return;
  for (BuildingRd& b : f.FBuildings) b.InEffectArea = 0;
}

void MarkHoveredBuildings() {
  if (!DZ_Fight || !IsHeadquartersGroup(DZ_Fight->FBattleKind, DZ_Fight->FMapId)) return;
  TDZ_Fight& f = *DZ_Fight;
  const int32_t count = std::min(f.FBuildingCount, kMaxBuildings);
  for (int32_t i = 0; i < count; ++i) {
    BuildingRd& b = f.FBuildings[i];
    if (b.Serial != 0) b.Hovered = OnBuildingFootprint(b, f.FHoverCellX, f.FHoverCellY) ? 1 : 0;
  }
}

void MarkCoreArea() {
  if (!DZ_Fight || !DZ || DZ->FHqDone) return;
  TDZ_Fight& f = *DZ_Fight;
  if (f.FBattleKind != 5 && f.FBattleKind != 15) return;
  const int32_t count = std::min(f.FBuildingCount, kMaxBuildings);
  // The linked building's position is learned during the loop, so buildings listed before it can
  // only be judged on the next pass. FHqCount therefore has to reach 2 before the area is settled.
  for (int32_t i = 0; i < count && !f.FBuildingDestroyed; ++i) {
    BuildingRd& b = f.FBuildings[i];
    if (b.Serial == 0) continue;
    if (IsLinkedBuildingKind(b.Kind) && b.X != 0 && b.Y != 0) {
      DZ->FHqObjectB = b.X;
      DZ->FHqObjectA = b.Y;
      if (DZ->FHqCount < 2) ++DZ->FHqCount;
    }
    // Offsets 0 to 5 from the linked building count: with it at (50, 50), an anchor at (52, 53) is
    // inside and one at (40, 40) is not.
    if (DZ->FHqObjectB != 0 && DZ->FHqObjectA != 0)
      b.CoreArea = InRange(b.Y - DZ->FHqObjectA, 0, 5) && InRange(b.X - DZ->FHqObjectB, 0, 5) ? 1 : 0;
  }
  if (DZ->FHqCount == 2) DZ->FHqDone = 1;
}

// The pass reads a cell's range flags and object from one cache line.
static_assert(offsetof(TCellRd, ObjectKind) + sizeof(uint16_t) <= 64 &&
              offsetof(TCellRd, InEffectArea) < 64);

void UpdateBuildingSeeThrough() {
  if (!DZ_Fight || !IsHeadquartersGroup(DZ_Fight->FBattleKind, DZ_Fight->FMapId)) return;
  TDZ_Fight& f = *DZ_Fight;
  const Human& own = f.FFighters1[0];
  const int32_t count = std::min(f.FBuildingCount, kMaxBuildings);
  for (int32_t i = 0; i < count; ++i) {
    BuildingRd& b = f.FBuildings[i];
    b.SeeThrough = 0;
    if (b.Serial == 0 || !IsTallBuildingKind(b.Kind)) continue;
    // Walks diagonally from the anchor towards lower coordinates, the cells the building is taken
    // to hide, and stops at the first reason to show them.
    for (int32_t k = 0; k <= b.SightDepth; ++k) {
      const int32_t cx = b.X - k, cy = b.Y - k;
      // The own fighter counts within a window of the building's size plus one cell. For a 2 x 2
      // tower at (40, 40), a fighter at (37, 36) is found at step 2, where both ranges are 36 to
      // 38.
      if (InRange(own.FCellX, int64_t(cx) - b.Width, cx) && InRange(own.FCellY, int64_t(cy) - b.Height, cy)) {
        b.SeeThrough = 1;
        break;
      }
      // Skips the cell instead of ending the search, since an anchor beyond the grid can still
      // have later steps on it.
      if (!InRange(cx, 0, TDZ_Fight::kGridMax) || !InRange(cy, 0, TDZ_Fight::kGridMax)) continue;
      const TCellRd& cell = f.Cell(cx, cy);
      if (cell.InMoveRange || cell.ObjectKind != 0 ||
          (f.FSeeThroughRanges && (cell.InAttackRange || cell.InEffectArea))) {
        b.SeeThrough = 1;
        break;
      }
    }
  }
}

namespace {
bool IsGuardianItem(int32_t Item) { return InRange(Item, 40421, 40425) || InRange(Item, 33731, 33733); }
}  // namespace

void NoteObjectiveItem(int32_t X, int32_t Y) {
  if (!DZ_Fight || !InRange(X, 0, TDZ_Fight::kGridMax) || !InRange(Y, 0, TDZ_Fight::kGridMax)) return;
  TDZ_Fight& f = *DZ_Fight;
  // The item is read from the cell, so it must already lie there when this is called.
  const int32_t item = f.Cell(X, Y).ObjectKind;
  switch (f.FBattleKind) {
    case 5:
      if (!IsGuardianItem(item)) return;
      f.FObjectiveCellX = uint8_t(X);
      f.FObjectiveCellY = uint8_t(Y);
      UpdateBuildingSeeThrough();
      return;
    case 7:
      if (item != 24025) return;
      f.FObjectiveCellX = uint8_t(X);
      f.FObjectiveCellY = uint8_t(Y);
      return;
    case 11: case 13:
      if (item == 40421) {
        f.FGoalCell1X = uint8_t(X);
        f.FGoalCell1Y = uint8_t(Y);
      } else if (item == 40422) {
        f.FGoalCell2X = uint8_t(X);
        f.FGoalCell2Y = uint8_t(Y);
      }
      // An item on a cell makes tall buildings in front of it translucent, so the flags are worked
      // out again at once.
      UpdateBuildingSeeThrough();
      return;
    default: return;
  }
}

void ClearObjectiveItem(int32_t X, int32_t Y) {
  if (!DZ_Fight || !InRange(X, 0, TDZ_Fight::kGridMax) || !InRange(Y, 0, TDZ_Fight::kGridMax)) return;
  TDZ_Fight& f = *DZ_Fight;
  TCellRd& cell = f.Cell(X, Y);
  const int32_t item = cell.ObjectKind;
  switch (f.FBattleKind) {
    case 5:
      if (!IsGuardianItem(item)) return;
      f.FObjectiveCellX = f.FObjectiveCellY = 0;
      // Emptied before the refresh below, which would otherwise still find the item and keep the
      // building translucent.
      cell.ObjectKind = 0;
      UpdateBuildingSeeThrough();
      return;
    case 7:
      if (item != 24025) return;
      f.FObjectiveCellX = uint8_t(X);
      f.FObjectiveCellY = uint8_t(Y);
      return;
    case 11: case 13:
      if (item == 40421 || item == 40422) cell.ObjectKind = 0;
      UpdateBuildingSeeThrough();
      return;
    default: return;
  }
}
