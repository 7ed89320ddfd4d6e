#pragma once
// The wish lights shown on the map, at their least.
#include <cstdint>
#include <memory>

class Ttul_AirLightManager {
public:
  // The lower layer (before the sorted walk), the upper layer (after it)
  // and the glow (overlay pass); no wish lights are shown yet.
  void PaintLowerLayer(int32_t, int32_t) {}
  void PaintUpperLayer(int32_t, int32_t) {}
  void PaintGlow() {}
};
// Made with the world; kept until the program ends.
extern std::unique_ptr<Ttul_AirLightManager> AirLightManager;
