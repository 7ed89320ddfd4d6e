#pragma once
// Fly stabbing (kind 27): fifteen flies buzz above a man who stabs upward
// with a needle; Left, Up and Right stab into three fixed zones, and every
// fly inside the zone dies. All fifteen must die within 50 seconds.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/rect.h"

class Twb_Mem8bit;
class Twb_PlainPic;

// One fly, in playfield coordinates (the playfield's origin lies at (74, 4)
// of the back buffer).
class Tkiv_Fly {
public:
  Tkiv_Fly();
  ~Tkiv_Fly();
  // Moves (when Flying), bounces off the walls and draws the fly.
  void Paint(bool Flying);
  // A dead fly falls out of the picture.
  void PaintDead();
  bool HitTest(const TRect& Zone) const { return Zone.Contains(X, Y); }

  std::unique_ptr<Twb_Mem8bit> Picture;
  uint32_t FrameTime = 0;
  int32_t X = 0, Y = 0;
  // 1 down, 2 down-right, 3 right, 4 up-right, 5 up, 6 up-left, 7 left,
  // 8 down-left.
  int32_t Direction = 1;
  uint32_t DirTime = 0;
  uint8_t Dead = 0;
  uint8_t Resting = 0;
};

constexpr int32_t FlyTableSize = 15;
extern std::array<std::unique_ptr<Tkiv_Fly>, FlyTableSize> FlyTable;

class Tkiv_FlapFly {
public:
  Tkiv_FlapFly();
  ~Tkiv_FlapFly();
  void Reset();
  void Step();
  void Paint();
  void KeyDown(uint16_t Key);
  void KeyUp(uint16_t Key);

  std::unique_ptr<Twb_PlainPic> Background;
  std::unique_ptr<Twb_Mem8bit> ManStand, ManLeft, ManUp, ManRight, HitSpark, Counter;
  int32_t Pose = 0;  // 0 standing, 1 left, 2 up, 3 right
  std::array<TRect, 3> Zones{};
  static constexpr int32_t FlyCount = FlyTableSize;
  int32_t FliesLeft = FlyTableSize;
  int32_t HitZone = 0;
  uint32_t StartTime = 0, PoseTime = 0, WinTime = 0;
  uint8_t KeyReleased = 1;

private:
  void AskEnd();
  bool FEndAsked = false;
};
extern std::unique_ptr<Tkiv_FlapFly> FlapFly;
