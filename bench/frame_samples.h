#pragma once
// Timing of the benchmarks held to a frame budget: each timed step is one
// sample of processor time, and the median and the 99th percentile of at
// least a fixed number of samples are reported (in microseconds) as the
// counters median_us and p99_us, however few iterations the benchmark
// library asks for. The test run only checks that each benchmark runs: it
// sets HOX_BENCH_SAMPLES to take fewer samples (its figures mean nothing
// under the sanitizers anyway).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

class FrameSamples {
public:
  explicit FrameSamples(size_t Count) : FCount(std::min(Count, SampleLimit())) { FTimes.reserve(FCount); }

  // Times Work as one sample.
  template <class Fn>
  void Time(Fn&& Work) {
    const double start = CpuMicroseconds();
    Work();
    FTimes.push_back(CpuMicroseconds() - start);
  }

  // Runs Step (which times its work with Time) once per iteration, then
  // until Count samples were taken, and reports the counters.
  template <class Fn>
  void Run(benchmark::State& State, Fn&& Step) {
    for (auto _ : State) Step();
    while (FTimes.size() < FCount) Step();
    State.counters["median_us"] = Percentile(0.5);
    State.counters["p99_us"] = Percentile(0.99);
  }

  double Percentile(double Fraction) const {
    if (FTimes.empty()) return 0;
    std::vector<double> times = FTimes;
    const size_t k = std::min(times.size() - 1, size_t(Fraction * double(times.size())));
    std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(k), times.end());
    return times[k];
  }

private:
  static size_t SampleLimit() {
    const char* limit = std::getenv("HOX_BENCH_SAMPLES");
    const long value = limit ? std::strtol(limit, nullptr, 10) : 0;
    return value > 0 ? size_t(value) : SIZE_MAX;
  }
  static double CpuMicroseconds() { return double(std::clock()) * 1e6 / CLOCKS_PER_SEC; }

  size_t FCount;
  std::vector<double> FTimes;
};
