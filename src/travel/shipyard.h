#pragma once
// The ship builder of scene mode 5 and its parts window, at their least:
// they take the mouse and the arrow keys the input routing hands them.
#include <cstdint>
#include <memory>
#include <string>

class TDorv_BuildShip {
public:
  void MouseDown(int32_t, uint8_t, int32_t, int32_t) {}
  void MouseUp(int32_t, uint8_t, int32_t, int32_t) {}
  void MouseMove(uint8_t, int32_t, int32_t) {}
};
extern std::unique_ptr<TDorv_BuildShip> BuildShip;

class TDorv_BuildStock {
public:
  // The whisper-target entry's name for the window's own chat input.
  void SetTalkTargetByName(const std::string& Name) { FTalkTargetName = Name; }
  std::string FTalkTargetName;  // GB
  void ScrollUp() {}
  void ScrollDown() {}
  void ScrollLeft() {}
  void ScrollRight() {}
};
extern std::unique_ptr<TDorv_BuildStock> BuildStock;
