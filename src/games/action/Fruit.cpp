// Catch the falling fruit: the slots, the catcher and the score.
#include "games/action/Fruit.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/action/mini_game_frame.h"
#include "games/game_calls.h"
#include "platform/clock.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"

// Runs a catching game from four independent clocks polled in Step: falling, spawning, the
// catcher's walk with its catches, and the fading of the catch effect. Fruit live in a fixed array
// of slots that Spawn fills and that Fall and Catch free again. MouseDown only sets a target,
// which the catcher approaches on its own clock, and Paint reads the state without changing it.
std::unique_ptr<CFruit> Fruit;

namespace {

uint32_t FruitNowMs() { return uint32_t(CurrentClock().MonotonicMs()); }

// Kind -> sheet cell and effect on the catcher.
struct TFruitKindInfo {
  int32_t Column, Row, Effect;
};
TFruitKindInfo FruitKindInfo(int32_t Kind) { return {Kind, 0, Kind == CFruit::BadKind ? 1 : -1}; }

void FruitCell(const Twb_Mem8bit* Sheet, int32_t X, int32_t Y, const TRect& Cell) {
  if (Sheet && Sheet->Bits && BackBuffer && BackBuffer->Bits) BackBuffer->DrawRect(X, Y, *Sheet, Cell, true);
}

}  // namespace

void Role::SetState(int32_t State) {
  if (State == WalkState) return;
  WalkState = State;
  Frame = 0;
  if (State == 1) Facing = 0;
}

// Walks 15 pixels a call and stands once within 10 of the target. It cannot swing to and fro: from
// 24 away it stops 9 short, from 10 away 5 past, both inside the standing range.
void Role::Move() {
  Facing = TargetX > X ? 1 : -1;
  SetState(std::abs(TargetX - X) < 10 ? 1 : 2);
  int32_t step = 0;
  if (WalkState == 1) {
    Frame = 0;
  } else {
    step = 15 * Facing;
    if (++Frame >= 4) Frame = 0;
  }
  X = std::clamp(X + step, 140, 660);
}

TRect Role::FrameRect() const {
  // WalkState is tested as well because Move sets Facing to 1 or -1 even for a catcher that is
  // already standing.
  if (WalkState == 1 || Facing == 0) return MakeRect(0, 300, 120, 410);
  const int32_t top = Facing > 0 ? 80 : 190;
  return MakeRect(120 * Frame, top, 120 * Frame + 120, top + 110);
}

CFruit::CFruit() : FBackground(std::make_unique<Twb_PlainPic>()) {
  std::vector<uint8_t> buffer(GameDecodeBufferSize);
  LoadGameBackground("pic\\brel_jpg.mrg", "fruit", *FBackground, buffer.data(), buffer.size());
  std::unique_ptr<Twb_MrgFile> sheets = Twb_MrgFile::OpenOptional("pic\\brel_bmp.mrg");
  FSheet = LoadKeyedPicture(sheets.get(), "fruit");
}

CFruit::~CFruit() = default;

void CFruit::Step() {
  if (FEndAsked) return;
  const uint32_t now = FruitNowMs();
  if (!FClocksStarted) {
    // The first step fires every clock.
    FClocksStarted = true;
    // Puts each clock 0x7FFFFFFF ms in the past, more than any interval; the unsigned subtraction
    // holds across a wrap.
    for (uint32_t& c : FClock) c = now - 0x7FFFFFFFu;
  }
  const auto fires = [&](size_t Clock, uint32_t Interval) {
    if (now - FClock[Clock] <= Interval) return false;
    // Stamped with now rather than advanced by the interval, so a long frame causes one firing and
    // no catching up.
    FClock[Clock] = now;
    return true;
  };
  if (fires(0, 90)) Fall();
  if (fires(1, 1400)) {
    Spawn();
    // Ends before the catcher's turn, so the 60th good fruit is counted but cannot be caught: the
    // score reaches 59 at most.
    if (FDropped == LastGoodFruit) {
      MiniGameWon = FScore;
      FEndAsked = true;
      AskMiniGameEnd();
      return;
    }
  }
  if (fires(2, 120)) {
    FCatcher.Move();
    Catch();
  }
  // A catch sets the counter to 0; the third firing after it makes it 3 and ends the effect.
  if (fires(3, 100) && FCatcher.EffectCounter != -1 && ++FCatcher.EffectCounter > 2) {
    FCatcher.EffectCounter = -1;
    FCatcher.Effect = -1;
  }
}

void CFruit::Spawn() {
  for (TSlot& s : FSlot) {
    if (s.State != -1) continue;
    s.X = 130 + Random(540);
    s.Y = 0;
    s.State = 1;
    s.Kind = Random(6);
    if (s.Kind != BadKind) ++FDropped;
    return;
  }
}

void CFruit::Fall() {
  for (TSlot& s : FSlot) {
    if (s.State != 1) continue;
    s.Y += 10;
    // A fruit at exactly 460 is still falling: from 0 it gets there in 46 calls and lands on the
    // 47th.
    if (s.Y <= 460) continue;
    s.Y = 460;
    if (s.Kind != BadKind) {
      FSplashX = s.X;
      FSplashY = 460;
    }
    s = TSlot{};
  }
}

void CFruit::Catch() {
  for (TSlot& s : FSlot) {
    // Spawned fruit sit at multiples of 10 and the catcher at 405, so the heights that catch are
    // 390, 400, 410 and 420.
    if (s.State != 1 || std::abs(s.X - FCatcher.X) >= 20 || std::abs(s.Y - FCatcher.Y) >= 20) continue;
    if (FruitKindInfo(s.Kind).Effect == 1) {
      FCatcher.Effect = 1;
      FScore = std::max(FScore - 5, 0);
    } else {
      ++FScore;
      FCatcher.Effect = 2;
    }
    FCatcher.EffectCounter = 0;
    s = TSlot{};
  }
}

// The same limits as in Move; with a target farther out the catcher would keep walking on the spot
// at the edge.
void CFruit::MouseDown(int32_t X, int32_t) { FCatcher.TargetX = std::clamp(X, 140, 660); }

void CFruit::Paint() {
  if (!BackBuffer || !BackBuffer->Bits) return;
  if (FBackground->Bits) BackBuffer->Draw(80, 0, *FBackground, false);
  if (FSheet && FSheet->Bits) {
    const TRect cell = FCatcher.FrameRect();
    const int32_t x = FCatcher.DrawOriginX(), y = FCatcher.DrawOriginY();
    if (FCatcher.Effect == 1)
      BackBuffer->DrawBrightRect(x, y, *FSheet, 40, cell, true);
    else if (FCatcher.Effect == 2)
      BackBuffer->DrawBrightRect(x, y, *FSheet, 128, cell, true);
    else
      BackBuffer->DrawRect(x, y, *FSheet, cell, true);
  }
  for (const TSlot& s : FSlot) {
    if (s.State != 1) continue;
    const TFruitKindInfo info = FruitKindInfo(s.Kind);
    FruitCell(FSheet.get(), s.X - 20, s.Y - 20, MakeRect(40 * info.Column, 40 * info.Row, 40 * info.Column + 40, 40 * info.Row + 40));
  }
  if (FSplashX != 0 && FSplashY != 0) FruitCell(FSheet.get(), FSplashX - 20, FSplashY - 20, MakeRect(0, 40, 40, 80));
  if (ChineseRenderer)
    ChineseRenderer->DrawTextLargeToPic(80, 0, 1, 0xFFE0, 0, 640, 24,
                                        GB("分数=") + std::to_string(FScore) + "/" + std::to_string(FDropped),
                                        *BackBuffer, true);
}
