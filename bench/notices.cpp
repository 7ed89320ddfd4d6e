// Notices: (1) one frame of the chat window's ticker with 30 queued
// notices, a full second message window and the important-notice strip
// (target: at most 0.15 ms of processor time together; "median_us" and
// "p99_us" over 2,000 frames); (2) message 93 bodies handled one after the
// other, as a tick drains the receive queue (target: at least a million
// messages a second).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chat/important_mes.h"
#include "chat/wb_noteform.h"
#include "engine/mmxutil.h"
#include "frame/wb_controlform.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/effect_manager.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "testkit/data_folder.h"
#include "testkit/font_fixtures.h"
#include "testkit/notice_bodies.h"
#include "ui/wb_menu_type.h"
#include "frame_samples.h"

namespace {

constexpr size_t Samples = 2000;

void NoticeWindows(benchmark::State& State) {
  ScopedDataFolder data;
  LoadedFonts fonts;  // every notice is drawn, glyph by glyph
  InstallSurfaceKernels();  // as the client's start-up does
  Surface frame(800, 600);
  BackSurface = &frame;
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  NoteForm = std::make_unique<Twb_NoteForm>();
  NoteForm2 = std::make_unique<Twb_NoteForm2>();
  ImportantMes = std::make_unique<Tpelk_ImportantMes>(0);
  ControlForm = std::make_unique<Twb_ControlForm>();
  for (Twb_Form* window : {static_cast<Twb_Form*>(NoteForm.get()),
                           static_cast<Twb_Form*>(NoteForm2.get()),
                           static_cast<Twb_Form*>(ImportantMes.get())}) {
    MenuHandler->AddForm(window);
    window->SetVisible(true);
  }
  const auto refill = [] {
    while (NoteForm->FNotices.size() < 30) NoteForm->AddNotice("a notice of the ticker", 0);
  };
  for (int i = 0; i < Twb_NoteForm2::MaxRows; ++i) NoteForm2->AddLine("a kill or an event line", 21);
  ImportantMes->ShowImportantText("the standing text of the strip, long enough to fill it");

  FrameSamples samples(Samples);
  const auto draw = [&] {
    refill();
    TickClock += 20;
    samples.Time([&] {
      MenuHandler->BeginFrame();
      MenuHandler->Paint();
    });
  };
  samples.Run(State, draw);
  State.SetItemsProcessed(State.iterations());

  for (Twb_Form* window : {static_cast<Twb_Form*>(NoteForm.get()),
                           static_cast<Twb_Form*>(NoteForm2.get()),
                           static_cast<Twb_Form*>(ImportantMes.get())})
    MenuHandler->RemoveForm(window);
  ControlForm.reset();
  ImportantMes.reset();
  NoteForm2.reset();
  NoteForm.reset();
  MenuHandler.reset();
  BackSurface = nullptr;
}

void NoticeBodiesHandled(benchmark::State& State) {
  using namespace NoticeBodies;
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  NoteForm = std::make_unique<Twb_NoteForm>();
  OwnRole = std::make_unique<Twb_Role>();
  EffectManager = std::make_unique<TEffectManager>();
  const std::vector<std::string> bodies = {
      TableNotice(300),
      TableNotice(20, {{11001, ""}}),
      std::string("\x03\x02\x03", 3),
      EffectList(3, 2, U32(7) + U32(8)),
      UseRefused(0x80, 0, 0),
      std::string("\x08\x01", 2) + U16(42),
      KillRanking(2, {{1, 50, "Ann"}, {2, 40, "Bob"}}),
      std::string("\x04\x02\x05", 3),
  };
  // Through the receive table, as the drain hands them over.
  Twb_StageCtrl stage;
  size_t n = 0;
  for (auto _ : State) {
    for (const std::string& body : bodies) stage.Dispatch(93, body);
    n += bodies.size();
    NoteForm->FNotices.clear();
  }
  State.SetItemsProcessed(int64_t(n));
  EffectManager.reset();
  OwnRole.reset();
  NoteForm.reset();
  MenuHandler.reset();
}

}  // namespace

BENCHMARK(NoticeWindows)->Unit(benchmark::kMicrosecond);
BENCHMARK(NoticeBodiesHandled);
BENCHMARK_MAIN();
