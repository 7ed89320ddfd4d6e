#pragma once
// The scene controller's world set-up traced: the stage controller of an own
// character, the controllers' trace cleared at the end, the names made or
// freed in a trace.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scene/wb_scene.h"
#include "shell/wb_stage.h"

struct ScopedOwnStage {
  explicit ScopedOwnStage(int32_t OwnId) {
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    StageCtrl->FOwnId = OwnId;
  }
  ~ScopedOwnStage() { StageCtrl.reset(); }
};

// The trace is the controllers' one: a test that leaves early must not
// leave it pointing into its frame.
struct ScopedWorldTrace {
  ~ScopedWorldTrace() { Twb_SceneCtrl::FWorldTrace = nullptr; }
};

// The names of the trace's steps of Sign ('+' made, '-' freed), in order.
inline std::vector<std::string> TracedNames(const std::vector<std::string>& Trace, char Sign) {
  std::vector<std::string> names;
  for (const std::string& step : Trace)
    if (step[0] == Sign) names.push_back(step.substr(1));
  return names;
}
