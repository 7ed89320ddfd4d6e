// Start placement: the screen layout of the cells, the start cells of each
// battle kind, the obstacles of the line battles, the spreading of both camps
// over their start cells, the own fighter's fixed cells and the eight-way
// direction.
#include <algorithm>
#include <cmath>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"
#include "world/vehicle_state.h"

namespace {

// Kinds whose camps are spread over zone cells (step 5).
bool SpreadsOverZones(uint8_t Kind) {
  switch (Kind) {
    case 1: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 12: case 17: case 18:
    case 22: case 32:
      return true;
    default:
      return false;
  }
}

// Kinds in which a camp-2 fighter that found no cell leaves (step 8).
bool RemovesUnplaced(uint8_t Kind) {
  return Kind == 1 || Kind == 6 || Kind == 7 || Kind == 12 || (Kind >= 17 && Kind <= 26) ||
         Kind == 31 || Kind == 32;
}

// Camp-2 kinds that stand for buildings and never take a start cell.
bool NeverPlaced(int32_t CharId) {
  return (CharId >= 44003 && CharId <= 44007) || (CharId >= 44009 && CharId <= 44999) ||
         (CharId >= 41391 && CharId <= 41399);
}

struct TRefPoint {
  int32_t X = -100, Y = -100;
};

// The placement's reference points and the facing they give.
struct TFacingRule {
  TRefPoint Camp1, Camp2;
  void Face(Human& Fighter, bool CampOne) const {
    Fighter.FFacing = CampOne
        ? BattleDirection8(Camp2.X, Camp2.Y, Fighter.FFacing, Camp1.Y, Camp1.X)
        : BattleDirection8(Camp1.X, Camp1.Y, Fighter.FFacing, Camp2.Y, Camp2.X);
  }
};

// The drawing place of a fighter on its cell, in map space: the cell's
// screen anchor less the view origin (which is not always 0 by the time the
// fighters are placed: the view may already follow the own fighter).
void DrawAtCell(const TDZ_Fight& Fight, Human& F) {
  const TCellRd& cell = Fight.Cell(F.FCellX, F.FCellY);
  F.FScreenX = F.FHomeX = cell.FPixelX - 81 - Fight.FViewX;
  F.FScreenY = F.FHomeY = cell.FPixelY - 91 - Fight.FViewY;
}

// The push-back works in bytes as the cells are bytes; a result that wrapped
// below 0 or ran past the grid is held at its edge.
uint8_t HeldOnGrid(const TDZ_Fight& Fight, uint8_t Value) {
  return Value > Fight.FGridMax ? Fight.FGridMax : Value;
}

// Step 5.1: the first camp-1 fighter in turn for this zone cell.
// From is the cursor: every record before it is placed or absent.
void PlaceCampOneOn(TDZ_Fight& Fight, int32_t X, int32_t Y, uint8_t Zone, const int32_t Quota[3],
                    const int32_t Taken[3], const TFacingRule& Rule, int32_t& From) {
  const int32_t kCampSlots = TDZ_Fight::kCampSlots;
  const int32_t used = std::min<int32_t>(Fight.FSlotCount1, kCampSlots);
  while (From < used && (!Fight.FFighters1[From].FPresent || Fight.FFighters1[From].FPlaced)) ++From;
  for (int32_t k = From; k < used; ++k) {
    Human& f = Fight.FFighters1[k];
    if (!f.FPresent || f.FPlaced) continue;
    int32_t z = f.FCamp;
    if (z > 2) z = Fight.FBattleKind == 7 || Fight.FBattleKind == 8 ? 2 : 1;
    const bool inTurn = f.FJoinOrder % Quota[z] == Taken[z] || Taken[z] >= Quota[z] - 1;
    if (!inTurn || Zone != z) continue;
    if (k == 0) {
      f.FPrevCellX = f.FCellX;
      f.FPrevCellY = f.FCellY;
      f.FCellX = uint8_t(X);
      f.FCellY = uint8_t(Y);
      DrawAtCell(Fight, f);
    }
    f.FPlaced = 1;
    if (!IsWatching(Fight.FSubKind)) Fight.OccupyCells(0, f.FCellX, 0, f.FCamp, f.FCellY);
    Rule.Face(f, z == 1);
    if (k == 0) DZSendRequest(227, 0, 0);
    return;
  }
}

// Step 5.2: the first camp-2 fighter that fits this cell, pushed back from
// its line in the line battles.
// From is the cursor: every record before it is placed, absent or never
// placed.
void PlaceCampTwoOn(TDZ_Fight& Fight, int32_t X, int32_t Y, uint8_t Zone, const TFacingRule& Rule,
                    int32_t& From) {
  const int32_t kCampSlots = TDZ_Fight::kCampSlots;
  if (X < 1 || X > 149 || Y < 1 || Y > 149) return;
  const int32_t used = std::min<int32_t>(Fight.FSlotCount2, kCampSlots);
  while (From < used && (!Fight.FFighters2[From].FPresent || Fight.FFighters2[From].FPlaced ||
                         NeverPlaced(Fight.FFighters2[From].FCharId)))
    ++From;
  const uint8_t kind = Fight.FBattleKind;
  const bool watching = IsWatching(Fight.FSubKind);
  const Human& own = Fight.FFighters1[0];
  for (int32_t k = From; k < used; ++k) {
    Human& f = Fight.FFighters2[k];
    if (!f.FPresent || f.FPlaced || NeverPlaced(f.FCharId)) continue;
    bool zoneFits = Zone == f.FCamp;
    for (int32_t dx = -1; dx <= 1 && kind == 1 && !zoneFits; ++dx)
      for (int32_t dy = -1; dy <= 1 && !zoneFits; ++dy)
        zoneFits = (dx || dy) && Fight.FTerrain[X + dx][Y + dy][1] == f.FCamp;
    if (!zoneFits) continue;
    if (OccupancyOf(Fight.Cell(X, Y), f.FCamp) >= 99) continue;
    if (!watching) {
      f.FDestX = f.FCellX = uint8_t(X);
      f.FDestY = f.FCellY = uint8_t(Y);
      if (kind == 8) PlaceLargeFighter(k);
    }
    const bool pushBack = Fight.FSpreadMode != 1 && (kind == 4 || kind == 8 || kind == 9 || kind == 10) &&
                          Fight.FLineMode != 3 && f.FCamp != own.FCamp && !watching;
    if (pushBack) {
      const uint8_t r = uint8_t(Fight.RandomDraw(((f.FCharId % 256) + X + Y) % 256, 4));
      const uint8_t s = uint8_t((7 - Fight.FSpawnCount) / 2);
      if (kind == 8) {
        const int32_t shipKind = VehicleState().PanelShipKind();
        const bool boatFleeing = shipKind >= 3 && shipKind <= 6;
        if (boatFleeing && (f.FCharId < 50001 || f.FCharId > 50005)) {
          f.FCellY = uint8_t(f.FCellY - r - 4);
          f.FDestY = uint8_t(Y - r - 4);
        }
      } else if (Fight.FLineAxis == 1) {
        f.FCellX = uint8_t(f.FCellX + r + 3);
        f.FCellY = uint8_t(f.FCellY + s);
        f.FDestX = uint8_t(X + r + 3);
        f.FDestY = uint8_t(Y + s);
      } else {
        f.FCellX = uint8_t(f.FCellX + s);
        f.FCellY = uint8_t(f.FCellY + r + 3);
        f.FDestX = uint8_t(X + s);
        f.FDestY = uint8_t(Y + r + 3);
      }
      f.FCellX = HeldOnGrid(Fight, f.FCellX);
      f.FCellY = HeldOnGrid(Fight, f.FCellY);
      f.FDestX = HeldOnGrid(Fight, f.FDestX);
      f.FDestY = HeldOnGrid(Fight, f.FDestY);
    }
    DrawAtCell(Fight, f);
    f.FPlaced = 1;
    ++Fight.FPlacedOpponents;
    if (f.FLife > 0 && !watching) Fight.OccupyCells(0, f.FCellX, 0, f.FCamp, f.FCellY);
    Rule.Face(f, f.FCamp == 1);
    return;
  }
}

}  // namespace

void TDZ_Fight::LayoutCells() {
  FViewX = 0;
  FViewY = 0;
  FViewLeft = FMapWidth / 2 - 96;
  FViewTop = -(FMapHeight / 2);
  const int32_t gridMax = TDZ::GridMaxForHeight(FMapHeight);
  FGridMax = uint8_t(gridMax < 0 ? kGridMax : gridMax);
  for (int32_t x = 0; x <= FGridMax; ++x)
    for (int32_t y = 0; y <= FGridMax; ++y) {
      TCellRd& cell = Cell(x, y);
      cell.FCursorX = FViewLeft + (y - x) * 48;
      cell.FCursorY = FViewTop + (x + y) * 16;
      cell.FPixelX = cell.FCursorX + FViewX;
      cell.FPixelY = cell.FCursorY + FViewY;
    }
}

bool IsStartCell(int32_t X, int32_t Y) {
  if (!DZ_Fight) return false;
  const TDZ_Fight& fight = *DZ_Fight;
  const uint8_t kind = fight.FBattleKind;
  switch (kind) {
    case 1: case 3: case 6: case 7: case 8: case 10: case 12: case 14: case 29: case 31: case 32:
      return true;
    case 4:
    case 9:
      // Ground kind 3 has no start lines: its zone cells may lie anywhere,
      // and the push-back skips it in both kinds. Kind 9 has no fallback
      // cell, so refusing every cell there would place nobody and lay no
      // escape cell.
      if (fight.FLineMode == 3) return true;
      return fight.FLineAxis == 0 ? (Y == 17 || Y == 31)
                                  : fight.FLineAxis == 1 && (X == 17 || X == 31);
    case 5: case 11: case 13: case 15:
      return X == 20 || X == 93;
    default:
      return kind >= 17 && kind <= 27;
  }
}

void PlaceObstacle(int32_t Type, int32_t Variant, int32_t X, int32_t Y) {
  if (!DZ_Fight || Type == 0) return;
  TDZ_Fight& fight = *DZ_Fight;
  if (X < 0 || Y < 0 || X > TDZ_Fight::kGridMax || Y > TDZ_Fight::kGridMax) return;
  if (fight.FTerrain[X][Y][1] != 0) return;
  TCellRd& cell = fight.Cell(X, Y);
  cell.FObstacle = uint8_t(Type);
  cell.FObstacleVariant = uint8_t(Variant);
  if (Type == 1) fight.FTerrain[X][Y][3] = 2;  // rough ground
  if (IsBlockingObstacle(Type)) fight.FTerrain[X][Y][3] = 99;
}

void PlaceLineObstacles() {
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  if (fight.FBattleKind != 4 || fight.FLineMode == 3) return;
  for (int32_t x = 0; x <= fight.FGridMax; ++x)
    for (int32_t y = 0; y <= fight.FGridMax; ++y) {
      if (!fight.IsCellOnMap(x, y)) continue;
      const int32_t across = fight.FLineAxis == 0 ? y : x;
      const int32_t along = fight.FLineAxis == 0 ? x : y;
      if (across < 19 || across > 29 || x < 2 || y < 2) continue;
      if (fight.RandomDraw((3 * x + y) % 256, 6) != 0) continue;
      if (along != 19 && along != 20 && along != 21 && along != 28) continue;
      if ((x == 28 || y == 28) && (x + y) % 4 != 3) continue;
      const int32_t d = fight.RandomDraw((2 * x + y) % 256, 20) + 1;
      if (d <= 8) {
        PlaceObstacle(1, fight.RandomDraw((2 * x + y) % 256, 4), x, y);
      } else if (d <= 11) {
        PlaceObstacle(3, fight.RandomDraw((3 * x + y) % 256, 4), x, y);
      } else if (d <= 13) {
        if (along == 20 || along == 21 || along == 27)
          PlaceObstacle(9, fight.RandomDraw((4 * x + y) % 256, 4), x, y);
      } else if ((along == 19 || along == 20) &&
                 (fight.FLineMode != 2 || (along == 20 && across % 2 == 0))) {
        PlaceObstacle(2, fight.RandomDraw((5 * x + y) % 256, 4), x, y);
      }
    }
}

uint8_t BattleDirection8(int32_t X1, int32_t Y1, uint8_t Default, int32_t Y2, int32_t X2) {
  const long double r =
      std::fabs(static_cast<long double>(Y2 - Y1)) / (std::fabs(static_cast<long double>(X2 - X1)) + 0.001L);
  if (r > 0.25L && r < 2) {
    if (X1 > X2 && Y1 < Y2) return 7;
    if (X1 > X2 && Y1 > Y2) return 5;
    if (X1 < X2 && Y1 < Y2) return 1;
    if (X1 < X2 && Y1 > Y2) return 3;
  }
  if (r <= 0.25L) {
    if (X1 < X2) return 2;
    if (X1 > X2) return 6;
  }
  if (Y1 < Y2) return 0;
  if (Y1 > Y2) return 4;
  return Default;
}

void TDZ_Fight::PlaceFightersAtStart() {
  const uint8_t kind = FBattleKind;
  const bool watching = IsWatching(FSubKind);
  Human& own = FFighters1[0];
  FPlacedOpponents = 0;

  // 2. Reference points and quotas.
  TFacingRule rule;
  int32_t zoneCells[3] = {};
  for (int32_t x = 0; x <= FGridMax; ++x)
    for (int32_t y = 0; y <= FGridMax; ++y) {
      if (!IsCellOnMap(x, y) || !IsStartCell(x, y)) continue;
      const uint8_t zone = FTerrain[x][y][1];
      if (zone != 1 && zone != 2) continue;
      TRefPoint& point = zone == 1 ? rule.Camp1 : rule.Camp2;
      point = {Cell(x, y).FPixelX, Cell(x, y).FPixelY};
      ++zoneCells[zone];
    }
  int32_t quota[3] = {1, 0, 0};
  quota[1] = quota[2] = std::min(zoneCells[1], zoneCells[2]);
  const bool headquarters = kind == 5 || kind == 11 || kind == 13 || kind == 15 ||
                            (kind == 12 && OnHeadquartersMap(FMapId));
  if (headquarters) {
    quota[1] = 10;
    quota[2] = 20;
  }
  for (int32_t& q : quota)
    if (q == 0) q = 1;
  int32_t taken[3] = {};

  // 4. Fight maps with fighters standing on their cells.
  if (kind == 3) {
    int32_t j = 0;
    for (int32_t x = 0; x <= FGridMax; ++x)
      for (int32_t y = 0; y <= FGridMax; ++y) {
        if (!IsCellOnMap(x, y)) continue;
        if (Cell(x, y).FNpcCode && j < kCampSlots) {
          Human& f = FFighters2[j++];
          if (!watching) {
            f.FDestX = f.FCellX = uint8_t(x);
            f.FDestY = f.FCellY = uint8_t(y);
            OccupyCells(1, x, f.FFootprint, f.FCamp, y);
            DrawAtCell(*this, f);
          }
          f.FPlaced = 1;
          ++FPlacedOpponents;
          rule.Face(f, f.FCamp == own.FCamp);
        }
        const uint8_t zone = FTerrain[x][y][1];
        if (!own.FPlaced && (zone == own.FCamp || (FMapId >= 5601 && FMapId <= 5603 && zone == 1))) {
          own.FPrevCellX = own.FCellX;
          own.FPrevCellY = own.FCellY;
          own.FCellX = uint8_t(x);
          own.FCellY = uint8_t(y);
          OccupyCells(1, x, 0, own.FCamp, y);
          DrawAtCell(*this, own);
          own.FPlaced = 1;
          rule.Face(own, true);
          CenterCamera(own.FScreenX, own.FScreenY);
          DZSendRequest(227, 0, 0);
        }
      }
  }

  // 5. Both camps spread over the zone cells.
  if (SpreadsOverZones(kind)) {
    int32_t fromOne = 0, fromTwo = 0;
    for (int32_t x = 0; x <= FGridMax; ++x)
      for (int32_t y = 0; y <= FGridMax; ++y) {
        if (!IsCellOnMap(x, y) || !IsStartCell(x, y)) continue;
        const uint8_t zone = FTerrain[x][y][1];
        PlaceCampOneOn(*this, x, y, zone, quota, taken, rule, fromOne);
        PlaceCampTwoOn(*this, x, y, zone, rule, fromTwo);
        if ((zone == 1 || zone == 2) && taken[zone] < quota[zone]) ++taken[zone];
      }
  }

  // 6. The own fighter's fixed cells.
  const bool fallbackKind = kind == 5 || kind == 7 || kind == 11 || kind == 13 || kind == 15 ||
                            kind == 19 || kind == 22 || (kind == 12 && OnHeadquartersMap(FMapId));
  if (fallbackKind && FSubKind != 6 && own.FOffGrid == 0 && own.FCellX == 0 && own.FCellY == 0)
    PlaceOwnFighterFallback(rule.Camp2.X, rule.Camp2.Y, rule.Camp1.X, rule.Camp1.Y);

  // 7. Watchers stand off the grid.
  for (int32_t k = 0; k < FSlotCount1 && k < kCampSlots; ++k) {
    Human& f = FFighters1[k];
    if (!f.FOffGrid) continue;
    f.FPrevCellX = f.FCellX;
    f.FPrevCellY = f.FCellY;
    f.FCellX = f.FCellY = 0;
  }

  // 8. Opponents that found no cell leave.
  if (!watching && RemovesUnplaced(kind) && FSpreadMode != 1) {
    int32_t placed = 0;
    for (int32_t k = 0; k < FSlotCount2 && k < kCampSlots; ++k) {
      Human& f = FFighters2[k];
      if (f.FPresent && f.FPlaced)
        ++placed;
      else
        f.FPresent = 0;
    }
    if (placed < FSpawnCount) FSpawnCount = placed;
  }

  // 9. Fixed facings.
  if (kind == 15) own.FFacing = 7;
  if (kind == 13 && !OnHeadquartersMap(FMapId)) {
    own.FFacing = 5;
    own.FPose = 0;
    for (int32_t k = 0; k < FSlotCount2 && k < kCampSlots; ++k) {
      Human& f = FFighters2[k];
      if (!f.FPresent || f.FPlaced) continue;
      if (f.FCharId == 58130) f.FFacing = 1;
      if (f.FCharId == 58128 || f.FCharId == 58129) f.FFacing = 3;
      f.FPose = 0;
    }
  }

  // 10.
  RecountActorSlots();
  // 11. A move command already chosen shows its range from the new cell.
  MoveCommand();
}

void TDZ_Fight::PlaceOwnFighterFallback(int32_t Camp2X, int32_t Camp2Y, int32_t Camp1X,
                                        int32_t Camp1Y) {
  Human& own = FFighters1[0];
  const uint8_t kind = FBattleKind;
  const bool campOne = own.FCamp == 1;
  auto put = [&](int32_t X, int32_t Y) {
    own.FCellX = uint8_t(X);
    own.FCellY = uint8_t(Y);
  };
  const bool headquarters = kind == 5 || kind == 11 || kind == 13 || kind == 15 ||
                            (kind == 12 && OnHeadquartersMap(FMapId));
  if (headquarters) {
    campOne ? put(20, 60) : put(93, 60);
    if (kind == 13 && !OnHeadquartersMap(FMapId)) campOne ? put(26, 20) : put(27, 32);
    if (kind == 5 && FMapId >= 9606 && FMapId <= 9613) {
      if (!campOne) put(162, 105);
      else if (FMapId == 9606) put(74, 101);
      else if (FMapId == 9607) put(75, 104);
      else if (FMapId == 9610 || FMapId == 9611) put(74, 102);
      else put(77, 101);
    }
  } else if (kind == 7) {
    campOne ? put(45, 47) : put(62, 48);
  }
  DrawAtCell(*this, own);
  own.FPlaced = 1;
  if (!IsWatching(FSubKind)) OccupyCells(0, own.FCellX, 0, own.FCamp, own.FCellY);
  TFacingRule rule;
  rule.Camp1 = {Camp1X, Camp1Y};
  rule.Camp2 = {Camp2X, Camp2Y};
  rule.Face(own, campOne);
  DZSendRequest(227, 0, 0);
}
