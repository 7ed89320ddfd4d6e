/*
 * Keeps one report function for the whole program and passes hits to it.
 */
#include "engine/hit_target.h"

namespace {

THitReport Installed = nullptr;

}  // namespace

void SetHitReport(THitReport Report) { Installed = Report; }

THitReport InstalledHitReport() { return Installed; }

void ReportHit(THitTarget* Target) {
  if (Installed) Installed(Target);
}
