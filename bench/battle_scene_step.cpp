// The battle scene step with a full battle: 250 + 250 present fighters,
// 1,501 standing buildings (none of them a tower about to shoot) and 100
// camp-1 fighters whose art call-out plays in its own effect slot (20 x 20
// pictures, the effect never finishing, so every step redraws them), beside
// the plain loop over the same records that only tests what the step tests.
// Items are steps.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/kungfu/ZOV_PureShow.h"
#include "testkit/battle_bodies.h"
#include "testkit/battle_fixture.h"
#include "testkit/data_folder.h"
#include "testkit/kf_effect_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/table_writers.h"

namespace {

constexpr int32_t kCallOutArt = 100101;

struct Effects {
  ScopedDataFolder Data;
  Effects() {
    WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
    WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
    KFEffectEntryFields callOut;
    callOut.PathKind = 0;
    for (int f = 0; f < 12; ++f) callOut.Frames.push_back(StripFrame("501", 20, f % 4));
    MrgWriter kkf;
    kkf.Add(std::to_string(kCallOutArt), BuildKFEffectEntry(callOut));
    kkf.Write(DataFolder + "dat\\KKF.dat");
    MrgWriter pictures;
    pictures.Add("501", BuildKFStripPicture(20, 4, 0x0841));
    pictures.Write(DataFolder + "pic\\KongFu.mrg");
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    OwnRole = std::make_unique<Twb_Role>();
    std::atexit([] {
      PureShow.reset();
      KFManager.reset();
      StageCtrl.reset();
    });
    KFManager = std::make_unique<TVW_KFManager>();
    KFManager->EffectSpeed = 10;
    CachePictures = std::make_unique<Twb_CachePictures>();
    CachePictures->SetLimit(16 << 20);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
};

void FillBattle(BattleFixture& Battle) {
  TDZ_Fight& fight = Battle.Fight();
  for (int i = 0; i < 250; ++i) {
    Human& one = Battle.CampOne(i, 1001 + i, uint8_t(10 + i % 50), uint8_t(10 + i / 50));
    if (i < 100) {
      one.FCallOutArt = kCallOutArt;
      one.FCallOutText.Set("call-out");
    }
    Battle.CampTwo(i, CampTwoId(i, 1), uint8_t(100 + i % 50), uint8_t(100 + i / 50));
  }
  fight.FBuildingCount = 1501;
  for (int i = 0; i <= 1500; ++i) {
    BuildingRd& b = fight.FBuildings[i];
    b.Present = 1;
    b.Kind = uint16_t(i % 10 == 0 ? 45006 : 45001);
    b.X = uint16_t(i % 250);
    b.Y = uint16_t(i / 250);
  }
  for (int x = 0; x < 250; ++x)
    for (int y = 0; y < 250; ++y) {
      fight.Cell(x, y).FPixelX = (x - y) * 48 + 400;
      fight.Cell(x, y).FPixelY = (x + y) * 16 - 200;
    }
  fight.MergeActorLists();
}

void BM_SceneStep(benchmark::State& State) {
  static Effects effects;
  DZ = std::make_unique<TDZ>();
  {
    BattleFixture battle;
    FillBattle(battle);
    for (auto _ : State) DZ->StepScene();
  }
  DZ.reset();
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(BM_SceneStep)->Unit(benchmark::kMicrosecond);

// Reference: the records read in a plain loop with the step's tests and no
// launch, call-out or clock.
void BM_SceneStepReference(benchmark::State& State) {
  DZ = std::make_unique<TDZ>();
  {
    BattleFixture battle;
    FillBattle(battle);
    const TDZ_Fight& fight = battle.Fight();
    for (auto _ : State) {
      int32_t due = 0;
      for (int i = 0; i < fight.FSlotCount1; ++i) {
        const Human& f = fight.FFighters1[i];
        due += f.FPresent && (f.FActionArg == 2 || f.FCallOutArt != 0);
      }
      for (int i = 0; i < fight.FSlotCount2; ++i) due += fight.FFighters2[i].FPresent && fight.FFighters2[i].FActionArg == 2;
      for (int i = 0; i < fight.FBuildingCount; ++i) {
        const BuildingRd& b = fight.FBuildings[i];
        due += b.Present && b.State != 2 && b.ShotState != 0;
      }
      benchmark::DoNotOptimize(due);
    }
  }
  DZ.reset();
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(BM_SceneStepReference)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
