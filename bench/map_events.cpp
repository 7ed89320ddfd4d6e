// The map events' hot paths: the objects under the own man and the mouse,
// found every tick over 3200 objects (target: at most 10 us a call), with
// the plain walk of the hit tests beside it; a full map (3200 objects, 2048
// events and conditions, 3200 effects) read (target: within 3 ms); a text
// looked up in two sets of 60,000 records (target: 100 times the linear
// scan beside it, same answers).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "scene/Mirt_EventClass.h"
#include "scene/Mirt_EventObj.h"
#include "testkit/event_archive_writer.h"
#include "testkit/map_objects_writer.h"

namespace {

std::vector<MapObjectFields> FullMapObjects() {
  std::vector<MapObjectFields> objects;
  for (uint16_t slot = 0; slot < 3200; ++slot) {
    MapObjectFields o;
    o.Slot = slot;
    o.ObjType = uint8_t(slot % 4);
    o.Id = 30001;
    o.X = slot % 80 * 3;
    o.Y = slot / 80 * 3;
    o.Width = o.Height = 40;
    o.Events = {slot % 2048};
    objects.push_back(o);
  }
  return objects;
}

std::string FullMapTables() {
  std::vector<EventFields> events(2048);
  std::vector<TMirt_Condition> conditions(2048);
  std::vector<TMirt_Effect> effects(3200);
  for (size_t i = 0; i < events.size(); ++i) {
    events[i].Conditions = {int32_t(i)};
    events[i].Effects = {int32_t(i), int32_t(i + 1000) % 3200};
    conditions[i].Type = 7;
  }
  for (size_t i = 0; i < effects.size(); ++i) {
    effects[i].FType = 28;
    effects[i].List2 = {{0, int32_t(i)}, {1, int32_t(i + 1)}};
  }
  return BuildEventTables(events, conditions, effects);
}

struct Map {
  Map() {
    MirtObjArray = std::make_unique<TMirt_objArray>();
    MirtObjArray->ReadObjects(BuildMapObjects("scene", FullMapObjects()));
    EventPack->SceneFlag = 1;
  }
  ~Map() { MirtObjArray.reset(); }
};

void BM_FindObjectsAt(benchmark::State& State) {
  Map map;
  std::vector<int32_t> list;
  for (auto _ : State) {
    benchmark::DoNotOptimize(EventPack->FindObjectsAt(1000, 800, 1200, 900, list));
    benchmark::DoNotOptimize(list.data());
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_FindObjectsAt);

// The reference: every object's hit test at the own man's point.
void BM_PlainHitWalk(benchmark::State& State) {
  Map map;
  std::vector<int32_t> list;
  for (auto _ : State) {
    list.clear();
    for (const TMirt_Object& o : MirtObjArray->Objects)
      if (o.Id != -1 && o.HitTest(1000, 800)) list.push_back(o.Slot);
    benchmark::DoNotOptimize(list.data());
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_PlainHitWalk);

void BM_FullMapRead(benchmark::State& State) {
  Map map;
  const std::string objects = BuildMapObjects("scene", FullMapObjects());
  const std::string tables = FullMapTables();
  for (auto _ : State) {
    MirtObjArray->ReadObjects(objects);
    EventPack->ReadTables(tables);
    EventPack->BuildLists();
  }
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(objects.size() + tables.size()));
}
BENCHMARK(BM_FullMapRead)->Unit(benchmark::kMillisecond);

struct Texts {
  Texts() {
    std::vector<std::pair<int32_t, std::string>> one, two;
    for (int32_t i = 0; i < 60000; ++i) {
      one.push_back({i * 2, "text one " + std::to_string(i)});
      two.push_back({i * 2 + 1, "text two " + std::to_string(i)});
    }
    TMirt_EventPack::ReadTextArchive(BuildTextArchive(one), Pack.FText1);
    TMirt_EventPack::ReadTextArchive(BuildTextArchive(two), Pack.FText2);
  }
  TMirt_EventPack Pack;
};

void BM_GetText(benchmark::State& State) {
  Texts texts;
  int32_t n = 0;
  std::string text;
  for (auto _ : State) {
    texts.Pack.GetText(n, text);
    n = (n + 7919) % 120000;
    benchmark::DoNotOptimize(text.data());
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_GetText);

// The reference: set 2 scanned first, then set 1, for the first record.
void BM_GetTextLinearScan(benchmark::State& State) {
  Texts texts;
  int32_t n = 0;
  std::string text, fast;
  for (auto _ : State) {
    bool found = false;
    for (const TTextSet* set : {&texts.Pack.FText2, &texts.Pack.FText1}) {
      for (const TTextRecord& t : set->Index)
        if (t.Number == n) {
          text = TMirt_EventPack::Unscramble(set->Stream.substr(size_t(t.Offset), t.Length));
          found = true;
          break;
        }
      if (found) break;
    }
    texts.Pack.GetText(n, fast);
    if (fast != text) State.SkipWithError("the look-up and the scan disagree");
    n = (n + 7919) % 120000;
    benchmark::DoNotOptimize(text.data());
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_GetTextLinearScan);

}  // namespace
BENCHMARK_MAIN();
