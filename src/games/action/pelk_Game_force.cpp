// The inner force circles (kind 29): six people whose circles empty at
// random while the player refills them by clicking, for 60 seconds.
#include <algorithm>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/action/mini_game_frame.h"
#include "games/action/pelk_Game.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"

std::unique_ptr<Tpelk_InterForce> InterForce;

namespace {

constexpr int32_t ForceCircle = 35;

// The hit rectangle of a person drawn at X, Y: it follows the shaking
// picture, three pixels to the right on even times.
TRect ForceHitRect(int32_t X, int32_t Y, bool Odd) { return MakeRect(X + (Odd ? 22 : 25), Y, X + 86, Y + 150); }

}  // namespace

Tpelk_InterForce::Tpelk_InterForce() : FBackground(std::make_unique<Twb_PlainPic>()) {
  std::vector<uint8_t> buffer(ScreenDecodeBufferSize);
  LoadGameBackground("pic\\DorvGB3.mrg", "IFBG", *FBackground, buffer.data(), buffer.size(), 800, 600);
  std::unique_ptr<Twb_MrgFile> sheets = Twb_MrgFile::OpenOptional("pic\\DorvGame4.mrg");
  for (int32_t p = 1; p <= People; ++p) {
    FStanding[size_t(p)] = LoadKeyedPicture(sheets.get(), "IFMana" + std::to_string(p));
    FFallen[size_t(p)] = LoadKeyedPicture(sheets.get(), "IFManb" + std::to_string(p));
    TForcePerson& person = FPeople[size_t(p)];
    person.X = 250 + 70 * (p - 1);
    person.Y = 255;
    person.Hit = ForceHitRect(person.X, person.Y, true);
  }
  FLife = LoadKeyedPicture(sheets.get(), "IFLife");
  FPlayer = LoadKeyedPicture(sheets.get(), "IFMan");
  FRound = LoadKeyedPicture(sheets.get(), "IFRound");
  FStartTime = FLastDrain = TickClock;
}

Tpelk_InterForce::~Tpelk_InterForce() = default;

void Tpelk_InterForce::MouseDown(int32_t X, int32_t Y) {
  if (!FStarted) FLastDrain = TickClock;
  FStarted = 1;
  if (FWon) return;
  for (int32_t p = 1; p <= People; ++p) {
    TForcePerson& person = FPeople[size_t(p)];
    if (person.Hit.Contains(X, Y) && person.Drain > 0) --person.Drain;
  }
}

void Tpelk_InterForce::Drain() {
  const auto drainOne = [this](int32_t Person) {
    uint8_t& level = FPeople[size_t(Person + 1)].Drain;
    level = std::min<uint8_t>(uint8_t(level + 1), Fallen);
  };
  const int32_t drawn = Random(People);
  const uint32_t e = TickClock - FLastDrain;
  if (e <= DrainStepMs) return;
  if (e / DrainStepMs <= 2) {
    drainOne(drawn);
  } else {
    // A long gap between frames: one step for each 60 ms, and one more.
    const uint32_t steps = e / DrainStepMs + 1;
    for (uint32_t s = 0; s < steps; ++s) drainOne(Random(People));
  }
  FLastDrain = TickClock;
}

void Tpelk_InterForce::Paint() {
  const uint32_t now = TickClock;
  PelkDraw(FBackground.get(), 80, 0, false);
  if (!FStarted) {
    PelkText(240, 200,
             GB("在每个人头上都会有一个内力圆圈，内力圆圈会随着时间渐渐减少，用滑鼠左键点击可以补充内力，"
                "在时间内没被打倒者算赢。"),
             330, 0xFFE0, false);
    PelkText(280, 330, GB("请点选滑鼠开始游戏……"), 200, 0xF81F, false);
    FStartTime = now;
    return;
  }
  PelkDraw(FPlayer.get(), 90, 255);
  if (FLost) {
    for (int32_t p = 1; p <= People; ++p) {
      const TForcePerson& person = FPeople[size_t(p)];
      PelkDraw(FFallen[size_t(p)].get(), person.X + FFallX, person.Y + FFallY);
      // The fallen fly up and away, frame by frame.
      FFallX += 1;
      FFallY -= 8;
    }
    PelkText(325, 250, GB("闯关失败"), 300, 0xFFE0, true);
    if (now - FLoseTime > ShowMs) {
      // The game is freed here: nothing of it is touched after.
      LeaveGameTable();
      return;
    }
  }
  // The countdown goes on over the loss screen.
  if (!FWon) {
    const uint32_t seconds = std::min<uint32_t>((now - FStartTime) / 1000, PlayMs / 1000);
    PelkText(380, 10, std::to_string(PlayMs / 1000 - seconds), 300, 0xFFE0, true);
  }
  if (FLost) return;
  const bool odd = now & 1;
  PelkDrawRect(FRound.get(), odd ? MakeRect(63, 0, 128, 63) : MakeRect(0, 0, 63, 63), 192, 259);
  for (int32_t p = 1; p <= People; ++p) {
    TForcePerson& person = FPeople[size_t(p)];
    const int32_t shake = odd ? 0 : 3;
    PelkDraw(FStanding[size_t(p)].get(), person.X + shake, person.Y);
    // The circle of a fallen person lies past the strip and draws nothing.
    if (person.Drain < Fallen)
      PelkDrawRect(FLife.get(), MakeRect(person.Drain * ForceCircle, 0, (person.Drain + 1) * ForceCircle, ForceCircle),
                   person.X + 42 + shake, person.Y - 45);
    person.Hit = ForceHitRect(person.X, person.Y, odd);
    if (person.Drain >= Fallen) {
      FLost = 1;
      FLoseTime = now;
      MiniGameWon = 0;
      break;
    }
  }
  if (!FWon) Drain();
  // A circle that ran out in the last frame of the minute still loses.
  if (FLost || now - FStartTime <= PlayMs) return;
  FWon = 1;
  MiniGameWon = 1;
  PelkText(325, 250, GB("闯关成功"), 300, 0xFFE0, true);
  FSuccessTimer.Start();
  if (FSuccessTimer.HasElapsed(ShowMs)) LeaveGameTable();
}
