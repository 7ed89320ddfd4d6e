// The own child's path searches: on the ground, a serpentine maze filling the
// 51 x 39 window (walls every eighth column, open at alternate ends: a path of about 280 cells, within the finder's 360) walked
// from its left end to its right end; on a headquarters grid, a wall with one
// gap, searched with the 6-px line tests of the way points. Items are
// searches.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "engine/wb_file.h"
#include "engine/wb_util.h"
#include "housing/KDraw.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "social/family/children.h"
#include "testkit/child_world.h"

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
  }
};

void WalkOwnChildOnGround(benchmark::State& State) {
  ChildPathWorld w;
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  for (int32_t col = 5; col < 50; col += 8)
    for (int32_t row = 0; row < 39; ++row) {
      const bool gapAtBottom = (col / 8) % 2 == 0;
      if ((gapAtBottom && row == 38) || (!gapAtBottom && row == 0)) continue;
      MirtDraw->SetCellBlocked(col * 16, row * 16, true);
    }
  for (auto _ : State) {
    w.Own->PlaceAt(1 * 16 + 8, 1 * 16 + 8, 4);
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
  HqLayout = std::make_unique<TMirt_KDraw>();
  constexpr int32_t P = TLayoutEditor::CellPixels;
  MapCtrl->FViewTop = 10 * P;
  for (int32_t v = 1; v <= 15; ++v) HqLayout->SetCellBlocked(10, v, true);
  for (auto _ : State) {
    w.Own->PlaceAt(5 * P + P / 2, 10 * P + P / 2, 4);
    ChildManager->WalkOwnChildOnGrid(20 * P + P / 2, 12 * P + P / 2);
    if (ChildManager->OwnPathStep != 1) throw std::logic_error("the wall should need way points");
    ChildManager->OwnPathStep = 0;
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(WalkOwnChildOnGrid);

}  // namespace

BENCHMARK_MAIN();
