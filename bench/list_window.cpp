// The shared list window and the NPC dialogue window, one frame each.
//  - ListWindow/ScrolledFrame: a scrolled list of 40 rows showing 14, with
//    its title and both headers, the mouse on a row (target at most 0.1 ms,
//    half a per cent of the tick).
//  - TalkWindow/QuestionFrame: the dialogue window with a question and six
//    answers, the mouse on one of them (target at most 0.1 ms).
// "median_us" and "p99_us" are the median and 99th percentile over 2,000
// samples.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "frame/dorv_form.h"
#include "scene/talk_form.h"
#include "platform/surface.h"
#include "testkit/data_folder.h"
#include "testkit/font_fixtures.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"
#include "frame_samples.h"

namespace {

constexpr size_t Samples = 2000;

void ListWindowScrolledFrame(benchmark::State& State) {
  ScopedDataFolder data;
  LoadedFonts fonts;
  Surface frame(800, 600);
  BackSurface = &frame;
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  Dorv_Form = std::make_unique<TDorv_Form>();
  MenuHandler->AddForm(Dorv_Form.get());
  TDorv_Form& list = *Dorv_Form;
  list.SetBounds(280, 100, 290, 400);
  list.Title = "list title";
  list.Header = "name";
  list.Header2 = "level";
  list.OnHover = [&list](int32_t Row) { list.HoverRow = Row; };
  for (int32_t i = 0; i < 40; ++i) list.AddLine("row " + std::to_string(i) + " some text of a row");
  list.ScrollBar->SetBounds(267, 70, 15, 320);
  list.ShowList(2);
  const TPoint row = list.RowPoint(3, 3);
  MenuHandler->FMouseX = row.X + 2;
  MenuHandler->FMouseY = row.Y + 2;
  FrameSamples samples(Samples);
  samples.Run(State, [&] {
    samples.Time([&] {
      MenuHandler->BeginFrame();
      MenuHandler->Paint();
    });
  });
  State.counters["rows_shown"] = list.ShownSlots();
  MenuHandler->RemoveForm(Dorv_Form.get());
  Dorv_Form.reset();
  MenuHandler.reset();
  BackSurface = nullptr;
}
BENCHMARK(ListWindowScrolledFrame)->Name("ListWindow/ScrolledFrame")->Unit(benchmark::kMicrosecond);

void TalkWindowQuestionFrame(benchmark::State& State) {
  ScopedDataFolder data;
  LoadedFonts fonts;
  Surface frame(800, 600);
  BackSurface = &frame;
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  TalkForm = std::make_unique<Twb_TalkForm>();
  MenuHandler->AddForm(TalkForm.get());
  TalkForm->ClearTalk();
  TalkForm->SetSpeaker("speaker");
  TalkForm->SetQuestion(std::string(200, 'q'));
  for (int32_t i = 0; i < Twb_TalkForm::MaxAnswers; ++i) TalkForm->SetAnswer(i, std::string(60, 'a'));
  TalkForm->OpenChoice([](int32_t) { return true; });
  MenuHandler->FMouseX = TalkForm->AnswerRects[2].Left + 4;
  MenuHandler->FMouseY = TalkForm->AnswerRects[2].Top + 4;
  FrameSamples samples(Samples);
  samples.Run(State, [&] {
    samples.Time([&] {
      MenuHandler->BeginFrame();
      MenuHandler->Paint();
    });
  });
  MenuHandler->RemoveForm(TalkForm.get());
  TalkForm.reset();
  MenuHandler.reset();
  BackSurface = nullptr;
}
BENCHMARK(TalkWindowQuestionFrame)->Name("TalkWindow/QuestionFrame")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
