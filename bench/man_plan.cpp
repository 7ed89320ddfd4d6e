// The own man's walk planning and the teams on the map: one click planned
// around a wall whose only gap lies at the window's edge (window fill, line,
// path search and turns); the jump range drawn at range 40 (about 3300
// additive 16 x 16 cells); the teams rebuilt for 2800 men in 400 parties;
// the look-ups of a team by its leader and of a party by its id through
// their indexes beside the plain scan of the slots. Items are plans, frames,
// rebuilds and look-ups.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_util.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "testkit/data_folder.h"
#include "world/wb_man.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

// A ground of 300 x 300 cells in view from (0, 0), the own man in cell
// (5, 20), a wall in column 25 open only in the window's last row.
struct PlanGround {
  ScopedDataFolder Data;
  ScopedMessageRecorder Boxes;
  PlanGround() {
    for (const char* f : {"pic", "dat"}) Files::ForceDirectories(DataFolder + f);
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FSceneMode = TSceneMode::OpenMap;
    MirtDraw = std::make_unique<TMirt_Draw>();
    MirtDraw->FWidth = MirtDraw->FHeight = 100;
    for (int32_t row = 0; row < 38; ++row) MirtDraw->SetCellBlocked(25 * 16, row * 16, true);
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    ManPathFinder = std::make_unique<Twb_FindPath>();
    ManPathFinder->SetMapSize(51, 39);
    ManPathFinder->SetMaxPathLength(360);
    OwnRole = std::make_unique<Twb_Role>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(1));
    wb_Mans->MyRole->PlaceAt(5 * 16 + 8, 20 * 16 + 8, 4);
  }
  ~PlanGround() {
    wb_Mans.reset();
    OwnRole.reset();
    ManPathFinder.reset();
    MapCtrl.reset();
    MirtDraw.reset();
    SceneCtrl.reset();
    BackBuffer.reset();
  }
};

void PlanClick(benchmark::State& State) {
  PlanGround ground;
  wb_Mans->PlanWalkGround(45 * 16 + 8, 20 * 16 + 8);
  if (wb_Mans->PathState != 1) throw std::logic_error("the click should need a route");
  for (auto _ : State) {
    wb_Mans->MyRole->PlaceAt(5 * 16 + 8, 20 * 16 + 8, 4);
    wb_Mans->PlanWalkGround(45 * 16 + 8, 20 * 16 + 8);
    benchmark::DoNotOptimize(wb_Mans->PathState);
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(PlanClick);

void DrawJumpRange(benchmark::State& State) {
  PlanGround ground;
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  wb_Mans->MyRole->PlaceAt(400, 300, 4);
  wb_Mans->JumpMode = 1;
  for (auto _ : State) {
    wb_Mans->JumpRange = 40;
    wb_Mans->DrawJumpRange(0, 0);
    benchmark::DoNotOptimize(BackBuffer->ScanLine(300)[400]);
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(DrawJumpRange);

// 2800 men on the map, each 7 in one of 400 parties led by its first.
struct TeamsOnMap {
  TeamsOnMap() {
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PartyManager = std::make_unique<Twb_PartyManager>();
    GroupManager = std::make_unique<Twb_GroupManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    for (int32_t i = 0; i < 2800; ++i) {
      const int32_t id = 10000 + i;
      Twb_Man* man = wb_Mans->GetMan(wb_Mans->AddMan(id));
      if (!man || !man->FPlayer) throw std::logic_error("every man should have his record");
      const uint16_t party = uint16_t(1 + i / 7);
      if (i % 7 == 0) {
        Twb_Party* p = PartyManager->GetParty(PartyManager->Add(party));
        p->SetLeaderAndName(man->FPlayer, "team");
      }
      man->FPlayer->FPartyId = int16_t(party);
    }
    wb_Mans->MyRole = wb_Mans->FindMan(10000);
  }
  ~TeamsOnMap() {
    GroupManager.reset();
    wb_Mans.reset();
    PartyManager.reset();
    PlayerManager.reset();
  }
};

void RebuildGroups(benchmark::State& State) {
  TeamsOnMap teams;
  for (auto _ : State) {
    GroupManager->Clear();
    GroupManager->RebuildGroups();
  }
  if (GroupManager->FCount != 400) throw std::logic_error("every party should have its team");
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(RebuildGroups);

// Arg 1: through the index; 0: the plain scan.
void IndexOfGroup(benchmark::State& State) {
  TeamsOnMap teams;
  GroupManager->RebuildGroups();
  const bool indexed = State.range(0) != 0;
  int32_t leader = 10000;
  for (auto _ : State) {
    benchmark::DoNotOptimize(indexed ? GroupManager->IndexOfGroup(leader) : GroupManager->IndexOfGroupByScan(leader));
    leader = leader >= 12793 ? 10000 : leader + 7;
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(IndexOfGroup)->Arg(0)->Arg(1);

void IndexOfParty(benchmark::State& State) {
  TeamsOnMap teams;
  const bool indexed = State.range(0) != 0;
  uint16_t party = 1;
  for (auto _ : State) {
    benchmark::DoNotOptimize(indexed ? PartyManager->IndexOf(party) : PartyManager->IndexOfByScan(party));
    party = party >= 400 ? 1 : uint16_t(party + 1);
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(IndexOfParty)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
