// The chat line's word filter, StripDirtyWords, on 10,000 lines of 255 bytes
// against 5,000 listed words, 95 % of the lines clean: the list's
// multi-pattern search settles the clean lines at once, beside the written
// walk of every word over every line. Both give the same lines.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "quick_run.h"

#include "frame/wb_controlform.h"
#include "shell/wb_game.h"
#include "text/_DGL_DirtyWord.h"

namespace {

std::string RandomGB(std::mt19937& Rng, size_t Chars) {
  std::string s;
  for (size_t i = 0; i < Chars; ++i) {
    s.push_back(char(0xB0 + Rng() % 40));
    s.push_back(char(0xA1 + Rng() % 94));
  }
  return s;
}

struct Corpus {
  std::vector<std::string> Words;
  std::vector<std::string> Lines;
  Corpus() {
    std::mt19937 rng(44);
    DirtyWordFilter = std::make_unique<DGL_DirtyWord>();
    for (int i = 0; i < 5000; ++i) {
      Words.push_back(RandomGB(rng, 2 + rng() % 3));
      DirtyWordFilter->Add(Words.back());
    }
    for (int i = 0; i < 10000; ++i) {
      std::string line;
      do {
        line = RandomGB(rng, 127) + "a";
      } while (DirtyWordFilter->Contains(line));
      if (i % 20 == 0) {  // one line in twenty holds a listed word
        const std::string& word = Words[rng() % Words.size()];
        line.replace(2 * (rng() % 60), word.size(), word);
      }
      Lines.push_back(line);
    }
  }
};

Corpus& Data() {
  static Corpus corpus;
  return corpus;
}

// The test run filters every tenth line, the ones checked both ways.
template <std::string (*Strip)(const std::string&, const std::string&)>
void RunFilter(benchmark::State& State) {
  Corpus& c = Data();
  const size_t step = QuickRun() ? 10 : 1;
  for (auto _ : State)
    for (size_t i = 0; i < c.Lines.size(); i += step) benchmark::DoNotOptimize(Strip(c.Lines[i], c.Lines[i]));
  const int64_t lines = int64_t((c.Lines.size() + step - 1) / step);
  State.SetItemsProcessed(State.iterations() * lines);
  State.SetBytesProcessed(State.iterations() * lines * 255);
}

void BM_StripDirtyWords(benchmark::State& State) {
  Corpus& c = Data();
  // Every tenth line, the dirty ones among them, gives the same result both
  // ways.
  for (size_t i = 0; i < c.Lines.size(); i += 10)
    if (Twb_ControlForm::StripDirtyWords(c.Lines[i], c.Lines[i]) !=
        Twb_ControlForm::StripDirtyWordsPlain(c.Lines[i], c.Lines[i])) {
      State.SkipWithError("the filter and the walk differ");
      return;
    }
  RunFilter<&Twb_ControlForm::StripDirtyWords>(State);
}
BENCHMARK(BM_StripDirtyWords)->Unit(benchmark::kMillisecond);

void BM_StripDirtyWordsWalk(benchmark::State& State) {
  RunFilter<&Twb_ControlForm::StripDirtyWordsPlain>(State);
}
BENCHMARK(BM_StripDirtyWordsWalk)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
BENCHMARK_MAIN();
