// The quick-blade duel (kind 28).
#include "games/action/Fim_FastBlade.h"

#include <cstdio>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/action/mini_game_frame.h"
#include "games/game_calls.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"

// Runs a duel of typed arrow rows through flags that Step, KeyDown and Paint hand to one another.
// Step times the spin, the typing window and the strikes, then starts the next bout or asks for
// the game's end. Paint belongs to the logic too: it opens the input while the timer is shown,
// counts that timer down and stamps the blood, whose expiry lets Step close the bout. Both must
// therefore keep running, and KeyDown takes a key only after a Paint has set InputOpen.
std::unique_ptr<TFim_FastBlade> FastBlade;

namespace {

constexpr uint16_t BladeLeft = 37, BladeUp = 38, BladeRight = 39, BladeDown = 40;
constexpr int32_t BladeSlotStep = 71, BladeSlotLeft = 128;

// The timer and the result, in the timer's place, on a red ground.
void BladeText(const std::string& Text, uint16_t Colour) {
  if (!ChineseRenderer || !BackBuffer || !BackBuffer->Bits) return;
  ChineseRenderer->DrawTextLargeToPic(364, 204, 0, Colour, 0xF800, 300, 20, Text, *BackBuffer, false);
}

}  // namespace

TFim_FastBlade::TFim_FastBlade() : Background(std::make_unique<Twb_PlainPic>()) {
  {
    std::vector<uint8_t> buffer(GameDecodeBufferSize);
    LoadGameBackground("pic\\DorvGB3.mrg", "QKBG", *Background, buffer.data(), buffer.size());
  }
  std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional("pic\\DorvGame4.mrg");
  Twb_MrgFile* a = archive.get();
  LeftBar = LoadKeyedPicture(a, "QKLeft");
  RightBar = LoadKeyedPicture(a, "QKRight");
  LeftStand = LoadKeyedPicture(a, "QKPStop");
  RightStand = LoadKeyedPicture(a, "QKNStop");
  LeftStrike1 = LoadKeyedPicture(a, "QKPAtck1");
  LeftStrike2 = LoadKeyedPicture(a, "QKPAtck2");
  RightGuard = LoadKeyedPicture(a, "QKNDefe");
  RightStrike1 = LoadKeyedPicture(a, "QKNAtck1");
  RightStrike2 = LoadKeyedPicture(a, "QKNAtck2");
  LeftGuard = LoadKeyedPicture(a, "QKPDefe");
  Arrows = LoadKeyedPicture(a, "QKBarr");
  InputRow = LoadKeyedPicture(a, "QKInBG");
  InputMarks = LoadKeyedPicture(a, "QKIN");
  TypedArrows = LoadKeyedPicture(a, "QKOarr");
  Blood = LoadKeyedPicture(a, "QKBlood");
  const uint32_t now = TickClock;
  ShuffleTime = BoutTime = LeftAnimTime = now;
  NewSequence();
}

TFim_FastBlade::~TFim_FastBlade() = default;

void TFim_FastBlade::NewSequence() {
  if (Wins != 5 && Lives != 0) {
    for (uint8_t& arrow : Sequence) arrow = uint8_t(Random(4));
    Shuffling = 1;
  } else {
    Shuffling = 0;
  }
}

// Both sides share AnimSteps, so only one side may strike in a bout. Changes 1, 3 and 5 enter pose
// 2; changes 2, 4 and 6 leave it and clear Strike. At 2 and 4 the last block sets Strike again; at
// 6 nothing does, and the strike ends.
void TFim_FastBlade::Animate(uint8_t& Strike, uint8_t& Pose2, uint32_t& AnimTime) {
  const uint32_t now = TickClock;
  if (Pose2 && now - AnimTime > 250) {
    Strike = Pose2 = 0;
    ++AnimSteps;
    AnimTime = now;
  } else if (!Pose2 && now - AnimTime > 250) {
    Pose2 = 1;
    AnimTime = now;
    ++AnimSteps;
  }
  // Pose 1 and pose 2 three times over: the strike goes on after the second
  // and the fourth change.
  if (AnimSteps == 2 || AnimSteps == 4) {
    Pose2 = 0;
    Strike = 1;
  }
}

void TFim_FastBlade::Step() {
  const uint32_t now = TickClock;
  if (Shuffling) {
    if (now - ShuffleTime > 60) {
      // The arrows advance together, so a row of 3, 0, 2 becomes 0, 1, 3.
      for (uint8_t& arrow : Sequence) arrow = uint8_t((arrow + 1) % 4);
      ShuffleTime = now;
    }
    // Restamped throughout the spin, so the three seconds count from the moment the arrows stop.
    InputStart = now;
    WaitInput = 1;
    TimerTime = now;
  }
  // Placed after the spin block: in the frame that ends the spin WaitInput is already set, so
  // ShowTimer comes on below.
  if (now - BoutTime > 4000) {
    Shuffling = 0;
    BoutTime = now;
  }
  if (LeftStrike) Animate(LeftStrike, LeftPose2, LeftAnimTime);
  if (RightStrike) Animate(RightStrike, RightPose2, RightAnimTime);
  if (WaitInput) {
    if (now - InputStart > 3000) {
      InputOpen = 0;
      TimedOut = 1;
      WaitInput = 0;
    }
    if (!Shuffling) ShowTimer = 1;
  }
  if (TimedOut) {
    LeftStrike = 1;
    // ShowTimer may have been set just above in this same call; left on, it would make Paint open
    // the input again.
    ShowTimer = ShowEntered = InputOpen = 0;
    --Lives;
    LeftAnimTime = now;
    TimedOut = 0;
  }
  // Each painted pose 2 frame restamps BloodTime, and the pose 1 gaps last only about 250 ms, so
  // this passes a second after the last pose 2 frame.
  if (BloodShown && now - BloodTime > 1000) {
    BoutOver = 1;
    BloodShown = 0;
  }
  if (BoutOver) {
    bool decided = true;
    if (Wins == 5) {
      Outcome = 1;
      Ending = 1;
      MiniGameWon = 1;
      LeftStrike = RightPose2 = 0;
    } else if (Lives == 0) {
      Outcome = 2;
      Ending = 1;
      MiniGameWon = 0;
      LeftStrike = 0;
    } else {
      decided = false;
      NewSequence();
      Shuffling = 1;
      ShowTimer = ShowEntered = LeftStrike = InputOpen = RightStrike = LeftPose2 = RightPose2 = 0;
      WaitInput = TimedOut = BloodShown = BoutOver = 0;
      BoutTime = LeftAnimTime = now;
      EnteredCount = 0;
      AnimSteps = 0;
      Timer = 3.00f;
    }
    if (decided) {
      RightStrike = 0;
      Shuffling = 0;
      // BoutOver stays set once the duel is decided, so this branch runs again on later frames.
      // EndStamp lets only the first one fix the start of the 3 s pause.
      if (EndStamp == 1) {
        EndTime2 = now;
        EndStamp = 0;
      }
    }
  }
  if (Ending && now - EndTime2 > 3000 && !FEndAsked) {
    FEndAsked = true;
    AskMiniGameEnd();
  }
}

void TFim_FastBlade::KeyDown(uint16_t Key) {
  if (!InputOpen || EnteredCount > 7) return;
  uint8_t answer = 0;
  switch (Key) {
    case BladeUp: answer = 0; break;
    case BladeDown: answer = 1; break;
    case BladeLeft: answer = 2; break;
    case BladeRight: answer = 3; break;
    default: return;
  }
  if (answer == Sequence[EnteredCount]) {
    Entered[EnteredCount] = answer;
    ++EnteredCount;
    ShowEntered = 1;
    // The next frame opens the input again: one key counts per frame.
    InputOpen = 0;
    if (EnteredCount == 8) {
      // WaitInput must be cleared too, or Step would bring the timer back and later count the
      // finished row as late.
      WaitInput = InputOpen = LeftStrike = ShowTimer = ShowEntered = 0;
      RightStrike = 1;
      ++Wins;
    }
  } else {
    WaitInput = LeftPose2 = InputOpen = ShowTimer = ShowEntered = 0;
    LeftStrike = 1;
    --Lives;
    LeftAnimTime = TickClock;
  }
}

void TFim_FastBlade::Draw(const std::unique_ptr<Twb_Mem8bit>& Picture, int32_t X, int32_t Y) {
  if (Picture && Picture->Bits && BackBuffer && BackBuffer->Bits) BackBuffer->Draw(X, Y, *Picture, true);
}

void TFim_FastBlade::DrawPart(const std::unique_ptr<Twb_Mem8bit>& Picture, int32_t X, int32_t Y, int32_t L, int32_t T,
                              int32_t R, int32_t B) {
  // An inverted source (the left bar at five wins) draws nothing.
  if (Picture && Picture->Bits && BackBuffer && BackBuffer->Bits && R > L && B > T)
    BackBuffer->DrawRect(X, Y, *Picture, MakeRect(L, T, R, B), true);
}

void TFim_FastBlade::DrawBars() {
  // The bar shrinks from its left end while its right end stays at 354: with 2 wins it is drawn at
  // 193 from source columns 108 to 269.
  DrawPart(LeftBar, 85 + 54 * Wins, 29, 54 * Wins, 0, 269, 18);
  DrawPart(RightBar, 430, 29, 0, 0, 54 * Lives, 18);
}

// Lays the three cells over one another in the same frame and restarts the second that Step waits
// before closing the bout.
void TFim_FastBlade::DrawBlood(int32_t X, int32_t Y) {
  for (int32_t frame = 0; frame < 3; ++frame) DrawPart(Blood, X, Y, 188 * frame, 0, 188 * (frame + 1), 204);
  BloodShown = 1;
  BloodTime = TickClock;
}

void TFim_FastBlade::Paint() {
  const uint32_t now = TickClock;
  if (BackBuffer && BackBuffer->Bits && Background && Background->Bits) BackBuffer->Draw(74, 4, *Background, false);
  DrawBars();
  if (ShowTimer) {
    DrawPart(InputRow, 128, 141, 0, 0, 545, 50);
    DrawPart(InputMarks, BladeSlotLeft, 141, 50, 0, 100, 50);
    InputOpen = 1;
    // The figure is for show; the deadline is InputStart in Step. With 30 ms frames a step comes
    // every 90 ms, so 33 steps take off 3.0954 and the display passes below zero before the row is
    // late.
    if (now - TimerTime > 80) {
      Timer -= 0.0938f;
      TimerTime = now;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(Timer));
    BladeText(text, 0xFFE0);
  }
  if (ShowEntered) {
    for (uint32_t i = 0; i < EnteredCount && i < 8; ++i) {
      const int32_t x = BladeSlotLeft + BladeSlotStep * int32_t(i);
      DrawPart(TypedArrows, x, 141, 50 * Entered[i], 0, 50 * (Entered[i] + 1), 50);
      DrawPart(InputMarks, x, 141, 0, 0, 50, 50);
    }
    // Marks the next slot to fill: after 3 keys at 199 + 71 * 2 = 341, the fourth slot. After 8
    // keys no slot is left.
    if (EnteredCount >= 1 && EnteredCount <= 7)
      DrawPart(InputMarks, 199 + BladeSlotStep * int32_t(EnteredCount - 1), 141, 50, 0, 100, 50);
  }
  for (int32_t i = 0; i < 8; ++i)
    DrawPart(Arrows, BladeSlotLeft + BladeSlotStep * i, 73, 50 * Sequence[size_t(i)], 0, 50 * (Sequence[size_t(i)] + 1), 50);
  if (LeftStrike) {
    if (LeftPose2) {
      Draw(LeftStrike2, 114, 149);
      Draw(RightGuard, 264, 189);
      DrawPart(RightBar, 430, 29, 0, 0, 54 * Lives, 18);
      DrawBlood(404, 194);
    } else {
      Draw(LeftStrike1, 124, 149);
    }
  }
  if (RightStrike) {
    if (RightPose2) {
      Draw(RightStrike2, 264, 189);
      Draw(LeftGuard, 124, 149);
      DrawPart(LeftBar, 85 + 54 * Wins, 29, 54 * Wins, 0, 269, 18);
      DrawBlood(194, 204);
    } else {
      Draw(RightStrike1, 264, 189);
    }
  }
  // A standing picture gives way to that fighter's own strike, and to its guard, which is drawn in
  // the other side's pose 2.
  if (!RightPose2 && !LeftStrike) Draw(LeftStand, 124, 149);
  if (!RightStrike && !LeftPose2) Draw(RightStand, 264, 189);
  if (Outcome == 1) BladeText("Winer!", 31);
  if (Outcome == 2) BladeText("Loser!", 31);
}
