#pragma once
// The event objects of the current map: non-player characters, creatures,
// trigger areas and encounter areas, each at a position with an area and the
// events it starts. Made with the world, the object array makes the event
// pack; on every map entry it reads the map's objects from the map-object
// archives and then the map's events.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Twb_MrgFile;

class TMirt_Object {
public:
  int32_t X = 0;   // map units; -1: not placed, never hit
  int32_t Y = 0;
  uint8_t Direction = 1;
  int32_t Id = -1;  // -1: a free slot
  std::string Name;  // GB, at most 20 bytes
  int32_t Slot = -1;
  int32_t Tag = -1;
  uint8_t ObjType = 0;  // 0 trigger area, 1 encounter area, 2 NPC, 3 creature
  int32_t Width = 0, Height = 0;
  uint8_t ByteA = 0;
  int32_t X2 = 0, Y2 = 0;
  uint8_t Extra1[5] = {255, 255, 255, 255, 255};
  uint8_t Extra2[5] = {255, 255, 255, 255, 255};
  uint8_t Flag = 0;
  uint8_t Rate = 0;  // encounter rate in percent
  int32_t SpareInt = -1;
  std::vector<int32_t> Events;
  uint8_t Key1 = 0, Op1 = 0;
  int32_t Value1 = 0;
  uint8_t Key2 = 0, Op2 = 0;
  int32_t Value2 = 0;

  // What the hit tests of every object share at a moment, worked out once
  // when all objects are tested: the map unit (48 pixels on ground maps, 20
  // on scene maps) and whether NPCs and creatures are out of reach (the own
  // man wears a hiding cloak or enters a battle).
  struct THitContext {
    int32_t Unit = 20;
    bool OutOfReach = false;
    static THitContext Now();
  };
  // Whether the pixel point (PX, PY) lies in the object's area.
  bool HitTest(int32_t PX, int32_t PY) const { return HitTest(PX, PY, THitContext::Now()); }
  bool HitTest(int32_t PX, int32_t PY, const THitContext& Context) const;
  // Whether a creature object may engage the own character.
  bool CheckEntry() const;
  // Copies all but X2, Y2, Rate, Extra1 and Extra2.
  void CopyFrom(const TMirt_Object& Source);
  // A free slot.
  void Reset();
};

class TMirt_objArray {
public:
  static constexpr int32_t kCapacity = 3200;
  TMirt_objArray();
  ~TMirt_objArray();
  TMirt_objArray(const TMirt_objArray&) = delete;
  TMirt_objArray& operator=(const TMirt_objArray&) = delete;
  // Reads map Map's objects (entry "0512" for map 512) from pic\NpcMrg3.mrg,
  // else pic\NpcMrg2.mrg, and then its events; a map in neither has no
  // objects and no events.
  void LoadMap(int32_t Map);
  // Reads the unpacked entry: the title, then the records; a record cut
  // short or out of the table ends the reading, keeping what was read.
  void ReadObjects(const std::string& Bytes);
  void ClearAll();
  int32_t FindFreeSlot() const;
  // The name (GB, up to 20 bytes) and the type of object No; empty and 0
  // outside 0..3199.
  std::string GetName(int32_t No) const;
  uint8_t GetType(int32_t No) const;
  TMirt_Object* At(int32_t Slot) {
    return Slot >= 0 && Slot < kCapacity ? &Objects[size_t(Slot)] : nullptr;
  }

  int32_t Count = 0;
  int32_t FLoadedMap = -1;
  std::vector<TMirt_Object> Objects = std::vector<TMirt_Object>(size_t(kCapacity));
  TMirt_Object Spare;  // assembles an object pushed by the server

private:
  std::unique_ptr<Twb_MrgFile> FArchive3, FArchive2;
};
extern std::unique_ptr<TMirt_objArray> MirtObjArray;

// The house handler's part in the hit test of a door on a village or town
// map: it notes HouseMap, the first-floor map the door's event leads to, for
// the hover label, and says whether the door hits (a house map the map in
// view has no house for does not). Housing installs it with the game's
// seams; the default, no house handler, notes nothing and lets the door hit.
using THouseMapQuery = bool (*)(int32_t HouseMap);
bool NoHouseMap(int32_t HouseMap);
extern THouseMapQuery HouseMapQuery;

// The LZSS entry Packed unpacked; Mismatch set when the unpacked length
// differs from the one its header announces.
std::string UnpackMapEntry(const std::string& Packed, bool& Mismatch);
// The entry name of a map: its number, at least four digits.
std::string MapEntryName(int32_t Map);
