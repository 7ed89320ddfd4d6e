// House floors: 4,000 walker questions of the block grid (IsPixelBlocked;
// target 2 % of the 20 ms tick, 0.4 ms); the stored layout of 120 pieces of
// 20 parts each shown (ShowStored; target one tick), against a reference
// that appends each part and sorts the whole list again, both lists
// compared first, with many parts of equal keys; an arranging frame with the
// blocked-cell marks (target 0.3 ms); a living frame of 300 parts (target
// 2 ms); and a frame of 80 distinct pictures through the 50 cache slots
// (target 3 ms). Items are questions or parts; median_us and p99_us the
// median and 99th percentile of one step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/wb_graph.h"
#include "housing/home_furniture.h"
#include "housing/home_handle.h"
#include "platform/files.h"
#include "platform/random.h"
#include "scene/wb_scene.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/hq_layout_writer.h"
#include "testkit/own_man.h"
#include "testkit/picture_cache_fixtures.h"
#include "world/wb_man.h"
#include "frame_samples.h"
#include "quick_run.h"

namespace {

constexpr int32_t Parts = 20, PictureKinds = 80;

// The house's files, made once: every benchmark's house writes the same.
// Kinds 1..77 of 20 parts each round their anchor cell, and pictures 1..80
// of several widths and both anchors.
struct THouseFiles {
  ArchiveEntries Pictures;
  std::string Layout, Table;
};

const THouseFiles& HouseFiles() {
  static const THouseFiles files = [] {
    THouseFiles made;
    std::vector<THqKindLayout> kinds(78);
    for (int32_t k = 1; k < 78; ++k)
      for (int32_t p = 0; p < Parts; ++p)
        kinds[size_t(k)].Parts.push_back({uint16_t(1 + (k * 7 + p) % PictureKinds), p % 4 - 2, p / 4 - 2});
    std::vector<THqPicture> table;
    for (int32_t n = 1; n <= PictureKinds; ++n) {
      table.emplace_back(uint16_t(n), uint8_t(n % 2), uint8_t(n % 9 == 0 ? 3 : 0), uint8_t(n % 3 * 8));
      const int32_t w = 60 + n % 4 * 30, h = 50 + n % 5 * 20;
      std::vector<uint16_t> px(size_t(w * h), uint16_t(0x1000 + n));
      for (int32_t i = 0; i < w * h; i += 7) px[size_t(i)] = 0;
      made.Pictures.push_back({TKZOV_CachePic::PictureName(n), BuildPic8FromPixels(w, h, px)});
    }
    std::vector<uint16_t> mark(96 * 132, 0xF800);
    made.Pictures.push_back({"Mark12", BuildPic8FromPixels(96, 132, mark)});
    made.Layout = HqLayoutFileBytes(kinds);
    made.Table = HqPictureTableBytes(table);
    return made;
  }();
  return files;
}

// The house's files in a data folder of its own, a house floor of 23009
// entered by the own man, and a frame to draw on.
struct THouse {
  THouse() {
    const THouseFiles& files = HouseFiles();
    WriteDataArchive("pic\\HomeObj.mrg", files.Pictures);
    Files::WriteAllAtomic(Data.Path() + "pic\\Zov_Kcbs.pkb", files.Layout);
    Files::WriteAllAtomic(Data.Path() + "pic\\Zov_Kbjs.pkb", files.Table);
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FSceneMode = TSceneMode::HomeGrounds;
    PutOwnMan(23009, 700, 300);
    HomeHandle = std::make_unique<Tpelk_homeHandle>();
    HomeHandle->FStyle = 3;
    HomeLayout = std::make_unique<TZOV_KDraw>();
    HomeLayout->LoadHomeScene(23009);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  ~THouse() {
    BackBuffer.reset();
    HomeLayout.reset();
    HomeHandle.reset();
    wb_Mans.reset();
    SceneCtrl.reset();
  }
  // Count pieces of random kinds on a 6 x 6 patch of the room, so that many
  // parts share their cells and keys.
  void Furnish(int32_t Count) {
    RandSeed = 5;
    auto& layout = HomeBuildings->OwnLayout();
    layout.fill({});
    for (int32_t i = 0; i < Count; ++i)
      layout[size_t(i)] = {uint16_t(1 + Random(77)), uint16_t(18 + Random(6)), uint16_t(19 + Random(6)), 1, 1, 1};
    HomeBuildings->ShowStored();
  }
  ScopedDataFolder Data;
};

// The reference: every part appended in the order the stored list adds it,
// the whole list sorted again after each, ties kept in the order of adding.
void ReferenceLists(TZOV_KDraw& D, std::vector<DrawEntry>& Floor, std::vector<DrawEntry>& Standing) {
  Floor.clear();
  Standing.clear();
  const auto& layout = HomeBuildings->OwnLayout();
  for (int32_t slot = 0; slot < TZOV_KDraw::MaxObjects; ++slot) {
    const FurnitureRecord& r = layout[size_t(slot)];
    if (r.Kind == 0) continue;
    D.SelectBuildingKind(r.Kind);
    std::vector<DrawEntry>& list = r.Kind >= 69 && r.Kind <= 74 ? Floor : Standing;
    for (uint8_t i = 0; i < D.PartCount; ++i) {
      const int32_t cx = r.CellX + D.Parts[i].Dx, cy = r.CellY + D.Parts[i].Dy;
      const uint16_t picture = D.Parts[i].Picture;
      const Twb_Mem8bit& image = D.Cache->SlotPicture(D.Cache->Slot(picture));
      const TKindShapeFiles::TPictureRecord& record = D.Shapes.Picture(picture);
      const int32_t v = image.Width >= 97 ? image.Width / 2 : 0;
      int32_t wx, wy;
      D.CellToPixel(cx, cy, wx, wy);
      DrawEntry e{picture, cx, cy, slot, wy - record.BaseHeight, 0};
      if (record.Anchor == 0) e.XKey = wx - v;
      if (record.Anchor == 1) e.XKey = wx - v + 48;
      list.push_back(e);
      std::stable_sort(list.begin(), list.end(), [](const DrawEntry& a, const DrawEntry& b) {
        return a.SortKey != b.SortKey ? a.SortKey < b.SortKey : a.XKey < b.XKey;
      });
    }
  }
}

bool SameLists(const std::vector<DrawEntry>& A, const std::vector<DrawEntry>& B) {
  return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](const DrawEntry& a, const DrawEntry& b) {
    return a.Picture == b.Picture && a.CellX == b.CellX && a.CellY == b.CellY && a.Owner == b.Owner &&
           a.SortKey == b.SortKey && a.XKey == b.XKey;
  });
}

void PixelQuestions(benchmark::State& State) {
  THouse house;
  house.Furnish(120);
  RandSeed = 9;
  std::vector<std::pair<int32_t, int32_t>> points;
  for (int32_t i = 0; i < 4000; ++i) points.emplace_back(300 + Random(900), Random(500));
  FrameSamples samples(1000);
  samples.Run(State, [&] {
    int32_t blocked = 0;
    samples.Time([&] {
      for (const auto& [x, y] : points) blocked += HomeLayout->IsPixelBlocked(x, y);
    });
    benchmark::DoNotOptimize(blocked);
  });
  State.SetItemsProcessed(State.iterations() * 4000);
}

void ShowStoredList(benchmark::State& State) {
  THouse house;
  house.Furnish(120);
  std::vector<DrawEntry> floor, standing;
  ReferenceLists(*HomeLayout, floor, standing);
  HomeBuildings->ShowStored();
  int32_t ties = 0;
  for (size_t i = 1; i < standing.size(); ++i)
    ties += standing[i].SortKey == standing[i - 1].SortKey && standing[i].XKey == standing[i - 1].XKey;
  if (ties < 500) {
    State.SkipWithError("too few parts of equal keys to tell the orders apart");
    return;
  }
  if (floor.size() + standing.size() != size_t(120 * Parts) || !SameLists(floor, HomeLayout->FloorList) ||
      !SameLists(standing, HomeLayout->StandingList)) {
    State.SkipWithError("the draw lists differ from the re-sorted reference");
    return;
  }
  FrameSamples samples(200);
  samples.Run(State, [&] { samples.Time([] { HomeBuildings->ShowStored(); }); });
  State.SetItemsProcessed(State.iterations() * 120 * Parts);
}

void ShowStoredReference(benchmark::State& State) {
  THouse house;
  house.Furnish(120);
  std::vector<DrawEntry> floor, standing;
  // The reference re-sorts its whole list after every part: one sample of it
  // takes over a second under the test run's sanitizers, where one proves it runs.
  FrameSamples samples(QuickRun() ? 1 : 20);
  samples.Run(State, [&] { samples.Time([&] { ReferenceLists(*HomeLayout, floor, standing); }); });
  State.SetItemsProcessed(State.iterations() * 120 * Parts);
}

void ArrangingFrameWithMarks(benchmark::State& State) {
  THouse house;
  house.Furnish(3);
  SceneCtrl->FSceneMode = TSceneMode::HomeLayoutEditing;
  HomeLayout->ShowBlockedCells = true;
  HomeLayout->RebuildBlockGrid();
  HomeLayout->ViewX = 200;
  HomeLayout->ViewY = 0;
  HomeLayout->SetMousePos(400, 300);
  FrameSamples samples(1000);
  samples.Run(State, [&] { samples.Time([] { HomeLayout->PaintEdit(); }); });
  State.SetItemsProcessed(State.iterations() * 3 * Parts);
}

// A living frame: the floor list and each standing part as the map control
// draws it among the characters.
void LivingFrame(int32_t Pieces, benchmark::State& State) {
  THouse house;
  house.Furnish(Pieces);
  std::vector<int32_t> standing;
  FrameSamples samples(1000);
  samples.Run(State, [&] {
    samples.Time([&] {
      HomeLayout->PaintMap(200, 0, standing);
      for (int32_t i : standing) HomeLayout->DrawBuilding(200, 0, i);
    });
  });
  State.SetItemsProcessed(State.iterations() * Pieces * Parts);
}

// 15 pieces: 300 parts.
void LivingFrame300Parts(benchmark::State& State) { LivingFrame(15, State); }

// 80 pieces: every one of the 80 pictures, more than the cache's 50 slots,
// so that each frame cycles them.
void LivingFrame80Pictures(benchmark::State& State) {
  THouse house;
  house.Furnish(80);
  std::vector<uint16_t> seen;
  for (const DrawEntry& e : HomeLayout->StandingList) seen.push_back(e.Picture);
  std::sort(seen.begin(), seen.end());
  if (std::unique(seen.begin(), seen.end()) - seen.begin() != PictureKinds) {
    State.SkipWithError("the frame does not draw all 80 pictures");
    return;
  }
  std::vector<int32_t> standing;
  FrameSamples samples(300);
  samples.Run(State, [&] {
    samples.Time([&] {
      HomeLayout->PaintMap(200, 0, standing);
      for (int32_t i : standing) HomeLayout->DrawBuilding(200, 0, i);
    });
  });
  State.SetItemsProcessed(State.iterations() * 80 * Parts);
}

}  // namespace

BENCHMARK(PixelQuestions);
BENCHMARK(ShowStoredList);
BENCHMARK(ShowStoredReference);
BENCHMARK(ArrangingFrameWithMarks);
BENCHMARK(LivingFrame300Parts);
BENCHMARK(LivingFrame80Pictures);

BENCHMARK_MAIN();
