#pragma once
// The martial-art data manager, as far as the program start uses it: one
// instance made at the first display initialisation, kept for the run.
#include <memory>

#include <cstdint>
#include <string>

class TVW_KFManager {
public:
  TVW_KFManager() = default;
  // The name of a martial art by id; at its least (no art data yet) the id
  // in decimal.
  std::string GetKFName(uint16_t Id) const { return std::to_string(Id); }
};

// Stops resting and work and closes the activity windows before a scene
// change; at its least the gathering work stops.
void AbortPlayerActivities();

extern std::unique_ptr<TVW_KFManager> KFManager;
