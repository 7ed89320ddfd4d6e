#pragma once
// Find the fire toad (kind 15): the player walks a small man with the arrow
// keys through a burning cave to the fire toad; burning ground or a bat
// fells him, Space or the left button lets him duck under the bats. 120
// seconds. Everything runs in Paint (the kind has no step). Screen
// coordinates; the cave covers (80, 10)-(720, 490).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/CommonUtils.h"
#include "platform/rect.h"

class Twb_Mem8bit;
class Twb_PlainPic;

// The cave's fire flags, 64 columns x 48 rows stored column by column:
// cell (c, r), both from 1, is flag (c - 1) x 48 + r - 1; 1 fire, 0 free.
extern const std::array<uint8_t, 64 * 48> FireToadMap;

class TVW_FireToadHandle {
public:
  struct TBat {
    int32_t X = 0, Y = 0;
    TRect Hit{};
    int32_t Frame = 0;
    TvwTime FrameClock, DirectionClock;
    std::unique_ptr<Twb_Mem8bit> Picture;
    int32_t Direction = 0;  // 0-7
  };
  struct TCell {
    uint8_t Fire = 0;
    TRect Rect{};
  };

  TVW_FireToadHandle();
  ~TVW_FireToadHandle();
  void Paint();
  void KeyDown(uint16_t Key, uint8_t Shift);
  void KeyUp(uint16_t Key, uint8_t Shift);
  void MouseDown(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void MouseUp(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void MouseMove(uint8_t, int32_t, int32_t) {}
  void BuildGrid();
  void MoveBat(TBat& Bat);

  std::array<std::unique_ptr<Twb_PlainPic>, 3> FCave;
  std::vector<uint8_t> FDecodeBuffer;
  TvwTime FCaveClock;
  int32_t FCaveFrame = 1;
  int32_t FToadFrame = 1;
  static constexpr int32_t FToadX = 650, FToadY = 370;
  std::array<std::unique_ptr<Twb_Mem8bit>, 4> FToad;
  TvwTime FToadClock;
  int32_t FManX = 145, FManY = 440;
  int32_t FFootX = 0, FFootY = 0;
  TRect FBody{};
  uint8_t FDirection = 1;  // 1 up, 2 left, 3 down, 4 right
  uint8_t FPose = 0;       // 0 upright, 1 ducking, 2 fallen
  int32_t FWalkFrame = 1;
  std::unique_ptr<Twb_Mem8bit> FManWalk, FManSquat, FFall;
  TvwTime FWalkClock;
  uint8_t FMoveState = 0;  // 0 not yet walking, 1 walking, 2 ended
  std::array<TCell, 64 * 48> FGrid;  // column by column, as FireToadMap
  int32_t FFireCount = 0;
  std::array<TBat, 2> FBat;
  uint32_t FStartTime = 0;  // system ms
  uint8_t FWon = 0;
  static constexpr TRect FToadRect{650, 370, 670, 390};
  uint32_t FEndTime = 0;  // tick clock
  bool FEndTaken = false;
  int32_t FSecondsLeft = 120;

private:
  void Fell();
  void PaintMan();
  bool FEndAsked = false;
  uint64_t FFallStart = 0;  // system ms of the fall
};
extern std::unique_ptr<TVW_FireToadHandle> FireToad;
