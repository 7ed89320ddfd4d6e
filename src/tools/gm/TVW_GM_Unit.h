#pragma once
// The game-master window, as far as the main timer reads it: the interval of
// the periodic report in minutes and the report's target id. The main
// timer reads them only while the window exists.
#include <cstdint>
#include <memory>

class TVW_GMForm {
public:
  int32_t FMonitorMinutes = 0;
  int32_t FMonitorTarget = 0;
  // While on, the NPCs 41000-41999 are hidden; cleared when the NPC
  // manager is made.
  uint8_t FNpcDisplaySwitch = 0;
  // While on, name plates start 20 pixels above the feet instead of 118.
  uint8_t FLowPlateSwitch = 0;
};

extern std::unique_ptr<TVW_GMForm> GMForm;
