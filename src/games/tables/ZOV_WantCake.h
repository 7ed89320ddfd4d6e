#pragma once
// The find-the-cake game of the scene's mini-game mode (kind 22): 24
// flickering cakes on a background, one of which may hide a token, and five
// clicks to find it. The outcome goes to the scene's mini-game result
// (MiniGameWon: 1 found, 0 not found); the game ends itself three seconds
// after it is over. No request is sent by the game.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/ZOVTime.h"
#include "platform/rect.h"

class Twb_Mem8bit;
class Twb_PlainPic;

class TZOV_WantCake {
public:
  static constexpr int32_t Cakes = 24;
  static constexpr int32_t BackgroundWidth = 640, BackgroundHeight = 480;

  TZOV_WantCake();
  ~TZOV_WantCake();
  TZOV_WantCake(const TZOV_WantCake&) = delete;
  TZOV_WantCake& operator=(const TZOV_WantCake&) = delete;

  // The scene's calls: a left press (the only button that counts) and
  // one frame.
  void MouseDown(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void Paint();
  // The cake whose click area holds (X, Y), 0 for none.
  int32_t CakeAt(int32_t X, int32_t Y) const;
  // Whether cake K holds the token on this try: four draws of 0-4, the
  // first hit wins.
  static bool TokenUnder(int32_t K);

  std::unique_ptr<Twb_PlainPic> FBackground;
  std::unique_ptr<ZOVTime> FMissTimer, FIntroTimer, FTokenTimer, FEndTimer;
  std::unique_ptr<Twb_Mem8bit> FOpenPic, FMissPic, FStartPic, FTokenPic;
  std::array<std::unique_ptr<Twb_Mem8bit>, 7> FCakePics;  // 1-6
  int32_t FFlicker = 1;
  std::array<TRect, Cakes + 1> FCakeRects{};  // 1-24
  uint8_t FTries = 5;
  uint8_t FState = 0;  // 0 running, 2 ended
  uint64_t FStartMs = 0;
  int32_t FLimitSec = 0;
  uint8_t FIntro = 1, FClicksOn = 0, FMissShown = 0, FEnding = 0, FFound = 0;

private:
  void IntroFrame(int64_t Elapsed);
  // The end delay: true once the game has asked the scene to end it.
  bool EndDelayOver();
};
