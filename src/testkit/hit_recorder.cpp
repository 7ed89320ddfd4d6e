/*
 * Keeps the latest hit in one pointer shared by all recorders; nested recorders must end in
 * reverse order to restore the report.
 */
#include "testkit/hit_recorder.h"

namespace {

THitTarget* LastHit = nullptr;

void Record(THitTarget* Target) { LastHit = Target; }

}  // namespace

HitRecorder::HitRecorder() : FPrevious(InstalledHitReport()) {
  LastHit = nullptr;
  SetHitReport(&Record);
}

HitRecorder::~HitRecorder() { SetHitReport(FPrevious); }

THitTarget* HitRecorder::Last() const { return LastHit; }

void HitRecorder::Clear() { LastHit = nullptr; }
