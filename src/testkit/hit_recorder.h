#pragma once
// Records what the engine's hit tests report, the way the window manager's
// report keeps it (each hit overwrites the last), while it lives; the report
// installed before comes back afterwards.
#include "engine/hit_target.h"

class HitRecorder {
public:
  HitRecorder();
  ~HitRecorder();
  HitRecorder(const HitRecorder&) = delete;
  HitRecorder& operator=(const HitRecorder&) = delete;

  // The last object reported, nullptr before any.
  THitTarget* Last() const;
  void Clear();

private:
  THitReport FPrevious;
};

// A hit target of the tests.
struct TestHitTarget : THitTarget {};
