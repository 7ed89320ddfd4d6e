// The map control's shows: the firework show, bursts of fireworks in a
// hundred slots launched at fixed screen points, and the celebration show
// of a wedding, pairs of rockets crossing the screen and rising in fans with
// a text firework.
#include "engine/CommonUtils.h"
#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "scene/fire_shells.h"
#include "scene/map_shows_api.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_particles.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr uint16_t FiresPerKind[6] = {0, 30, 30, 30, 40, 30};
constexpr uint8_t SpreadOfStyle[6] = {0, 10, 20, 5, 1, 1};
constexpr int32_t LaunchX[5] = {100, 600, 300, 530, 350};
constexpr int32_t LaunchY[5] = {100, 250, 150, 380, 300};
constexpr uint32_t ShowStepMs = 300;
constexpr int16_t StepToFree = 100;

// Indexes into a celebration track.
constexpr size_t X1 = 0, Y1 = 1, X2 = 2, Y2 = 3;
constexpr size_t CrossingPair = 0, FirstClimbingPair = 1, FirstFanPair = 6;

struct TFan {
  int32_t StepX, StepY;  // wbbd002's; wbbd001 mirrors X
  int32_t Echo1[4];      // X2, Y2, X1, Y1 offsets of the first echo
  int32_t Echo2[4];
};
constexpr TFan Fans[3] = {
    {7, -11, {-500, 792, 506, 792}, {-1000, 1584, 1012, 1584}},
    {4, -9, {-286, 648, 290, 648}, {-572, 1296, 580, 1296}},
    {1, -7, {-70, 504, 84, 504}, {-140, 1008, 168, 1008}},
};

int32_t ScreenWidth() { return BackBuffer ? BackBuffer->Width : 800; }
int32_t ScreenHeight() { return BackBuffer ? BackBuffer->Height : 600; }

}  // namespace

void Twb_MapCtrl::StartFireworks(int32_t ScreenX, int32_t ScreenY, int32_t Kind, int32_t Style) {
  // The kind and style index five-entry tables: anything else has no burst.
  if (Kind < 1 || Kind > 5 || Style < 1 || Style > 5) return;
  size_t slot = 0;
  while (slot < FFireSlots.size() && FFireSlots[slot].Kind != 0) ++slot;
  if (slot == FFireSlots.size()) return;
  TFireSlot& s = FFireSlots[slot];
  s.Kind = uint8_t(Kind);
  s.Count = FiresPerKind[Kind];
  s.Spread = SpreadOfStyle[Style];
  s.Fires.clear();
  for (uint16_t i = 0; i < s.Count; ++i) {
    // The burst's kind is the shell's picture type, its style the shell's
    // motion kind.
    auto fire = std::make_unique<TDorv_Fire>(uint8_t(Kind), uint8_t(Style), ScreenX + FViewLeft, ScreenY + FViewTop);
    fire->FStep += fire->FStepBonus;
    fire->FLift = int16_t(fire->FLift + Random(s.Spread) - (fire->FMode == 1 ? 10 : 0));
    s.Fires.push_back(std::move(fire));
  }
  FFireSteps[slot] = 1;
}

void Twb_MapCtrl::LaunchRandomBurst() {
  if (FPresetFirst) {
    StartFireworks(LaunchX[0], LaunchY[0], 5, 2);
    FPresetFirst = 0;
    return;
  }
  static constexpr int32_t KindAt[5] = {5, 2, 3, 1, 4};
  const int32_t r = 1 + Random(5);
  const int32_t d = FShowStep % 5;
  StartFireworks(LaunchX[d], LaunchY[d], KindAt[d], d == 0 ? 2 : r);
}

void Twb_MapCtrl::LaunchStyledBurst(int32_t Style) {
  static constexpr int32_t Kinds[4][2] = {{0, 0}, {2, 3}, {4, 5}, {1, 4}};
  if (Style < 1 || Style > 3) return;
  const int32_t d = FShowStep % 5;
  StartFireworks(LaunchX[d], LaunchY[d], Kinds[Style][d <= 2 ? 0 : 1], 2);
}

void Twb_MapCtrl::AdvanceFireworks() {
  if (!FShowOn || FShowStep <= 0) return;
  bool allIdle = true;
  for (size_t slot = 0; slot < FFireSlots.size(); ++slot) {
    int16_t& step = FFireSteps[slot];
    TFireSlot& s = FFireSlots[slot];
    if (step <= 0) continue;
    allIdle = false;
    if (step >= StepToFree) {
      if (s.Kind != 0) {
        s.Fires.clear();
        s.Kind = 0;
        step = 0;
      }
    } else if (s.Kind != 0) {
      for (auto& fire : s.Fires) fire->Tick(step);
      ++step;
    }
  }
  if (allIdle) FShowOn = 0;
}

void Twb_MapCtrl::DrawFireworks() {
  for (size_t slot = 0; slot < FFireSlots.size(); ++slot)
    if (FFireSteps[slot] >= 1 && FFireSteps[slot] < StepToFree && FFireSlots[slot].Kind != 0)
      for (const auto& fire : FFireSlots[slot].Fires) fire->Draw(FViewLeft, FViewTop);
}

void Twb_MapCtrl::PaintFireworkShow() {
  if (FShowOn && FShowStep < ShowSteps) {
    if (FShowStyle >= 1 && FShowStyle <= 3)
      LaunchStyledBurst(FShowStyle);
    else
      LaunchRandomBurst();
    if (TickClock - FShowStepTime > ShowStepMs) {
      ++FShowStep;
      FShowStepTime = TickClock;
    }
  }
  if (FShowOn) DrawFireworks();
}

void Twb_MapCtrl::ResetCelebration() {
  const int32_t w = ScreenWidth(), h = ScreenHeight();
  FCelebrationTracks[CrossingPair] = {w - 50, 100, 0, 100};
  for (size_t k = 0; k < 5; ++k) FCelebrationTracks[FirstClimbingPair + k] = {w - 50, h, 0, h};
  for (size_t k = 0; k < 3; ++k)
    FCelebrationTracks[FirstFanPair + k] = {w / 2 - 18, h - 100, w / 2 - 18, h - 100};
}

void Twb_MapCtrl::CelebrationFrame() {
  const int32_t w = ScreenWidth(), c = w / 2;
  // The sprites are drawn after the frame's composition, so onto the frame
  // surface: the colour buffer is cleared before the next frame is composed.
  auto draw = [this](size_t Picture, int32_t X, int32_t Y) {
    if (CachePicDB && BackSurface && FCelebrationPics[Picture] >= 0)
      CachePicDB->DrawRect(FCelebrationPics[Picture], *BackSurface, X, Y, FCelebrationRect, true);
  };
  // Every mover first steps the sprites' animation.
  auto animate = [this] {
    FCelebrationTimer->Start();
    if (FCelebrationTimer->HasElapsed(100)) {
      FCelebrationRect = {36 * FCelebrationFrame, 0, 36 * FCelebrationFrame + 36, 36};
      FCelebrationFrame = (FCelebrationFrame + 1) % 5;
    }
  };
  auto drawPair = [&](const std::array<int32_t, 4>& t) {
    draw(1, t[X2], t[Y2]);
    draw(0, t[X1], t[Y1]);
  };
  auto passedOut = [w](const std::array<int32_t, 4>& t) { return t[X2] > w || t[Y2] < 0; };

  // 1. The climbing pairs.
  for (size_t k = 0; k < 5; ++k) drawPair(FCelebrationTracks[FirstClimbingPair + k]);
  for (int32_t k = 1; k <= 5; ++k) {
    auto& t = FCelebrationTracks[FirstClimbingPair + size_t(k) - 1];
    animate();
    t[X2] += 2 * k;
    t[Y2] -= 12 - 2 * k;
    animate();
    t[X1] -= 2 * k;
    t[Y1] -= 12 - 2 * k;
  }
  if (passedOut(FCelebrationTracks[FirstClimbingPair + 4])) FCelebrationPhase1 = 1;

  // 2. The crossing pair with its trails.
  if (FCelebrationPhase1) {
    auto& t = FCelebrationTracks[CrossingPair];
    drawPair(t);
    if (t[X2] > 60) draw(1, t[X2] - 60, t[Y2]);
    if (t[X2] > 120) draw(1, t[X2] - 120, t[Y2]);
    if (t[X1] < w - 60) draw(0, t[X1] + 60, t[Y1]);
    if (t[X1] < w - 120) draw(0, t[X1] + 120, t[Y1]);
    auto dip = [c](int32_t X) { return X > c - 150 && X < c ? 2 : X > c && X < c + 150 ? -2 : 0; };
    animate();
    t[Y2] += dip(t[X2]);
    t[X2] += 7;
    animate();
    t[Y1] += dip(t[X1]);
    t[X1] -= 7;
    if (t[X2] >= 121 && t[X2] <= 126) LaunchWeddingText();
    if (t[X2] > 600) FCelebrationPhase2 = 1;
  }

  // 3. The fans, with their echoes while the third climbs above the screen.
  if (FCelebrationPhase2) {
    const int32_t thirdY2 = FCelebrationTracks[FirstFanPair + 2][Y2];
    for (size_t k = 0; k < 3; ++k) {
      const auto& t = FCelebrationTracks[FirstFanPair + k];
      drawPair(t);
      for (const int32_t* echo : {Fans[k].Echo1, Fans[k].Echo2}) {
        if (echo == Fans[k].Echo1 ? thirdY2 >= 0 : thirdY2 >= -500) continue;
        draw(1, t[X2] + echo[0], t[Y2] + echo[1]);
        draw(0, t[X1] + echo[2], t[Y1] + echo[3]);
      }
    }
    for (size_t k = 0; k < 3; ++k) {
      auto& t = FCelebrationTracks[FirstFanPair + k];
      animate();
      t[X2] += Fans[k].StepX;
      t[Y2] += Fans[k].StepY;
      animate();
      t[X1] -= Fans[k].StepX;
      t[Y1] += Fans[k].StepY;
      if (passedOut(t)) FCelebrationPhase1 = 1;
    }
    // The show ends when the slowest fan's last echo has left the screen
    // (every other sprite is gone by then), so that the next wedding's show
    // starts from the beginning.
    if (FCelebrationTracks[FirstFanPair + 2][Y2] < -(Fans[2].Echo2[1] + 36)) FCelebrationOn = 0;
  }
}

void Twb_MapCtrl::LaunchWeddingText() {
  const TMapShowsApi& shows = MapShows();
  if (!shows.StartCharFirework ||
      !shows.StartCharFirework(1, FViewLeft + 400, FViewTop + 400, uint8_t(1 + Random(6)), GB("荣谐伉俪百年好合")))
    return;
  if (ParticleSystem) ParticleSystem->AddFireworkBurst(FViewLeft + 450, FViewTop + 450, 7, 0);
}
