#pragma once
// The boat manager, as far as the game-master overlay and the input routing
// use it: the current sea zone (name and map position), the camera position
// and the sail command; the boats on the map at their least. The ship panel
// and the crew job window are in ship_windows.h.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/map_object.h"

class TDorv_Boat;

// ---------------------------------------------------------------------------
// Sea geometry and the sea's constant tables (ships_geometry.cpp). Sea
// positions are pixels of the 12800 x 9600 sea map; direction codes run
// counter-clockwise from north (0 north, 2 west, 4 south, 6 east); compass
// bearings are whole degrees clockwise from north.
// ---------------------------------------------------------------------------

// The harbour rectangle of a sea map (left and top inside, right and bottom
// outside).
struct TSeaHarbourRect {
  int32_t Map, Left, Top, Right, Bottom;
};
extern const std::array<TSeaHarbourRect, 5> SeaHarbourRects;
// 100 x tan(k degrees) for k = 1..89 (entry 0 unused, entry 90 the end).
extern const std::array<uint16_t, 91> SeaTangentTable;
// By direction code, the gun-angle distance brackets of the computer ships
// (angle 15 + column).
extern const std::array<std::array<uint16_t, 31>, 8> NpcFiringRangeTable;
// By 30-degree sector of the shot, the heavy gun's shell speed for gun
// angles 15..45.
extern const std::array<std::array<uint16_t, 31>, 12> HeavyGunSpeedTable;
// For patrol area 1..12 (row 0 is area 1), the five areas it may sail to.
extern const std::array<std::array<uint8_t, 5>, 12> PatrolAreaGraph;
// The ship panel's compass picture of a direction code.
extern const std::array<uint8_t, 8> CompassDialIndex;
// -sin(i degrees) for i = 0..360, filled by FillSineTable.
extern std::array<double, 361> SeaSineTable;
void FillSineTable();

// The whole-degree bearing from (X1, Y1) to (X2, Y2); Direction is the
// direction code from the first point to the second. 0 for a point straight
// above or below.
int32_t CompassBearing(uint8_t Direction, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
// 1..10 for the numerals one..ten (GB), 0 for any other text.
int32_t SeaNumeralIndex(const std::string& Text);
// The numeral of 1..10 (GB), empty outside.
std::string SeaNumeral(int32_t Value);
// Whether a point of the current map lies in its harbour rectangle; false
// on maps without one.
bool IsInHarbourZone(int32_t X, int32_t Y);
// The display name of the current sea area (GB); empty for maps it does not
// name.
std::string GetSeaAreaName();

class TDorv_BoatManager {
public:
  bool FInSeaZone = false;  // a sea zone is current
  std::string FZoneName;    // GB text
  int32_t FZoneX = 0, FZoneY = 0;
  int32_t FCameraX = 0, FCameraY = 0;

  uint8_t FFollow = 0;  // the own boat follows another
  int32_t FBoatId = 0;  // the own boat's identifier
  // On while the sea view runs: the characters then walk their sea
  // positions.
  uint8_t FSeaMode = 0;
  uint8_t FOwnBoatType = 0;  // type 7 keeps the creatures from noticing
  // 1 while the player is aboard his ship and its deck scene is shown: the
  // children then walk and draw on the deck.
  uint8_t OnDeck = 0;
  // The own character commands his own ship: the captain's panel stands in
  // for the bottom control panel (and gives way to it during a battle).
  uint8_t FOwnShip = 0;
  // Sails the own boat to a map point; at its least the target is kept.
  void SailTo(int32_t X, int32_t Y) {
    FSailX = X;
    FSailY = Y;
  }
  int32_t FSailX = -1, FSailY = -1;
  // The sea request that steers the own ship to a map point; at its least
  // the point is kept.
  void SendSailTo(int32_t X, int32_t Y) {
    FSentSailX = X;
    FSentSailY = Y;
  }
  int32_t FSentSailX = -1, FSentSailY = -1;
  // Adds the ships near the view to the map control's draw list; the
  // layer drawn over every object.
  void CollectDrawList(int32_t, int32_t) {}
  void PaintUpperLayer(int32_t, int32_t) {}
  // The kind of the current ship (7: a kind without the ship services of
  // the map scripts) and its sea-area flag, which SetShipArea sets.
  uint8_t FShipKind = 0;
  uint8_t FAreaFlag = 0;
  void SetShipArea() { FAreaFlag = 1; }
  // The captain of the own party's ship (a character id, 0 none) and the
  // boats of the map: the slot of the boat with Id (-1 none), the boat of a
  // slot (nullptr outside the list).
  int32_t FCaptainId = 0;
  std::vector<std::unique_ptr<TDorv_Boat>> FBoats;
  int32_t IndexOfBoat(int32_t Id) const;
  TDorv_Boat* GetBoat(int32_t Slot) const;
};

// A boat on the map; a press boards it (the ships' own work).
class TDorv_Boat : public TMapObject {
public:
  TDorv_Boat() = default;
  int32_t FId = 0;    // the boat's id: its captain's character id
  uint8_t FKind = 0;  // the ship's kind byte
  // Position and the destination of the current movement, in map pixels.
  int32_t FX = 0, FY = 0;
  int32_t FDestX = 0, FDestY = 0;
  void Press() {}
  void MapPress(int32_t, int32_t) override { Press(); }
};

// A ship of a non-player character.
class TDorv_NpcBoat : public TMapObject {
public:
  TDorv_NpcBoat() = default;
};

// The projectiles of the ship cannons, made on the first shot.
class TDorv_AmmuManager {};
extern std::unique_ptr<TDorv_AmmuManager> AmmuManager;

// Exists on sea maps only.
extern std::unique_ptr<TDorv_BoatManager> BoatManager;

// The sea view runs (false without the boat directory).
inline bool SeaModeOn() { return BoatManager && BoatManager->FSeaMode; }

inline int32_t TDorv_BoatManager::IndexOfBoat(int32_t Id) const {
  for (size_t i = 0; i < FBoats.size(); ++i)
    if (FBoats[i] && FBoats[i]->FId == Id) return int32_t(i);
  return -1;
}

inline TDorv_Boat* TDorv_BoatManager::GetBoat(int32_t Slot) const {
  return Slot >= 0 && size_t(Slot) < FBoats.size() ? FBoats[size_t(Slot)].get() : nullptr;
}
