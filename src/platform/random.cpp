#include "platform/random.h"

#include "platform/clock.h"
#include "platform/frame_changes.h"

uint32_t RandSeed = 0;

namespace {
// Whatever draws a random number may show it: the next frame is drawn.
void Step() {
  RandSeed = RandSeed * 134775813u + 1u;
  MarkFrameChanged();
}
}  // namespace

int32_t Random(int32_t Range) {
  Step();
  if (Range <= 0) return 0;
  return static_cast<int32_t>((static_cast<uint64_t>(RandSeed) * static_cast<uint32_t>(Range)) >> 32);
}

double RandomReal() {
  Step();
  return double(RandSeed) / 4294967296.0;
}

void Randomize() {
  const LocalTime t = CurrentClock().Now();
  RandSeed = uint32_t(((t.Hour * 60 + t.Minute) * 60 + t.Second) * 1000 + t.Millisecond);
}
