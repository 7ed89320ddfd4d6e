#pragma once
// The mail pigeon of the control panel: it flies in when the server
// announces mail, rests above the panel and, clicked at rest, fetches the
// mail list or opens an empty letter. Its state byte tells which mail
// window is busy.
#include <cstdint>
#include <string>

#include "platform/rect.h"
#include "ui/wb_menu.h"

class Twb_BirdButton : public Twb_GrBasic {
public:
  using Twb_GrBasic::Twb_GrBasic;

  static constexpr int32_t FrameWidth = 132;
  static constexpr int32_t FrameHeight = 158;
  static constexpr int32_t RestFrame = 12;
  static constexpr uint32_t FrameStepMs = 120;

  int32_t FFrame = 0;
  uint8_t FNewMail = 0;
  uint32_t FFrameTime = 0;
  uint8_t FFlight = 0;   // 0 not shown, 1 arriving and resting, 2 leaving
  uint8_t FState = 0;    // 0 idle, 1 list open, 2 reading, 3 writing
  uint8_t FAllRead = 0;
  std::string FPictureName = "yu029";

  // With true the pigeon flies in again from frame 0; with false only the
  // leaving strip is chosen (flight and frame kept).
  void SetNewMail(bool Value);
  // One animation step when more than 120 ms passed since the last one;
  // while the list is open frames 6 to 9 repeat.
  void Animate(uint32_t Now);
  // The picture and its source cell the current frame shows.
  std::string FramePicture() const;
  TRect FrameSource() const;
  // The screen position of the cell and of the 42 x 23 hot spot.
  int32_t PaintTop() const;
  TRect HotSpot() const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

// The pigeon the control panel holds, nullptr without one.
Twb_BirdButton* MailBird();
// The pigeon's mail state, when there is a pigeon.
void SetMailState(uint8_t State);
