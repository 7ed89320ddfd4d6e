#pragma once
// Fishing (kinds 11 and 53): far fish appear at the foot of the waterfall,
// sink and turn into near fish swimming about the pool, one in five a
// special fish worth three. Holding the left button fills the gauge; a
// release over a fish with a full enough gauge catches it. 60 seconds.
// Everything runs in Paint (Step does nothing); the game uses the whole
// 800 x 600 back buffer in screen coordinates.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/CommonUtils.h"
#include "platform/rect.h"

class Twb_Mem8bit;
class Twb_PlainPic;

class TVW_CatchFishHandle {
public:
  // An animated element: a fish, the waterfall, the hand, the cast, a
  // column, a cursor or the snow. The fish of a kind share one picture.
  struct TSprite {
    int32_t X = 0, Y = 0;
    int32_t Frame = 0;
    int32_t Lane = 0;  // 0-3, of a fish
    TvwTime Clock;
    uint32_t Interval = 0;  // ms per frame
    int32_t Sink = 0;       // frames since a far fish appeared: 4 pixels each
    uint8_t Visible = 0;
    int32_t Direction = 0;  // 0 right, 1 down, 2 left, 3 up
  };
  static constexpr int32_t GaugePieces = 22;
  // The gauge from which a release casts.
  static constexpr int32_t CastGauge = 19;
  static constexpr uint32_t EndPauseMs = 3000, SpawnMs = 2500;

  TVW_CatchFishHandle();
  ~TVW_CatchFishHandle();
  void Step() {}
  void Paint();
  void MouseDown(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void MouseUp(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);

  void Animate();
  void TrySpawnFarFish();
  void SpawnFarFish(int32_t Lane);
  void AddNearFish(size_t FarIndex);
  void AddSpecialFish(size_t FarIndex);
  static TSprite RisingFrom(const TSprite& Far);
  void TurnNearFish(size_t Index);
  void TurnSpecialFish(size_t Index);
  void StartCast(int32_t X, int32_t Y);
  void ShowEmptyCatch(int32_t X, int32_t Y);
  void ShowFullCatch(int32_t X, int32_t Y);

  std::unique_ptr<Twb_PlainPic> FBackground;
  std::vector<uint8_t> FDecodeBuffer;
  TvwTime FSpawnClock, FGaugeClock, FEndClock;
  TSprite FWaterFall;
  // Records are never removed, only hidden. A far fish comes at most every
  // 2.5 s of the 60 s game (some 25 in all); each rises once, as one
  // near or one special fish, so those two lists together hold no more.
  std::vector<TSprite> FFarFish, FNearFish, FSpecialFish;
  TSprite FHand, FCast, FFullColumn, FEmptyColumn;
  int32_t FNearAlive = 0, FFarAlive = 0;
  std::unique_ptr<Twb_Mem8bit> FTableBG, FTable, FFishLeft, FFishLeft2;
  std::unique_ptr<Twb_Mem8bit> FWaterFallPic, FFarPic, FNearPic, FSpecialPic, FEmptyColPic, FFishColPic, FHandPic,
      FCastPic, FSnowPic;
  std::array<std::unique_ptr<Twb_Mem8bit>, 2> FCursorPic;  // "Cursor", "Cursor2"
  std::array<TSprite, 2> FCursor;
  static constexpr TRect FUpperWater{234, 277, 576, 320}, FLowerWater{40, 320, 782, 500};
  int32_t FGauge = 0;  // 0-22
  std::array<std::unique_ptr<Twb_Mem8bit>, GaugePieces> FGaugePic;
  bool FButtonHeld = false;
  TSprite FSnow;
  uint32_t FStartTime = 0;  // system ms
  bool FFinished = false;
  static constexpr int32_t FTimeLimit = 60;  // seconds
  uint8_t FCatchMarker = 0;  // 1: the last release caught a fish
  int32_t FMarkX = 0, FMarkY = 0;
  // Near fish caught and special fish caught: the scene's evaluation reads
  // them as the game's score and catch count.
  int32_t FScore = 0, FCatchCount = 0;

private:
  void AnimateFish(std::vector<TSprite>& Fish, int32_t StepAcross, int32_t StepUpDown, bool Special);
  // The first visible fish of List whose hit rectangle holds (X, Y), or -1;
  // Across is the right edge of the rectangle while it swims across.
  int32_t FishAt(const std::vector<TSprite>& List, int32_t Across, int32_t X, int32_t Y) const;
  void PaintPictures();
  void PaintTexts();
  bool FEndAsked = false;
};
extern std::unique_ptr<TVW_CatchFishHandle> CatchFish;
