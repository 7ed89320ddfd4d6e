#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The event objects of the current map: made with the world, it makes the
// event pack; on every map entry it reads the map's objects from the
// map-object archives and rebuilds the pack's NPC and creature lists
// (Mirt_EventObj.cpp). Object names and areas, events and pushed
// objects at their least.
class Twb_MrgFile;
class TMirt_objArray {
public:
  TMirt_objArray();
  ~TMirt_objArray();
  TMirt_objArray(const TMirt_objArray&) = delete;
  TMirt_objArray& operator=(const TMirt_objArray&) = delete;
  // Reads map Map's objects (entry "0512" for map 512) from pic\NpcMrg3.mrg,
  // else pic\NpcMrg2.mrg; a map in neither has no objects.
  void LoadMap(int32_t Map);
  int32_t FLoadedMap = -1;
  static constexpr int32_t kCapacity = 3200;
  // The name (GB, up to 20 bytes) of event object No; empty outside
  // 0..3199 or for an object without one.
  std::string GetName(int32_t No) const {
    if (No < 0 || No >= kCapacity || size_t(No) >= FNames.size()) return std::string();
    return FNames[size_t(No)];
  }
  std::vector<std::string> FNames;
  // The type of event object No (3: a creature's); 0 outside 0..3199 or
  // for one not given.
  uint8_t GetType(int32_t No) const {
    if (No < 0 || No >= kCapacity || size_t(No) >= FTypes.size()) return 0;
    return FTypes[size_t(No)];
  }
  std::vector<uint8_t> FTypes;

private:
  std::unique_ptr<Twb_MrgFile> FArchive3, FArchive2;
};
extern std::unique_ptr<TMirt_objArray> MirtObjArray;

