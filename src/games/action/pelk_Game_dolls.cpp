// The mud dolls (kind 23): six stages of dolls hidden on a picture, each
// opened by a pause in which the picture can be searched but not clicked;
// when a stage's time runs out the dolls not found blink in a light spot.
#include <algorithm>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/action/mini_game_frame.h"
#include "games/action/pelk_Game.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/WishLight.h"
#include "scene/wb_scene.h"

// Runs each stage on one clock, the time since FStageStart, from which Paint derives the pause,
// the search, the time-up display and the leaving. MouseDown marks dolls while FPlaying is set and
// then lets NextStage decide whether the stage is complete. That either sets up the next stage
// through BeginStage or sets FWon, after which Paint shows nothing but the win.
std::unique_ptr<Tpelk_FindDirtDollGame> FindDirtDollGame;

namespace {

// The light spot the time-up display puts on a doll: the first of the
// light-spot pairs, lit steadily.
constexpr int32_t DollSpotMask = 1;

}  // namespace

Tpelk_FindDirtDollGame::Tpelk_FindDirtDollGame()
    : FBackground(std::make_unique<Twb_PlainPic>()), FDecodeBuffer(ScreenDecodeBufferSize) {
  // The backgrounds must be chosen before BeginStage(1) reads the first of them. Each is drawn on
  // its own, so two stages may share one.
  for (int32_t& background : FStageBackgrounds) background = Random(Backgrounds);
  std::unique_ptr<Twb_MrgFile> sheets = Twb_MrgFile::OpenOptional("pic\\DorvGame4.mrg");
  for (size_t t = 0; t < FDollPictures.size(); ++t)
    FDollPictures[t] = LoadKeyedPicture(sheets.get(), "DDoll" + std::to_string(t + 1));
  BeginStage(1);
}

Tpelk_FindDirtDollGame::~Tpelk_FindDirtDollGame() = default;

int32_t Tpelk_FindDirtDollGame::ActiveStage() const {
  // Flags of earlier stages stay set, so the search runs from the top: with 1, 2 and 3 set the
  // active stage is 3.
  for (int32_t s = Stages; s >= 1; --s)
    if (FStageFlags[size_t(s - 1)]) return s;
  return 1;
}

void Tpelk_FindDirtDollGame::BeginStage(int32_t Stage) {
  LoadGameBackground("pic\\DorvGB3.mrg", "DDBG" + std::to_string(FStageBackgrounds[size_t(Stage - 1)] + 1),
                     *FBackground, FDecodeBuffer.data(), FDecodeBuffer.size());
  FFoundInStage = 0;
  FPlaying = 0;
  for (TMudDoll& doll : FDolls) doll = TMudDoll();
  FStageFlags[size_t(Stage - 1)] = 1;
  FPause = 1;
  // The pause and the limit both count from here, so the time for searching is the limit less
  // PauseMs.
  FStageStart = TickClock;
  for (int32_t d = 0; d < DollsOf(Stage); ++d) {
    TMudDoll& doll = FDolls[size_t(d)];
    doll.Type = uint8_t(Random(3));
    // Random(580) gives 0 to 579, so X runs from 92 to 671 and Y from 25 to 454. Nothing keeps two
    // dolls from overlapping.
    doll.X = 92 + Random(580);
    doll.Y = 25 + Random(430);
    doll.Spot = MakeRect(doll.X, doll.Y, doll.X + 6, doll.Y + 10);
  }
}

void Tpelk_FindDirtDollGame::NextStage(int32_t Stage) {
  // MouseDown calls this after every press, hit or miss, so most calls end here.
  if (FFoundInStage != DollsOf(Stage)) return;
  if (Stage < Stages) {
    BeginStage(Stage + 1);
    return;
  }
  FWon = 1;
  FWinTime = TickClock;
  FLeavingArmed = 1;
}

void Tpelk_FindDirtDollGame::MouseDown(int32_t X, int32_t Y) {
  const int32_t stage = ActiveStage();
  if (FPlaying)
    for (int32_t d = 0; d < DollsOf(stage); ++d) {
      TMudDoll& doll = FDolls[size_t(d)];
      if (!doll.Spot.Contains(X, Y)) continue;
      // An empty spot cannot be hit again, so the doll counts once and one lying under it can be
      // found by the next press.
      doll.Spot = TRect{};
      doll.Found = 1;
      ++FFoundInStage;
      break;
    }
  NextStage(stage);
}

void Tpelk_FindDirtDollGame::DrawStage(int32_t Dolls) {
  PelkDraw(FBackground.get(), 80, 0, false);
  for (int32_t d = 0; d < Dolls; ++d) {
    const TMudDoll& doll = FDolls[size_t(d)];
    if (!doll.Found) PelkDraw(FDollPictures[doll.Type].get(), doll.X, doll.Y);
  }
}

void Tpelk_FindDirtDollGame::Paint() {
  const uint32_t now = TickClock;
  if (FWon) {
    MiniGameWon = 1;
    PelkText(250, 250, GB("终 于 过 关 了!"), 300, 0xFFE0, true);
    // The game is freed here: nothing of it is touched after.
    if (FLeavingArmed && now - FWinTime > WinShowMs) LeaveGameTable();
    return;
  }
  const int32_t stage = ActiveStage(), dolls = DollsOf(stage);
  const uint32_t limit = LimitOf(stage), elapsed = now - FStageStart;
  DrawStage(dolls);
  if (FPause) {
    if (stage == 1) {
      PelkText(240, 180, GB("游 戏 即 将 开 始 了!"), 300, 0xFFE0, true);
    } else {
      PelkText(240, 150, GB("眼睛累了吗? 休息一下吧!"), 300, 0xFFE0, false);
      PelkText(240, 180, GB("下 一 关 即 将 开 始 了"), 300, 0xFFE0, true);
    }
    // The countdown starts at 9 and drops each full second: 3500 ms gives 9 - 3 = 6.
    if (elapsed < PauseMs) PelkText(360, 250, std::to_string(9 - elapsed / 1000), 300, 0xFFE0, true);
  }
  // FPause is cleared after the pause text was drawn, so the first frame of the search still shows
  // that text.
  if (elapsed > PauseMs) {
    FPause = 0;
    FPlaying = 1;
    PelkText(550, 2, GB("还剩") + std::to_string(dolls - FFoundInStage) + GB("只小泥偶"), 300, 0xFFE0, false);
    // With a limit of 40000, 20500 ms shows 39 - 20 = 19, and the last second shows 0.
    if (elapsed < limit) PelkText(380, 2, std::to_string(int32_t(limit / 1000 - 1) - int32_t(elapsed / 1000)), 300, 0xFFE0, true);
  }
  if (elapsed <= limit) return;
  // The block above sets FPlaying on this frame too, so it has to be cleared after it, or presses
  // would still find dolls.
  FPlaying = 0;
  MiniGameWon = 0;
  PelkText(250, 250, GB("找 泥 偶 失 败"), 300, 0xFFE0, true);
  // Whole seconds since the stage began decide the blink: 40.0 to 40.999 s is dimmed, 41 s is not.
  const bool dimmed = (elapsed / 1000) % 2 == 0;
  for (int32_t d = 0; d < dolls; ++d) {
    const TMudDoll& doll = FDolls[size_t(d)];
    if (doll.Found) continue;
    PaintLanternGlow(DollSpotMask, 0, doll.X, doll.Y);
    if (dimmed && BackBuffer && BackBuffer->Bits && FDollPictures[doll.Type]->Bits)
      BackBuffer->DrawBright(doll.X, doll.Y, *FDollPictures[doll.Type], 1, true);
  }
  if (elapsed > limit + TimeUpShowMs) LeaveGameTable();
}
