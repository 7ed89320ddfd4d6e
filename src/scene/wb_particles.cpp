/*
 * Drives fireworks as a linked list of particles whose links are indexes into one pool, with freed
 * slots kept for reuse. AddParticle appends shells at the tail, and Update walks the list once per
 * step, moving each shell through its states and letting InsertSparks splice sparks in behind it.
 * Paint then walks the same list and asks DrawOf to turn the Pos and Age that Update stored into
 * picture rectangles, so an Update has to come before a Paint for movement to show.
 */
#include "scene/wb_particles.h"

#include <cmath>

#include "engine/rounding.h"
#include "engine/wb_db.h"
#include "scene/map_shows_api.h"
#include "platform/random.h"
#include "platform/rect.h"
#include "platform/tick_clock.h"
#include "ui/wb_menu_type.h"

std::unique_ptr<TParticleSystem> ParticleSystem;

namespace {

// Kept outside 1 to 4, because a spark stores its burst class in State and both Update and DrawOf
// tell sparks from shells by that number.
constexpr uint16_t Waiting = 7, Rising = 5, Exploded = 6;
constexpr double Gravity = 0.008;
constexpr double SparkSpeed[5] = {0, 0.5, 0.6, 0.7, 0.8};  // by burst class
constexpr double AreaWidth[2] = {400, 800}, AreaDepth[2] = {150, 400};
constexpr double ShellGap = 200;       // two seconds between the shells of a burst
constexpr double SparkInterval = 20;   // an exploded shell throws sparks every 200 ms
constexpr double FlashLife = 400;      // and is gone four seconds after the explosion
constexpr double SparkLife = 20;       // a spark's frames: two seconds
constexpr const char* SheetNames[5] = {"cfb001", "cfb003", "cfb004", "cfb005", "cfb006"};

double ScreenY(const std::array<double, 3>& P) { return 0.5 * P[1] + 0.866 * P[2]; }

}  // namespace

double ParticleTime() { return TickClock / 10.0; }

TParticleSystem::TParticleSystem() {
  for (int32_t i = 0; i < 360; ++i) {
    const double a = i * M_PI / 180;
    FTrig[size_t(i)] = {float(std::cos(a)), float(std::sin(a))};
  }
  // Pictures are looked up only here. Without a cache at construction they stay -1, which Paint
  // skips.
  for (int32_t i = 0; i < 10; ++i)
    FPictures[size_t(i)] = CachePicDB ? CachePicDB->GetPicture(i < 5 ? SheetNames[i] : "cfb002") : -1;
  // Slots are added only while FCount is below the limit and none are free, so the pool never
  // outgrows this reservation.
  FPool.reserve(MaxParticles);
}

TParticleSystem::~TParticleSystem() = default;

void TParticleSystem::Clear() {
  FPool.clear();
  FFree.clear();
  FHead = FTail = -1;
  FCount = 0;
}

int32_t TParticleSystem::Allocate() {
  int32_t index;
  if (!FFree.empty()) {
    index = FFree.back();
    FFree.pop_back();
    FPool[size_t(index)] = TParticle{};
  } else {
    index = int32_t(FPool.size());
    FPool.emplace_back();
  }
  ++FCount;
  return index;
}

// The slot is neither unlinked nor wiped here, so the caller must join its neighbours first.
// Allocate resets it on reuse.
void TParticleSystem::Release(int32_t Index) {
  FFree.push_back(Index);
  --FCount;
}

void TParticleSystem::AddFireworkBurst(int32_t X, int32_t Y, int32_t Count, int32_t AreaIndex) {
  const size_t area = AreaIndex == 1 ? 1 : 0;
  const double w = AreaWidth[area], h = AreaDepth[area];
  // Ground y is twice map Y: for the point (1000, 500) and area 0 the corner is (800, 925).
  const double left = X - w / 2, top = 2.0 * Y - h / 2;
  const double t0 = ParticleTime();
  for (int32_t i = 1; i <= Count; ++i) {
    const uint16_t style = uint16_t(i % 5 + 1), burstClass = uint16_t(i % 4 + 1);
    const int32_t r = Random(18);  // a cell of a 6 x 3 grid
    const double u = RandomReal();
    const double v = RandomReal();
    // r % 6 is the column and r / 6 the row, so r = 13 gives column 1, row 2. Shells may draw the
    // same cell.
    const std::array<double, 3> pos{left + w * (r % 6) / 6 + 10 * u, top + h * (r / 6) / 3 + 10 * v, 0};
    AddParticle(style, burstClass, -250, t0 + ShellGap * (i - 1), pos);
  }
}

void TParticleSystem::AddParticle(uint16_t Style, uint16_t BurstClass, double BurstZ,
                                  double LaunchTime, const std::array<double, 3>& Pos) {
  if (FCount >= MaxParticles) return;
  const int32_t index = Allocate();
  TParticle& p = FPool[size_t(index)];
  p.Style = Style;
  p.BurstClass = BurstClass;
  p.State = Waiting;
  p.Pos0 = Pos;
  p.Vel = {0, 0, -10};
  p.Time0 = LaunchTime;
  p.BurstZ = BurstZ;
  if (FTail >= 0)
    FPool[size_t(FTail)].Next = index;
  else
    FHead = index;
  FTail = index;
}

int32_t TParticleSystem::InsertSparks(int32_t Shell, int32_t After, double T) {
  const int32_t follow = FPool[size_t(After)].Next;
  int32_t last = After;
  for (int32_t k = 1; k <= SparksPerBurst && FCount < MaxParticles; ++k) {
    const int32_t index = Allocate();  // may move the pool: refetch by index
    const TParticle& shell = FPool[size_t(Shell)];
    const double s = SparkSpeed[shell.BurstClass <= 4 ? shell.BurstClass : 0];
    TParticle& p = FPool[size_t(index)];
    p.State = shell.BurstClass;
    p.Time0 = T;
    p.Pos0 = {shell.Pos0[0], shell.Pos0[1], shell.BurstZ};
    // k / 4 rounds down: sparks 1 to 3 use row 0 and spark 50 uses row 12.
    p.Style = uint16_t(k / 4);
    p.SparkStyle = shell.Style;
    const auto& trig = FTrig[size_t(Random(360))];
    p.Vel = {trig[0] * s, trig[1] * s, -s};
    FPool[size_t(last)].Next = index;
    last = index;
  }
  FPool[size_t(last)].Next = follow;
  // Without this, the next AddParticle would link its shell over the new sparks and cut them off.
  if (FTail == After) FTail = last;
  return last;
}

void TParticleSystem::Update() {
  if (FHead < 0) return;  // nothing in flight: no time asked, nothing to show
  const double T = ParticleTime();
  int32_t previous = -1;
  int32_t i = FHead;
  while (i >= 0) {
    TParticle& p = FPool[size_t(i)];
    const double dt = T - p.Time0;
    bool remove = false;
    switch (p.State) {
      case Waiting:
        if (p.Time0 < T) {
          p.State = Rising;
          // The rise is timed from this step, not the launch time, so a late update still starts
          // the shell at Pos0.
          p.Time0 = T;
        }
        break;
      case Rising:
        p.Pos[2] = p.Vel[2] * dt + p.Pos0[2];
        if (p.Pos[2] < p.BurstZ) {
          p.State = Exploded;
          p.Time0 = T;
          // For an exploded shell Age holds the explosion time, while Time0 restarts with each
          // burst. For a spark Age is its frame position.
          p.Age = T;
          p.Pos = {p.Pos0[0], p.Pos0[1], p.BurstZ};
          InsertSparks(i, i, T);
        }
        break;
      case Exploded:
        if (dt > SparkInterval) {
          p.Time0 = T;
          InsertSparks(i, i, T);
          // Tested only when a burst is thrown. With 2-unit steps bursts come every 22 units, so
          // the shell goes at 418, the first burst past 400.
          remove = FPool[size_t(i)].Age < T - FlashLife;
        }
        break;
      case 1:
      case 2:
      case 3:
      case 4:
        p.Age = 0.1 * dt;
        for (size_t a = 0; a < 3; ++a) p.Pos[a] = p.Pos0[a] + p.Vel[a] * dt;
        // Height is negative upwards, so this term pulls down: a class 4 spark from -250 is at
        // -250 - 80 + 40 = -290 after 100 units.
        p.Pos[2] += 0.5 * Gravity * dt * dt;
        remove = p.Pos[2] > FloorZ || p.Age > SparkLife;
        break;
      default:
        break;
    }
    // Read after the switch, so sparks just inserted are visited in this same pass. Their dt is 0,
    // which sets Pos to the burst point before they are drawn.
    const int32_t next = FPool[size_t(i)].Next;
    if (remove) {
      if (previous >= 0)
        FPool[size_t(previous)].Next = next;
      else
        FHead = next;
      if (FTail == i) FTail = previous;
      Release(i);
    } else {
      previous = i;
    }
    i = next;
  }
}

bool TParticleSystem::DrawOf(const TParticle& P, double T, int32_t ViewLeft, int32_t ViewTop,
                             TParticleDraw& Draw) const {
  if (P.State >= 1 && P.State <= 4) {
    if (P.SparkStyle < 1 || P.SparkStyle > 5) return false;
    // A spark at exactly Age 20 is still alive, so the frame is capped at 19.
    const int32_t frame = std::min(int32_t(P.Age), 19);
    const bool tall = P.SparkStyle == 3 || P.SparkStyle == 5;
    const int32_t size = tall ? 14 : 12;
    Draw.Picture = FPictures[size_t(P.SparkStyle - 1)];
    Draw.X = RoundToInt(P.Pos[0]) - ViewLeft - 6;
    Draw.Y = RoundToInt(ScreenY(P.Pos)) - ViewTop - 6;
    Draw.SrcLeft = 12 * frame;
    Draw.SrcWidth = 12;
    Draw.SrcTop = P.Style * size;
    Draw.SrcHeight = size;
    return true;
  }
  if (P.State == Exploded) {
    if (P.Style < 1 || P.Style > 5) return false;
    // Each frame spans 15 units: 105 units after the explosion gives frame 7, and 120 wraps to
    // frame 0.
    const int32_t frame = RoundToInt((T - P.Age) / 15) % 8;
    Draw.Picture = FPictures[size_t(5 + P.Style - 1)];
    Draw.X = RoundToInt(P.Pos[0]) - ViewLeft - 18;
    Draw.Y = RoundToInt(ScreenY(P.Pos)) - ViewTop - 18;
    Draw.SrcLeft = 36 * frame;
    Draw.SrcTop = 0;
    Draw.SrcWidth = Draw.SrcHeight = 36;
    return true;
  }
  return false;
}

void TParticleSystem::Paint(int32_t ViewLeft, int32_t ViewTop) {
  if (CachePicDB && BackSurface && FHead >= 0) {
    const double T = ParticleTime();
    TParticleDraw d;
    for (int32_t i = FHead; i >= 0; i = FPool[size_t(i)].Next) {
      if (!DrawOf(FPool[size_t(i)], T, ViewLeft, ViewTop, d) || d.Picture < 0) continue;
      const TRect source{d.SrcLeft, d.SrcTop, d.SrcLeft + d.SrcWidth, d.SrcTop + d.SrcHeight};
      CachePicDB->DrawRect(d.Picture, *BackSurface, d.X, d.Y, source, true);
    }
  }
  // Outside the check above, so the character fireworks step even when the particle list is empty.
  const TMapShowsApi& shows = MapShows();
  if (shows.StepCharFireworks) shows.StepCharFireworks();
}

std::vector<TParticle> TParticleSystem::List() const {
  std::vector<TParticle> list;
  // Next in the copies still holds pool indexes, not positions in the returned vector.
  for (int32_t i = FHead; i >= 0; i = FPool[size_t(i)].Next) list.push_back(FPool[size_t(i)]);
  return list;
}
