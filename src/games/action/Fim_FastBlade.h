#pragma once
// The quick-blade duel (kind 28): each bout a row of eight arrows spins for
// four seconds and stops; the player then types the row with the arrow keys
// within three seconds. A complete row makes the right fighter strike, a
// wrong key or a late row the left one. Five complete rows win the duel,
// five failures lose it.
#include <array>
#include <cstdint>
#include <memory>

class Twb_Mem8bit;
class Twb_PlainPic;

class TFim_FastBlade {
public:
  TFim_FastBlade();
  ~TFim_FastBlade();
  // A new row of arrows while the duel is undecided.
  void NewSequence();
  void Step();
  void Paint();
  void KeyDown(uint16_t Key);

  std::unique_ptr<Twb_PlainPic> Background;
  std::unique_ptr<Twb_Mem8bit> LeftBar, RightBar, LeftStand, RightStand, LeftStrike1, LeftStrike2, RightGuard,
      RightStrike1, RightStrike2, LeftGuard, Arrows, InputRow, InputMarks, TypedArrows, Blood;
  uint8_t ShowTimer = 0, ShowEntered = 0, LeftStrike = 0, InputOpen = 0, RightStrike = 0;
  uint8_t LeftPose2 = 0, RightPose2 = 0, WaitInput = 0, TimedOut = 0, BloodShown = 0, BoutOver = 0;
  uint8_t EndStamp = 1;
  int32_t Lives = 5;  // failures left
  int32_t Wins = 0;   // rows completed
  uint32_t EnteredCount = 0;
  int32_t AnimSteps = 0;
  uint32_t Outcome = 0;  // 1 won, 2 lost
  uint8_t Ending = 0;
  std::array<uint8_t, 8> Sequence{};  // 0 up, 1 down, 2 left, 3 right
  uint32_t ShuffleTime = 0, BoutTime = 0, TimerTime = 0, LeftAnimTime = 0, RightAnimTime = 0, BloodTime = 0,
           InputStart = 0, EndTime2 = 0;
  uint8_t Shuffling = 1;
  std::array<uint8_t, 8> Entered{};
  float Timer = 3.00f;

private:
  // One strike's poses: Strike and Pose2 of one side and its clock.
  void Animate(uint8_t& Strike, uint8_t& Pose2, uint32_t& AnimTime);
  void Draw(const std::unique_ptr<Twb_Mem8bit>& Picture, int32_t X, int32_t Y);
  void DrawPart(const std::unique_ptr<Twb_Mem8bit>& Picture, int32_t X, int32_t Y, int32_t L, int32_t T, int32_t R,
                int32_t B);
  void DrawBars();
  void DrawBlood(int32_t X, int32_t Y);
  bool FEndAsked = false;
};
extern std::unique_ptr<TFim_FastBlade> FastBlade;
