#pragma once
// What a draw-and-hit-test reports when the mouse point lies on the drawn
// part of its picture: the caller's object. The engine does not know what the
// object is; the window manager installs the report that makes it the
// hovered object. The report runs once per draw call, never per pixel.

// The base of every object drawn with a hit test.
class THitTarget {
public:
  virtual ~THitTarget() = default;

protected:
  THitTarget() = default;
  THitTarget(const THitTarget&) = default;
  THitTarget& operator=(const THitTarget&) = default;
};

// Called with the object a hit test found (nullptr when the caller drew
// without one).
using THitReport = void (*)(THitTarget* Target);

// Installs Report; nullptr leaves hits unreported.
void SetHitReport(THitReport Report);
THitReport InstalledHitReport();
// Hands Target to the installed report, if any.
void ReportHit(THitTarget* Target);
