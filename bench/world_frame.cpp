// One tick of the main timer on the world stage with a full frame, as the
// client draws it: the release client's main window on a headless display,
// through the login into the world stage (a socket that takes everything and
// sends nothing), on the sample tile map 1000 with the own man and a second
// character beside him (the sample figures), the control panel and the chat
// window with a full history and the ticker, the light pass and the
// presentation. Every measured tick draws its frame: a change is marked
// before it, as a walking character would mark one (an unchanged frame is not
// drawn at all; bench/idle_world.cpp measures that case). Items are ticks; "median_us" and "p99_us" the median and the
// 99th percentile of the processor time of one tick over 2,000 ticks. Goal on
// one core: median at most 350 us, p99 at most 700 us (the 20 ms tick must
// keep its headroom for everything still to come); the run says "over the
// goal" when a figure is over, it never fails for it. Needs the build's
// sample data (the map and the sprites); without it the benchmark is skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chat/wb_noteform.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/frame_changes.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "testkit/client_install.h"
#include "testkit/fake_socket.h"
#include "testkit/world_bodies.h"
#include "testkit/test_paths.h"
#include "text/wb_tpu_chin.h"
#include "world/wb_man.h"
#include "world/wb_player.h"
#include "frame_samples.h"

namespace {

constexpr size_t Samples = 2000;
constexpr double GoalMedianUs = 350, GoalP99Us = 700;
constexpr uint16_t Map = 1000, OwnX = 1200, OwnY = 1008;

// The sample map 1000, the sample sprites, the interface pictures and the
// fonts copied into the install's data folder under their client names;
// false when the sample data is missing.
bool CopySamples(ClientInstall& Install) {
  std::vector<std::string> names = {"pic/MapMrg5.mrg",   "dat/SeaBK.mrg",     "pic/Mirt_J5.mrg",
                                    "pic/Mirt_J.mrg",    "pic/Mirt_Com.mrg",  "pic/Mirt_Com3.mrg",
                                    "pic/Mirt_Com5.mrg", "pic/Comt2.Pos",     "pic/S02.pak",
                                    "pic/menu.mrg",      "pic/items.mrg",     "font/tatpc1.jpc",
                                    "font/tatpc2.jpc"};
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(TestSampleData() + "role", error))
    names.push_back("role/" + entry.path().filename().string());
  // Client paths: the sample writers may have put a file into a folder of
  // another case ("Dat" for "dat"), which the client's look-up finds.
  const std::string samples = Files::FromNativePath(TestSampleData());
  for (const std::string& name : names) {
    std::string target = name;
    std::replace(target.begin(), target.end(), '/', '\\');
    if (!Files::FileExists(samples + target)) return false;
    Install.WriteData(target, Files::ReadAll(samples + target));
  }
  return true;
}

// The own man on the map where the world entry puts him, the view on him,
// and the second character announced a little below and to his right.
void ArriveOnMap() {
  SceneCtrl->LoadScene(Map);
  SceneCtrl->FAwaitArrival = false;
  SceneCtrl->SetGameClock(101);
  Twb_Man& own = *wb_Mans->MyRole;
  own.NowMap = Map;
  own.FPlayer->SetName("Hero");
  own.PlaceAt(OwnX, OwnY, 4);
  MapCtrl->SetMapSize(MirtDraw->Width() * TileSize, MirtDraw->Height() * TileSize);
  MapCtrl->CenterOn(OwnX, OwnY);
  Twb_Man& other = *wb_Mans->GetMan(wb_Mans->AddMan(2002));
  std::string record = AppearanceRecord(OwnX + 40, OwnY + 32, "Guest", 0, 0, 1, 1);
  other.ApplyAppearance(record);
  other.NowMap = Map;
}

// A full chat history of mixed channels and a few notices on the ticker.
void FillChat() {
  for (int32_t i = 0; i < Twb_NoteForm::MaxRows; ++i)
    NoteForm->AddChatLine("Guest: a line of chat long enough to cross the window, " + std::to_string(i),
                          uint8_t(i % 6), 2002, false);
  NoteForm->AddNotice("a notice on the ticker", 0);
}

void WorldFrame(benchmark::State& State) {
  ClientInstall install;
  if (!CopySamples(install)) {
    State.SkipWithError("no sample data (build the sample_map and sample_sprites targets)");
    for (auto _ : State) {
    }
    return;
  }
  LoadFonts();  // the sample fonts in place of the install's inkless ones
  HeadlessApp app;
  Form1 = std::make_unique<TForm1>(app, std::vector<std::string>{"-gwsip", "h", "-gwsport", "1"});
  Form1->FormCreate();
  Form1->AppActivate();
  EnterWorldOnFakeSocket();
  const bool inWorld = StageCtrl->FStage == TStage::World && SceneCtrl && MirtDraw && MapCtrl && wb_Mans &&
                       wb_Mans->MyRole && NoteForm && ControlForm;
  if (inWorld) {
    ArriveOnMap();
    FillChat();
  }
  if (!inWorld || MirtDraw->Width() == 0) {
    State.SkipWithError(inWorld ? "the sample map did not load" : "the world stage was not reached");
    Form1->FormDestroy();
    Form1.reset();
    return;
  }

  for (int i = 0; i < 50; ++i) {  // warm: pictures cached, sprites expanded
    install.Clock().Advance(20);
    MarkFrameChanged();
    Form1->DXTimer1Timer();
  }
  FrameSamples samples(Samples);
  const auto tick = [&] {
    install.Clock().Advance(20);
    MarkFrameChanged();
    samples.Time([&] { Form1->DXTimer1Timer(); });
  };
  samples.Run(State, tick);
  State.SetItemsProcessed(State.iterations());
  const double median = samples.Percentile(0.5), p99 = samples.Percentile(0.99);
  std::printf("world frame: median %.1f us, p99 %.1f us: %s (goal: median <= %.0f us, p99 <= %.0f us)\n", median,
              p99, median > GoalMedianUs || p99 > GoalP99Us ? "over the goal" : "within the goal", GoalMedianUs,
              GoalP99Us);
  Form1->FormDestroy();
  Form1.reset();
}

}  // namespace

// One run: the client is made once and the samples are its ticks.
BENCHMARK(WorldFrame)->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
