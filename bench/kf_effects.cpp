// The martial-art effects.
//  - SlotSearch/Index and /Scan: 2,000 effect slots, frames of 500
//    look-ups of which 90 % find a slot (by art, variant and owner below 251
//    slots, by art above), through the slot index and through the plain scan
//    of the slots it replaces. Items are look-ups.
//  - BattleFrame/250x3: one drawn frame of 250 effects in flight, each
//    drawing three additive 200 x 200 pictures onto the back buffer (the
//    20 ms tick's budget). Items are effects.
//  - FirstShowing: loading a new effect of 100 distinct pictures spread over
//    the nine picture archives (read, parse, resolve) and its first step.
//    Items are effects.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KFHandle.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/kungfu/ZOV_PureShow.h"
#include "testkit/data_folder.h"
#include "testkit/kf_effect_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/table_writers.h"

#include "quick_run.h"

namespace {

struct Effects {
  ScopedDataFolder Data;
  Effects() {
    WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
    WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
    // Effect 200101: three 200 x 200 pictures a frame, path kind 0 (drawn
    // at the start); effect 3xxxxx: 100 distinct 20 x 20 pictures.
    KFEffectEntryFields big;
    big.PathKind = 0;
    big.Interval = 35;
    for (int f = 0; f < 6; ++f) {
      KFFrameFields frame;
      for (int p = 0; p < 3; ++p) frame.Pictures.push_back(StripFrame(std::to_string(700 + p), 200, f % 4).Pictures[0]);
      big.Frames.push_back(frame);
    }
    KFEffectEntryFields many;
    many.PathKind = 0;
    for (int f = 0; f < 10; ++f) {
      KFFrameFields frame;
      for (int p = 0; p < 10; ++p)
        frame.Pictures.push_back(StripFrame(std::to_string(800 + f * 10 + p), 20, 0).Pictures[0]);
      many.Frames.push_back(frame);
    }
    MrgWriter kkf;
    kkf.Add("200101", BuildKFEffectEntry(big));
    kkf.Add("000000", BuildKFEffectEntry(many));  // entry 0: unknown arts show it
    kkf.Write(DataFolder + "dat\\KKF.dat");
    std::vector<MrgWriter> pics(9);
    for (int p = 0; p < 3; ++p) pics[1].Add(std::to_string(700 + p), BuildKFStripPicture(200, 4, 0x2104));
    const std::string small = BuildKFStripPicture(20, 1, 0x0841);
    for (int n = 0; n < 100; ++n) pics[size_t(n % 9)].Add(std::to_string(800 + n), small);
    for (int k = 1; k <= 9; ++k)
      pics[size_t(k - 1)].Write(DataFolder + "pic\\KongFu" + (k == 1 ? "" : std::to_string(k)) + ".mrg");
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    OwnRole = std::make_unique<Twb_Role>();
    std::atexit([] {
      PureShow.reset();
      KFManager.reset();
      StageCtrl.reset();
    });
    KFManager = std::make_unique<TVW_KFManager>();
    CachePictures = std::make_unique<Twb_CachePictures>();
    CachePictures->SetLimit(31457280);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
};

Effects& E() {
  static Effects effects;
  return effects;
}

// 1,999 slots in use (the count wraps at 2,000), searched by art; the test
// run fills a tenth of them.
void SlotSearch(benchmark::State& State, bool Scan) {
  E();
  TVW_KFManager& m = *KFManager;
  m.ClearKFEffects();
  std::vector<int32_t> arts;
  int32_t kind = 0;
  const int32_t used = QuickRun() ? 199 : 1999;
  for (int32_t i = 0; i < used; ++i) {
    arts.push_back(100000 + i * 7);
    m.LoadKFEffect(arts.back(), kind, 0, 0);
  }
  std::mt19937 random(5);
  std::vector<int32_t> asks(500 * 64);
  for (int32_t& a : asks)
    a = random() % 10 < 9 ? arts[random() % arts.size()] : 900000 + int32_t(random() % 1000);
  size_t k = 0;
  for (auto _ : State) {
    int64_t sum = 0;
    for (int n = 0; n < 500; ++n, k = (k + 1) % asks.size())
      sum += Scan ? m.FindKFEffectByScan(asks[k], 0, 0) : m.FindKFEffect(asks[k], 0, 0);
    benchmark::DoNotOptimize(sum);
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 500);
}
BENCHMARK_CAPTURE(SlotSearch, Index, false);
BENCHMARK_CAPTURE(SlotSearch, Scan, true);

void BattleFrame(benchmark::State& State) {
  E();
  TVW_KFManager& m = *KFManager;
  m.ClearKFEffects();
  std::vector<int32_t> slots;
  int32_t kind = 0;
  for (int32_t i = 0; i < 250; ++i) slots.push_back(m.LoadKFEffect(200101, kind, 0, i));
  for (auto _ : State) {
    for (int32_t i = 0; i < 250; ++i) {
      m.EffectSpeed = 10;
      m.StartKFEffect(100 + (i * 37) % 600, 100 + (i * 53) % 400, 400, 300, slots[size_t(i)]);
    }
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 250);
}
BENCHMARK(BattleFrame)->Name("BattleFrame/250x3")->Unit(benchmark::kMillisecond);

void FirstShowing(benchmark::State& State) {
  E();
  TVW_KFManager& m = *KFManager;
  int32_t art = 300000;
  int32_t kind = 0;
  for (auto _ : State) {
    State.PauseTiming();
    if (m.EffectCount > 1900) m.ClearKFEffects();
    // Each showing is an art never seen, which the archives lack: it shows
    // entry 0 of dat\KKF.dat, the effect of the 100 pictures.
    ++art;
    State.ResumeTiming();
    const int32_t slot = m.LoadKFEffect(art, kind, 0, 0);
    m.StartKFEffect(400, 300, 500, 300, slot);
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(FirstShowing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
