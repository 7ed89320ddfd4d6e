#pragma once
// Message bodies of gathering, farming and the work tools, built byte by
// byte for tests and fuzz seeds: the gathering result (100), the work-flag
// values (101), the planting result (102), the area states (103), the tool
// wear (105), the tool result (106), the area timers (108) and the work
// flags (109).
#include <cstdint>
#include <string>
#include <vector>

namespace GatheringBodies {

// 100: [item:2][count][skill kind][level][experience:4].
std::string GatherBody(uint16_t Item, uint8_t Count, uint8_t Kind, uint8_t Level, int32_t Experience);

struct TFlagValue {
  uint8_t Kind, Index;
  int32_t Value;
};
// 101: one [kind][index][value:4] record per flag.
std::string FlagValuesBody(const std::vector<TFlagValue>& Values);

// 102: [player:4][area][seed:2][result].
std::string PlantBody(int32_t Player, uint8_t Area, uint16_t Seed, uint8_t Result);

// 103: one [area][state] pair per area.
std::string AreaStatesBody(const std::vector<std::pair<uint8_t, uint8_t>>& States);

// 105: [tool:2][durability:2][old charges][new charges].
std::string ToolWearBody(uint16_t Tool, uint16_t Durability, uint8_t OldCharges, uint8_t NewCharges);

// 106: five spare bytes and the result (2 failed).
std::string ToolResultBody(uint8_t Result);

struct TPlot {
  uint8_t Stage;
  uint16_t Item;
  uint8_t Seconds;
};
// 108: one [stage][item:2][seconds] record per area, from area 1 on.
std::string AreaTimersBody(const std::vector<TPlot>& Plots);

struct TFlagGroup {
  uint8_t Kind;
  std::vector<std::pair<uint8_t, uint8_t>> Flags;  // (index, value)
};
// 109: per group [kind][count] and count [index][value] pairs.
std::string WorkFlagsBody(const std::vector<TFlagGroup>& Groups);

}  // namespace GatheringBodies
