// The assassins (kinds 30 and 61): the hero runs along the road while
// assassins come at him one after another; a press cuts one down in its
// short window, a press on the hero jumps over a hidden weapon.
#include <algorithm>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "games/action/mini_game_frame.h"
#include "games/action/pelk_Game.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"

// Runs one round of the road game as a set of flags and times that MouseDown sets and Paint
// advances. Paint draws from back to front and calls PaintAssassin, which takes FFrame up to 5 and
// then runs the waiting and striking halves, and after it PaintHero, which moves the jump and the
// swing on. FHit links the two: the strike sets it, a landing clears it, and Paint turns it into a
// loss while the hero is on the ground. Once FOver is set the result stays up for ResultShowMs,
// and then Finish reports and ends the game.
std::unique_ptr<Tpelk_KillAssassin> KillAssassin;

namespace {

// Where each kind stands in its frames 1-5, and where the two halves of its
// last frame split (the waiting half on the left).
struct TAssassinKind {
  const char* Name;
  int32_t X[5], Y[5];
  // The last frame holds both halves side by side: for kind 0 the waiting one spans x 0-421 and
  // the striking one 421-842.
  int32_t HalfWidth, Height;
  int32_t BloodX, BloodY;  // the splash, from the last frame's place
};
constexpr TAssassinKind AssassinKinds[3] = {
    {"Assa", {280, 380, 280, 340, 170}, {80, 110, 140, 160, 160}, 421, 215, 300, 0},
    {"Assb", {380, 300, 380, 360, 290}, {80, 110, 140, 170, 225}, 404, 266, 250, 25},
    {"Assc", {340, 420, 340, 410, 425}, {80, 110, 140, 170, 175}, 323, 264, 200, 25}};

// The hero's swing at each kind: picture (of "Killer1"-"Killer5"), part and
// the height it is drawn at from the hero's.
struct TAssassinSwing {
  // Counted from 1, so PaintHero takes 1 off to index FHero: 3 means FHero[2].
  int32_t Picture;
  TRect Part;
  int32_t Dy;
};
constexpr TAssassinSwing AssassinSwings[3] = {
    {3, {488, 0, 976, 478}, -250}, {5, {618, 0, 1236, 228}, 45}, {4, {588, 0, 1176, 350}, -80}};

constexpr int32_t JumpRise = 200, JumpFall = 1000, WeaponRestX = 292, WeaponRestY = 255;
constexpr uint32_t RoadMs = 60, RunMs = 130, BloodMs = 200, HitFrameMs = 20, HitLossMs = 300, JumpRiseMs = 20,
                   JumpFallMs = 260, WeaponStepMs = 100, WeaponFlightMs = 500;

}  // namespace

Tpelk_KillAssassin::Tpelk_KillAssassin() : FBackground(std::make_unique<Twb_PlainPic>()) {
  std::vector<uint8_t> buffer(ScreenDecodeBufferSize);
  LoadGameBackground("pic\\DorvGB3.mrg", "KABG", *FBackground, buffer.data(), buffer.size(), 800, 600);
  for (size_t f = 0; f < FRoad.size(); ++f) {
    FRoad[f] = std::make_unique<Twb_PlainPic>();
    LoadGameBackground("pic\\DorvGB3.mrg", "BGMove" + std::to_string(f + 1), *FRoad[f], buffer.data(), buffer.size(),
                       800, 600);
  }
  std::unique_ptr<Twb_MrgFile> sheets = Twb_MrgFile::OpenOptional("pic\\DorvGame4.mrg");
  for (size_t k = 0; k < 3; ++k)
    for (size_t f = 0; f < 5; ++f)
      FAssassins[k][f] = LoadKeyedPicture(sheets.get(), AssassinKinds[k].Name + std::to_string(f + 1));
  for (size_t h = 0; h < FHero.size(); ++h) FHero[h] = LoadKeyedPicture(sheets.get(), "Killer" + std::to_string(h + 1));
  FWeapon = LoadKeyedPicture(sheets.get(), "HideW");
  FBlood = LoadKeyedPicture(sheets.get(), "Blooding");
  FKind = Random(3);
  FStartTime = TickClock;
}

Tpelk_KillAssassin::~Tpelk_KillAssassin() = default;

// The offsets count from the last frame's place: kind 0 stands at (170, 160), so its area runs
// from (415, 200) to (546, 315). Kind 2 has an area too, but MouseDown refuses that kind before
// asking for it.
TRect Tpelk_KillAssassin::HitRect(int32_t Kind) {
  const TAssassinKind& k = AssassinKinds[std::clamp(Kind, 0, 2)];
  const int32_t x = k.X[4], y = k.Y[4];
  if (Kind == 0) return MakeRect(x + 245, y + 40, x + 376, y + 155);
  if (Kind == 1) return MakeRect(x + 245, y + 80, x + 359, y + 206);
  return MakeRect(x + 60, y + 80, x + 263, y + 204);
}

void Tpelk_KillAssassin::MouseDown(int32_t X, int32_t Y) {
  // One press an assassin: the count goes back to 0 with the next one.
  if (FStarted) FPressCount = uint8_t(std::min(FPressCount + 1, 2));
  // The press that starts the game is not counted, as FStarted is still 0 then, so the first
  // assassin still has its one press. The cap at 2 keeps the uint8_t from wrapping round to 0 and
  // letting presses through again.
  if (FPressCount >= 2) return;
  FStarted = 1;
  if (FOver) return;
  // A hero already hit can neither swing nor jump, so a saving jump has to begin before the strike
  // sets FHit.
  if (!FHit) {
    FSwinging = 1;
    FSwingTime = TickClock;
    if (HeroRect.Contains(X, Y)) {
      FJumpTimer.Start();
      FJumping = 1;
    }
  }
  // FStruck is set while painting, so the window closes with the first striking frame drawn, not
  // at an exact time. FDone is not looked at here: the press count is what keeps a second press
  // from counting the same assassin twice.
  if (FFrame == 5 && !FStruck && FKind != 2 && HitRect(FKind).Contains(X, Y)) {
    ++FKills;
    FDone = 1;
    FDoneTimeSet = 1;
    FDoneTime = TickClock;
    FBleeding = 1;
    FBloodTimer.Start();
  }
}

void Tpelk_KillAssassin::Paint() {
  const uint32_t now = TickClock;
  PelkDraw(FBackground.get(), 80, 0, false);
  if (!FStarted) {
    PelkText(240, 200,
             GB("奔跑的路上会有数量众多的刺客过来袭击，要看准时机挥剑攻击才可以打倒刺客，遇到射暗器的刺客，"
                "点选自己则可以跳跃闪开"),
             330, 0xFFE0, false);
    PelkText(280, 330, GB("请点选滑鼠开始游戏……"), 200, 0xF81F, false);
    // Moved along on every waiting frame, so the time limit starts with play and reading the
    // instructions costs nothing.
    FStartTime = now;
    FPressCount = 0;
    return;
  }
  FRoadTimer.Start();
  if (FRoadTimer.HasElapsed(RoadMs)) FRoadFrame = (FRoadFrame + 1) % 3;
  PelkDraw(FRoad[size_t(FRoadFrame)].get(), 80, 259, false);
  if (FBloodTimer.HasElapsed(BloodMs)) FBleeding = 0;
  const TAssassinKind& kind = AssassinKinds[FKind];
  if (FBleeding) PelkDrawRect(FBlood.get(), MakeRect(0, 0, 144, 94), kind.X[4] + kind.BloodX, kind.Y[4] + kind.BloodY);
  if (!FOver && !FDone) PaintAssassin();
  // Runs after PaintAssassin, so this frame ends with FFrame at 0 and the new kind first shows in
  // the next one. FKind keeps its old value until here because the splash is placed by it.
  if (FDoneTimeSet && now - FDoneTime > NextAssassinMs) {
    FPressCount = 0;
    FDone = FReached = FStruck = 0;
    FFrame = 0;
    FKind = Random(3);
    FDoneTimeSet = 0;
  }
  if (FWeaponFlying) {
    if (FWeaponTimer.HasElapsed(WeaponStepMs)) {
      FWeaponX -= 52;
      FWeaponY += 20;
    }
    PelkDrawRect(FWeapon.get(), now & 1 ? MakeRect(66, 0, 132, 32) : MakeRect(0, 0, 66, 32), FWeaponX, FWeaponY);
    if (FWeaponTimer.HasElapsed(WeaponFlightMs)) {
      // Back to where a flight starts. PaintAssassin sets FWeaponFlying again on each striking
      // frame, so another flight can follow while the strike lasts.
      FWeaponX = WeaponRestX;
      FWeaponY = WeaponRestY;
      FWeaponFlying = 0;
    }
  }
  PaintHero();
  if (FHit && !FJumping) {
    PelkDrawRect(FBlood.get(), FHitTimer.HasElapsed(HitFrameMs) ? MakeRect(0, 0, 144, 94) : MakeRect(144, 0, 288, 94),
                 280, FHeroY + 25);
    // While the strike lasts the timer is armed again every frame, so the
    // loss comes once the assassin is done.
    if (FHitTimer.HasElapsed(HitLossMs)) {
      FHit = 0;
      FOver = FLost = 1;
      FOverTime = now;
      MiniGameWon = 0;
    }
  }
  // Tested before the time limit, so a tenth kill found on a frame past the limit still wins. A
  // loss by a hit above has already set FOver and is not overturned.
  if (!FOver && FKills >= KillsToWin) {
    FOver = 1;
    FOverTime = now;
    FLost = 0;
    MiniGameWon = 1;
  }
  PelkText(100, 15, GB("砍杀人数: ") + std::to_string(FKills), 300, 0xFFE0, false);
  if (!FOver && now - FStartTime > TimeLimitMs && FKills < KillsToWin) {
    FOver = FLost = 1;
    FOverTime = now;
    MiniGameWon = 0;
  }
  // Capped at the limit because the subtraction below is unsigned: one second too many would show
  // a huge number instead of 0.
  const uint32_t seconds = std::min<uint32_t>((now - FStartTime) / 1000, TimeLimitMs / 1000);
  PelkText(380, 10, std::to_string(TimeLimitMs / 1000 - seconds), 300, 0xFFE0, true);
  if (!FOver) return;
  PelkText(325, 250, GB(FLost ? "闯关失败" : "闯关成功"), 300, 0xFFE0, true);
  // Finish frees this object, so it has to stay the last thing Paint does.
  if (now - FOverTime > ResultShowMs) Finish();
}

void Tpelk_KillAssassin::PaintAssassin() {
  const uint32_t now = TickClock;
  if (!FReached) {
    // Follows the clock until FReached is set, then stands still at the moment frame 5 came up.
    // The kill window and the strike's end are both measured from it.
    FReachTime = now;
    FApproachTimer.Start();
    if (FApproachTimer.HasElapsed(ApproachMs)) ++FFrame;
  }
  const TAssassinKind& kind = AssassinKinds[FKind];
  if (FFrame == 5) {
    FReached = 1;
    // The call that ends the strike still goes on to set FHit below; from the next frame FDone
    // keeps Paint from calling here.
    if (now - FReachTime > StrikeEndMs) {
      FDone = 1;
      FDoneTimeSet = 1;
      FDoneTime = now;
    }
    const Twb_Mem8bit* last = FAssassins[size_t(FKind)][4].get();
    if (now - FReachTime <= KillWindowMs) {
      PelkDrawRect(last, MakeRect(0, 0, kind.HalfWidth, kind.Height), kind.X[4], kind.Y[4]);
      return;
    }
    FStruck = FHit = 1;
    FHitTimer.Start();
    PelkDrawRect(last, MakeRect(kind.HalfWidth, 0, 2 * kind.HalfWidth, kind.Height), kind.X[4], kind.Y[4]);
    if (FKind == 2) {
      FWeaponTimer.Start();
      FWeaponFlying = 1;
    }
    return;
  }
  if (FFrame == 0) FFrame = 1;
  PelkDraw(FAssassins[size_t(FKind)][size_t(FFrame - 1)].get(), kind.X[FFrame - 1], kind.Y[FFrame - 1]);
}

void Tpelk_KillAssassin::PaintHero() {
  if (FJumping) {
    PelkDraw(FHero[1].get(), HeroX, FHeroY);
    FJumpTimer.Start();
    if (!FFalling) {
      if (FJumpTimer.HasElapsed(JumpRiseMs)) FHeroY -= JumpRise;
      if (FHeroY <= JumpTop) FFalling = 1;
    } else {
      if (FJumpTimer.HasElapsed(JumpFallMs)) FHeroY += JumpFall;
      if (FHeroY >= HeroY) {
        FHeroY = HeroY;
        // Landing forgives a hit, but a strike still running sets FHit again on the next frame. So
        // a jump saves the hero only if he lands after the strike's last frame.
        FJumping = FFalling = FHit = 0;
      }
    }
    return;
  }
  if (FSwinging) {
    const TAssassinSwing& swing = AssassinSwings[FKind];
    PelkDrawRect(FHero[size_t(swing.Picture - 1)].get(), swing.Part, HeroX, FHeroY + swing.Dy);
    if (TickClock - FSwingTime > SwingMs) FSwinging = 0;
    return;
  }
  FRunTimer.Start();
  PelkDrawRect(FHero[0].get(), FRunTimer.HasElapsed(RunMs) ? MakeRect(0, 0, 264, 265) : MakeRect(264, 0, 528, 265),
               HeroX, FHeroY);
}

void Tpelk_KillAssassin::Finish() {
  // The game is freed by the end: nothing of it is touched after.
  if (SceneCtrl && SceneCtrl->FMiniGameKind == 61 && ControlForm && ControlForm->FEventKind == 3) {
    // Sent before EndMiniGame, as FLost is gone once the game is freed.
    if (MsgSender) MsgSender->SendChallengeReport(ControlForm->FEventValues, FLost ? 1 : 0);
    SceneCtrl->EndMiniGame();
    return;
  }
  LeaveGameTable();
}
