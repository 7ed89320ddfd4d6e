// The eagle flight (kind 8): three eagles fly back and forth; a press makes
// the man jump from his eagle; landing on the top one completes a stage and
// the picture scrolls down. Nine stages lead out of the valley.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/action/DorvGame.h"
#include "games/action/mini_game_frame.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"

namespace {

constexpr uint32_t EagleShowMs = 3000, EagleSecondMs = 1000, EagleStepMs = 30, WingMs = 50, FallFrameMs = 150,
                   TransitionMs = 30, HiddenMs = 1000, RecoverMs = 1500;
constexpr int32_t EagleSize = 160, ManSize = 62;

struct TEagleType {
  int16_t Speed, Left, Right;
};
// Types 1-9; type 0 leaves the eagle as it is.
constexpr TEagleType EagleTypes[10] = {{0, 0, 0},      {0, -10, 480},  {5, -10, 480},  {10, -10, 480}, {15, -10, 480},
                                  {20, -10, 480}, {25, -10, 480}, {15, 350, 480}, {25, 150, 400}, {15, -10, 250}};

void EagleCell(const std::unique_ptr<Twb_Mem8bit>& Picture, int32_t X, int32_t Y, const TRect& Cell) {
  if (BackBuffer && BackBuffer->Bits && Picture && Picture->Bits && !Cell.IsEmpty())
    BackBuffer->DrawRect(X, Y, *Picture, Cell, true);
}

void EagleText(int32_t X, int32_t Y, int32_t Wrap, const std::string& Gb) {
  if (ChineseRenderer && BackBuffer && BackBuffer->Bits)
    ChineseRenderer->DrawTextLargeToPic(X, Y, 0, 2047, 0, Wrap, 20, Gb, *BackBuffer, true);
}

}  // namespace

TBigEagle::TBigEagle() : FDecodeBuffer(GameDecodeBufferSize), FStrips(std::make_unique<TDorv_FrameStrips>()) {
  static const char* const Backs[3] = {"m1", "m2", "m3"};
  for (int32_t i = 0; i < 3; ++i) {
    FBacks[i] = std::make_unique<Twb_PlainPic>();
    LoadGameBackground("pic\\DorvGB2.mrg", Backs[i], *FBacks[i], FDecodeBuffer.data(), FDecodeBuffer.size());
  }
  std::unique_ptr<Twb_MrgFile> sheets = Twb_MrgFile::OpenOptional("pic\\DorvGame2.mrg");
  FEaglePic = LoadKeyedPicture(sheets.get(), "Eagle");
  FManPic = LoadKeyedPicture(sheets.get(), "EagleMan");
  const uint32_t now = TickClock;
  static constexpr int32_t StartY[3] = {340, 170, 0};
  for (int32_t i = 0; i < 3; ++i) {
    TEagle& e = FEagles[i];
    e.X = 250;
    e.Y = StartY[i];
    e.MoveStart = e.LastStep = now;
  }
  FEagles[0].Carrying = true;
  FManX = FEagles[0].X + 45;
  FManY = FEagles[0].Y + 10;
  SetTypes();
  FJumpStart = FEndTime = FWingStamp = FManStamp = FTransitionStamp = FCountdownStamp = now;
}

TBigEagle::~TBigEagle() = default;

// The three eagles take neighbouring digits, the lowest eagle first. A stage adds 2 to FProgress,
// so the top eagle's digit passes to the lowest: at 3 the digits used are 3, 4, 5, and at 5 they
// are 5, 6, 7.
void TBigEagle::SetTypes() {
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t digit = FProgress + i;  // numbered from 1
    FEagles[i].Type = digit >= 1 && digit <= 21 ? uint8_t(TypeDigits[digit - 1] - '0') : 0;
  }
}

void TBigEagle::ApplyType(TEagle& E) const {
  if (E.Type == 0 || E.Type > 9) return;
  E.Speed = EagleTypes[E.Type].Speed;
  E.LeftLimit = EagleTypes[E.Type].Left;
  E.RightLimit = EagleTypes[E.Type].Right;
}

void TBigEagle::MouseDown() {
  // FJumpStart also times the hiding and recovery after a fall, so a press in pose 0 or 4 must not
  // set it anew.
  if (FJumping || FFalling || FPose == 0 || FPose == 4 || FTransition) return;
  FJumpStart = TickClock;
  FJumping = true;
}

void TBigEagle::StepEagle(int32_t Index) {
  TEagle& e = FEagles[Index];
  const uint32_t now = TickClock;
  ApplyType(e);
  const bool inAir = FJumping || FFalling;
  if (now - e.LastStep > EagleStepMs) {
    // DrawEagle renews MoveStart, so f is the way since the eagle was last painted, not since its
    // last step.
    const int32_t f = TravelDistance(now - e.MoveStart, e.Speed);
    if (inAir && e.Carrying) {
      const double t = double(now - FJumpStart);
      // A speed in pixels per step, with t in ms since the press. At t = 630 it peaks at 23.8 -
      // 11.9 = 11.9, cut to 11 pixels up; at 1260 it reaches 0, and the first negative value turns
      // the jump into a fall. FManX stays as it was at the press.
      const double v = t * 5.4 * 0.007 - t * t * 0.006 * 0.005;
      FManY -= int32_t(std::trunc(v));
      if (!FFalling && v < 0) {
        FFalling = true;
        FJumping = false;
      }
    }
    // The direction is tested with the limit, so an eagle left outside new limits by a change of
    // type turns at most once and flies back in instead of flipping at each step.
    if (e.MovingRight && e.X > e.RightLimit) {
      e.MovingRight = false;
      e.MovingLeft = true;
    } else if (e.MovingLeft && e.X < e.LeftLimit) {
      e.MovingLeft = false;
      e.MovingRight = true;
    }
    e.X += e.MovingLeft ? -f : f;
    if (e.Carrying && !FJumping && !FFalling) FManX = e.X + 45;
    if (e.Carrying) {
      FFacingLeft = e.MovingLeft;
      FFacingRight = e.MovingRight;
    }
    e.LastStep = now;
  }
  // A point of the man, rising or falling, must meet a box on the eagle's back. For an eagle at
  // (250, 170) that means FManX 280-314 and FManY 188-207. The eagle he jumped from still has
  // Carrying set and is left out, so he cannot land on it again.
  if ((Index == 1 || Index == 2) && !e.Carrying && (FJumping || FFalling)) {
    const int32_t px = FManX + 30, py = FManY + 42;
    if (px >= e.X + 60 && px < e.X + 95 && py >= e.Y + 60 && py < e.Y + 80) {
      FEagles[Index - 1].Carrying = false;
      e.Carrying = true;
      FManY = e.Y + 10;
      FManX = e.X + 45;
      FJumping = FFalling = false;
      PlayGameSound("sg17");
      if (Index == 2) {
        FProgress = uint8_t(FProgress + 2);
        SetTypes();
        FTransition = true;
        FTransitionCount = 0;
        FTransitionStamp = now;
      }
    }
  }
  // This runs for the eagle he left, which takes him back when he drops out of the picture, at
  // FManY above 460. Pose 0 hides him, and FJumpStart now times his return. The last life is
  // recognised at 1, before the count goes down.
  if (FFalling && e.Carrying) {
    if (FManY > 240) PlayGameSound("sg09");
    if (FManY + 20 > 480) {
      FManY = e.Y + 10;
      FJumping = FFalling = false;
      FPose = 0;
      if (FLives == 1) {
        FLost = true;
        FEndTime = now;
      }
      if (FLives > 0) --FLives;
      FJumpStart = now;
    }
  }
}

void TBigEagle::Step() {
  const uint32_t now = TickClock;
  if ((FLost || FWon || FSeconds <= 0) && now - FEndTime > EagleShowMs) {
    if (FEndAsked) return;
    FEndAsked = true;
    // The result is the number of completed stages, not a plain win or loss: FProgress 7 gives 3.
    MiniGameWon = (FProgress - 1) / 2;
    AskMiniGameEnd();
    return;
  }
  // With nine stages done the countdown stops too, so time cannot run out during the final flight,
  // which Paint moves.
  if (FProgress >= 19) return;
  for (int32_t i = 0; i < 3; ++i) StepEagle(i);
  // Both times count from the loss of the life: hidden for 1000 ms, then pose 4 until 1500 ms,
  // then ready to jump.
  if (FPose == 0 && now - FJumpStart > HiddenMs) FPose = 4;
  if (FPose == 4 && now - FJumpStart > RecoverMs) FPose = 1;
  if (now - FCountdownStamp > EagleSecondMs && !FLost) {
    --FSeconds;
    if (FSeconds <= 0) {
      FLost = true;
      FEndTime = now;
    }
    FCountdownStamp = now;
  }
}

uint8_t TBigEagle::NextBack() const {
  if (FCurrentBack == 1) return 2;
  if (FCurrentBack == 2) return FProgress >= 17 ? 3 : 1;
  return 3;
}

// The count is 0 while the top eagle sinks to the lowest place at 340. The other two leave at 480
// and come in again from -160, one eagle's height above the area. Then the old lowest sinks past
// 170 and the old middle one past 0, and Paint ends the scroll at count 3. The tests run in
// sequence on purpose: a new count already steers the eagles below it.
void TBigEagle::AdvanceTransition() {
  const uint32_t now = TickClock;
  if (now - FTransitionStamp <= TransitionMs) return;
  TEagle &low = FEagles[0], &middle = FEagles[1], &top = FEagles[2];
  int32_t& n = FTransitionCount;
  if (n == 0) {
    if (top.Y < 340)
      top.Y += TravelDistance(now - top.MoveStart, 18);
    else
      n = 1;
  }
  if (n == 0) {
    if (low.Y < 480)
      low.Y += TravelDistance(now - low.MoveStart, 26);
    else
      low.Y = -160;
  } else if (n == 1) {
    if (low.Y <= 170)
      low.Y += TravelDistance(now - low.MoveStart, 26);
    else
      n = 2;
  }
  if (n == 0) {
    if (middle.Y < 480)
      middle.Y += TravelDistance(now - middle.MoveStart, 26);
    else
      middle.Y = -160;
  } else if (n == 1 || n == 2) {
    if (middle.Y <= 0)
      middle.Y += TravelDistance(now - middle.MoveStart, 26);
    else
      ++n;
  }
  FManY = top.Y + 10;
  FTransitionStamp = now;
}

void TBigEagle::RotateEagles() {
  // Positions, directions and clocks move; types, limits and carrying stay.
  const auto moving = [](const TEagle& From, TEagle& To) {
    To.X = From.X;
    To.Y = From.Y;
    To.MoveStart = From.MoveStart;
    To.LastStep = From.LastStep;
    To.MovingLeft = From.MovingLeft;
    To.MovingRight = From.MovingRight;
  };
  // The fourth slot holds the old top eagle while the others move up one index, so this order must
  // stay. Afterwards index 0 is again the lowest eagle, at about 340, 1 the middle and 2 the top
  // one, as StepEagle expects.
  moving(FEagles[2], FEagles[3]);
  moving(FEagles[1], FEagles[2]);
  moving(FEagles[0], FEagles[1]);
  moving(FEagles[3], FEagles[0]);
  FEagles[2].Carrying = false;
  FEagles[0].Carrying = true;
  FManY = FEagles[0].Y + 10;
  FFacingLeft = FEagles[0].MovingLeft;
  FFacingRight = FEagles[0].MovingRight;
}

void TBigEagle::DrawEagle(int32_t Index, bool RenewMove) {
  TEagle& e = FEagles[Index];
  const int32_t row = e.MovingLeft ? EagleSize : 0;
  DrawInGameArea(FEaglePic.get(), e.X + GameAreaLeft, e.Y + GameAreaTop,
              MakeRect((FWingFrame - 1) * EagleSize, row, FWingFrame * EagleSize, row + EagleSize));
  if (RenewMove) e.MoveStart = TickClock;
  // The carrying eagle alone sets the man's pose. Poses 0 and 4 are kept, because Step ends them
  // by time.
  if (!e.Carrying) return;
  if (FJumping)
    FPose = 2;
  else if (FFalling)
    FPose = 3;
  else if (FPose != 0 && FPose != 4)
    FPose = 1;
}

void TBigEagle::FinalFlight() {
  TEagle& e = FEagles[0];
  const uint32_t now = TickClock;
  if ((e.MovingRight && e.X > GameAreaWidth) || (e.MovingLeft && e.X < -EagleSize)) {
    FWon = true;
    FEndTime = now;
  }
  // Its move start stays, so the flight speeds up.
  const int32_t f = TravelDistance(now - e.MoveStart, 2);
  if (e.MovingRight) {
    e.X += f;
    FFacingRight = true;
    FFacingLeft = false;
  } else if (e.MovingLeft) {
    e.X -= f;
    FFacingLeft = true;
    FFacingRight = false;
  }
  e.Y -= f;
  FManX = e.X + 45;
  FManY = e.Y + 10;
  DrawEagle(0, false);
}

void TBigEagle::DrawMan() {
  if (!FFacingLeft && !FFacingRight) return;
  const int32_t x = FManX + GameAreaLeft, y = FManY + GameAreaTop;
  const int32_t side = FFacingRight ? 0 : ManSize;
  // Pose 0 falls to the default and draws nothing. The jump and fall pictures are cut to the game
  // area, the standing ones are not.
  switch (FPose) {
    case 1: EagleCell(FManPic, x, y, MakeRect(side, 0, side + ManSize, ManSize)); break;
    case 4: EagleCell(FManPic, x, y, MakeRect(124 + side, 0, 124 + side + ManSize, ManSize)); break;
    case 2: DrawInGameArea(FManPic.get(), x, y, MakeRect(side, ManSize, side + ManSize, 2 * ManSize)); break;
    case 3: {
      if (TickClock - FManStamp > FallFrameMs) {
        FFallFrame = FFallFrame % 4 + 1;
        FManStamp = TickClock;
      }
      const int32_t left = (FFallFrame - 1) * ManSize;
      DrawInGameArea(FManPic.get(), x, y, MakeRect(left, 2 * ManSize, left + ManSize, 3 * ManSize));
      break;
    }
    default: break;
  }
}

void TBigEagle::Paint() {
  const uint32_t now = TickClock;
  if (BackBuffer && BackBuffer->Bits) {
    const Twb_PlainPic& current = *FBacks[FCurrentBack - 1];
    const Twb_PlainPic& next = *FBacks[NextBack() - 1];
    // The old picture's first FScrollLine lines slide down by FScrollOffset, and the next
    // picture's lines from FScrollLine on fill the gap above. After scrolling 100 lines, the next
    // picture's last 100 lines stand at the top.
    if (current.Bits && FScrollLine > 0)
      BackBuffer->DrawRect(GameAreaLeft, FScrollOffset + GameAreaTop, current, MakeRect(0, 0, GameAreaWidth, FScrollLine),
                           false);
    if (next.Bits && FScrollLine < GameAreaHeight)
      BackBuffer->DrawRect(GameAreaLeft, GameAreaTop, next, MakeRect(0, std::max(FScrollLine, 0), GameAreaWidth, GameAreaHeight),
                           false);
  }
  EagleText(646, 434, 40, std::to_string(FSeconds));
  // FProgress is odd at 1, 3, 5 and so on, so halving it gives the completed stages: 1 shows 0/9
  // and 19 shows 9/9.
  EagleText(646, 34, 240, std::to_string(FProgress / 2) + "/9");
  for (int32_t n = 1; n <= FLives && n <= 10; ++n) {
    const int32_t x = (n <= 5 ? n : n - 5) * 16 + GameAreaLeft, y = n <= 5 ? 14 : 36;
    EagleCell(FManPic, x, y, MakeRect(138, 98, 155, 120));
  }
  if (now - FWingStamp > WingMs) {
    FWingFrame = FWingFrame % 8 + 1;
    if (FTransition) {
      const int32_t d = TravelDistance(now - FWingStamp, 18);
      FScrollLine -= d;
      FScrollOffset += d;
      // After the last stage the line stays at 0, so the next picture keeps filling the area
      // during the final flight.
      if (FScrollLine <= 0) FScrollLine = FProgress > 18 ? 0 : GameAreaHeight;
      if (FScrollOffset >= GameAreaHeight) {
        FScrollOffset = 0;
        if (FProgress <= 16)
          FCurrentBack = FCurrentBack == 1 ? 2 : 1;
        else
          FCurrentBack = 2;
      }
    }
    FWingStamp = now;
  }
  if (!FWon) {
    if (FTransition) {
      AdvanceTransition();
      // The indices are turned before the drawing below, so the man's pose comes from the eagle
      // that now carries him at index 0.
      if (FTransitionCount >= 3) {
        FTransition = false;
        RotateEagles();
      }
      if (FProgress >= 19)
        DrawEagle(2, true);
      else
        for (int32_t i = 0; i < 3; ++i) DrawEagle(i, true);
    } else if (FProgress >= 19) {
      FinalFlight();
    } else {
      for (int32_t i = 0; i < 3; ++i) DrawEagle(i, true);
    }
  }
  if (FLost)
    EagleText(294, 224, 300, GB("飞出山谷，指日可待"));
  else
    DrawMan();
  if (FWon) EagleText(350, 224, 300, GB("恭喜过关"));
  FStrips->Draw();
}
