#pragma once
// The firework particle system of the scene, at its least: stepped by every
// scene tick and emptied when a map is entered.
#include <cstdint>
#include <memory>

class TParticleSystem {
public:
  void Update() { ++FUpdates; }
  void Clear() { ++FClears; }
  // Draws the particles for the view; none are made yet.
  void Paint(int32_t ViewLeft, int32_t ViewTop) {
    (void)ViewLeft;
    (void)ViewTop;
    ++FPaints;
  }
  int32_t FPaints = 0;
  int32_t FUpdates = 0, FClears = 0;
};
extern std::unique_ptr<TParticleSystem> ParticleSystem;
