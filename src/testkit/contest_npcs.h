#pragma once
// The contests' NPCs in the map objects of the sample data, in sight of the
// points where the contest scenarios enter: on map 1000 the sect
// tournament's herald, whose event runs the map script's command 9 for sect
// 12 (its tournament window), and beside station 1's dock, east of where
// the carriage scenario enters, the station's ticket seller (command 5 for
// station 1, its ticket office) and the timetable keeper (command 6 for
// station 2, its timetable board); on map 2807 the camp event's herald (command
// 38 for camp 2), the spoils merchant (command 37 with 2) and the
// tournament envoy (NPC service 52, the tournament pop-up's first page);
// on the match server's map 15044 the NPC whose press opens the
// cross-server game list (no event: the press is the client's own); on the
// sea headquarters' map 9857, south-west of where the sea-zone scenario
// enters, the headquarters' steward (NPC service 132, its services' list).
// Figures of the sample NPC table; positions in map units (48 pixels on a
// ground map, 20 on a scene map such as 2807 and 15044). Each NPC with an effect runs an event of its own, which
// holds that one effect.
#include <cstdint>
#include <string>
#include <vector>

#include "scene/Mirt_EventClass.h"

struct ScriptedNpc {
  uint16_t Id;
  const char* Name;  // UTF-8
  int32_t X, Y;
  TMirt_Effect Effect;  // type 0: none
};

constexpr uint16_t SectTournamentHerald = 30001, TicketSeller = 30002, TimetableKeeper = 30103;  // map 1000
constexpr uint16_t CampHerald = 46004, SpoilsMerchant = 30001, TournamentEnvoy = 30002;  // map 2807
constexpr uint16_t MatchGameListNpc = 41246;  // map 15044
constexpr uint16_t SeaHeadquartersSteward = 30001;  // map 9857

struct ContestMap {
  const char* Map;
  std::vector<ScriptedNpc> Npcs;
};
std::vector<ContestMap> ContestNpcMaps();

// Adds the maps' NPCs and their events to pic\NpcMrg3.mrg and pic\EvtMrg3.mrg
// of the data folder Folder (a client path ending in '\'), in place of any
// entries of those maps and beside the other maps' entries there.
void AddScriptedNpcMaps(const std::string& Folder, const std::vector<ContestMap>& Maps);
