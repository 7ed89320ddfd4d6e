#pragma once
// The martial-art preview of scene mode 10 and the light-effect builder of
// scene mode 11, at their least: they take the input the routing hands them.
#include <cstdint>
#include <memory>

class TZOV_KFDemo {
public:
  void MouseDown(int32_t, int32_t, int32_t) {}
  void KeyDown(uint16_t&, uint8_t) {}
};
// Exists while the preview is open.
extern std::unique_ptr<TZOV_KFDemo> KFDemo;

class TDorv_BuildLight {
public:
  void MouseDown(int32_t, uint8_t, int32_t, int32_t) {}
  void MouseUp(int32_t, uint8_t, int32_t, int32_t) {}
  void MouseMove(uint8_t, int32_t, int32_t) {}
};
extern std::unique_ptr<TDorv_BuildLight> BuildLight;
