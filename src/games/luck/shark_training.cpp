// The pet shark's training (mini-game 57).
#include <algorithm>

#include "chat/notice.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/game_calls.h"
#include "games/luck/shark_games.h"
#include "games/tables/Gorp_game.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "shell/wb_stage.h"
#include "ui/b_sgame.h"

namespace {

// Runs one timed round in which the shark follows the mouse while bombs launched from the left
// edge are to be avoided. Tick drives it: it spawns and moves the bombs, steps the countdown,
// moves the shark or its bite, and tests for hits last. When the countdown reaches 0, Finish
// freezes the units and sends the hit count, and the result stays up for ShowResultMs before the
// end is asked. FAttacking, FFinished and FClosed decide which of these steps run.
constexpr uint8_t BombTouchedCode = 10, TrainingEndCode = 11;

// Left and top count as inside, right and bottom do not.
bool InTrainingBox(int32_t X, int32_t Y, const TRect& R) { return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom; }

// A corner of Box (left-top, right-top, left-bottom, right-bottom) inside R.
bool CornerInside(const TRect& Box, const TRect& R) {
  // Testing corners alone finds an overlap only while Box is no larger than R; a Box reaching past
  // R on opposite sides would be missed.
  return InTrainingBox(Box.Left, Box.Top, R) || InTrainingBox(Box.Right, Box.Top, R) || InTrainingBox(Box.Left, Box.Bottom, R) ||
         InTrainingBox(Box.Right, Box.Bottom, R);
}

void DrawWhole(const Twb_Mem8bit* Picture, int32_t X, int32_t Y) {
  if (Picture) DrawGorpPicture(Picture, X, Y, MakeRect(0, 0, Picture->Width, Picture->Height));
}

TRect BoxOf(const TGorp_GameUnit& U) { return MakeRect(U.FX, U.FY, U.FX + U.FWidth, U.FY + U.FHeight); }

}  // namespace

TGorp_TrainShark::TGorp_TrainShark() {
  FArea = MakeRect(SharkOriginX, SharkOriginY, SharkOriginX + SharkScreenWidth, SharkOriginY + SharkScreenHeight);
  FBackground = std::make_unique<TGorp_GameUnit>("F_S_Shoal", TGorp_UnitOwner::Training, 3);
  FBackground->SetLayout(SharkOriginX, SharkOriginY, ukStill, 1, SharkScreenHeight, SharkScreenWidth);
  FFramePic = LoadMem8bitPicture(SharkGameArchive, "F_S_BF");
  for (auto& bomb : FBombs) {
    bomb = std::make_unique<TGorp_GameUnit>("f_S_Bomb", TGorp_UnitOwner::Training, 1);
    // The bombs are made once and reused: a hidden one is a free slot for SpawnBombs.
    bomb->SetLayout(0, 0, ukPass, 1, 25, 28);
    bomb->FVisible = 0;
  }
  const std::string shark = SharkPictureName(StageCtrl ? StageCtrl->FShark.Look : 0);
  FShark = std::make_unique<TGorp_GameUnit>(shark, TGorp_UnitOwner::Training, 8);
  FShark->SetLayout(268, 243, ukFollow, 600, 50, 123);
  // The archive is optional. Without it FBiteAni stays null and Attack does nothing.
  if (const std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional(SharkGameArchive)) {
    FBiteAni = std::make_unique<TGorp_Ani>(*archive, shark.empty() ? shark : shark + "J", 16, 1);
    FBiteAni->FEndMode = 2;
    FBiteAni->OnEnd = [this] { AttackEnd(); };
  }
  FCountdown = std::make_unique<TGorp_Num>(1);
  FCountdown->SetBounds(SharkOriginX + 315, SharkOriginY + 235, 55, 55);
  FCountdown->Start(30);
}

TGorp_TrainShark::~TGorp_TrainShark() = default;

void TGorp_TrainShark::Tick() {
  FBackground->Tick();
  // SpawnBombs also moves the bombs, so skipping it after the finish leaves them where they are.
  if (FFinished == 0) SpawnBombs();
  FCountdown->Tick();
  if (FAttacking == 1) {
    if (FBiteAni) FBiteAni->NextFrame();
  } else {
    FShark->Tick();
  }
  if (FCountdown->FValue == 0) {
    if (FFinished == 1) {
      if (TickClock - FFinishTime > ShowResultMs) {
        // The scene frees the screen at its next tick: nothing here may
        // run after the end is asked.
        AskMiniGameEnd();
        return;
      }
    } else {
      // Sets FFinished, so it runs once, and FClosed, so the hit test below is already skipped in
      // this tick.
      Finish();
    }
  }
  // A bomb that passes through the shark during a bite does not count as a hit.
  if (FAttacking != 0 || FClosed != 0) return;
  for (auto& bomb : FBombs) {
    if (!bomb->FVisible || !HitsShark(BoxOf(*bomb))) continue;
    // Hidden at once, so the same bomb is not counted again in the next tick and its slot can be
    // launched anew.
    bomb->FVisible = 0;
    Notice("误触炸弹");
    if (MsgSender) MsgSender->SendFamily9F(std::string(1, char(BombTouchedCode)));
    ++FHitCount;
    --FActiveBombs;
  }
}

bool TGorp_TrainShark::HitsShark(const TRect& Box) const {
  const TGorp_GameUnit& s = *FShark;
  // The shark's box is cut by 10 at the top and bottom: its layout of 123 by 50 leaves 123 by 30,
  // still larger than a bomb of 28 by 25, which the corner test needs.
  return CornerInside(Box, MakeRect(s.FX, s.FY + 10, s.FX + s.FWidth, s.FY + s.FHeight - 10));
}

void TGorp_TrainShark::SpawnBombs() {
  const int32_t rem = std::clamp(FCountdown->FValue, 0, 40);
  // Both grow as time runs out. With 30 left the limit is 10 / 2 + 1 = 6 and the speed 10 / 15 + 2
  // = 2; with 10 left they are 16 and 4. Bombs caps the limit so that it stays within the array.
  const int32_t limit = std::min((40 - rem) / 2 + 1, Bombs), speed = (40 - rem) / 15 + 2;
  if (FActiveBombs != limit) {
    for (int32_t i = 1; i <= limit; ++i) {
      TGorp_GameUnit& bomb = *FBombs[size_t(i - 1)];
      // Each free slot has one chance in six per tick, which spreads the launches out.
      if (bomb.FVisible || Random(6) != 0) continue;
      const int32_t y = 45 + Random(330), x = SharkOriginX;
      if (SpotTaken(i, x, y, limit)) continue;
      bomb.Launch(x, y, speed);
      ++FActiveBombs;
    }
  }
  for (auto& bomb : FBombs) bomb->Tick();
}

bool TGorp_TrainShark::SpotTaken(int32_t I, int32_t X, int32_t Y, int32_t Limit) const {
  const TGorp_GameUnit& mine = *FBombs[size_t(I - 1)];
  const TRect box = MakeRect(X, Y, X + mine.FWidth, Y + mine.FHeight);
  for (int32_t j = 1; j <= Limit; ++j) {
    const TGorp_GameUnit& other = *FBombs[size_t(j - 1)];
    if (j != I && other.FVisible && CornerInside(box, BoxOf(other))) return true;
  }
  return false;
}

void TGorp_TrainShark::MouseMove(int32_t X, int32_t Y) {
  // A goal set during a bite is kept, and the shark swims there once it is ticked again.
  if (!InTrainingBox(X, Y, FArea) || FShark->FStopped) return;
  FShark->FGoalX = X;
  FShark->FGoalY = Y;
}

void TGorp_TrainShark::Attack(int32_t, int32_t) {
  // Only the bite animation's end lets the shark swim on: without it the
  // shark would stand still for the rest of the training.
  if (FAttacking != 0 || !FBiteAni) return;
  FAttacking = 1;
  FBiteAni->Play(FShark->FX - FBiteAni->FFrameWidth / 2, FShark->FY - FBiteAni->FFrameHeight / 2, 100, 0);
}

void TGorp_TrainShark::AttackEnd() { FAttacking = 0; }

void TGorp_TrainShark::Finish() {
  for (auto& bomb : FBombs) bomb->FStopped = 1;
  FShark->FStopped = 1;
  FFinished = 1;
  FFinishTime = TickClock;
  FClosed = 1;
  // The count goes out as its low byte only: 300 hits would be sent as 44.
  if (MsgSender)
    MsgSender->SendFamily9F(std::string{char(TrainingEndCode), char(uint8_t(uint32_t(FHitCount) & 0xFF))});
}

void TGorp_TrainShark::Paint(Twb_MenuHandler&) {
  FBackground->Paint();
  for (auto& bomb : FBombs) bomb->Paint();
  if (FAttacking == 1 && FBiteAni)
    FBiteAni->Animate();
  else
    FShark->Paint();
  FCountdown->Paint();
  if (FFinished == 1)
    DrawGorpText(SharkOriginX + 231, SharkOriginY + 235, 0, 0x07FF, 0, 240, 24, GB("误触炸弹数:") + std::to_string(FHitCount),
                 true, true);
  // Painted last so that the frame lies over the bombs at the edges.
  DrawWhole(FFramePic.get(), SharkOriginX, SharkOriginY);
}
