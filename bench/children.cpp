// The children on the map at their most: the child manager's tick over 2800
// actors (1000 walking, 300 jumping, 200 fading, the rest standing) with the
// walker records' expiry over a full record table, and message 191/82 with
// 2800 child records into full tables (every record found through the
// id -> slot index; the answers are first compared with a linear search).
// The tick's allocations are reported as a counter; its time, against the
// 400 us that are 2 % of the 20 ms main tick, by the benchmark.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/tick_clock.h"
#include "social/family/children.h"
#include "testkit/child_route_writer.h"
#include "testkit/child_world.h"

namespace {

int64_t Allocations = 0;

}  // namespace

void* operator new(size_t Size) {
  ++Allocations;
  if (void* p = std::malloc(Size ? Size : 1)) return p;
  throw std::bad_alloc();
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* P) noexcept { std::free(P); }
void operator delete(void* P, size_t) noexcept { std::free(P); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

constexpr int32_t Full = TDorv_ChildManager::Capacity;

int32_t KidId(int32_t N) { return TDorv_ChildMan::ChildIdOf(5000 + N); }

TChildRecordFields ChildFields(int32_t N, uint8_t Mode) {
  TChildRecordFields c;
  c.Id = KidId(N);
  c.Name = "kid";
  c.Mode = Mode;
  c.LocationCode = 231;  // a line of no map: the walkers stay records
  c.X = uint16_t(100 + N % 700);
  c.Y = uint16_t(100 + N / 7);
  return c;
}

// Actors and records in their moving states again.
void Arm() {
  std::string walkers;
  // Walker records of other children (no actor of theirs is on the map).
  for (int32_t n = 0; n < Full; ++n) walkers += WalkerRecordBytes(ChildFields(Full + n, 5));
  KidManager->LoadWalkerList(walkers);
  for (int32_t n = 0; n < Full; ++n) {
    TDorv_ChildMan& child = *ChildManager->GetChild(n);
    child.EffectFlags = 0;
    child.PlaceAt(100 + n % 700, 100 + n / 7, 4);
    if (n < 1000) {
      child.Speed = 1;  // a walk across the map that lasts the run
      child.WalkTo(60000, 100 + n / 7);
    } else if (n < 1300) {
      child.JumpTo(child.X + 3000, child.Y + 400);
    } else if (n < 1500) {
      ChildManager->StartEffect(n, 2);
    }
  }
}

void ChildTick(benchmark::State& State) {
  ChildWorld world;
  for (int32_t n = 0; n < Full; ++n)
    if (ChildManager->AddChild(KidId(n)) != n) throw std::logic_error("the actors should fill the table");
  Arm();
  int64_t ticks = 0, allocations = 0;
  for (auto _ : State) {
    if (ticks % 100 == 99) {
      State.PauseTiming();
      Arm();
      State.ResumeTiming();
    }
    TickClock += 20;
    const int64_t before = Allocations;
    ChildManager->Tick();
    allocations += Allocations - before;
    ++ticks;
  }
  if (ChildManager->FUsed != Full || KidManager->FUsed != Full) throw std::logic_error("nothing should go");
  State.SetItemsProcessed(ticks);
  State.counters["allocs_per_tick"] = double(allocations) / double(ticks);
}
BENCHMARK(ChildTick)->Unit(benchmark::kMicrosecond);

void ChildListIntoFullTables(benchmark::State& State) {
  ChildWorld world;
  std::string list;
  for (int32_t n = 0; n < Full; ++n) list += ChildRecordBytes(ChildFields(n, 0));
  ChildManager->LoadChildList(list);
  if (ChildManager->FUsed != Full || KidManager->FUsed != Full) throw std::logic_error("the tables should be full");
  // The index answers as a linear search of the tables would.
  for (int32_t probe = -1; probe <= Full; ++probe) {
    const int32_t id = probe < 0 ? 1 : KidId(probe);
    int32_t linearKid = -1, linearChild = -1;
    for (int32_t i = 0; i < KidManager->FUsed && linearKid < 0; ++i)
      if (KidManager->Record(i).Id == id) linearKid = i;
    for (int32_t i = 0; i < ChildManager->FUsed && linearChild < 0; ++i)
      if (ChildManager->GetChild(i) && ChildManager->GetChild(i)->Id == id) linearChild = i;
    if (KidManager->IndexOfKid(id) != linearKid || ChildManager->IndexOfChild(id) != linearChild)
      throw std::logic_error("the index and the linear search disagree");
  }
  for (auto _ : State) ChildManager->LoadChildList(list);
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(ChildListIntoFullTables)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
