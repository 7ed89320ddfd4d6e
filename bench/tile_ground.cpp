// The tile-map ground: a still camera over a full 640 x 480 map with pieces
// and objects, the composition of 234 tiles with eight higher neighbours
// each (the work of one frame on a maze map), a one-column scroll, loading a
// full ground with every texture, and 60 distinct objects against the 50
// cached pictures. "/ref" runs the same with the plain reference kernels.
// Items are frames (tiles for the composition).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/mmxutil_kernels.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "scene/Mirt_Draw.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"

namespace {

// The full map picks from this table by index, (c / 3 + r / 2) % 35, so tile (12, 0) takes entry
// 4, which is kind 10. A change of length must be carried into that modulus.
const uint8_t AllKinds[35] = {0,  1,  2,  3,  10, 4,  8,  12, 20, 24, 30, 34, 35, 36, 37, 38, 40, 44,
                              48, 52, 54, 56, 60, 62, 64, 80, 84, 88, 90, 92, 94, 96, 98, 99, 100};

// The running pixel index decides the value: each fifth pixel is 0, the others Colour plus 0 to 6,
// so index 8 gives Colour + 1.
std::string Block(uint16_t Colour, int32_t W, int32_t H) {
  std::vector<uint16_t> px(size_t(W) * size_t(H));
  for (size_t i = 0; i < px.size(); ++i) px[i] = (i % 5 == 0) ? 0 : uint16_t(Colour + i % 7);
  return BuildPic8FromPixels(W, H, px);
}

// A data folder with the full map "1000" (every kind, pieces everywhere,
// four full object lists), the maze map "9130" and the map "1001" of 60
// distinct objects in view, all textures, sheets and object pictures.
struct World {
  ScopedDataFolder Data;
  ScopedMessageRecorder Messages;
  // Declared last, so it is destroyed first, while the data folder still exists.
  std::unique_ptr<TMirt_Draw> Draw;
  World() {
    for (const char* f : {"pic", "dat"}) Files::ForceDirectories(DataFolder + f);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    MrgWriter grounds, j5, j, com, com5;
    GroundFileFields full(640, 480);
    for (int32_t c = 0; c < 640; ++c)
      for (int32_t r = 0; r < 480; ++r) {
        TGroundTile& t = full.At(c, r);
        t.Kind = AllKinds[size_t((c / 3 + r / 2) % 35)];
        t.EdgeStyle = uint8_t((c + r) % 3);
        // Values stay within 1 to 45: tile (1, 3) passes the test with 7 and gets 1 + 3 = 4.
        if ((c + 2 * r) % 7 == 0) t.Mountain = uint8_t(1 + (c * r) % 45);
        if ((2 * c + r) % 9 == 0) t.Coast = uint8_t(1 + (c + r) % 45);
      }
    // Ids 0 to 9 must be among the definitions written below. 37 and 640 share no factor, so the
    // first 640 placements of a list fall in different columns: placement 18 is object 8 at column
    // 26, row 198.
    for (auto& list : full.Lists)
      for (int32_t n = 0; n < MaxPlacements; ++n)
        list.push_back({uint32_t(n % 10), (n * 37) % 640, (n * 11) % 480});
    grounds.Add("1000", PackGroundEntry(BuildGroundFile(full)));
    GroundFileFields maze(30, 20);
    // Tiles of kind 0 stand alone in a field of 44, so away from the border each has eight
    // neighbours of the other kind. Those in column 29 or row 19 lack some; MazeComposition stays
    // inside, at columns up to 27 and rows up to 17.
    for (int32_t c = 0; c < 30; ++c)
      for (int32_t r = 0; r < 20; ++r) maze.At(c, r).Kind = (c % 2 && r % 2) ? 0 : 44;
    grounds.Add("9130", PackGroundEntry(BuildGroundFile(maze)));
    GroundFileFields crowded(40, 30);
    // Four rows of fifteen: n = 59 is object 159 at column 14, row 9.
    for (int32_t n = 0; n < 60; ++n) crowded.Lists[0].push_back({uint32_t(100 + n), n % 15, n / 15 * 3});
    grounds.Add("1001", PackGroundEntry(BuildGroundFile(crowded)));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    const std::string texture = BuildJpegEntry(480, 384, 3, 85);
    for (const char* name : {"Dirt1", "Poison", "Blood", "FireSt", "GWater2", "Dirt2", "Dirt3", "Road1",
                             "Desert1", "Leave", "Grass1", "Grass2", "Grass3", "Desert2",
                             "StonePlace1", "MudPlace1", "Ice1", "Snow1", "Water1", "Water2", "Water3",
                             "Dirt4", "SnowGround", "Water4", "Water5", "Water6", "Grass4", "Grass5",
                             "GWater1", "Desert3", "Desert4", "DRoad", "water13", "water14", "water15"})
      j5.Add(name, texture);
    j.Add("Dirt1", texture);
    j5.Write(DataFolder + "pic\\Mirt_J5.mrg");
    j.Write(DataFolder + "pic\\Mirt_J.mrg");
    com.Add("Mt1", Block(0x4208, 432, 2112));
    com.Add("Coast", Block(0x6318, 432, 2976));
    std::vector<ObjectDefinitionFields> defs;
    for (int32_t n = 0; n < 70; ++n) {
      // n from 0 to 9 is its own id and n from 10 to 69 becomes 100 to 159, the two id ranges the
      // maps "1000" and "1001" place.
      const uint32_t id = uint32_t(n < 10 ? n : 100 + n - 10);
      // Colours 64 apart cannot overlap, as Block adds at most 6, so the pictures really differ.
      com.Add("O" + std::to_string(id), Block(uint16_t(0x8000 + n * 64), 96, 144));
      defs.push_back(ObjectDefinition(id, "O" + std::to_string(id) + ".bmp", 6000 + n, 96, 144, 24, 96,
                                      n % 3 == 0 ? 3 : 255));
    }
    com.Write(DataFolder + "pic\\Mirt_Com.mrg");
    std::vector<uint16_t> mask(size_t(144) * 384);
    // In each 48-pixel cell the left 20 columns are set and the other 28 are 0.
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = (i % 144) % 48 < 20 ? 0xFFFF : 0;
    com5.Add("Mask3", BuildPic8FromPixels(144, 384, mask));
    com5.Write(DataFolder + "pic\\Mirt_Com5.mrg");
    const ObjectDefinitionFiles files = BuildObjectDefinitions(defs);
    Files::WriteAllAtomic(DataFolder + "pic\\Comt2.Pos", files.Pos);
    Files::WriteAllAtomic(DataFolder + "Pic\\S02.pak", files.Pak);
    // Made after the archives and definitions are written, so they are there for it and for
    // LoadMap to read.
    Draw = std::make_unique<TMirt_Draw>();
    Draw->SetPictureBudget(3145728);
  }
};

// Built on the first call and then shared, so its file writing falls outside the timed loops. The
// loaded map carries over between benchmarks; each must load its own.
World& TheWorld() {
  static World world;
  return world;
}

// Runs Body with the reference kernels when State.range(0) is 1.
template <class F>
void WithKernels(benchmark::State& State, F Body) {
  // UseRowKernels returns the set in force before, which is put back afterwards so that the next
  // benchmark does not inherit the reference kernels.
  const TRowKernels& before =
      UseRowKernels(State.range(0) ? &ReferenceRowKernels() : nullptr);
  Body();
  UseRowKernels(&before);
}

void StillCamera(benchmark::State& State) {
  TMirt_Draw& d = *TheWorld().Draw;
  d.LoadMap("1000");
  WithKernels(State, [&] {
    TMirt_ComArray ids;
    for (auto _ : State) {
      // DrawGround comes first: it fills ids, and the loop below passes each entry on with its
      // index.
      d.DrawGround(9000, 7000, ids);
      for (size_t k = 0; k < ids.size(); ++k) d.DrawStandingObject(9000, 7000, int32_t(k), ids[k]);
      d.DrawUpperObjects();
      d.DrawTopObjects();
      benchmark::ClobberMemory();
    }
  });
  State.SetItemsProcessed(State.iterations());
}

// Grass over ground at every (odd, odd) tile of the maze map: each such
// tile takes eight blends; 234 of them are composed.
void MazeComposition(benchmark::State& State) {
  TMirt_Draw& d = *TheWorld().Draw;
  d.LoadMap("9130");
  Twb_PlainPic tile;
  tile.SetSize(48, 48);
  WithKernels(State, [&] {
    for (auto _ : State) {
      for (int32_t n = 0; n < 234; ++n) {
        // 14 columns by 9 rows give 126 different tiles: n = 125 is column 27, row 17, and n = 126
        // starts again at (1, 1), so 108 tiles are composed twice.
        const int32_t col = 1 + 2 * (n % 14), row = 1 + 2 * (n / 14 % 9);
        const Twb_PlainPic& texture = *d.FTextures[size_t(d.TextureIndex(0))];
        const TPoint at = d.TextureOffset(col, row, 0);
        // The plain texture must go down before the blends; it also covers what the previous tile
        // left in the shared picture.
        tile.DrawRect(0, 0, texture, TRect{at.X, at.Y, at.X + 48, at.Y + 48}, false);
        d.BlendEdges(col, row, tile);
      }
      benchmark::ClobberMemory();
    }
  });
  State.SetItemsProcessed(State.iterations() * 234);
}

void ScrollOneColumn(benchmark::State& State) {
  TMirt_Draw& d = *TheWorld().Draw;
  d.LoadMap("1000");
  WithKernels(State, [&] {
    TMirt_ComArray ids;
    int32_t col = 0;
    // An untimed first draw at column 0, so the first timed frame is already a step of one column.
    d.DrawGround(0, 4800, ids);
    for (auto _ : State) {
      // Going back from column 600 is a long jump, not a scroll step, so it is drawn with the
      // clock stopped.
      if (++col > 600) {
        State.PauseTiming();
        col = 0;
        d.DrawGround(0, 4800, ids);
        State.ResumeTiming();
      }
      d.DrawGround(col * 48, 4800, ids);
    }
  });
  State.SetItemsProcessed(State.iterations());
}

void LoadFullMap(benchmark::State& State) {
  TMirt_Draw& d = *TheWorld().Draw;
  for (auto _ : State) d.LoadMap("1000");
  State.SetItemsProcessed(State.iterations());
}

void SixtyObjects(benchmark::State& State) {
  TMirt_Draw& d = *TheWorld().Draw;
  d.LoadMap("1001");
  // The objects' cells span 720 x 480 pixels from the map's corner, so with the camera at (0, 0)
  // they fit the 800 x 600 buffer.
  WithKernels(State, [&] {
    TMirt_ComArray ids;
    for (auto _ : State) d.DrawGround(0, 0, ids);
  });
  State.SetItemsProcessed(State.iterations());
}

}  // namespace

BENCHMARK(StillCamera)->Arg(0)->Arg(1)->ArgNames({"ref"})->Unit(benchmark::kMillisecond);
BENCHMARK(MazeComposition)->Arg(0)->Arg(1)->ArgNames({"ref"})->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollOneColumn)->Arg(0)->Arg(1)->ArgNames({"ref"})->Unit(benchmark::kMillisecond);
// No Arg here: LoadFullMap does not go through WithKernels, which reads State.range(0).
BENCHMARK(LoadFullMap)->Unit(benchmark::kMillisecond);
BENCHMARK(SixtyObjects)->Arg(0)->Arg(1)->ArgNames({"ref"})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
