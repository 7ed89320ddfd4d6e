// One tick of the main timer with an empty frame: the stage controller in the
// login stage (nothing of its own to draw), the frame cleared, the stage's
// frame picture cleared, the housekeeping and the presentation to a headless
// display. The tick budget is 20 ms; the target is at most 0.5 ms of
// processor time. Items are ticks; "median_us" is the median processor time
// of one tick over 1,000 ticks.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "platform/app.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "testkit/client_install.h"

namespace {

double CpuMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

void MainTick(benchmark::State& State) {
  ClientInstall install;
  HeadlessApp app;
  Form1 = std::make_unique<TForm1>(app, std::vector<std::string>{"-gwsip", "h", "-gwsport", "1"});
  Form1->FormCreate();
  Form1->AppActivate();
  StageCtrl->LeaveStage();  // from the opening picture to the empty login stage

  std::vector<double> samples;
  samples.reserve(1000);
  for (auto _ : State) {
    install.Clock().Advance(20);
    const double start = CpuMicroseconds();
    Form1->DXTimer1Timer();
    if (samples.size() < 1000) samples.push_back(CpuMicroseconds() - start);
  }
  while (samples.size() < 1000) {
    install.Clock().Advance(20);
    const double start = CpuMicroseconds();
    Form1->DXTimer1Timer();
    samples.push_back(CpuMicroseconds() - start);
  }
  std::nth_element(samples.begin(), samples.begin() + 500, samples.end());
  State.counters["median_us"] = samples[500];
  State.SetItemsProcessed(State.iterations());
  Form1->FormDestroy();
  Form1.reset();
}

}  // namespace

BENCHMARK(MainTick)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
