// Feeds the fuzz bytes to the sect windows that read whole blocks and a
// file: the rule block (master or member), the chronicle's entries and the
// help pages of Simulate.dat. The first byte picks, the rest is the data.
// Whatever the bytes: rule lines never pass 50 and 51 bytes after the prefix and
// nothing is sent for a block just received; chronicle titles hold at most
// 16 bytes and texts at most 100, and every entry the changes would carry
// fits its 116 bytes; only the whole pages the file holds are read, and
// presses anywhere on the help window keep the page among them and the
// history within its bound.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "social/sect/faction_rule.h"
#include "social/sect/my_faction_record.h"
#include "social/sect/simulate.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckRules(uint8_t Mode, const std::string& Block) {
  TDorv_FactionRule window(Mode);
  window.Fill(Block);
  for (int32_t n = 1; n <= TDorv_FactionRule::Rules; ++n) {
    Check(window.FRuleLines[n - 1][0].size() <= 50 + 3);
    Check(window.FRuleLines[n - 1][1].size() <= 51);
  }
  Check(window.BuildChangedRules().empty());
  window.OnPunishTab();
  window.Validate();
}

void CheckChronicle(const std::string& Data) {
  TDorv_MyFactionRecord window;
  window.LoadEntries(Data);
  for (int32_t k = 0; k < TDorv_MyFactionRecord::Entries; ++k) {
    Check(window.FTitles[k].size() <= TDorv_MyFactionRecord::TitleBytes);
    Check(window.FTexts[k].size() <= TDorv_MyFactionRecord::TextBytes);
    window.Select(k);
  }
  const std::string changes = window.BuildChanges();
  for (size_t at = 0; at < changes.size();) {
    Check(at + 2 <= changes.size());
    const size_t length = uint8_t(changes[at + 1]);
    Check(length <= 116 && at + 2 + length <= changes.size());
    at += 2 + length;
  }
}

void CheckHelp(const std::string& File, const std::string& Presses) {
  const std::vector<TSimulatePage> pages = ReadSimulatePages(File);
  Check(pages.size() <= (File.size() < 4 ? 0 : (File.size() - 4) / TSimulatePage::Bytes));
  TDorv_Simulate window(1);
  window.FPages = pages;
  window.LayoutPage();
  for (size_t i = 0; i + 1 < Presses.size(); i += 2) {
    // A press: x from the first byte, y from the second, over the window.
    const int32_t x = window.FLeft + uint8_t(Presses[i]) * 2, y = window.FTop + uint8_t(Presses[i + 1]) * 2;
    if (window.ChoiceAt(x, y) && window.CurrentPage().Links[window.ChoiceAt(x, y) - 1] == 0) continue;
    window.MouseDown(0, x, y);
    Check(window.FCurrentPage == 0 || window.FCurrentPage < int32_t(pages.size()));
    Check(!window.FHistory.empty() && window.FHistory.size() <= TDorv_Simulate::HistoryMost);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  const std::string rest(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  switch (Data[0] % 4) {
    case 0: CheckRules(1, rest); break;
    case 1: CheckRules(2, rest); break;
    case 2: CheckChronicle(rest); break;
    default: {
      // The presses come last: the bytes after the file's whole pages.
      const size_t split = rest.size() >= 4 ? 4 + (rest.size() - 4) / TSimulatePage::Bytes * TSimulatePage::Bytes : 0;
      CheckHelp(rest.substr(0, split), rest.substr(split));
    }
  }
  return 0;
}
