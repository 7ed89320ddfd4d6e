// Walk planning of the own man: a click (or the leader's move for a team
// member) becomes straight legs around what blocks the way, found in a window
// of map cells by the engine's path finders; the route goes on leg by leg as
// the own man stops. The lightness jump over a range of cells.
#include <algorithm>
#include <cstdlib>

#include "battle/DZ_Fight_Unit_type.h"
#include "chat/notice.h"
#include "engine/wb_graph.h"
#include "engine/wb_util.h"
#include "scene/building_grid.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/map_cells.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/rules/battle_item_rules.h"
#include "world/vehicle_state.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_party.h"

namespace {

// The race map: a click walks there only while the race runs.
constexpr uint16_t RaceMap = 6457;

int32_t CellOf(Twb_ManManager::TPlanGrid Grid) {
  return Grid == Twb_ManManager::TPlanGrid::Ground ? GroundCell : SceneCell;
}

Twb_FindPath* FinderOf(Twb_ManManager::TPlanGrid Grid) {
  return Grid == Twb_ManManager::TPlanGrid::Ground ? ManPathFinder.get() : ManPathFinderSmall.get();
}

// The window of cells: 51 x 39 on the ground, 41 x 31 on a scene and at sea.
int32_t WindowCols(Twb_ManManager::TPlanGrid Grid) {
  return Grid == Twb_ManManager::TPlanGrid::Ground ? 51 : 41;
}
int32_t WindowRows(Twb_ManManager::TPlanGrid Grid) {
  return Grid == Twb_ManManager::TPlanGrid::Ground ? 39 : 31;
}

// A ground or scene whose cells are not loaded has nothing to walk around.
bool GroundCellBlocked(int32_t Col, int32_t Row) {
  return MirtDraw && MirtDraw->Width() > 0 && MirtDraw->IsCellBlocked(Col, Row);
}
bool SceneCellBlocked(int32_t Col, int32_t Row) {
  return SceneHandle && SceneHandle->FRows > 0 && SceneHandle->IsCellBlocked(Row, Col);
}

// The planning window's cells: -1 blocked, 0 free. A click on the ground also
// avoids the cells placed objects take (marked for the window at once).
void FillPlanCells(Twb_ManManager::TPlanGrid Grid, int32_t Left, int32_t Top, int32_t Cols,
                   int32_t Rows, bool Click, std::vector<int16_t>& Cells) {
  std::vector<uint8_t> taken;
  const bool ground = Grid == Twb_ManManager::TPlanGrid::Ground;
  if (ground && Click) Twb_ManManager::MarkPlacedObjectCells(Left, Top, Cols, Rows, taken);
  for (int32_t r = 0; r < Rows; ++r)
    for (int32_t c = 0; c < Cols; ++c) {
      const size_t i = size_t(r * Cols + c);
      const bool blocked = ground ? GroundCellBlocked(Left + c, Top + r) || (Click && taken[i] != 0)
                                  : SceneCellBlocked(Left + c, Top + r);
      Cells[i] = blocked ? -1 : 0;
    }
}

bool InWindow(int32_t Col, int32_t Row, int32_t Cols, int32_t Rows) {
  return Col >= 0 && Row >= 0 && Col < Cols && Row < Rows;
}

// The jump reach by the lightness art's class (0-5) and level: rows of
// (lowest level, highest level, reach).
struct TReachRow {
  int16_t Low, High;
  uint8_t Reach;
};
constexpr TReachRow Class0[] = {{31, 60, 2}, {61, 90, 4}, {91, 120, 6}, {121, 150, 7}, {151, 180, 8}, {181, 600, 9}};
constexpr TReachRow Class1[] = {{26, 50, 2},   {51, 75, 4},   {76, 100, 6}, {101, 130, 7},
                                {131, 160, 8}, {161, 190, 9}, {191, 600, 10}};
constexpr TReachRow Class2[] = {{1, 30, 2},     {31, 60, 4},    {61, 90, 6}, {91, 120, 8},
                                {121, 150, 10}, {151, 180, 12}, {181, 600, 13}};
constexpr TReachRow Class3[] = {{1, 25, 2},     {26, 50, 4},    {51, 75, 6},    {76, 100, 8},
                                {101, 125, 10}, {126, 150, 12}, {151, 175, 14}, {176, 600, 16}};
constexpr TReachRow Class4[] = {{1, 20, 2},     {21, 40, 4},    {41, 60, 6},    {61, 80, 8},
                                {81, 100, 10},  {101, 120, 12}, {121, 140, 14}, {141, 160, 16},
                                {161, 180, 18}, {181, 600, 20}};
constexpr TReachRow Class5[] = {{1, 20, 3}, {21, 40, 6}, {41, 60, 9}, {61, 80, 11}, {81, 99, 13}, {100, 600, 15}};

template <size_t N>
uint8_t ReachOf(const TReachRow (&Rows)[N], int32_t Level) {
  for (const TReachRow& row : Rows)
    if (Level >= row.Low && Level <= row.High) return row.Reach;
  return 0;
}

uint8_t ReachByClass(int32_t Class, int32_t Level) {
  switch (Class) {
    case 0: return ReachOf(Class0, Level);
    case 1: return ReachOf(Class1, Level);
    case 2: return ReachOf(Class2, Level);
    case 3: return ReachOf(Class3, Level);
    case 4: return ReachOf(Class4, Level);
    case 5: return ReachOf(Class5, Level);
    default: return 0;
  }
}

// The lightness art is readied for martial-art category 8.
constexpr int LightnessCategory = 8;
// Items that set the jump range whatever the art: in equipment slot 3, in
// slot 9.
constexpr uint16_t JumpItemSlot3 = 45307, JumpItemSlot9 = 26099;

}  // namespace

void Twb_ManManager::WalkLeg(int32_t X, int32_t Y, TLeg Leg) {
  if (!MyRole) return;
  if (Leg == TLeg::Sail) {
    MyRole->SeaWalkTo(X, Y);
    VehicleState().SendSailTo(X, Y);
    return;
  }
  Twb_Group* team = MyRole->FGroup;
  if (Leg == TLeg::Walk && team && MyRole->FIsGroupLeader) {
    const TSceneMode mode = SceneMode();
    if (mode == TSceneMode::HqMap || mode == TSceneMode::HomeGrounds)
      team->TeamWalkBuilding(X, Y);
    else
      team->TeamWalk(X, Y);
  } else {
    MyRole->WalkTo(X, Y);
  }
  if (StageCtrl) StageCtrl->RequestMove(X, Y);
}

void Twb_ManManager::PlanWalkGround(int32_t X, int32_t Y) {
  if (MyRole && MyRole->NowMap == RaceMap && !(OwnRole && OwnRole->FRaceRunning)) return;
  PlanOnGrid(TPlanGrid::Ground, X, Y, TLeg::Walk);
}

void Twb_ManManager::PlanWalkScene(int32_t X, int32_t Y) { PlanOnGrid(TPlanGrid::Scene, X, Y, TLeg::Walk); }

void Twb_ManManager::PlanSail(int32_t X, int32_t Y) { PlanOnGrid(TPlanGrid::Sea, X, Y, TLeg::Sail); }

void Twb_ManManager::FollowWalkGround(int32_t X, int32_t Y) {
  PlanOnGrid(TPlanGrid::Ground, X, Y, TLeg::Follow);
}

void Twb_ManManager::FollowWalkScene(int32_t X, int32_t Y) {
  PlanOnGrid(TPlanGrid::Scene, X, Y, TLeg::Follow);
}

void Twb_ManManager::PlanOnGrid(TPlanGrid Grid, int32_t X, int32_t Y, TLeg Leg) {
  Twb_FindPath* finder = FinderOf(Grid);
  if (!MyRole) return;
  const int32_t size = CellOf(Grid), cols = WindowCols(Grid), rows = WindowRows(Grid);
  const int32_t fromX = Grid == TPlanGrid::Sea ? MyRole->FLastDestX : MyRole->FPosX;
  const int32_t fromY = Grid == TPlanGrid::Sea ? MyRole->FLastDestY : MyRole->FPosY;
  const int32_t col1 = fromX / size, row1 = fromY / size, col2 = X / size, row2 = Y / size;
  auto straight = [&] {
    WalkLeg(X, Y, Leg);
    PathState = -1;
  };
  int32_t left, top;
  if (Leg == TLeg::Follow) {
    // The window is centred on both cells; a target farther than it holds
    // is walked to straight.
    const int32_t dc = std::abs(col1 - col2), dr = std::abs(row1 - row2);
    if (dc > cols - 1 || dr > rows - 1) return straight();
    left = std::min(col1, col2) - (cols - dc) / 2;
    top = std::min(row1, row2) - (rows - dr) / 2;
  } else {
    left = (MapCtrl ? MapCtrl->FViewLeft : 0) / size;
    top = (MapCtrl ? MapCtrl->FViewTop : 0) / size;
  }
  // Without the path finders of the world there is nothing to plan with.
  if ((col1 == col2 && row1 == row2) || !finder) return straight();
  const int32_t a1 = col1 - left, b1 = row1 - top, a2 = col2 - left, b2 = row2 - top;
  // A man or a target outside the view's window has no cells to plan on:
  // the leg goes straight, as for a follow beyond the window.
  if (!InWindow(a1, b1, cols, rows) || !InWindow(a2, b2, cols, rows)) return straight();
  if (finder->Cols != cols || finder->Rows != rows) finder->SetMapSize(cols, rows);
  const bool click = Leg != TLeg::Follow;
  FillPlanCells(Grid, left, top, cols, rows, click, finder->Cells);

  finder->BuildLinePath(a1, b1, a2, b2);
  const int32_t lineCount = finder->Count;
  const TPoint lineEnd = lineCount > 0 ? finder->Points[size_t(lineCount - 1)] : TPoint{a1, b1};
  if (lineCount >= 2 && lineEnd.X == a2 && lineEnd.Y == b2) return straight();
  // A blocked or unreachable target: the centre of the straight line's last
  // free cell, nothing when the line has no free step.
  auto stopOnLine = [&] {
    if (lineCount < 2) return;
    WalkLeg((left + lineEnd.X) * size + size / 2, (top + lineEnd.Y) * size + size / 2, Leg);
    PathState = -1;
  };
  if (finder->Cells[size_t(b2 * cols + a2)] == -1) return stopOnLine();
  if (!finder->FindPath(a1, b1, a2, b2)) return stopOnLine();
  finder->MarkTurns();
  if (finder->TurnCount <= 1) return straight();
  const TPoint& turn = finder->Points[size_t(finder->Turns[1])];
  WalkLeg((left + turn.X) * size + size / 2, (top + turn.Y) * size + size / 2, Leg);
  PathTargetX = X;
  PathTargetY = Y;
  PathOriginCol = left;
  PathOriginRow = top;
  PathState = 1;
}

void Twb_ManManager::PlanWalkBuilding(int32_t X, int32_t Y) {
  const TLayoutEditor* layout = BuildingLayout(SceneMode());
  Twb_FindDiamondPath* finder = ManDiamondPathFinder.get();
  if (!MyRole) return;
  const TPoint own{MyRole->FPosX, MyRole->FPosY}, target{X, Y};
  int32_t u1 = 0, v1 = 0, u2 = 0, v2 = 0;
  if (layout) {
    layout->PixelToCell(own.X, own.Y, u1, v1);
    layout->PixelToCell(X, Y, u2, v2);
  }
  if ((u1 == u2 && v1 == v2) || !finder) {
    WalkLeg(X, Y, TLeg::Walk);
    PathState = -1;
    return;
  }
  int32_t u0, v0;
  BuildingWindowCorner(*layout, MapCtrl ? MapCtrl->FViewLeft : 0, MapCtrl ? MapCtrl->FViewTop : 0, u0, v0);
  if (finder->XCount != BuildingWindow || finder->YCount != BuildingWindow)
    finder->SetMapSize(BuildingWindow, BuildingWindow);
  finder->ClearSearch();
  for (int32_t i = 0; i < BuildingWindow; ++i)
    for (int32_t j = 0; j < BuildingWindow; ++j)
      finder->SetCell(i, j, layout->IsCellBlocked(u0 + i, v0 + j) ? 1 : 0);

  std::vector<TPoint>& points = finder->Waypoints;
  int32_t count = 0;
  auto add = [&](const TPoint& P) {
    if (size_t(count) < points.size()) points[size_t(count++)] = P;
  };
  const bool inside = InWindow(u1 - u0, v1 - v0, BuildingWindow, BuildingWindow) &&
                      InWindow(u2 - u0, v2 - v0, BuildingWindow, BuildingWindow);
  if (inside && finder->FindPath(u1 - u0, v1 - v0, u2 - u0, v2 - v0)) {
    // Way points by line of sight along the path's cells from the start
    // (the turn list runs from the goal back; the goal's own cell is left
    // out).
    TPoint anchor = own, clear = own;
    layout->SnapToCell(clear.X, clear.Y);
    for (int32_t k = finder->TurnCount - 1; k >= 1; --k) {
      const TPoint& cell = finder->Turns[size_t(k)];
      TPoint p;
      layout->CellToPixel(u0 + cell.X, v0 + cell.Y, p.X, p.Y);
      if (IsBuildingLineClear(*layout, anchor, p)) {
        clear = p;
      } else {
        add(clear);
        anchor = clear;
        clear = p;
      }
    }
    if (!IsBuildingLineClear(*layout, anchor, target)) add(clear);
    add(target);
  } else {
    // No path: the last free 6-pixel step straight toward the target.
    TPoint step;
    if (LastFreeBuildingStep(*layout, own, target, step)) add(step);
  }
  finder->WaypointCount = count;
  if (count == 0) return;
  WalkLeg(points[0].X, points[0].Y, TLeg::Walk);
  PathState = count >= 2 ? 1 : -1;
}

void Twb_ManManager::ContinueOnGrid(TPlanGrid Grid) {
  const Twb_FindPath* finder = FinderOf(Grid);
  if (!finder) return;
  const TLeg leg = Grid == TPlanGrid::Sea ? TLeg::Sail : TLeg::Walk;
  if (PathState < finder->TurnCount) {
    const int32_t size = CellOf(Grid);
    const TPoint& turn = finder->Points[size_t(finder->Turns[size_t(PathState)])];
    WalkLeg((PathOriginCol + turn.X) * size + size / 2, (PathOriginRow + turn.Y) * size + size / 2, leg);
    return;
  }
  WalkLeg(PathTargetX, PathTargetY, leg);
  PathState = -1;
}

void Twb_ManManager::ContinueRoute() {
  if (!MyRole || MyRole->FActionState != Twb_Man::Idle || PathState < 1) return;
  switch (SceneMode()) {
    case TSceneMode::OpenMap:
      ++PathState;
      ContinueOnGrid(VehicleState().AtSea() ? TPlanGrid::Sea : TPlanGrid::Ground);
      break;
    case TSceneMode::Town:
      ++PathState;
      ContinueOnGrid(TPlanGrid::Scene);
      break;
    case TSceneMode::HqMap:
    case TSceneMode::HomeGrounds: {
      const Twb_FindDiamondPath* finder = ManDiamondPathFinder.get();
      if (!finder || PathState >= finder->WaypointCount) {
        PathState = -1;
        break;
      }
      const TPoint& p = finder->Waypoints[size_t(PathState)];
      WalkLeg(p.X, p.Y, TLeg::Walk);
      ++PathState;
      break;
    }
    default:
      break;
  }
}

uint8_t Twb_ManManager::GetJumpRange() {
  uint8_t reach = 0;
  if (OwnRole) {
    const int32_t art = OwnRole->FReadiedArts[LightnessCategory - 1];
    int32_t artClass = -1;
    if (art >= 9999) {
      artClass = 1;
    } else if (art > 0 && KFManager) {
      const int32_t index = KFManager->IndexOfKF(art);
      if (index >= 0 && size_t(index) < KFAttrTable.size()) artClass = KFAttrTable[size_t(index)].Class;
    }
    reach = ReachByClass(artClass, OwnRole->GetSkillLevel(art));
  }
  if (reach == 0) Notice(GB("轻功等级不足"));
  return reach;
}

bool Twb_ManManager::CanLeap() const {
  if (!MyRole || !OwnRole || DZ_Fight) return false;
  if (!SceneCtrl || SceneCtrl->FSceneMode != TSceneMode::OpenMap) return false;
  return !MyRole->FHorse && !OwnRole->FBoatId;
}

bool Twb_ManManager::HasLeapPower() {
  if (!OwnRole) return false;
  return uint16_t(OwnRole->FEquipment[3].ItemId) == JumpItemSlot3 ||
         uint16_t(OwnRole->FEquipment[9].ItemId) == JumpItemSlot9 || OwnRole->FNeili > 4;
}

void Twb_ManManager::ArmLeap() {
  JumpMode = 1;
  JumpRange = 0;
}

void Twb_ManManager::DrawJumpRange(int32_t ViewLeft, int32_t ViewTop) {
  if (!MyRole) return;
  if (JumpRange == 0) {
    // The leap item of slot 3 lights twice its radius.
    if (const int32_t radius = GetEquippedLightRadius(); radius > 0)
      JumpRange = uint8_t(2 * radius);
    else if (OwnRole && uint16_t(OwnRole->FEquipment[9].ItemId) == JumpItemSlot9)
      JumpRange = 10;
    else
      JumpRange = uint8_t(2 * GetJumpRange());
    if (JumpRange == 0) {
      JumpMode = 0;
      return;
    }
  }
  if (!BackBuffer || !JumpRangeCellPic) return;
  const int32_t range = JumpRange;
  const int32_t col0 = MyRole->FPosX / GroundCell, row0 = MyRole->FPosY / GroundCell;
  for (int32_t dr = -range; dr <= range; ++dr) {
    const int32_t span = range - std::abs(dr);
    for (int32_t dc = -span; dc <= span; ++dc) {
      if (dr == 0 && dc == 0) continue;
      const int32_t col = col0 + dc, row = row0 + dr;
      if (GroundCellBlocked(col, row)) continue;
      BackBuffer->DrawAdditive(col * GroundCell - ViewLeft, row * GroundCell - ViewTop, *JumpRangeCellPic, false);
    }
  }
}

void Twb_ManManager::JumpTo(int32_t X, int32_t Y) {
  JumpMode = 0;
  if (JumpRange == 0 || !MyRole) return;
  const int32_t col = X / GroundCell, row = Y / GroundCell;
  const int32_t ownCol = MyRole->FPosX / GroundCell, ownRow = MyRole->FPosY / GroundCell;
  if (GroundCellBlocked(col, row) || (col == ownCol && row == ownRow)) return;
  if (std::abs(col - ownCol) + std::abs(row - ownRow) <= JumpRange && MsgSender)
    MsgSender->SendFollowerPosition(uint16_t(MyRole->FPosX), uint16_t(MyRole->FPosY), uint16_t(X), uint16_t(Y));
  JumpRange = 0;
}
