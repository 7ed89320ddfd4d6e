#pragma once
// The firework particle system of the scene, at its least: stepped by every
// scene tick and emptied when a map is entered.
#include <cstdint>
#include <memory>
#include <vector>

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
  // A burst of Count firework particles at (X, Y) of an area; at its least
  // the bursts are kept.
  struct TBurst {
    int32_t X, Y, Count, Area;
  };
  void AddFireworkBurst(int32_t X, int32_t Y, int32_t Count, int32_t Area) {
    FBursts.push_back({X, Y, Count, Area});
  }
  std::vector<TBurst> FBursts;
  int32_t FUpdates = 0, FClears = 0;
};
extern std::unique_ptr<TParticleSystem> ParticleSystem;
