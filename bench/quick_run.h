#pragma once
// The test run of a benchmark (CTest sets HOX_BENCH_SAMPLES) only proves
// that it runs and that its own checks hold; its figures mean nothing under
// the sanitizers, so a benchmark may shrink its work there. The timed runs
// leave the variable unset and keep their full size.
#include <cstdlib>

inline bool QuickRun() {
  const char* samples = std::getenv("HOX_BENCH_SAMPLES");
  return samples && std::strtol(samples, nullptr, 10) > 0;
}
