#pragma once
// The map-script event pack and the lanterns of the guessing game, at their
// least: the busy flag that holds presses on characters and horses back, and
// the press on a lantern (the game's own work).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/map_object.h"

class TMirt_EventPack {
public:
  uint8_t FBusy = 0;  // an event runs
  // Set when an event fires; the scene tick lifts the lock after 3 s.
  uint8_t FTriggerLock = 0;
  uint32_t FTriggerTime = 0;
  // The event objects at the own man's position into List; true when one
  // lies under the mouse point. At its least none.
  bool FindObjects(int32_t, int32_t, int32_t, int32_t, std::vector<int32_t>& List) {
    List.clear();
    return false;
  }
  // Fires the event of object Index; true when it fired.
  bool Happen(int32_t, int32_t) { return false; }
  // The text of a map event (GB); empty for an unknown id. At its least the
  // texts are whatever was put into FTexts.
  std::string GetText(int32_t TextId) const {
    const auto it = FTexts.find(TextId);
    return it == FTexts.end() ? std::string() : it->second;
  }
  std::map<int32_t, std::string> FTexts;
};
extern std::unique_ptr<TMirt_EventPack> EventPack;

// The event objects of the current map, at their least: which map's objects
// were asked for last.
class TMirt_objArray {
public:
  void LoadMap(int32_t Map) { FLoadedMap = Map; }
  int32_t FLoadedMap = -1;
  static constexpr int32_t kCapacity = 3200;
  // The name (GB, up to 20 bytes) of event object No; empty outside
  // 0..3199 or for an object without one. At its least the names are
  // whatever was put into FNames.
  std::string GetName(int32_t No) const {
    if (No < 0 || No >= kCapacity || size_t(No) >= FNames.size()) return std::string();
    return FNames[size_t(No)];
  }
  std::vector<std::string> FNames;
};
extern std::unique_ptr<TMirt_objArray> MirtObjArray;

class TDorv_GuessLight : public TMapObject {
public:
  TDorv_GuessLight() = default;
  void Press() {}
  void MapPress(int32_t, int32_t) override { Press(); }
};
