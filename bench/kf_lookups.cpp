// Martial-art look-ups and the effect picture cache.
//  - Lookups/IdMaps and Lookups/Scan: a mix of a million art ids (70 %
//    4-digit, 20 % 6-digit, 10 % self-created 5- and 7-digit ids) looked up
//    in 4,000 attribute rows and 21,600 self-created arts, through the id
//    maps and through the plain first-match scan they replace. Items are
//    look-ups.
//  - EffectPictures/QuickHit, /NumberMap and /ChainWalk: 300 cached
//    pictures asked for by references that keep their slot (one comparison),
//    by references that lost it (the number map), and found by walking the
//    chain the plain way. Items are pictures found.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/data_folder.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"
#include "testkit/table_writers.h"

namespace {

struct Arts {
  ScopedDataFolder Data;
  std::unique_ptr<TVW_KFManager> Manager;
  std::vector<int32_t> Ids;
  Arts() {
    std::vector<TKFAttrRecord> attrs(4000);
    std::vector<TKFNameRecord> names(4000);
    for (int32_t i = 0; i < 4000; ++i) {
      attrs[size_t(i)].Id = 1000 + (i * 7919) % 9000;
      names[size_t(i)].Id = attrs[size_t(i)].Id;
      names[size_t(i)].Name.Assign("art" + std::to_string(i));
    }
    WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes(attrs));
    WriteFixtureFile(DataFolder + "dat\\KFName.dat", KFNameFileBytes(names));
    WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    // Gone before the sockets' registry at the exit.
    std::atexit([] { StageCtrl.reset(); });
    Manager = std::make_unique<TVW_KFManager>();
    std::vector<TCreatedArtRecord> created(21600);
    for (int32_t i = 0; i < 21600; ++i) created[size_t(i)].Id = uint16_t(10000 + i);
    LoadCreatedArtTable(*Manager, created);
    StageCtrl->FCreatedArtCount = 21600;
    std::mt19937 random(11);
    Ids.resize(1000000);
    for (int32_t& id : Ids) {
      const uint32_t kind = random() % 100, table = 1000 + random() % 9000;
      const uint32_t self = 10000 + random() % 21600;
      if (kind < 70) id = int32_t(table);
      else if (kind < 90) id = int32_t(table * 100 + 1 + random() % 18);
      else if (kind < 95) id = int32_t(self);
      else id = int32_t(self * 100 + 1 + random() % 18);
    }
  }
};

Arts& A() {
  static Arts arts;
  return arts;
}

constexpr size_t Batch = 20000;

void Lookups(benchmark::State& State, bool Scan) {
  Arts& a = A();
  size_t next = 0;
  for (auto _ : State) {
    int64_t sum = 0;
    for (size_t k = 0; k < Batch; ++k, next = (next + 1) % a.Ids.size())
      sum += Scan ? a.Manager->IndexOfKFByScan(a.Ids[next]) : a.Manager->IndexOfKF(a.Ids[next]);
    benchmark::DoNotOptimize(sum);
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * int64_t(Batch));
}
BENCHMARK_CAPTURE(Lookups, IdMaps, false);
BENCHMARK_CAPTURE(Lookups, Scan, true);

struct Pictures {
  ScopedDataFolder Data;
  std::unique_ptr<Twb_MrgFile> Archive;
  Twb_CachePictures Cache;
  std::vector<TKFPicture> Refs;
  Pictures() {
    Pic8EntryFields f;
    f.Width = f.Height = 8;
    f.Palette = {0, 0x7BEF};
    f.Packed = PackPic8Rows(std::vector<uint8_t>(64, 1), 8, 8);
    MrgWriter w;
    w.Add("p", BuildPic8Entry(f));
    w.Write(DataFolder + "KongFu.mrg");
    Archive = std::make_unique<Twb_MrgFile>(DataFolder + "KongFu.mrg");
    Cache.SetLimit(31457280);
    for (int32_t n = 0; n < Twb_CachePictures::SlotCount; ++n) {
      TKFPicture r;
      r.Number = 100000 + n;
      r.Archive = Archive.get();
      r.EntryIndex = 0;
      Cache.GetPicture(r);
      Refs.push_back(r);
    }
  }
};

Pictures& P() {
  static Pictures pictures;
  return pictures;
}

enum class Find { QuickHit, NumberMap, ChainWalk };

void EffectPictures(benchmark::State& State, Find How) {
  Pictures& p = P();
  std::mt19937 random(3);
  std::vector<size_t> order(4096);
  for (size_t& i : order) i = random() % p.Refs.size();
  size_t k = 0;
  for (auto _ : State) {
    for (int n = 0; n < 1000; ++n, k = (k + 1) % order.size()) {
      TKFPicture& r = p.Refs[order[k]];
      switch (How) {
        case Find::QuickHit: benchmark::DoNotOptimize(p.Cache.GetPicture(r)); break;
        case Find::NumberMap:
          r.CacheSlot = 0;
          benchmark::DoNotOptimize(p.Cache.GetPicture(r));
          break;
        case Find::ChainWalk: benchmark::DoNotOptimize(p.Cache.FindByChainWalk(r.Number)); break;
      }
    }
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 1000);
}
BENCHMARK_CAPTURE(EffectPictures, QuickHit, Find::QuickHit);
BENCHMARK_CAPTURE(EffectPictures, NumberMap, Find::NumberMap);
BENCHMARK_CAPTURE(EffectPictures, ChainWalk, Find::ChainWalk);

}  // namespace

BENCHMARK_MAIN();
