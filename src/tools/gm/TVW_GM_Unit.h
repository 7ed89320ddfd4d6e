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
};

extern std::unique_ptr<TVW_GMForm> GMForm;
