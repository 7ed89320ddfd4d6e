#pragma once
// The resource radar: a small window in the lower right that first blinks
// the direction the server gave twelve times, then sweeps in the colour,
// speed and beep of the distance level (0 here, 5 far). At level 0 the
// area may be claimed; giving up is possible at level 0 or after five
// minutes. The window closes when the placed-object list shows the own
// resource object of its area.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rect.h"
#include "ui/wb_menu.h"

class Tpelk_Radar : public Twb_Form {
public:
  // 690, 344, 101 x 102, background "radar", the two buttons; blink count
  // and sweep frame 0, level 5, area 0.
  Tpelk_Radar();

  static constexpr uint32_t GiveUpAfterMs = 300000;
  static constexpr uint32_t BlinkMs = 400;
  static constexpr uint8_t BlinkCount = 12;

  int32_t FDirectionSheet = -1, FSweepSheets[3] = {-1, -1, -1};  // red, green, yellow
  int32_t FUnApp = -1, FUnCan = -1;
  TRect FDirectionFrame;
  int32_t FDirectionX = 0, FDirectionY = 0;
  uint8_t FBlinks = 0;
  uint8_t FSweepFrame = 0;
  Twb_Button* FClaimButton = nullptr;
  Twb_Button* FGiveUpButton = nullptr;
  uint32_t FLastSound = 0;
  uint8_t FLevel = 5;
  uint16_t FAreaId = 0;
  uint32_t FLastStep = 0;
  uint32_t FOpened = 0;

  // The direction byte: frame and offset (1-8; another value keeps the
  // offset and takes frame d), focus without modality, buttons hidden.
  void SetDirection(uint8_t Direction);
  void Claim();
  void GiveUp();
  void CloseForm();
  // One sweep step when more than FrameMs passed since the last one; the
  // current frame of Sheet at (left + 4, top + 4).
  void DrawSweep(int32_t Sheet, uint32_t FrameMs);

  void Paint() override;

  // The sweep of a distance level 0-5: the sheet (an index of
  // FSweepSheets), frame time, the beep's interval and sound, and whether
  // the beep is throttled.
  struct TLevelStyle {
    uint8_t Sheet;
    uint32_t FrameMs, BeepMs;
    const char* Sound;
    bool Throttle;
  };
  static const TLevelStyle* LevelStyle(uint8_t Level);
};
extern std::unique_ptr<Tpelk_Radar> Radar;

// An exploring result: the radar is made and registered when there is none
// (a second result reuses it and keeps its blink count); the times restart,
// the level and area are taken and the direction is set.
void ShowRadar(uint8_t Level, uint8_t Direction, uint16_t Area);
