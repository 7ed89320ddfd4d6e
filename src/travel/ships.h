#pragma once
// The boat manager, as far as the game-master overlay reads it: the current
// sea zone (name and map position) and the camera position.
#include <cstdint>
#include <memory>
#include <string>

class TDorv_BoatManager {
public:
  bool FInSeaZone = false;  // a sea zone is current
  std::string FZoneName;    // GB text
  int32_t FZoneX = 0, FZoneY = 0;
  int32_t FCameraX = 0, FCameraY = 0;
};

// Exists on sea maps only.
extern std::unique_ptr<TDorv_BoatManager> BoatManager;
