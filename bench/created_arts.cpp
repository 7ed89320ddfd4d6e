// The self-created martial arts.
//  - ArtTable/Chunks: the eight chunks of 2,700 records (message 182 sub-codes
//    3 and 21 to 27) read into the table in place with its id map mended
//    after each, against ArtTable/PlainCopy, the same records read into a vector
//    once with no map. Items are records.
//  - PreviewFrame/Editor: one frame of the light preview (the 1200 x 600
//    background and two 350 x 350 light pieces added onto the 800 x 600
//    frame, colour key honoured), against PreviewFrame/PlainLoop, the same
//    copy and saturated adds written as plain pixel loops in select form
//    (every destination pixel written, the keyed ones with themselves, which
//    the compiler vectorises). Items are frames. Target: the editor's frame
//    at least 3 times as fast as the plain loop (the adds are arithmetic).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/record_bytes.h"
#include "shell/wb_stage.h"
#include "skills/created/KFDemo.h"
#include "skills/created/created_art_messages.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/data_folder.h"
#include "testkit/table_writers.h"

namespace {

constexpr int32_t ChunkRecords = CreatedArtChunkRecords;

struct Arts {
  ScopedDataFolder Data;
  std::vector<std::string> Chunks;  // message bodies, the sub-code first
  Arts() {
    WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
    WriteFixtureFile(DataFolder + "dat\\KFName.dat", KFNameFileBytes({}));
    WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    // Gone before the sockets' registry at the exit.
    std::atexit([] {
      KFManager.reset();
      StageCtrl.reset();
    });
    KFManager = std::make_unique<TVW_KFManager>();
    for (int32_t c = 0; c < 8; ++c) {
      std::string body(1, char(c == 0 ? 3 : 20 + c));
      for (int32_t i = 0; i < ChunkRecords; ++i) {
        const int32_t id = 10000 + c * ChunkRecords + i;
        std::string r(24, '\0');
        r[0] = char(id & 0xFF);
        r[1] = char(id >> 8);
        r[2] = char(i % 15);
        r[9] = 4;
        r.replace(10, 4, "name");
        body += r;
      }
      Chunks.push_back(std::move(body));
    }
  }
};

Arts& A() {
  static Arts arts;
  return arts;
}

void ArtTable(benchmark::State& State, bool Plain) {
  Arts& a = A();
  std::vector<TCreatedArtRecord> table;
  for (auto _ : State) {
    if (Plain) {
      table.clear();
      for (const std::string& body : a.Chunks) {
        RecordReader reader(body, 1);
        for (int32_t i = 0; i < ChunkRecords; ++i) table.push_back(ReadCreatedArtRecord(reader));
      }
      benchmark::DoNotOptimize(table.data());
    } else {
      for (const std::string& body : a.Chunks) HandleMsg182(*StageCtrl, body);
      benchmark::DoNotOptimize(KFManager->CreatedArts().data());
    }
  }
  State.SetItemsProcessed(int64_t(State.iterations()) * 8 * ChunkRecords);
}
BENCHMARK_CAPTURE(ArtTable, Chunks, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ArtTable, PlainCopy, true)->Unit(benchmark::kMicrosecond);

// A light piece of two 350 x 350 frames: a ring of colour on key colour 0.
std::unique_ptr<Twb_Mem8bit> Piece(TColor565 Colour) {
  auto p = std::make_unique<Twb_Mem8bit>();
  p->AllocPixels(350, 700);
  for (int32_t y = 0; y < 700; ++y) {
    TColor565* row = p->ScanLine(y);
    for (int32_t x = 0; x < 350; ++x) {
      const int32_t dx = x - 175, dy = y % 350 - 175, d = dx * dx + dy * dy;
      row[x] = d > 80 * 80 && d < 160 * 160 ? Colour : 0;
    }
  }
  p->SetColorKeyed(true);
  return p;
}

struct Preview {
  ScopedDataFolder Data;
  Preview() {
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    EditLight = std::make_unique<TZOV_EditLight>();
    std::atexit([] {
      EditLight.reset();
      BackBuffer.reset();
    });
    TColor565* bg = static_cast<TColor565*>(EditLight->FBackground->Bits);
    for (int32_t i = 0; i < 1200 * 600; ++i) bg[i] = TColor565(i * 2654435761u >> 16);
    EditLight->FPieces[0] = Piece(0x8410);
    EditLight->FPieces[1] = Piece(0x4208);
    EditLight->FPieceA = 0;
    EditLight->FPieceB = 1;
    EditLight->FRectA = TRect{0, 0, 350, 350};
    EditLight->FRectB = TRect{0, 350, 350, 700};
  }
};

Preview& P() {
  static Preview preview;
  return preview;
}

TColor565 AddSaturated(TColor565 S, TColor565 D) {
  const int32_t r = std::min((S >> 11) + (D >> 11), 31), g = std::min(((S >> 5) & 63) + ((D >> 5) & 63), 63),
                b = std::min((S & 31) + (D & 31), 31);
  return TColor565(r << 11 | g << 5 | b);
}

void PreviewFrame(benchmark::State& State, bool Plain) {
  Preview& p = P();
  Twb_PlainPic& frame = *BackBuffer;
  const TZOV_EditLight& e = *EditLight;
  for (auto _ : State) {
    if (!Plain) {
      EditLight->Draw();
    } else {
      // The background from (300, 100) of its picture, then both pieces at
      // the light position (200, 50).
      for (int32_t y = 0; y < 600; ++y) {
        const TColor565* src = static_cast<const TColor565*>(e.FBackground->Bits) + size_t(y + 100) * 1200 + 300;
        TColor565* dst = frame.ScanLine(y);
        for (int32_t x = 0; x < 800; ++x) dst[x] = y + 100 < 600 ? src[x] : dst[x];
      }
      for (int layer = 0; layer < 2; ++layer) {
        const Twb_Mem8bit& piece = *e.FPieces[layer];
        const int32_t top = layer * 350;
        for (int32_t y = 0; y < 350 && 50 + y < 600; ++y) {
          const TColor565* src = piece.ScanLine(top + y);
          TColor565* dst = frame.ScanLine(50 + y);
          for (int32_t x = 0; x < 350; ++x)
            dst[200 + x] = src[x] != 0 ? AddSaturated(src[x], dst[200 + x]) : dst[200 + x];
        }
      }
    }
    benchmark::DoNotOptimize(frame.Bits);
  }
  (void)p;
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK_CAPTURE(PreviewFrame, Editor, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PreviewFrame, PlainLoop, true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
