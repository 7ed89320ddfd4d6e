// Loading picture entries into 16-bit pictures. Items are pixels.
//  - Run-length entries (640 x 480), run-heavy and literal-heavy, through
//    Twb_Mem8bit.LoadFromMrg, beside the plain two-stage reference decoder.
//  - JPEG entries (800 x 600): the raw decode beside the whole way from the
//    archive entry to a 16-bit picture.
//  - Every 64 x 64 tile of a 1024 x 1024 JPEG beside one whole decode.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_jil.h"
#include "platform/jpeg.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"
#include "testkit/temp_folder.h"

namespace {

constexpr int32_t RleW = 640, RleH = 480;

// Filled as one long row-major strip, so a run may cross a row end before PackPic8Rows packs the
// rows. The fixed seed gives the same pixels on every start, which keeps timings comparable.
std::string RleEntry(bool RunHeavy) {
  std::mt19937 rng(11);
  std::vector<uint8_t> indexes(size_t(RleW) * RleH);
  size_t i = 0;
  while (i < indexes.size()) {
    // Run-heavy lengths are 8 to 67 pixels. In the literal case each pixel draws its own value, so
    // neighbours match only by chance, about once in 200.
    const size_t run = RunHeavy ? 8 + rng() % 60 : 1;
    const uint8_t v = uint8_t(rng() % 200);
    // The second test cuts the last run off at pixel 307,200.
    for (size_t k = 0; k < run && i < indexes.size(); ++k) indexes[i++] = v;
  }
  Pic8EntryFields f;
  f.Width = RleW;
  f.Height = RleH;
  // The 200 colours cover every index drawn above (0 to 199); the largest, 199 * 321 = 63,879,
  // still fits in 16 bits.
  for (int c = 0; c < 200; ++c) f.Palette.push_back(uint16_t(c * 321));
  f.Packed = PackPic8Rows(indexes, RleW, RleH);
  return BuildPic8Entry(f);
}

// Member order matters: the entries are built before the constructor body writes them, and Mrg,
// declared after Temp, is destroyed before the folder. The strings stay in memory for the
// benchmarks that decode without the archive.
struct Fixtures {
  TempFolder Temp;
  std::unique_ptr<Twb_MrgFile> Mrg;
  std::string RunHeavy = RleEntry(true);
  std::string LiteralHeavy = RleEntry(false);
  std::string Photo = BuildJpegEntry(800, 600, 3, 85);
  std::string Ground = BuildJpegEntry(1024, 1024, 3, 85);
  Fixtures() {
    MrgWriter w;
    w.Add("runs", RunHeavy);
    w.Add("literals", LiteralHeavy);
    w.Add("photo", Photo);
    w.Add("ground", Ground);
    w.Write(Temp.Path() + "b.mrg");
    Mrg = std::make_unique<Twb_MrgFile>(Temp.Path() + "b.mrg");
  }
};

// Built on the first call and then shared. The benchmarks call it ahead of their timed loops, so
// building the entries is not measured.
Fixtures& F() {
  static Fixtures fixtures;
  return fixtures;
}

void Rle(benchmark::State& State, const char* Name, bool Reference) {
  Fixtures& f = F();
  const int32_t index = f.Mrg->IndexOf(Name);
  // Only the first letter is tested, so another entry whose name starts with r would get the
  // run-heavy bytes here while index pointed elsewhere.
  const std::string& entry = Name[0] == 'r' ? f.RunHeavy : f.LiteralHeavy;
  Twb_Mem8bit pic;
  for (auto _ : State) {
    if (Reference) {
      benchmark::DoNotOptimize(DecodePic8Reference(entry));
    } else {
      f.Mrg->Seek(index, 0);
      pic.LoadFromMrg(*f.Mrg, index);
      benchmark::DoNotOptimize(pic.Bits);
    }
  }
  State.SetItemsProcessed(State.iterations() * int64_t(RleW) * RleH);
  State.SetLabel(std::to_string(entry.size()) + " bytes");
}

void RleRunHeavy(benchmark::State& s) { Rle(s, "runs", false); }
void RleRunHeavyReference(benchmark::State& s) { Rle(s, "runs", true); }
void RleLiteralHeavy(benchmark::State& s) { Rle(s, "literals", false); }
void RleLiteralHeavyReference(benchmark::State& s) { Rle(s, "literals", true); }

// The library's decode of the entry's bytes into a 24-bit buffer, nothing more.
void JpegRawDecode(benchmark::State& State) {
  const std::string& photo = F().Photo;
  std::vector<uint8_t> buffer(800 * 600 * 3);
  for (auto _ : State) {
    // A new decoder for each pass, so its set-up and Open are part of the measured time.
    JpegDecoder decoder;
    decoder.Open(reinterpret_cast<const uint8_t*>(photo.data()), photo.size());
    decoder.Decode(buffer.data(), TRect{0, 0, 800, 600});
    benchmark::DoNotOptimize(buffer.data());
  }
  State.SetItemsProcessed(State.iterations() * 800 * 600);
}

// The callers' way: load the entry, decode into their buffer, convert.
void JpegEntryTo16Bit(benchmark::State& State) {
  Fixtures& f = F();
  const int32_t index = f.Mrg->IndexOf("photo");
  std::vector<uint8_t> buffer(800 * 600 * 4 + 10);
  TIJL_JpgToBmp jpg;
  Twb_PlainPic pic;
  // LoadFrom24Bit is handed only a pointer, so the picture needs its size beforehand.
  pic.SetSize(800, 600);
  for (auto _ : State) {
    jpg.LoadEntry(index, *f.Mrg);
    jpg.Decode(buffer.data(), TRect{0, 0, jpg.JpgWidth, jpg.JpgHeight});
    pic.LoadFrom24Bit(buffer.data());
    benchmark::DoNotOptimize(pic.Bits);
  }
  State.SetItemsProcessed(State.iterations() * 800 * 600);
}

void JpegWholeLarge(benchmark::State& State) {
  Fixtures& f = F();
  const int32_t index = f.Mrg->IndexOf("ground");
  std::vector<uint8_t> buffer(1024 * 1024 * 3);
  TIJL_JpgToBmp jpg;
  for (auto _ : State) {
    jpg.LoadEntry(index, *f.Mrg);
    jpg.Decode(buffer.data(), TRect{0, 0, 1024, 1024});
    benchmark::DoNotOptimize(buffer.data());
  }
  State.SetItemsProcessed(State.iterations() * 1024 * 1024);
}

// One load serves 16 x 16 = 256 rectangle decodes, all into the same 12,288-byte buffer. Items are
// again 1,048,576 pixels a pass, so the rate compares directly with JpegWholeLarge.
void JpegEveryTile(benchmark::State& State) {
  Fixtures& f = F();
  const int32_t index = f.Mrg->IndexOf("ground");
  std::vector<uint8_t> tile(64 * 64 * 3);
  TIJL_JpgToBmp jpg;
  for (auto _ : State) {
    jpg.LoadEntry(index, *f.Mrg);
    // 1024 is a multiple of 64: the last tile spans 960 to 1024, and none is cut at the edge.
    for (int32_t y = 0; y < 1024; y += 64)
      for (int32_t x = 0; x < 1024; x += 64) {
        jpg.Decode(tile.data(), TRect{x, y, x + 64, y + 64});
        benchmark::DoNotOptimize(tile.data());
      }
  }
  State.SetItemsProcessed(State.iterations() * 1024 * 1024);
}

}  // namespace

BENCHMARK(RleRunHeavy)->Unit(benchmark::kMicrosecond);
BENCHMARK(RleRunHeavyReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(RleLiteralHeavy)->Unit(benchmark::kMicrosecond);
BENCHMARK(RleLiteralHeavyReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(JpegRawDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(JpegEntryTo16Bit)->Unit(benchmark::kMicrosecond);
BENCHMARK(JpegWholeLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(JpegEveryTile)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
