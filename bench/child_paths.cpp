// The own child's path searches: on the ground, a serpentine maze filling the
// 51 x 39 window (walls every eighth column, open at alternate ends: a path of
// about 280 cells, within the finder's 360) walked from its left end to its
// right end, with 200 work areas placed in its corridors (each taking its
// cells, the corridors left open along their right edge); on a headquarters
// grid, a wall with one gap, searched with the 6-px line tests of the way
// points. Items are searches.
//
// The ground search takes the placed objects' cells from a mask built once
// per search (MarkPlacedObjectCells); the per-cell reference asks
// IsBlockedByObject for each of the window's 1989 cells, every question
// going over all 200 objects. Both blocked-cell fills are measured apart,
// and their maps are compared once before measuring.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>
#include <stdexcept>

#include "engine/wb_file.h"
#include "engine/wb_util.h"
#include "housing/KDraw.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "social/family/children.h"
#include "testkit/blocked_cells.h"
#include "testkit/child_world.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"

namespace {

struct ChildPathWorld {
  ChildWorld World;
  ScopedMessageRecorder Boxes;
  TDorv_ChildMan* Own = nullptr;
  ChildPathWorld() {
    Files::ForceDirectories(DataFolder + "pic");
    MirtDraw = std::make_unique<TMirt_Draw>();
    MirtDraw->FWidth = MirtDraw->FHeight = 100;
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    ChildPathFinder = std::make_unique<Twb_FindPath>();
    ChildPathFinder->SetMapSize(51, 39);
    ChildPathFinder->SetMaxPathLength(360);
    ChildDiamondPathFinder = std::make_unique<Twb_FindDiamondPath>();
    ChildDiamondPathFinder->SetMapSize(28, 28);
    ChildDiamondPathFinder->SetMaxPathLength(224);
    Own = ChildManager->GetChild(ChildManager->AddChild(TDorv_ChildMan::ChildIdOf(ChildWorld::OwnId)));
  }
  ~ChildPathWorld() {
    ChildDiamondPathFinder.reset();
    ChildPathFinder.reset();
    MapCtrl.reset();
    MirtDraw.reset();
    HqLayout.reset();
    SceneHandle.reset();
  }
};

constexpr int32_t MazeCols = 51, MazeRows = 39, MazeObjects = 200;

// The maze's walls and its 200 tree work areas: 40 on each of the first five
// walls, each block of 5 x 2 cells from the wall into the corridor to its
// right, at rows 2 to 36, so the corridor's right columns and its end rows
// stay open. A tree's two unset blocks lie at the window's first cells
// (columns 0-4, rows 0-1): the walk starts below them.
struct ChildMaze {
  ChildMaze() {
    SceneCtrl->FSceneMode = TSceneMode::OpenMap;
    for (int32_t col = 5; col < 50; col += 8)
      for (int32_t row = 0; row < MazeRows; ++row) {
        const bool gapAtBottom = (col / 8) % 2 == 0;
        if ((gapAtBottom && row == 38) || (!gapAtBottom && row == 0)) continue;
        MirtDraw->SetCellBlocked(col * 16, row * 16, true);
      }
    ItemNpcManager = std::make_unique<TDorv_ItemNpcManager>();
    ItemNpcManager->LoadPictures(WorkAreaKind);
    for (int32_t n = 0; n < MazeObjects; ++n) {
      const int32_t wall = 5 + 8 * (n % 5), row = 2 + (n / 5) % 34;
      ItemNpcManager->AddItem(1000 + n, WorkAreaKind, wall * 16 + 24, row * 16 + 20, 1, 1);
    }
  }
  ~ChildMaze() { ItemNpcManager.reset(); }
};

// The window's blocked cells as the search fills them: the ground's blocks
// and the placed objects' mask.
void FillFromMask(std::vector<uint8_t>& Mask, std::vector<uint8_t>& Blocked) {
  Twb_ManManager::MarkPlacedObjectCells(0, 0, MazeCols, MazeRows, Mask);
  for (int32_t r = 0; r < MazeRows; ++r)
    for (int32_t c = 0; c < MazeCols; ++c) {
      const size_t i = size_t(r * MazeCols + c);
      Blocked[i] = MirtDraw->IsCellBlocked(c, r) || Mask[i] != 0;
    }
}

// The same from the per-cell reference.
void FillCellByCell(std::vector<uint8_t>& Blocked) {
  for (int32_t r = 0; r < MazeRows; ++r)
    for (int32_t c = 0; c < MazeCols; ++c)
      Blocked[size_t(r * MazeCols + c)] =
          MirtDraw->IsCellBlocked(c, r) || TDorv_ChildManager::IsBlockedByObject(c, r);
}

void CheckFillsAgree() {
  std::vector<uint8_t> mask, a(size_t(MazeCols * MazeRows)), b(a.size());
  FillFromMask(mask, a);
  FillCellByCell(b);
  if (a != b) throw std::logic_error("the mask and the per-cell answers differ");
  int32_t taken = 0;
  for (uint8_t m : mask) taken += m;
  if (taken == 0) throw std::logic_error("the work areas should take cells");
}

void BlockedCellsFromMask(benchmark::State& State) {
  ChildPathWorld w;
  ChildMaze maze;
  CheckFillsAgree();
  std::vector<uint8_t> mask, blocked(size_t(MazeCols * MazeRows));
  for (auto _ : State) {
    FillFromMask(mask, blocked);
    benchmark::DoNotOptimize(blocked.data());
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(BlockedCellsFromMask);

void BlockedCellsCellByCell(benchmark::State& State) {
  ChildPathWorld w;
  ChildMaze maze;
  std::vector<uint8_t> blocked(size_t(MazeCols * MazeRows));
  for (auto _ : State) {
    FillCellByCell(blocked);
    benchmark::DoNotOptimize(blocked.data());
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(BlockedCellsCellByCell);

void WalkOwnChildOnGround(benchmark::State& State) {
  ChildPathWorld w;
  ChildMaze maze;
  for (auto _ : State) {
    w.Own->PlaceAt(1 * 16 + 8, 3 * 16 + 8, 4);
    ChildManager->WalkOwnChildOnGround(49 * 16 + 8, 37 * 16 + 8);
    if (ChildManager->OwnPathStep != 1) throw std::logic_error("the maze should need a path");
    ChildManager->OwnPathStep = 0;
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(WalkOwnChildOnGround);

void WalkOwnChildOnGrid(benchmark::State& State) {
  ChildPathWorld w;
  SceneCtrl->FSceneMode = TSceneMode::HqMap;
  LoadOpenHeadquartersGrid(2900, 2900);
  const TPoint start = HeadquartersCellCentre(60, 60), target = HeadquartersCellCentre(60, 66);
  MapCtrl->FViewLeft = start.X - 400;
  MapCtrl->FViewTop = start.Y - 300;
  for (int32_t u = 40; u <= 65; ++u) HqLayout->SetCellBlocked(u, 63, true);
  for (auto _ : State) {
    w.Own->PlaceAt(start.X, start.Y, 4);
    ChildManager->WalkOwnChildOnGrid(target.X, target.Y);
    if (ChildManager->OwnPathStep != 1) throw std::logic_error("the wall should need way points");
    ChildManager->OwnPathStep = 0;
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(WalkOwnChildOnGrid);

}  // namespace

BENCHMARK_MAIN();
