// The reach search between the own man and another on the ground: men 40
// columns apart on open ground, and a wall with one gap at the window's edge
// that makes both sides flood most of the 45 x 34 window. The search is the
// plain two-sided flood itself, with nothing to compare it with. Items are
// searches.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_scene.h"
#include "testkit/data_folder.h"
#include "world/wb_man.h"

namespace {

struct ReachGround {
  ScopedDataFolder Data;
  ScopedMessageRecorder Boxes;
  explicit ReachGround(bool Walled) {
    for (const char* f : {"pic", "dat"}) Files::ForceDirectories(DataFolder + f);
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FSceneMode = TSceneMode::OpenMap;
    MirtDraw = std::make_unique<TMirt_Draw>();
    MirtDraw->FWidth = MirtDraw->FHeight = 100;
    if (Walled)
      for (int32_t row = 0; row < 300; ++row)
        if (row != 35) MirtDraw->SetCellBlocked(120 * 16, row * 16, true);
    wb_Mans = std::make_unique<Twb_ManManager>();
    Put(1, 100, 50);
    Put(2, 140, 50);
    wb_Mans->MyRole = wb_Mans->FindMan(1);
  }
  ~ReachGround() {
    wb_Mans.reset();
    MirtDraw.reset();
    SceneCtrl.reset();
  }
  static void Put(int32_t Id, int32_t Col, int32_t Row) {
    Twb_Man* man = wb_Mans->GetMan(wb_Mans->AddMan(Id));
    man->FPosX = Col * 16 + 8;
    man->FPosY = Row * 16 + 8;
  }
};

void CanReach(benchmark::State& State) {
  ReachGround ground(State.range(0) != 0);
  if (!wb_Mans->CanReach(2)) throw std::logic_error("the men should reach each other");
  for (auto _ : State) benchmark::DoNotOptimize(wb_Mans->CanReach(2));
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(CanReach)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
