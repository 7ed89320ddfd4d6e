// The lotto's wheel expansion. The worker's enumeration with its batched
// hand-over (one lock per 256 groups) beside a reference that takes the
// lock once per group (target: at least 5 times the reference's groups per
// second); the frame tick's share of groups appended to the preview
// (budget: 2 ms, a tenth of the 20 ms tick); and how long a stop takes to
// be answered by a worker that waits on a full queue (target: 1 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "games/luck/lotto_wheel.h"
#include "games/luck/lotto_window.h"

namespace {

const std::vector<uint8_t> TwentyNumbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
const int64_t TwentyGroups = 38760;

void BM_WorkerBatched(benchmark::State& State) {
  std::vector<TLottoGroup> taken;
  for (auto _ : State) {
    TLottoGroupQueue queue;
    TB_AddComposeNums worker(queue);
    worker.FNumbers1 = TwentyNumbers;
    worker.Start();
    bool finished = false;
    int64_t groups = 0;
    while (!finished) {
      queue.Take(taken, TB_SelectNumForm::GroupsPerTick, finished);
      groups += int64_t(taken.size());
    }
    worker.Stop();
    benchmark::DoNotOptimize(groups);
  }
  State.SetItemsProcessed(State.iterations() * TwentyGroups);
}
BENCHMARK(BM_WorkerBatched)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: every group handed over under the lock on its own.
void BM_ReferenceLockPerGroup(benchmark::State& State) {
  for (auto _ : State) {
    std::mutex lock;
    std::deque<TLottoGroup> queue;
    bool done = false;
    std::thread producer([&] {
      TLottoGroupEnumerator groups = WheelGroups(2, TwentyNumbers, {}, 0);
      TLottoGroup group{};
      while (groups.Next(group)) {
        const std::lock_guard<std::mutex> hold(lock);
        queue.push_back(group);
      }
      const std::lock_guard<std::mutex> hold(lock);
      done = true;
    });
    int64_t groups = 0;
    for (bool finished = false; !finished;) {
      const std::lock_guard<std::mutex> hold(lock);
      groups += int64_t(queue.size());
      queue.clear();
      finished = done;
    }
    producer.join();
    benchmark::DoNotOptimize(groups);
  }
  State.SetItemsProcessed(State.iterations() * TwentyGroups);
}
BENCHMARK(BM_ReferenceLockPerGroup)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame tick's share: GroupsPerTick groups the worker handed over
// appended to the preview with their labels.
void BM_FrameTickAppends(benchmark::State& State) {
  TB_SelectNumForm window;
  window.TabClick(2);
  for (uint8_t n = 1; n <= 20; ++n) window.SetSlotNumber(n - 1, n);
  for (auto _ : State) {
    State.PauseTiming();
    window.ExpandClick();  // 38760 groups through the worker
    // Time for the worker to fill the queue up to its bound.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    State.ResumeTiming();
    window.TakeExpandedGroups();
    State.PauseTiming();
    window.StopClick();
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * int64_t(TB_SelectNumForm::GroupsPerTick));
}
BENCHMARK(BM_FrameTickAppends)->Unit(benchmark::kMicrosecond);

// A stop asked of a worker that waits for room in a full queue.
void BM_StopAnswered(benchmark::State& State) {
  std::vector<TLottoGroup> taken;
  for (auto _ : State) {
    TLottoGroupQueue queue;
    TB_AddComposeNums worker(queue);
    for (uint8_t n = 1; n <= 49; ++n) worker.FNumbers1.push_back(n);
    worker.Start();
    bool finished = false;
    do queue.Take(taken, 1, finished);
    while (taken.empty());
    const auto start = std::chrono::steady_clock::now();
    worker.Stop();
    State.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_StopAnswered)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
