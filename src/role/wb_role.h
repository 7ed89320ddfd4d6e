#pragma once
// The player's own character.
//
// Least form until the own-character subsystem is built: the character id
// that names the per-character files, the game-master flag (set by the world
// entry; it enables the game-master report and overlay of the main timer),
// the waist bag, the shortcut slots and the lists synchronised with the
// server.
#include <cstdint>
#include <memory>

#include "shell/role_sync_info.h"

class Twb_GroundItem;

// One shortcut slot of the item shortcut bar, 10 bytes.
struct TShortcutSlot {
  int16_t ItemId = 0;
  int16_t Durability = 0;
  uint8_t Charges = 0;
  uint8_t Set = 0;
  int16_t Bag3Slot = 0;
  uint8_t Linked = 0;
  uint8_t Page = 0;
};

class Twb_Role {
public:
  static constexpr int WaistBagPlaces = 7;
  static constexpr int ShortcutSlots = 8;

  // True when any place of the waist bag holds an item.
  bool HasWaistBagItems() const;

  int32_t FId = 0;                          // the character id
  uint8_t FGameMaster = 0;                  // 1 for a game-master character
  // The race of the race map: the route (1..4), its next point (1..75) and
  // the flag that the finish still counts.
  int32_t FRaceRoute = 0;
  int32_t FRacePoint = 0;
  uint8_t FRaceFinish = 0;
  // The state flag the account points message sets (3) and clears (4).
  uint8_t FPointsFlag = 0;
  uint16_t FWaistBag[WaistBagPlaces] = {};  // item codes, 0 = empty
  TShortcutSlot FShortcuts[ShortcutSlots];
  TRole_SyncInfo FSyncInfo;

  // --- What the input routing reads and calls ------------------------------
  int32_t FParalysed = 0;    // counters of the states that refuse walking
  int32_t FSealed = 0;
  int32_t FUnconscious = 0;
  uint8_t FWaitingAnswer = 0;  // waiting for another player's answer
  int32_t FBusy = 0;         // busy value; 0 not busy
  uint8_t FRoleState = 0;
  uint8_t FBoat = 0;         // on a boat
  uint8_t FMount = 0;        // mounted
  uint16_t FToolInHand = 0;  // item code of the tool in hand
  int32_t FCartNumber = 0;   // the own cart, 0 none
  uint8_t FDrivesCart = 0;
  // The marker flags of the race map (map 6457).
  uint8_t FMarkerFlag = 0, FMarkerFlag2 = 0;
  // The work target of the work cursor.
  int32_t FWorkTargetX = 0, FWorkTargetY = 0, FWorkTargetKind = 0;
  // 1 start work, 2 continue, 3 stop.
  uint8_t FWorkState = 0;

  void SetWorkState(uint8_t State) { FWorkState = State; }
  void ClearWorkTarget() { FWorkTargetX = FWorkTargetY = FWorkTargetKind = 0; }
  // Picking up a ground item, dropping a carried one at the release point
  // and refreshing a shortcut slot from its bag item (255 none) belong to
  // the own character's work.
  void PickUpGroundItem(Twb_GroundItem*, int32_t) {}
  void DropCarriedItem(Twb_GroundItem*, uint8_t, int32_t, int32_t) {}
  void RefreshShortcut(uint8_t) {}
};

// Exists from the world entry on.
extern std::unique_ptr<Twb_Role> OwnRole;

// The timed effects of the own character, made by the program start.
class TEffectManager {
public:
  TEffectManager() = default;
};
extern std::unique_ptr<TEffectManager> EffectManager;
