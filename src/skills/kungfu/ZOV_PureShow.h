#pragma once
// Two small battle displays beside the martial-art effects: the joint light
// (one animated additive light picture over the battle scene, which the
// effects being drawn move to their target) and the ability banner (an
// animated picture and the ability's name in flashing colours over a
// fighter, 17 frames, after which the fighter's ability codes are cleared).
// Each is one shared object held in a global.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rect.h"

class Twb_Mem8bit;
class TvwTime;

class TZOV_CooperateLight {
public:
  TZOV_CooperateLight();
  ~TZOV_CooperateLight();
  TZOV_CooperateLight(const TZOV_CooperateLight&) = delete;
  TZOV_CooperateLight& operator=(const TZOV_CooperateLight&) = delete;

  // Type 0 ("383" of pic\KongFu6.mrg, 180 x 180, 17 frames), 1 ("399" of
  // pic\KongFu7.mrg, 80 x 80, 8 frames) or 2 (as 0, looping); other types
  // change nothing. A restart replaces the picture and the timer and keeps
  // the frame.
  void Start(uint8_t Type);
  // Tick and draw onto the back buffer. True when the light has ended with
  // this frame: its owner then releases it (DrawCooperateLight does).
  bool Draw();
  // The frame rectangle; the frame advances every 50 ms.
  void Tick();
  // The frame count of the light's type (type 2 loops over the same 17).
  int32_t TypeFrames() const;

  std::unique_ptr<Twb_Mem8bit> LightPicture;
  std::unique_ptr<TvwTime> LightTimer;
  uint8_t LightFrame = 0;
  TRect LightRect{};
  bool Active = false;
  int32_t LightX = 0, LightY = 0;
  uint8_t LightType = 0;
};
// The shared joint light; empty while none is shown.
extern std::unique_ptr<TZOV_CooperateLight> CooperateLight;
// The scene's call once per drawn frame: draws the shared light and frees
// it when it has ended.
void DrawCooperateLight();

// A picture of the martial-art picture archives with the part to draw.
class TMyImage1 {
public:
  // The first of pic\KongFu2, 9, 8, 7, 6, 5, 4, 3 and pic\KongFu.mrg that
  // holds Name; no picture when none does.
  explicit TMyImage1(const std::string& Name);
  ~TMyImage1();
  TRect SourceRect{};
  std::unique_ptr<Twb_Mem8bit> Picture;
};

class TZOV_PureShow {
public:
  TZOV_PureShow();  // the picture "048", a strip of 150 x 150 frames
  ~TZOV_PureShow();
  TZOV_PureShow(const TZOV_PureShow&) = delete;
  TZOV_PureShow& operator=(const TZOV_PureShow&) = delete;

  // Frees the shared banner object (the battle state's end).
  static void Release();
  // The banner of camp-1 fighter FighterIndex (0-249) drawn at its drawing
  // point: mode 2 for a special ability, 3 for an inner art.
  void Show(int32_t Mode, int32_t X, int32_t Y, int32_t FighterIndex);
  // The name of a special-ability code (GB); empty for 0, 20 and codes
  // without a name.
  static std::string GetAbilityName(int32_t Code);
  // The name of an inner-art code 34-43 or 73 (GB); empty otherwise.
  static std::string GetInnerArtName(int32_t Code);
  // Entry 1-21 of the special-ability names and 1-13 of the inner-art
  // names (GB); empty for other entries.
  static std::string AbilityNameEntry(int32_t Entry);
  static std::string InnerArtNameEntry(int32_t Entry);
  // Whether the fighter has an entry of the banner table.
  bool IsShowing(int32_t FighterId) const;
  // The first free entry gets the fighter; nothing when all 500 are taken.
  void AddShow(int32_t FighterId);
  // The picture's frame rectangle of the entry; the one shared timer moves
  // the entry's frame on every 20 ms.
  void Tick(int32_t Entry);

  std::unique_ptr<TvwTime> ShowTimer;
  std::unique_ptr<TMyImage1> ShowImage;
};
// The shared banner object; made by the first effect request.
extern std::unique_ptr<TZOV_PureShow> PureShow;
