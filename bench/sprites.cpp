// Sprite frames: the frame buffer's expansion of a 200 x 200 frame (plain,
// tinted, with the mesh) beside the plain per-pixel conversion ("/ref":
// palette then tint table for every pixel), and a warm composed character
// of four 100 x 150 layers drawn into the frame picture. Items are pixels.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/groleuse.h"
#include "engine/wb_graph.h"
#include "testkit/sprite_writer.h"

namespace {

constexpr int32_t Side = 200;

struct FrameData {
  std::vector<uint8_t> Indexes;
  std::vector<uint16_t> Palette;
  std::vector<uint16_t> Out;
  FrameData() : Indexes(Side * Side), Palette(256), Out(Side * Side) {
    std::mt19937 rng(3);
    for (auto& i : Indexes) i = uint8_t(rng());
    for (auto& c : Palette) c = uint16_t(rng());
    FillTintTables();
  }
};

FrameData& Data() {
  static FrameData data;
  return data;
}

// range(0): tint; range(1): mesh.
void ExpandFast(benchmark::State& State) {
  FrameData& d = Data();
  Tsarnmem8bit buffer;
  buffer.SetSize(FrameBufferSide, FrameBufferSide);
  const int32_t mode = int32_t(State.range(0)) + (State.range(1) ? 10 : 0);
  for (auto _ : State) {
    buffer.Expand(1, 2, 0, Side, Side, d.Indexes.data(), d.Palette.data(), mode);
    benchmark::DoNotOptimize(buffer.Buffer);
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(State.iterations() * Side * Side);
}

void ExpandRef(benchmark::State& State) {
  FrameData& d = Data();
  for (auto _ : State) {
    ExpandFramePlain(1, 2, State.range(1) != 0, Side, Side, d.Indexes.data(), d.Palette.data(),
                     int32_t(State.range(0)), TintTables, d.Out.data());
    benchmark::DoNotOptimize(d.Out.data());
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(State.iterations() * Side * Side);
}

// A character of figure 1 wearing three layers, every frame 100 x 150, all
// already unpacked and converted in the caches: what the map pays per
// character and frame. range(0): the tint mode (15: tint 5 with the mesh).
void WarmCharacter(benchmark::State& State) {
  SpriteDataFolder data;
  const auto entry = [](uint8_t Index) {
    std::vector<CpFrameFixture> frames(8);
    for (auto& f : frames) {
      f.OffsetX = -50;
      f.OffsetY = -94;
      f.Width = 100;
      f.Height = 150;
      f.Pixels.resize(100 * 150);
      for (size_t i = 0; i < f.Pixels.size(); ++i) f.Pixels[i] = (i % 7) ? Index : 0;
    }
    return BuildCpEntry(MarkerPalette(0x100), frames);
  };
  data.SetItemLooks({{12001, "PA0100", "PA0100"}, {12002, "WA0100", "WA0100"}});
  data.WriteFile("role\\boy01.pal", RolePaletteFileBytes({RolePaletteFixture{"M1MA01", {MarkerPalette(7)}}}));
  data.AddEntry("role\\boy01.mrg", "role\\m10000.cp1", entry(1));
  data.AddEntry("role\\boy01.mrg", "role\\m1MA01.cp1", entry(2));
  data.AddEntry("role\\boy01.mrg", "role\\m1PA01.cp1", entry(3));
  data.AddEntry("role\\boy01.mrg", "role\\m1WA01.cp1", entry(4));
  auto role = data.MakeComposer();
  Twb_PlainPic target;
  target.SetSize(800, 600);
  for (auto _ : State) {
    uint16_t codes[3] = {0, 12001, 12002};
    role->DrawRole(400, 300, nullptr, 1, 1, 0, 0, codes, target, int32_t(State.range(0)), false,
                   false, true, 0, 0, 0);
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(State.iterations() * 4 * 100 * 150);
}

}  // namespace

BENCHMARK(ExpandFast)->Name("Expand/fast")->ArgsProduct({{0, 7}, {0, 1}});
BENCHMARK(ExpandRef)->Name("Expand/ref")->ArgsProduct({{0, 7}, {0, 1}});
BENCHMARK(WarmCharacter)->Name("Character/warm")->Arg(0)->Arg(15)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
