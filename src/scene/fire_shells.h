#pragma once
// The firework shells of the map control's bursts.
#include <cstdint>

#include "platform/rect.h"

// One shell of a burst over the map: a picture strip of Type 1-5 ("fre012",
// "fre013", "fre015", "fre014", "fre011") flying by the motion of Kind 1-5,
// falling under gravity and bouncing or bursting with halved speed until it
// rests. The map control's firework slots make, tick and draw them.
class TDorv_Fire {
public:
  TDorv_Fire(uint8_t Type, uint8_t Kind, int32_t X, int32_t Y);
  // At most every 30 ms: a new frame by the slot's Age, a move, the frame's
  // rectangle.
  void Tick(int32_t Age);
  void Draw(int32_t ViewLeft, int32_t ViewTop) const;
  void PickFrame(int32_t Age);
  void Move();
  void UpdateFrameRect();

  int32_t FX0 = 0, FY0 = 0, FZ0 = 0;
  int32_t FT = 0;
  int32_t FX = 0, FY = 0, FZ = 0;
  uint8_t FFrame = 0;
  uint8_t FType, FKind;
  uint8_t FDivisor = 2;
  uint8_t FSpreadMax = 1;
  uint16_t FAngle = 0;
  int32_t FHeight = 0;
  int32_t FPicture = -1;
  uint8_t FGravity = 0;
  TRect FSrcRect{};
  uint32_t FLastTick = 0;
  uint8_t FRising = 1;
  int16_t FStepBonus = 0;
  int16_t FLift = 0;
  uint8_t FMode = 0;
  int32_t FStep = 0;

private:
  // Lands at FY: a new flight from there at half the speed and lift.
  void Bounce();
};
