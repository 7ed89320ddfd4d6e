#pragma once
// Swat the bees (kind 13): bees fly in from the sides and wander over the
// lower field; the player takes one with a press and releases it over the
// active hive of three for a point. The game lasts 60 seconds of its spawn
// clock and leaves the score. Screen coordinates; the picture covers
// (80, 0)-(720, 480). Its clocks run on the system milliseconds.
#include <array>
#include <cstdint>
#include <memory>

class Twb_Mem8bit;
class Twb_PlainPic;

class CBee {
public:
  static constexpr int32_t Slots = 5;
  // The hand: the number of the screen cursor shown.
  static constexpr int32_t HandReady = 19, HandMissed = 20, HandHolding = 21;
  struct TSlot {
    int32_t State = -1;  // -1 free, 1 flying
    int32_t X = 0, Y = 0, Facing = 1, TargetX = 0, TargetY = 0;
  };

  CBee();
  ~CBee();
  void Step();
  void Paint();
  void MouseDown(int32_t X, int32_t Y);
  void MouseUp(int32_t X, int32_t Y);
  void Spawn();
  void MoveBees();
  void Retarget(int32_t Slot);
  bool HitBee(int32_t X, int32_t Y);

  std::unique_ptr<Twb_PlainPic> FBackground;
  std::unique_ptr<Twb_Mem8bit> FSheet;
  std::array<TSlot, Slots> FSlot;
  int32_t FHive = 0, FHiveFrame = 0, FScore = 0;
  int32_t FHand = HandReady;

private:
  void ShowHand(int32_t Hand);
  bool FEndAsked = false;
};
extern std::unique_ptr<CBee> Bee;

// The seconds left (60 at each creation) and the clocks' last firing times
// (system ms) belong to the module, not to a game.
extern int32_t BeeSecondsLeft;
extern std::array<uint32_t, 3> BeeClocks;
