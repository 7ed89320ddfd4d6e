#pragma once
// Catch the falling fruit (kinds 12 and 54): fruit drop at random places;
// the player sends a catcher left and right with clicks; good fruit score
// one point, the bad kind costs five. The game stops at the spawn that drops
// the 60th good fruit and leaves the score. Screen coordinates; the picture
// covers (80, 0)-(720, 480). Its clocks run on the system milliseconds.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/rect.h"

class Twb_Mem8bit;
class Twb_PlainPic;

// The catcher.
class Role {
public:
  void Move();
  // 1 standing, 2 walking; a change resets the frame, stopping also the facing.
  void SetState(int32_t State);
  TRect FrameRect() const;
  // Where its cell is drawn.
  int32_t DrawOriginX() const { return X - 60; }
  int32_t DrawOriginY() const { return Y - 55; }

  int32_t X = 400;
  static constexpr int32_t Y = 405;
  int32_t WalkState = 1;  // 1 standing, 2 walking
  int32_t Facing = 0;     // 1 right, -1 left, 0 none
  int32_t Frame = 0;      // 0-3
  int32_t TargetX = 400;
  int32_t Effect = -1;         // -1 none, 1 hurt, 2 glad
  int32_t EffectCounter = -1;  // -1 idle
};

class CFruit {
public:
  static constexpr int32_t Slots = 20, BadKind = 5, LastGoodFruit = 60;
  struct TSlot {
    int32_t State = -1;  // -1 free, 1 falling
    int32_t Kind = -1;   // 0-4 good, 5 bad; -1 free
    int32_t X = 0, Y = 0;
  };

  CFruit();
  ~CFruit();
  void Step();
  void Paint();
  void MouseDown(int32_t X, int32_t Y);
  void Spawn();
  void Fall();
  void Catch();

  std::unique_ptr<Twb_PlainPic> FBackground;
  std::unique_ptr<Twb_Mem8bit> FSheet;
  std::array<TSlot, Slots> FSlot;
  Role FCatcher;
  int32_t FSplashX = 0, FSplashY = 0;
  int32_t FDropped = 0;  // good fruit dropped
  int32_t FScore = 0;    // never below 0
  // The four clocks' last firing times (system ms); the first Step fires all.
  std::array<uint32_t, 4> FClock{};
  bool FClocksStarted = false;

private:
  bool FEndAsked = false;
};
extern std::unique_ptr<CFruit> Fruit;
