// The own child following the player along searched paths: on the map
// ground (16-px cells), on a ship's deck (20-px cells of the scene's block
// map) and on a headquarters grid (diamond cells). The first leg is walked at
// once; the manager's tick walks the others as the child comes to a stand.
// The path is copied out of the shared finder: another search (the player's
// own, a later one) overwrites the finder before the child walks its legs.
#include <exception>

#include "engine/wb_util.h"
#include "scene/building_grid.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"
#include "scene/game_input.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "social/family/children.h"
#include "world/vehicle_state.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"

namespace {

constexpr int32_t GroundCellPx = 16, DeckCellPx = 20;
constexpr int32_t GroundCols = 51, GroundRows = 39;
constexpr int32_t DeckCols = 41, DeckRows = 31;
constexpr int32_t FollowSpot = 60;

// A free spot within Distance of (X, Y); false when there is none.
bool FreeSpotNear(int32_t X, int32_t Y, uint8_t Direction, int32_t& OutX, int32_t& OutY) {
  OutX = X;
  OutY = Y;
  return FindFreeSpotAround(X, Y, FollowSpot, OutX, OutY, Direction);
}

int32_t CameraLeft() { return MapCtrl ? MapCtrl->FViewLeft : 0; }
int32_t CameraTop() { return MapCtrl ? MapCtrl->FViewTop : 0; }

bool InsideWindow(int32_t Col, int32_t Row, int32_t Cols, int32_t Rows) {
  return Col >= 0 && Row >= 0 && Col < Cols && Row < Rows;
}

// The player walks his ship at sea: the child's direct move steers the ship
// as well.
bool PlayerAtSea() { return VehicleState().AtSea(); }

}  // namespace

bool TDorv_ChildManager::IsBlockedByObject(int32_t Col, int32_t Row) {
  return Twb_ManManager::IsPlacedObjectCell(Col, Row);
}

void TDorv_ChildManager::FollowOwnMan(int32_t X, int32_t Y, uint8_t Direction) {
  if (!FOwnChild || FOwnChild->Mode != 0) return;
  int32_t x = X, y = Y;
  switch (SceneMode()) {
    case TSceneMode::OpenMap:
      if (FreeSpotNear(X, Y, Direction, x, y)) WalkOwnChildOnGround(x, y);
      break;
    case TSceneMode::Town:
    case TSceneMode::HomeGrounds:
      if (FreeSpotNear(X, Y, Direction, x, y)) FOwnChild->WalkTo(x, y);
      break;
    case TSceneMode::HqMap:
      FreeSpotNear(X, Y, Direction, x, y);
      WalkOwnChildOnGrid(x, y);
      break;
    default:
      break;
  }
}

void TDorv_ChildManager::FollowOwnManOnBlocks(int32_t X, int32_t Y, uint8_t Direction) {
  if (!FOwnChild) return;
  int32_t x = X, y = Y;
  FreeSpotNear(X, Y, Direction, x, y);
  WalkOwnChildOnBlocks(x, y);
}

void TDorv_ChildManager::DeckWalkOfMan(int32_t ManId, int32_t X, int32_t Y, uint8_t Direction) {
  if (ManId == OwnPlayerId())
    FollowOwnManOnBlocks(X, Y, Direction);
  else
    MoveChildOnBoat(1, ManId, Direction, X, Y);
}

// A new walk replaces the legs left of an earlier path: without this the
// path step would take the child back onto the old path once it stands.
void TDorv_ChildManager::EndEarlierPath() {
  if (OwnPathStep >= 1) OwnPathStep = -1;
}

void TDorv_ChildManager::MoveOwnChildDirect(int32_t X, int32_t Y) {
  if (!FOwnChild) return;
  if (PlayerAtSea()) {
    FOwnChild->WalkOnBoatTo(X, Y);
    VehicleState().SendSailTo(X, Y);
  } else {
    FOwnChild->WalkTo(X, Y);
  }
}

bool TDorv_ChildManager::SearchOnCells(bool Deck, int32_t X, int32_t Y) {
  Twb_FindPath* finder = Deck ? ChildPathFinderSmall.get() : ChildPathFinder.get();
  const int32_t size = Deck ? DeckCellPx : GroundCellPx;
  const int32_t cols = Deck ? DeckCols : GroundCols, rows = Deck ? DeckRows : GroundRows;
  const int32_t fromX = Deck ? FOwnChild->DeckX : FOwnChild->X;
  const int32_t fromY = Deck ? FOwnChild->DeckY : FOwnChild->Y;
  const int32_t left = CameraLeft() / size, top = CameraTop() / size;
  const int32_t a1 = fromX / size - left, b1 = fromY / size - top;
  const int32_t a2 = X / size - left, b2 = Y / size - top;
  auto direct = [&](int32_t ToX, int32_t ToY) {
    if (Deck)
      FOwnChild->WalkOnBoatTo(ToX, ToY);
    else
      MoveOwnChildDirect(ToX, ToY);
  };
  if (a1 == a2 && b1 == b2) {
    direct(X, Y);
    if (Deck) OwnPathStep = -1;
    return true;
  }
  // Without a finder, or with either end outside the window, the search
  // fails: the caller walks straight.
  if (!finder || !InsideWindow(a1, b1, cols, rows) || !InsideWindow(a2, b2, cols, rows)) return false;
  if (finder->Cols != cols || finder->Rows != rows) finder->SetMapSize(cols, rows);
  if (!Deck) Twb_ManManager::MarkPlacedObjectCells(left, top, cols, rows, FTakenCells);
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < cols; ++c) {
      const size_t i = size_t(r * cols + c);
      const bool blocked =
          Deck ? SceneHandle && SceneHandle->FRows > 0 && SceneHandle->IsCellBlocked(top + r, left + c)
               : (MirtDraw && MirtDraw->Width() > 0 && MirtDraw->IsCellBlocked(left + c, top + r)) ||
                     FTakenCells[i] != 0;
      finder->Cells[i] = blocked ? -1 : 0;
    }

  finder->BuildLinePath(a1, b1, a2, b2);
  const int32_t lineCount = finder->Count;
  const TPoint lineEnd = lineCount > 0 ? finder->Points[size_t(lineCount - 1)] : TPoint{a1, b1};
  if (lineCount >= 2 && lineEnd.X == a2 && lineEnd.Y == b2) {
    direct(X, Y);
    return true;
  }
  auto stopOnLine = [&] {
    if (lineCount >= 2) direct((left + lineEnd.X) * size + size / 2, (top + lineEnd.Y) * size + size / 2);
    return true;
  };
  if (finder->Cells[size_t(b2 * cols + a2)] == -1) return stopOnLine();
  if (!finder->FindPath(a1, b1, a2, b2)) return stopOnLine();
  finder->MarkTurns();
  if (finder->TurnCount <= 1) {
    direct(X, Y);
    if (Deck) OwnPathStep = -1;
    return true;
  }
  // The turns' cell centres, kept for the later legs.
  OwnPathCount = 0;
  for (int32_t k = 0; k < finder->TurnCount && size_t(k) < OwnPath.size(); ++k) {
    const TPoint& cell = finder->Points[size_t(finder->Turns[size_t(k)])];
    OwnPath[size_t(OwnPathCount++)] = {(left + cell.X) * size + size / 2, (top + cell.Y) * size + size / 2};
  }
  direct(OwnPath[1].X, OwnPath[1].Y);
  OwnTargetX = X;
  OwnTargetY = Y;
  OwnPathStep = 1;
  return true;
}

void TDorv_ChildManager::WalkOwnChildOnGround(int32_t X, int32_t Y) {
  if (!FOwnChild) return;
  EndEarlierPath();
  bool done = false;
  try {
    done = SearchOnCells(false, X, Y);
  } catch (const std::exception&) {
  }
  if (!done) FOwnChild->WalkTo(X, Y);
}

void TDorv_ChildManager::WalkOwnChildOnBlocks(int32_t X, int32_t Y) {
  if (!FOwnChild) return;
  EndEarlierPath();
  bool done = false;
  try {
    done = SearchOnCells(true, X, Y);
  } catch (const std::exception&) {
  }
  if (!done) FOwnChild->WalkTo(X, Y);
}

void TDorv_ChildManager::WalkOwnChildOnGrid(int32_t X, int32_t Y) {
  if (!FOwnChild) return;
  EndEarlierPath();
  const TLayoutEditor* grid = BuildingLayout(TSceneMode::HqMap);
  Twb_FindDiamondPath* finder = ChildDiamondPathFinder.get();
  const TPoint own{FOwnChild->X, FOwnChild->Y}, target{X, Y};
  int32_t u1 = 0, v1 = 0, u2 = 0, v2 = 0;
  if (grid) {
    grid->PixelToCell(own.X, own.Y, u1, v1);
    grid->PixelToCell(X, Y, u2, v2);
  }
  if ((u1 == u2 && v1 == v2) || !grid || !finder) {
    FOwnChild->WalkTo(X, Y);
    OwnPathStep = -1;
    return;
  }
  int32_t count = 0;
  auto add = [&](const TPoint& P) {
    if (size_t(count) < OwnPath.size()) OwnPath[size_t(count++)] = P;
  };
  try {
    int32_t u0, v0;
    BuildingWindowCorner(*grid, CameraLeft(), CameraTop(), u0, v0);
    if (finder->XCount != BuildingWindow || finder->YCount != BuildingWindow)
      finder->SetMapSize(BuildingWindow, BuildingWindow);
    finder->ClearSearch();
    for (int32_t i = 0; i < BuildingWindow; ++i)
      for (int32_t j = 0; j < BuildingWindow; ++j)
        finder->SetCell(i, j, grid->IsCellBlocked(u0 + i, v0 + j) ? 1 : 0);
    if (finder->FindPath(u1 - u0, v1 - v0, u2 - u0, v2 - v0)) {
      // From the child's end toward the target; the target's own cell (the
      // list's first) stands for the target itself.
      TPoint anchor = own, candidate = own;
      grid->SnapToCell(candidate.X, candidate.Y);
      for (int32_t k = finder->TurnCount - 1; k >= 1; --k) {
        const TPoint& cell = finder->Turns[size_t(k)];
        TPoint p;
        grid->CellToPixel(u0 + cell.X, v0 + cell.Y, p.X, p.Y);
        if (!IsBuildingLineClear(*grid, anchor, p)) {
          add(candidate);
          anchor = candidate;
        }
        candidate = p;
      }
      if (!IsBuildingLineClear(*grid, anchor, target)) add(candidate);
      add(target);
    } else {
      TPoint step;
      if (LastFreeBuildingStep(*grid, own, target, step)) add(step);
    }
  } catch (const std::exception&) {
    FOwnChild->WalkTo(X, Y);
    OwnPathStep = -1;
    return;
  }
  OwnPathCount = count;
  if (count == 0) return;
  FOwnChild->WalkTo(OwnPath[0].X, OwnPath[0].Y);
  OwnPathStep = count >= 2 ? 1 : -1;
}

void TDorv_ChildManager::StepOwnPath() {
  if (!FOwnChild || FOwnChild->Action != TDorv_ChildMan::Stand || OwnPathStep < 1) return;
  switch (SceneMode()) {
    case TSceneMode::OpenMap:
    case TSceneMode::Town: {
      const bool ground = SceneMode() == TSceneMode::OpenMap;
      ++OwnPathStep;
      if (OwnPathStep >= OwnPathCount) {
        if (ground)
          MoveOwnChildDirect(OwnTargetX, OwnTargetY);
        else
          FOwnChild->WalkTo(OwnTargetX, OwnTargetY);
        OwnPathStep = -1;
      } else {
        const TPoint& p = OwnPath[size_t(OwnPathStep)];
        if (ground)
          MoveOwnChildDirect(p.X, p.Y);
        else
          FOwnChild->WalkTo(p.X, p.Y);
      }
      break;
    }
    case TSceneMode::HqMap:
    case TSceneMode::HomeGrounds:
      if (OwnPathStep < OwnPathCount) {
        FOwnChild->WalkTo(OwnPath[size_t(OwnPathStep)].X, OwnPath[size_t(OwnPathStep)].Y);
        ++OwnPathStep;
      } else {
        OwnPathStep = -1;
      }
      break;
    default:
      break;
  }
}
