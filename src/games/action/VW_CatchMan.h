#pragma once
// Catch the falling people (kinds 14, 47, 48, 52 and 60, variants 0-4):
// thirty figures drop one after another; the player walks a catcher along
// the bottom with the mouse or the arrow keys and catches them. The variants
// differ in the figures' pictures, the misses allowed, the texts and whether
// the catch count is reported. Everything runs in Paint; the game works in
// screen coordinates, its picture covering (80, 10)-(720, 490).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/CommonUtils.h"

class Twb_Mem8bit;
class Twb_PlainPic;

class TVW_CatchManHandle {
public:
  static constexpr int32_t Figures = 30;
  // A falling figure; its pictures are the game's one shared set.
  struct TFigure {
    uint8_t Lane = 0, Speed = 0;
    int32_t X = 0, Y = 0;
    uint8_t State = 0;  // 0 falling, 1 caught, 2 landed, 3 gone
    TvwTime FrameClock, LandedClock;
    int32_t Frame = 0;  // 0-3 falling, 4 caught, 5 landed
  };

  explicit TVW_CatchManHandle(int32_t Variant);
  ~TVW_CatchManHandle();
  void Step() {}
  void Paint();
  void MouseDown(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void MouseUp(int32_t, uint8_t, int32_t, int32_t) {}
  void KeyDown(uint16_t Key);
  void SpawnPerson();

  std::unique_ptr<Twb_PlainPic> FBackground;
  std::vector<uint8_t> FDecodeBuffer;
  // 0-1 standing, 2-5 walking right, 6-9 walking left, 10 catching.
  std::array<std::unique_ptr<Twb_Mem8bit>, 11> FCatcher;
  uint8_t FCatcherState = 1;  // 0 walking left, 1 standing, 2 walking right, 3 catching
  int32_t FCatcherFrame = 1, FCatcherX = 300, FCatcherY = 320;
  TvwTime FFrameClock, FWalkClock, FSpawnClock, FCatchClock;
  int32_t FTargetX = 0;
  int32_t FStarted = 0, FCaught = 0;
  std::array<TFigure, Figures + 1> FFigure;  // 1 to 30, in starting order
  // Frames 0-3, caught, landed.
  std::array<std::unique_ptr<Twb_Mem8bit>, 6> FFigurePic;
  uint8_t FFinished = 0;
  uint32_t FFinishTime = 0;
  int32_t FMissed = 0;
  uint8_t FVariant = 0, FMissesAllowed = 3;
  int32_t FCatcherHeight = 0, FCatcherWidth = 0, FFigureWidth = 0, FFigureHeight = 0;

private:
  void PaintFigure(TFigure& F);
  void PaintCatcher();
  void PaintTexts();
  int32_t LimitTarget(int32_t X) const;
  // Set once the game asked the scene for its end: nothing more is sent.
  bool FEndAsked = false;
};
extern std::unique_ptr<TVW_CatchManHandle> CatchMan;
