#pragma once
// The elements of a hand-made scene (buildings, trees, fountains, torches):
// an 8-bit picture placed on the scene, still or animated (frames stacked
// vertically), drawn whole, in horizontal parts, tinted or additively; and
// TVWTime, the interval timer that paces the animation. The shared scene
// picture archive pic\ScenePic.mrg is opened at program start and closed at
// its end; the eleven archives pic\Scene2.mrg to pic\Scene12.mrg belong to
// the scene loader, which opens them with itself.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/mmxutil.h"

class Twb_Mem8bit;
class Twb_MrgFile;
class TVW_SceneHandle;

// An interval timer on the platform's monotonic milliseconds: Start begins an
// interval when idle, HasElapsed reports its end once.
class TVWTime {
public:
  void Start();
  // False while fewer than Milliseconds passed since the start; otherwise
  // true, and the timer is idle again.
  bool HasElapsed(int32_t Milliseconds);
  uint32_t FStartTick = 0;
  bool FIdle = true;
};

class TElmHandle {
public:
  // Owner: the scene loader whose cut and tint modes the still draws apply
  // (none: modes 0).
  explicit TElmHandle(const TVW_SceneHandle* Owner = nullptr);
  ~TElmHandle();
  TElmHandle(const TElmHandle&) = delete;
  TElmHandle& operator=(const TElmHandle&) = delete;

  // Loads the picture Name from the scene picture archives (Scene12 first,
  // ScenePic last); a name no archive holds keeps the picture.
  void LoadPicture(const std::string& Name);
  // Takes the picture of Loaded, which loaded the same name from the same
  // start (a scene load shares a picture among the elements that name it).
  void SharePicture(const TElmHandle& Loaded);
  // Back to an empty picture.
  void ClearPicture();
  // Draws the element with its top-left corner at screen (X, Y) of the back
  // buffer.
  void Draw(int32_t X, int32_t Y);

  TVWTime FTimer;
  int32_t FFrameIndex = 0;
  // Never null; shared by elements that loaded the same picture, so it is
  // replaced as a whole, never changed in place (the key settings aside).
  std::shared_ptr<Twb_Mem8bit> FPicture;
  uint16_t FInterval = 0;
  std::string FName;  // at most 50 characters
  uint16_t FWidth = 0;
  uint16_t FHeight = 0;
  uint16_t FPartHeight = 0;
  uint8_t FVisibility = 0;  // 0 reset, 1 shown by a feature, 5 hidden
  uint16_t FX = 0, FY = 0;
  uint16_t FSpare = 0;
  int16_t FSortRow = 0;
  uint8_t FAnimMode = 0;  // 0 still, 1 animated, 2 animated and additive
  uint8_t FFrameCount = 0;
  uint8_t FFootWidth = 1, FFootHeight = 1;

private:
  void DrawAnimated(int32_t X, int32_t Y);
  void DrawCut(int32_t X, int32_t Y, uint8_t CutMode, uint8_t TintMode);
  void DrawWhole(int32_t X, int32_t Y, uint8_t TintMode);

  const TVW_SceneHandle* FOwner;
};

// The colour a tint mode adds (0 for mode 0 and above 9).
TColor565 ElementTintColour(uint8_t TintMode);
// The offset of a house-map picture number (0, 0 for any other).
void HouseElementOffset(int64_t PictureNumber, int32_t& DX, int32_t& DY);

// The eleven scene picture archives pic\Scene2.mrg to pic\Scene12.mrg at
// [0..10] while a scene loader exists, and pic\ScenePic.mrg.
extern std::array<std::unique_ptr<Twb_MrgFile>, 11> ScenePicArchives;
extern std::unique_ptr<Twb_MrgFile> ScenePicArchive;
// Program start and end.
void OpenScenePicArchive();
void CloseScenePicArchive();
