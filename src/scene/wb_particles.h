#pragma once
// The firework particles of the map: a burst places shells in an area
// around a map point; each shell waits for its start, rises unseen, explodes
// into a flash and throws out sparks for four seconds; each spark flies out
// on a random bearing, falls under gravity, runs through twenty frames and
// dies after two seconds.
//
// Particles live above the map's ground plane: x is the map's X, y twice the
// map's Y, z the height (negative upwards); the screen shows x and
// 0.5 y + 0.866 z. Particle time is the tick clock / 10 (units of 10 ms).
// The particles are fixed-size records in a singly linked list threaded
// through one pool, so a shell's sparks go right after it and removals
// happen in the same pass; at most 5,000 exist.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct TParticle {
  uint16_t SparkStyle = 0;  // a spark's shell colour style 1-5; 0 for a shell
  uint16_t Style = 0;       // a shell's colour style 1-5; a spark's sheet row 0-12
  uint16_t State = 0;       // 7 waiting, 5 rising, 6 exploded; 1-4 a spark of that burst class
  uint16_t BurstClass = 0;  // a shell's 1-4: the speed of its sparks
  std::array<double, 3> Pos{}, Pos0{}, Vel{};
  double Time0 = 0;
  double Age = 0;
  double BurstZ = 0;
  int32_t Next = -1;  // pool index of the next particle, -1 at the end
};

// Where a visible particle is drawn: a picture of the interface picture
// cache, the screen point of the source rectangle's top-left.
struct TParticleDraw {
  int32_t Picture = -1;
  int32_t X = 0, Y = 0;
  int32_t SrcLeft = 0, SrcTop = 0, SrcWidth = 0, SrcHeight = 0;
};

class TParticleSystem {
public:
  static constexpr int32_t MaxParticles = 5000;
  // A spark that sinks below this height is gone.
  static constexpr float FloorZ = -100;
  static constexpr int32_t SparksPerBurst = 50;

  TParticleSystem();
  ~TParticleSystem();
  TParticleSystem(const TParticleSystem&) = delete;
  TParticleSystem& operator=(const TParticleSystem&) = delete;

  void Clear();
  // Count shells in area AreaIndex (0: 400 x 150, 1: 800 x 400 ground units)
  // around the map point (X, Y), going up two seconds apart.
  void AddFireworkBurst(int32_t X, int32_t Y, int32_t Count, int32_t AreaIndex);
  // Appends one waiting shell; nothing at the limit.
  void AddParticle(uint16_t Style, uint16_t BurstClass, double BurstZ, double LaunchTime,
                   const std::array<double, 3>& Pos);
  // One simulation step of every particle (once per scene tick).
  void Update();
  // Draws the visible particles onto the frame surface for the view, then
  // steps the character fireworks.
  void Paint(int32_t ViewLeft, int32_t ViewTop);
  // The draw of particle P at particle time T for the view; false for a
  // particle that is not drawn.
  bool DrawOf(const TParticle& P, double T, int32_t ViewLeft, int32_t ViewTop,
              TParticleDraw& Draw) const;

  // The particles in list order (a copy, for tests and the benchmarks).
  std::vector<TParticle> List() const;

  int32_t FCount = 0;
  int32_t FHead = -1, FTail = -1;
  std::array<std::array<float, 2>, 360> FTrig{};  // cos, sin of each whole degree
  std::array<int32_t, 10> FPictures{};             // five spark sheets, five flash strips

private:
  int32_t Allocate();
  void Release(int32_t Index);
  // Inserts a shell's spark burst after index After; answers the last spark
  // (After when none could be made).
  int32_t InsertSparks(int32_t Shell, int32_t After, double T);

  std::vector<TParticle> FPool;
  std::vector<int32_t> FFree;
};
extern std::unique_ptr<TParticleSystem> ParticleSystem;

// Particle time now: the tick clock / 10.
double ParticleTime();
