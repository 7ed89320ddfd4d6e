#pragma once
// Spot the differences (kind 32): one picture shown twice side by side, the
// right copy with patched areas the player clicks. Five stages of 3, 5, 7, 9
// and 11 differences within 99 seconds; five wrong clicks lose; three hint
// tokens each point one difference out. Screen coordinates; the game
// picture covers (74, 4)-(714, 484).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/rect.h"

class Twb_Mem8bit;
class Twb_MrgFile;
class Twb_PlainPic;

constexpr int32_t FindErrorPictures = 15, FindErrorDifferences = 20;
// For each base picture, the top-left of each difference's patch in
// game-picture coordinates (74 and 4 less than the screen's).
extern const std::array<std::array<TPoint, FindErrorDifferences>, FindErrorPictures> FindErrorTable;

class TMorel_FindError {
public:
  static constexpr int8_t Lives = 5, Hints = 3;
  static constexpr int32_t PlaySeconds = 99;
  static constexpr uint32_t EndPauseMs = 3000;
  // The right picture's top-left; the left copy stands at (128, 55).
  static constexpr int32_t RightX = 414, PictureY = 55;
  static constexpr int32_t TokenX = 88, TokenY = 319;

  TMorel_FindError();
  ~TMorel_FindError();
  void Step();
  void Paint();
  void MouseDown(int32_t X, int32_t Y);
  void UseHint();
  // The slot that shows Difference (0-19) in this stage, or -1.
  int32_t SlotOfDifference(int32_t Difference) const;
  // Difference Slot's patch rectangle on the screen.
  TRect SlotRect(size_t Slot) const;

  std::vector<uint8_t> FDecodeBuffer;
  std::unique_ptr<Twb_PlainPic> FBackground;
  std::unique_ptr<Twb_Mem8bit> FBase, FToken, FCircle, FCross;
  std::array<std::unique_ptr<Twb_Mem8bit>, Lives> FLife;
  // One of each per difference of the stage.
  std::vector<std::unique_ptr<Twb_Mem8bit>> FIcon, FPatch;
  std::vector<int32_t> FSlotDifference;
  std::vector<uint8_t> FSlotUnfound;
  // Differences in the order found: a slot is found once, so at most the
  // stage's slot count, and a new stage empties it.
  std::vector<int32_t> FFound;
  int8_t FCount = 0, FRemaining = 0, FLives = Lives, FHints = Hints;
  std::array<uint8_t, FindErrorDifferences> FDifferenceUsed{};
  std::array<TPoint, Lives> FWrongMark{};
  std::array<uint16_t, Lives> FBlink{};
  int32_t FLastWrong = -1;  // none yet
  int32_t FPicture = 0;     // 0-14
  bool FOver = false;
  uint32_t FStartTime = 0, FEndTime = 0;  // tick clock
  int32_t FSecondsLeft = PlaySeconds;
  TPoint FHintPoint{};
  uint32_t FHintTime = 0;  // tick clock
  uint8_t FState = 0;      // 0 not started, 1 playing, 2 lost, 3 won, 4 out of time
  int8_t FStagesLeft = 4, FStageLoaded = 0;
  std::array<uint8_t, FindErrorPictures + 1> FPictureUsed{};
  std::unique_ptr<Twb_MrgFile> FArchive;

private:
  void LoadStage();
  void WrongClick(int32_t X, int32_t Y);
  void PaintPlay();
  bool FHintGiven = false;
  bool FEndAsked = false;
};
extern std::unique_ptr<TMorel_FindError> FindError;
