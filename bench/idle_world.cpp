// The idle client: the release client in its SDL2 window on the world stage
// with an empty frame, its main loop running the 20 ms tick on the real
// clock, nothing arriving and nothing pressed, as a player leaves it open
// for hours. "cpu_percent" is the processor time the client's process (all
// its threads) uses per second of wall time, in percent of one core; the
// target is at most 3. "tick_us" is the processor time of one turn of the
// loop between two ticks, sleep excluded. Measured over 5 seconds after a
// second of warm-up. Needs an X display (a virtual one will do: xvfb-run);
// without one the benchmark is skipped.
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "net/wb_commute.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "testkit/client_install.h"
#include "testkit/fake_socket.h"

namespace {

constexpr uint64_t WarmUpTicks = 50;    // a second
constexpr uint64_t MeasuredTicks = 250;  // five seconds

double CpuSeconds() {
  return double(std::clock()) / CLOCKS_PER_SEC;
}

double WallSeconds() {
  return std::chrono::duration<double>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The window's application with a watch on the loop: marks the processor and
// wall time when the warm-up ticks are done and ends the run after the
// measured ones.
class WatchedApp : public SdlApp {
public:
  double FCpu = 0, FWall = 0;

protected:
  void PumpEvents() override {
    SdlApp::PumpEvents();
    if (TickCount() == WarmUpTicks && FCpuStart == 0) {
      FCpuStart = CpuSeconds();
      FWallStart = WallSeconds();
    } else if (TickCount() >= WarmUpTicks + MeasuredTicks && FCpuStart != 0 && FCpu == 0) {
      FCpu = CpuSeconds() - FCpuStart;
      FWall = WallSeconds() - FWallStart;
      Terminate();
    }
  }

private:
  double FCpuStart = 0, FWallStart = 0;
};

void IdleWorld(benchmark::State& State) {
  if (!std::getenv("DISPLAY")) {
    State.SkipWithError("no X display (run under xvfb-run)");
    for (auto _ : State) {
    }
    return;
  }
  ClientInstall install;
  Clock* testClock = SetClock(nullptr);  // the loop sleeps on the real clock
  WatchedApp app;
  for (auto _ : State) {
    Form1 = std::make_unique<TForm1>(app, std::vector<std::string>{"-gwsip", "h", "-gwsport", "1"});
    try {
      Form1->FormCreate();
    } catch (const std::exception& e) {
      State.SkipWithError((std::string("the window did not open: ") + e.what()).c_str());
      Form1.reset();
      break;
    }
    EnterWorldOnFakeSocket();
    if (StageCtrl->FStage != TStage::World) State.SkipWithError("the world stage was not reached");
    app.Run();
    Form1->FormDestroy();
    Form1.reset();
  }
  SetClock(testClock);
  if (app.FWall <= 0) return;
  State.counters["cpu_percent"] = 100 * app.FCpu / app.FWall;
  State.counters["tick_us"] = 1e6 * app.FCpu / double(MeasuredTicks);
  State.counters["ticks_per_s"] = double(MeasuredTicks) / app.FWall;
}

}  // namespace

BENCHMARK(IdleWorld)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
