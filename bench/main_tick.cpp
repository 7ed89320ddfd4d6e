// One tick of the main timer that draws a full frame: the stage controller in
// the login stage with the login window (its picture, buttons and the two
// fields, the caret blinking in the account field) over the 800 x 600 login
// background, the window manager's housekeeping and the presentation to a
// headless display. The tick budget is 20 ms; the target is at most 0.5 ms
// of processor time. Items are ticks; "p99_us" is the 99th percentile and
// "median_us" the median of the processor time of one tick over 2,000 ticks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/app.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "shell/wb_game.h"
#include "shell/wb_loginform.h"
#include "shell/wb_stage.h"
#include "testkit/client_install.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/picture_writer.h"
#include "world/wb_man.h"
#include "frame_samples.h"

namespace {

constexpr size_t Samples = 2000;

// The login window's pictures under both names of the display setting, with
// transparent holes as drawn pictures have, and the login background.
void WriteLoginPictures(ClientInstall& Install) {
  const auto picture = [](int32_t W, int32_t H, uint16_t Seed) {
    return BuildCachePicEntry(W, H, PatternPixels(W, H, Seed, true));
  };
  ArchiveEntries entries;
  for (const char* suffix : {"", "s"}) {
    const std::string s = suffix;
    entries.push_back({"log010" + s, picture(591, 284, 1)});
    entries.push_back({"log011" + s, picture(96, 20, 2)});
    entries.push_back({"log012" + s, picture(96, 20, 3)});
    entries.push_back({"log013" + s, picture(96, 20, 4)});
  }
  entries.push_back({"crt007", picture(2, 14, 5)});
  WriteDataArchive("pic\\menu.mrg", entries);
  Files::WriteAllAtomic(Install.ProgramPath() + "backpic.jpg", BuildJpegEntry(800, 600, 3));
}

void MainTick(benchmark::State& State) {
  ClientInstall install;
  WriteLoginPictures(install);
  HeadlessApp app;
  Form1 = std::make_unique<TForm1>(app, std::vector<std::string>{"-gwsip", "h", "-gwsport", "1"});
  Form1->FormCreate();
  Form1->AppActivate();
  StageCtrl->LeaveStage();  // from the opening picture to the login window
  if (!StageCtrl->FBackground || !StageCtrl->FLoginForm || !StageCtrl->FLoginForm->FVisible)
    State.SkipWithError("the login window over its background is not up");

  FrameSamples samples(Samples);
  const auto tick = [&] {
    install.Clock().Advance(20);
    samples.Time([&] { Form1->DXTimer1Timer(); });
  };
  samples.Run(State, tick);
  State.SetItemsProcessed(State.iterations());
  Form1->FormDestroy();
  Form1.reset();
}


// One scene tick of the world stage: the scene controller with its world
// set up, the own man on a tile map, the game clock and day light, the
// managers' ticks and the camera. The target is at most 0.3 ms of processor
// time; "median_us" and "p99_us" as above.
void SceneTick(benchmark::State& State) {
  ClientInstall install;
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->SetupWorld();
  Twb_Man& own = *wb_Mans->MyRole;
  own.NowMap = 1000;
  own.PlaceAt(1200, 1008, 0);
  SceneCtrl->FMapNo = 1000;
  SceneCtrl->SetGameClock(101);
  FrameSamples samples(Samples);
  const auto tick = [&] {
    TickClock += 20;
    samples.Time([&] { SceneCtrl->Tick(); });
  };
  samples.Run(State, tick);
  State.SetItemsProcessed(State.iterations());
  SceneCtrl->FreeWorld();
  SceneCtrl.reset();
  TickClock = 0;
}

// The map-number tables of the scene (scene mode, map group, day light),
// each a look-up in sorted ranges; items are look-ups, the target at most
// 100 ns each.
void MapNumberLookups(benchmark::State& State) {
  int64_t sum = 0;
  for (auto _ : State)
    for (int32_t map = 0; map < 30000; map += 7) {
      sum += int32_t(Twb_SceneCtrl::SceneModeOfMap(map));
      sum += Twb_SceneCtrl::GetMapGroup(map);
      sum += Twb_SceneCtrl::IsDayLightMap(map);
    }
  benchmark::DoNotOptimize(sum);
  State.SetItemsProcessed(State.iterations() * 3 * ((30000 + 6) / 7));
}

}  // namespace

BENCHMARK(MainTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(SceneTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(MapNumberLookups);
BENCHMARK_MAIN();
