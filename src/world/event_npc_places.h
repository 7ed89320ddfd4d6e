#pragma once
// The fixed places of the event NPCs that the visibility rule and the event
// messages share: the 24 marked spots of map 2885 (four per group of the
// training NPCs 56660-56665) and the 24 spots of the roaming NPC 60375.
#include <cstdint>

inline constexpr int32_t MarkerSpotCount = 24;
inline constexpr int32_t MarkerSpotMap = 2885;
inline constexpr uint16_t FirstMarkerNpc = 56660, LastMarkerNpc = 56665;
inline constexpr int32_t MarkerPositions[MarkerSpotCount][2] = {
    {200, 1740}, {300, 1700}, {40, 1640},   {140, 1580},  {860, 1420},  {960, 1380},
    {720, 1320}, {840, 1260}, {1600, 1160}, {1640, 1280}, {1860, 1420}, {2080, 1380},
    {480, 940},  {700, 860},  {480, 780},   {260, 860},   {620, 260},   {380, 200},
    {620, 120},  {800, 200},  {2020, 340},  {1980, 320},  {1940, 300},  {1900, 280}};

inline constexpr uint16_t RoamingNpc = 60375;
struct TRoamingSpot {
  int32_t Map, X, Y;
};
inline constexpr TRoamingSpot RoamingSpots[24] = {
    {3301, 702, 808},   {3302, 171, 399},  {3303, 2234, 1250}, {3304, 1536, 594},
    {3305, 1074, 410},  {3307, 1322, 682}, {1301, 1446, 450},  {1302, 2200, 604},
    {1303, 2189, 731},  {1304, 1033, 795}, {1305, 2159, 639},  {1306, 268, 294},
    {8101, 1396, 612},  {8102, 948, 930},  {8103, 1507, 889},  {8104, 1003, 513},
    {8105, 719, 673},   {8106, 1293, 103}, {2801, 3455, 2003}, {2802, 1686, 610},
    {2803, 834, 418},   {10702, 1536, 818}, {10703, 729, 455}, {10704, 1495, 765}};
