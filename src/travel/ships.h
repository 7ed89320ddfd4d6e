#pragma once
// The boat manager, as far as the game-master overlay and the input routing
// use it: the current sea zone (name and map position), the camera position
// and the sail command; the boats on the map, the ship panel and the crew
// job window at their least.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/map_object.h"
#include "ui/wb_menu.h"

class TDorv_TextInputPop;
class TDorv_Boat;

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
  void Press() {}
  void MapPress(int32_t, int32_t) override { Press(); }
};

// A ship of a non-player character.
class TDorv_NpcBoat : public TMapObject {
public:
  TDorv_NpcBoat() = default;
};

// The ship panel: while shown it sees every key; a click on a character sets
// the private-chat target there.
class TDorv_CtrlBoat : public TSolidForm {
public:
  TDorv_CtrlBoat() = default;
  uint8_t FShown = 0;
  // The boat's state byte; in a sea battle (kind 8) opponents are pushed
  // back from their start cells only while it is 3..6.
  uint8_t FState = 0;
  uint8_t FAiming = 0;      // the next pick aims the cannon
  uint8_t FWeaponKind = 0;  // the ship's weapon; a shot sends it less 9
  // Two bytes of the ship that a cannon shot carries.
  uint8_t FShotByte1 = 0, FShotByte2 = 0;
  int32_t FWhisperTarget = 0;
  std::string FTalkTargetName;  // GB
  void SetWhisperTarget(int32_t PlayerId) { FWhisperTarget = PlayerId; }
  // The whisper-target entry's name for the panel's own chat input.
  void SetTalkTargetByName(const std::string& Name) { FTalkTargetName = Name; }
  // Set while the captain's request waits for its answer.
  uint8_t FRequestFlag = 0;
  // The seven crew entries of the captain's panel: the member's id (0 an
  // empty entry).
  struct TCrewEntry {
    int32_t Id = 0;
  };
  TCrewEntry FCrew[7];
};
extern std::unique_ptr<TDorv_CtrlBoat> CtrlBoat;

// The crew job window; its job pop-up is a suggestion list.
class TDorv_AllotWork : public TSolidForm {
public:
  TDorv_AllotWork() = default;
  TDorv_TextInputPop* FJobPop = nullptr;
};
extern std::unique_ptr<TDorv_AllotWork> AllotWork;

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
