#pragma once
// The six buttons at the right edge of the world screen: martial arts,
// character, inventory, command menu, system menu and the small fold button
// below them. Each is a top-level control registered with the window
// manager; the picture is a strip of frames (0 normal, 1 hover, 2 pressed,
// 3-8 blink). The fold button slides all six up out of view and back.
#include <cstdint>
#include <memory>

#include "ui/wb_menu_controls.h"

class Twb_SysButton : public Twb_Button {
public:
  static constexpr int32_t FoldedOffset = -309;
  // Button Index (0-5) at its place with its picture (the simplified
  // display's pictures when the player shows simplified characters);
  // visible, not yet registered.
  explicit Twb_SysButton(int32_t Index);

  int32_t FFrame = 0;
  uint8_t FBlink = 0;
  int32_t FSlideOffset = 0;   // 0 shown to -309 folded
  uint8_t FFolded = 0;
  uint32_t FFoldTick = 0;
  uint32_t FBlinkTick = 0;
  int32_t FPressPaints = 0;   // paints the pressed frame has been shown
  int32_t FFoldPicture = -1;  // the fold button's extra picture

  // Flips the fold state and stamps the fold tick.
  void ToggleFolded();
  // One slide step for the time since the fold tick: 0.08 px per ms, to the
  // nearest integer (halves to even), clamped to 0 .. -309.
  void Slide();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

// Exist while the world stage runs, except on the match server.
constexpr int SysButtonCount = 6;
extern std::unique_ptr<Twb_SysButton> SysButtons[SysButtonCount];
// Makes the six buttons and registers them with the window manager.
void CreateSysButtons();
