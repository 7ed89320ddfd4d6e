/*
 * Builds, marks and packs the code lists behind the menu's pages. Each list is two parallel
 * vectors and a count of listed rows, and every function that changes the codes resizes the marks
 * to match. Building a list drops its earlier marks, so it comes first; stored choices or row
 * presses then set marks, and the first ten marked codes are gathered into a fixed array that is
 * packed as bytes. No state is kept between calls, so the caller supplies the mark count that the
 * limit is tested against.
 */
#include "social/family/child_menu_settings.h"

#include <algorithm>

#include "platform/record_bytes.h"
#include "shell/wb_gameset_tables.h"

namespace {

struct TCodeRun {
  uint16_t First, Last;
};

// Both ends belong to a run, so {44151, 44156} adds six codes. The counter is wider than a code so
// that a run ending at 65535 could still finish.
void AddRuns(std::vector<uint16_t>& Codes, std::initializer_list<TCodeRun> Runs) {
  for (const TCodeRun& r : Runs)
    for (uint32_t c = r.First; c <= r.Last; ++c) Codes.push_back(uint16_t(c));
}

// The duplicates are the table's own: a code marks its first entry.
const uint16_t kPickupCodes[90] = {
    33002, 31002, 27075, 20027, 27072, 24020, 12055, 12050, 12049, 14015, 33001, 31004, 31001,
    13001, 29001, 32002, 31005, 31008, 28006, 28001, 12002, 34001, 32007, 11007, 40001, 24022,
    14017, 12003, 11004, 27071, 11005, 11008, 31004, 11063, 11006, 12001, 22024, 15012, 11003,
    11002, 34006, 11001, 23001, 13002, 31006, 12006, 15017, 12004, 11065, 12005, 11066, 12052,
    26033, 27073, 25022, 20026, 28007, 41014, 27070, 12053, 11067, 32010, 28005, 13023, 13021,
    14016, 15019, 12054, 25024, 23027, 22027, 27074, 26031, 26032, 18012, 23026, 18011, 25023,
    27077, 22025, 14018, 15018, 11062, 24021, 13022, 27076, 27077, 28048, 12008, 12054};

}  // namespace

void BuildResourceTabs(int32_t Page, TChildMarkList (&Tabs)[4]) {
  for (TChildMarkList& t : Tabs) t = TChildMarkList{};
  if (Page == 9) {
    // The player's own filter lists the settings' resource groups: tab t
    // shows group t and carries group t + 4 unshown, flag by flag.
    for (int32_t t = 0; t < 4; ++t) {
      Tabs[t].Codes = ResourceGroups[t].Codes;
      // Taken before the extra codes are appended, so it counts group t alone.
      Tabs[t].Shown = int32_t(Tabs[t].Codes.size());
      const std::vector<uint16_t>& extra = ResourceGroups[t + 4].Codes;
      Tabs[t].Codes.insert(Tabs[t].Codes.end(), extra.begin(), extra.end());
    }
  } else {
    AddRuns(Tabs[0].Codes, {{44151, 44156}, {44169, 44169}});
    // Entries follow the order of the runs, not numeric order: 44023 is entry 7 and 44022 entry 9.
    AddRuns(Tabs[1].Codes, {{44001, 44007}, {44023, 44023}, {44026, 44026}, {44022, 44022}, {44035, 44035}});
    AddRuns(Tabs[2].Codes, {{44206, 44210}, {44212, 44217}, {44223, 44225}, {44230, 44230}, {55701, 55717}});
    // The child's fishing tab lacks 44057-44060 and 58249 of the player's.
    AddRuns(Tabs[3].Codes, {{44051, 44056}, {44061, 44067}, {28197, 28198}, {40937, 40939}});
    for (TChildMarkList& t : Tabs) t.Shown = int32_t(t.Codes.size());
  }
  for (TChildMarkList& t : Tabs) t.Marks.assign(t.Codes.size(), 0);
}

int32_t MarkKeptCodes(TChildMarkList (&Tabs)[4], const uint16_t (&Kept)[10]) {
  int32_t count = 0;
  for (uint16_t code : Kept) {
    if (code == 0) continue;
    // Counted before the search, so a code that no tab holds counts too.
    ++count;
    for (TChildMarkList& t : Tabs)
      for (size_t k = 0; k < t.Codes.size(); ++k)
        if (t.Codes[k] == code) t.Marks[k] = 1;
  }
  return count;
}

int32_t BuildPickupList(TChildMarkList& List, const uint16_t (&Picked)[10]) {
  List.Codes.assign(std::begin(kPickupCodes), std::end(kPickupCodes));
  List.Marks.assign(List.Codes.size(), 0);
  for (uint16_t code : Picked) {
    if (code == 0) continue;
    const auto at = std::find(List.Codes.begin(), List.Codes.end(), code);
    if (at != List.Codes.end()) {
      List.Marks[size_t(at - List.Codes.begin())] = 1;
    } else {
      // Both vectors grow at the front together, which moves earlier marks along with their codes.
      // A later unknown code lands above an earlier one, and a repeated one is found and merely
      // marked again.
      List.Codes.insert(List.Codes.begin(), code);
      List.Marks.insert(List.Marks.begin(), 1);
    }
  }
  List.Shown = int32_t(List.Codes.size());
  return CountMarks(&List, 1);
}

bool ToggleMark(TChildMarkList& List, int32_t Row, int32_t Counted, int32_t Limit) {
  // A row outside the listed ones changes nothing yet answers true, because false is kept for a
  // refusal by the limit.
  if (Row < 0 || Row >= List.Shown || size_t(Row) >= List.Marks.size()) return true;
  uint8_t& mark = List.Marks[size_t(Row)];
  // Unmarking comes before the limit test, so a full list can still be reduced.
  if (mark) {
    mark = 0;
    return true;
  }
  if (Limit > 0 && Counted >= Limit) return false;
  mark = 1;
  return true;
}

int32_t CountMarks(const TChildMarkList* Lists, int32_t Count) {
  int32_t n = 0;
  for (int32_t k = 0; k < Count; ++k)
    n += int32_t(std::count(Lists[k].Marks.begin(), Lists[k].Marks.end(), uint8_t(1)));
  return n;
}

void FirstMarkedCodes(const TChildMarkList* Lists, int32_t Count, uint16_t (&Codes)[10]) {
  // Clearing first leaves zeros in the places that no marked code fills.
  std::fill(std::begin(Codes), std::end(Codes), uint16_t(0));
  int32_t n = 0;
  for (int32_t k = 0; k < Count && n < 10; ++k)
    for (size_t e = 0; e < Lists[k].Codes.size() && n < 10; ++e)
      if (Lists[k].Marks[e]) Codes[n++] = Lists[k].Codes[e];
}

std::string MarkedCodesPayload(const uint16_t (&Codes)[10]) {
  std::string out;
  RecordWriter w(out);
  for (uint16_t c : Codes) w.U16(c);
  return out;
}
