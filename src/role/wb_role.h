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
  uint16_t FWaistBag[WaistBagPlaces] = {};  // item codes, 0 = empty
  TShortcutSlot FShortcuts[ShortcutSlots];
  TRole_SyncInfo FSyncInfo;
};

// Exists from the world entry on.
extern std::unique_ptr<Twb_Role> OwnRole;

// The timed effects of the own character, made by the program start.
class TEffectManager {
public:
  TEffectManager() = default;
};
extern std::unique_ptr<TEffectManager> EffectManager;
