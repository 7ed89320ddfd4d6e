// The lotto's lists.
//  - LottoLists/SmartWheelTickets: one ticket-list message of 1000
//    smart-wheel tickets (a priority number and 17 usable numbers each,
//    about 7000 rows) listed into the results window's list (budget: 2 ms,
//    a tenth of the 20 ms tick); beside it a plain reference that formats
//    the same rows with snprintf into a vector of strings.
//  - LottoLists/ChoiceFrame: one frame of the slot machine's prize choice,
//    42 rows shown, the mouse on a row, without fonts, so the glyph blits
//    are left out (budget: 0.3 ms).
// "median_us" and "p99_us" are the median and 99th percentile over the
// samples.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "games/luck/lotteries.h"
#include "games/luck/prize_choice.h"
#include "platform/surface.h"
#include "testkit/data_folder.h"
#include "ui/b_listbox.h"
#include "ui/wb_menu_type.h"
#include "frame_samples.h"

namespace {

constexpr int Tickets = 1000, Usable = 17;

std::string SmartWheelPayload() {
  std::string payload;
  for (int t = 0; t < Tickets; ++t) {
    std::string ticket(53, '\0');
    ticket[0] = char(49);
    for (int i = 0; i < Usable; ++i) ticket[5 + size_t(i)] = char(1 + (t + i) % 48);
    payload += ticket;
  }
  return payload;
}

void SmartWheelTickets(benchmark::State& State) {
  const std::string payload = SmartWheelPayload();
  Twb_Form window;
  TB_ListBox list(&window);
  FrameSamples samples(200);
  samples.Run(State, [&] {
    list.Clear();
    samples.Time([&] { ListTickets(list, 4, uint16_t(Tickets), payload, nullptr); });
  });
  State.counters["rows"] = double(list.FCount);
}
BENCHMARK(SmartWheelTickets)->Name("LottoLists/SmartWheelTickets")->Unit(benchmark::kMillisecond);

// The reference: the same rows, each number formatted on its own.
void ReferenceTicketRows(benchmark::State& State) {
  const std::string payload = SmartWheelPayload();
  std::vector<std::string> rows;
  FrameSamples samples(200);
  samples.Run(State, [&] {
    rows.clear();
    samples.Time([&] {
      char cell[64];
      for (int t = 0; t < Tickets; ++t) {
        const size_t at = 53 * size_t(t);
        std::snprintf(cell, sizeof cell, "ticket %d", t + 1);
        rows.emplace_back(cell);
        rows.emplace_back("priority 1");
        std::snprintf(cell, sizeof cell, "%02d", uint8_t(payload[at]));
        rows.emplace_back(cell);
        rows.emplace_back("usable 17");
        std::string row;
        int inRow = 0, size = 9;
        for (int i = 0; i < Usable; ++i) {
          std::snprintf(cell, sizeof cell, i + 1 < Usable ? "%02d," : "%02d", uint8_t(payload[at + 5 + size_t(i)]));
          row += cell;
          if (++inRow == size || i + 1 == Usable) {
            rows.push_back(row);
            row.clear();
            inRow = 0;
            size = 8;
          }
        }
        rows.emplace_back();
      }
    });
  });
  State.counters["rows"] = double(rows.size());
}
BENCHMARK(ReferenceTicketRows)->Name("LottoLists/ReferenceTicketRows")->Unit(benchmark::kMillisecond);

void ChoiceFrame(benchmark::State& State) {
  ScopedDataFolder data;
  Surface frame(800, 600);
  BackSurface = &frame;
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  TZov_Laba_Select2::Open();
  TZov_Laba_Select2& choice = *Zov_Laba_Select2;
  const TChoiceListForm::TGroup& b = choice.FGroups[1];
  MenuHandler->FMouseX = choice.FLeft + b.Place.RowLeft + 5;
  MenuHandler->FMouseY = choice.FTop + b.Place.FirstRowY + 5;
  FrameSamples samples(2000);
  samples.Run(State, [&] {
    samples.Time([&] {
      MenuHandler->BeginFrame();
      MenuHandler->Paint();
    });
  });
  int32_t shown = 0;
  for (const TChoiceListForm::TGroup& group : choice.FGroups) shown += group.Scroll.VisibleRows();
  State.counters["rows_shown"] = shown;
  choice.Close();
  MenuHandler->FlushQueues();
  MenuHandler.reset();
  BackSurface = nullptr;
}
BENCHMARK(ChoiceFrame)->Name("LottoLists/ChoiceFrame")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
