#pragma once
// The plot lists of a village or town map (188/16 the whole list, 188/34 one
// record): applied to the plot handler's records and to the map's scene,
// where each plot shows its house, door and signboard as scene elements.
// Bodies start with the sub-code byte.
#include <cstdint>
#include <string>

class Twb_StageCtrl;

// The scene-element values of the plots: 100 elements on a village map, 87
// on a town map.
constexpr int32_t VillageElements = 100, TownElements = 87;

// 188/16 on the plot handler's records, then on the scene.
void ApplyPlotList(const std::string& Body);
void BuildPlotElements(Twb_StageCtrl& Stage, const std::string& Body);
// 188/34 the same way.
void ApplyPlotRecord(const std::string& Body);
void UpdatePlotElement(Twb_StageCtrl& Stage, const std::string& Body);

// The house, door and signboard values of a record of map Map, the plot's
// three element slots; false for a plot outside the map's table.
struct TPlotElementValues {
  int32_t House, Door, Sign;
  int32_t HouseSlot, DoorSlot, SignSlot;
};
bool PlotElementValues(int32_t Map, const std::string& Record, TPlotElementValues& Values);
