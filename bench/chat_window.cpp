// The chat window: lines of 60-120 bytes with 0-5 item links added to a full
// history (the ring row store beside the shifting reference, which moves
// every array down one place for each row), a whole window frame (ticker and
// 20 coloured rows with links) and code-4 chat lines through the stage
// controller's handler. The fixture first checks that both stores keep the
// same rows.
#include <benchmark/benchmark.h>

#include <random>

#include "chat/wb_noteform.h"
#include "platform/tick_clock.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/toolkit_harness.h"
#include "testkit/world_bodies.h"
#include "world/wb_player.h"

namespace {

constexpr size_t LineCount = 100000;
constexpr uint16_t FirstItem = 11001;
constexpr int ItemCount = 8;

std::string LinkSequence(uint16_t Code) { return ChatLinkText(Code, 5, 3); }

struct Lines {
  std::vector<std::string> Texts;
  std::vector<uint8_t> Kinds;
  Lines() {
    for (int i = 0; i < ItemCount; ++i) {
      ItemTable[size_t(i + 1)].Name.Assign("item " + std::string(size_t(1 + i), char('a' + i)));
      ItemTable[size_t(i + 1)].Code = uint16_t(FirstItem + i);
      ItemCodeMap[FirstItem + i] = uint16_t(i + 1);
    }
    std::mt19937 rng(11);
    Texts.reserve(LineCount);
    for (size_t n = 0; n < LineCount; ++n) {
      std::string text;
      const size_t length = 60 + rng() % 61;
      while (text.size() < length) {
        if (rng() % 3 == 0) {  // a double-byte character
          text += char(0xB0 + rng() % 40);
          text += char(0xA1 + rng() % 94);
        } else {
          text += char('a' + rng() % 26);
        }
      }
      const int links = int(rng() % 6);
      for (int k = 0; k < links; ++k) {
        size_t at = rng() % text.size();
        while (at > 0 && uint8_t(text[at - 1]) >= 128) --at;  // never inside a character
        text.insert(at, LinkSequence(uint16_t(FirstItem + rng() % ItemCount)));
      }
      Texts.push_back(text);
      static const uint8_t kinds[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 14};
      Kinds.push_back(kinds[rng() % sizeof kinds]);
    }
  }
};

Lines& Data() {
  static Lines l;
  return l;
}

// Both stores after the same 2,000 lines hold the same rows.
bool SameRows() {
  Twb_NoteForm ring, shifting;
  shifting.SetRowStore(MakeShiftingRowStore(Twb_NoteForm::MaxRows));
  auto& l = Data();
  for (size_t i = 0; i < 2000; ++i) {
    ring.AddChatLine(l.Texts[i], l.Kinds[i], int32_t(i), false);
    shifting.AddChatLine(l.Texts[i], l.Kinds[i], int32_t(i), false);
  }
  if (ring.RowCount() != shifting.RowCount()) return false;
  for (int32_t i = 0; i < ring.RowCount(); ++i) {
    const TNoteRow& a = ring.Row(i);
    const TNoteRow b = shifting.Row(i);
    if (a.Text != b.Text || a.Info.Kind != b.Info.Kind || a.LinkCount != b.LinkCount ||
        ring.StoredLine(ring.RawIndex(i)) != shifting.StoredLine(shifting.RawIndex(i)))
      return false;
  }
  return true;
}

void AddLines(benchmark::State& state, bool Ring) {
  auto& l = Data();
  static const bool same = SameRows();
  if (!same) {
    state.SkipWithError("the ring and the shifting reference keep different rows");
    return;
  }
  Twb_NoteForm form;
  if (!Ring) form.SetRowStore(MakeShiftingRowStore(Twb_NoteForm::MaxRows));
  for (size_t i = 0; i < 300; ++i) form.AddChatLine(l.Texts[i], l.Kinds[i], 1, false);
  size_t i = 0;
  for (auto _ : state) {
    form.AddChatLine(l.Texts[i], l.Kinds[i], 1, false);
    if (++i == LineCount) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_AddLineRing(benchmark::State& state) { AddLines(state, true); }
BENCHMARK(BM_AddLineRing);
void BM_AddLineShifting(benchmark::State& state) { AddLines(state, false); }
BENCHMARK(BM_AddLineShifting);

// A frame of the window without its background: the scroll track, 20 rows
// of every coloured kind with their links, and the ticker above them.
void BM_WindowFrame(benchmark::State& state) {
  auto& l = Data();
  ToolkitHarness harness;
  for (size_t i = 0; i < 200; ++i) NoteForm->AddChatLine(l.Texts[i], l.Kinds[i], 1, false);
  for (auto _ : state) {
    if (NoteForm->FNotices.size() < 3) NoteForm->AddNotice("a notice on the ticker", 0);
    TickClock += 20;
    NoteForm->Paint();
    NoteForm->DrawTickerOnTop();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMicrosecond);

// Code-4 chat lines with one accepted link from a speaker of the directory,
// into the chat window.
void BM_ChatLine(benchmark::State& state) {
  Data();
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  PlayerManager->GetPlayer(PlayerManager->Add(2002))->FName = "Ann";
  NoteForm = std::make_unique<Twb_NoteForm>();
  Twb_StageCtrl stage;
  const std::string link = ChatLinkData(FirstItem, 5, 3);
  const std::string body =
      ChatLineBody(1, 2002, {link}, "a line of the world channel " + LinkSequence(FirstItem) + "!");
  for (auto _ : state) stage.OnChatLine(body);
  state.SetItemsProcessed(state.iterations());
  NoteForm.reset();
  PlayerManager.reset();
}
BENCHMARK(BM_ChatLine);

}  // namespace

BENCHMARK_MAIN();
