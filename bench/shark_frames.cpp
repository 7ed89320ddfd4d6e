// The shark race's frame: the 630 x 470 scrolling scene in two copies, five
// racers, four buoys' strip loaded (drawn at the results), five branches,
// the bite, and the 630 x 470 frame picture over everything, ticked and
// drawn into the back buffer (without fonts, so no glyph blits). Target:
// at most 1 ms, 5 % of the 20 ms tick; every picture is decoded when the
// race or its set-up makes the units, never per tick (the branches stand,
// so none is placed anew).
//  - RaceFrame/unit: the race's own tick and drawing (keyed blits through
//    the picture kernel).
//  - RaceFrame/plain: the same units drawn by a plain per-pixel keyed copy
//    with the same clipping: the reference beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "engine/wb_graph.h"
#include "games/luck/shark_games.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/shark_pictures.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"

namespace {

std::string Le32(int32_t V) {
  std::string s(4, '\0');
  for (int k = 0; k < 4; ++k) s[size_t(k)] = char(uint32_t(V) >> (8 * k));
  return s;
}
std::string Raw(double V) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &V, 8);
  return s;
}

struct Race {
  Race() {
    WriteSharkPictures();
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    MakeChatWindow();
    TickClock = 100000;
    FRace = std::make_unique<TGorp_SharkRace>();
    std::string setup("\x01\x02\x03", 3), progress;
    for (int32_t k = 0; k < 5; ++k) {
      const int32_t id = k == 2 ? 1001 : 2001 + k;
      setup += char(k + 1) + Le32(id) + char(k % 4 + 1) + Raw(100 + k);
      progress += Le32(id) + Raw(100 + 3 * k) + char(1) + char(100 + 20 * k) + char(1);
    }
    FRace->HandleMessage(28, setup);
    FRace->HandleMessage(32, progress);
    int32_t y = 60;
    for (auto& branch : FRace->FBranches) {
      branch->Place(300, y, "F_S_Branch2", 0, 40, 113);
      y += 70;
    }
    FRace->FBiteAni->Play(230, 75, 100, 0);
  }
  ~Race() {
    FRace.reset();
    FreeChatWindow();
    OwnRole.reset();
    SceneCtrl.reset();
    MenuHandler.reset();
    BackBuffer.reset();
  }
  ScopedDataFolder FData;
  std::unique_ptr<TGorp_SharkRace> FRace;
};

// The keyed copy of Part of Picture to (X, Y), clipped to the picture and
// the back buffer, one pixel at a time.
void PlainDraw(const Twb_Mem8bit* Picture, int32_t X, int32_t Y, TRect Part) {
  if (!Picture || !Picture->Bits) return;
  Part.Left = std::max(Part.Left, 0);
  Part.Top = std::max(Part.Top, 0);
  Part.Right = std::min(Part.Right, Picture->Width);
  Part.Bottom = std::min(Part.Bottom, Picture->Height);
  for (int32_t sy = Part.Top; sy < Part.Bottom; ++sy) {
    const int32_t ty = Y + sy - Part.Top;
    if (ty < 0 || ty >= BackBuffer->Height) continue;
    const TColor565* from = Picture->ScanLine(sy);
    TColor565* to = BackBuffer->ScanLine(ty);
    for (int32_t sx = Part.Left; sx < Part.Right; ++sx) {
      const int32_t tx = X + sx - Part.Left;
      if (tx >= 0 && tx < BackBuffer->Width && from[sx] != Picture->KeyColor) to[tx] = from[sx];
    }
  }
}

void PlainUnit(const TGorp_GameUnit& U) {
  if (!U.FVisible) return;
  const int32_t shift = U.FFrame * U.FWidth;
  const auto part = [shift](const TRect& R) { return MakeRect(R.Left + shift, R.Top, R.Right + shift, R.Bottom); };
  if (U.FSrcRect.Right > U.FSrcRect.Left) PlainDraw(U.FPicture.get(), U.FX, U.FY, part(U.FSrcRect));
  if (U.FPicture2 && U.FSrcRect2.Right > U.FSrcRect2.Left) PlainDraw(U.FPicture2, U.FX2, U.FY, part(U.FSrcRect2));
}

void RaceFrameUnit(benchmark::State& State) {
  Race race;
  for (auto _ : State) {
    TickClock += 20;
    race.FRace->Tick();
    race.FRace->Paint(*MenuHandler);
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}

void RaceFramePlain(benchmark::State& State) {
  Race race;
  TGorp_SharkRace& r = *race.FRace;
  for (auto _ : State) {
    TickClock += 20;
    r.Tick();
    PlainUnit(*r.FScenes[r.FScene]);
    for (const auto& unit : r.FRacerUnits) PlainUnit(*unit);
    for (const auto& branch : r.FBranches) PlainUnit(*branch);
    if (r.FBiteAni->FPlaying) PlainDraw(r.FBiteAni->FSheet.get(), r.FBiteAni->FX, r.FBiteAni->FY, r.FBiteAni->FFrameRect);
    if (r.FFramePic) PlainDraw(r.FFramePic.get(), 85, 0, MakeRect(0, 0, 630, 470));
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}

}  // namespace

BENCHMARK(RaceFrameUnit)->Name("RaceFrame/unit")->Unit(benchmark::kMicrosecond);
BENCHMARK(RaceFramePlain)->Name("RaceFrame/plain")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
