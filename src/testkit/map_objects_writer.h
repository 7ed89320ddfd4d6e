#pragma once
// A map's entry of the map-object archives (pic\NpcMrg3.mrg, NpcMrg2.mrg):
// the title, the object records and, packed, the bytes the archive holds.
#include <cstdint>
#include <string>
#include <vector>

struct MapObjectFields {
  uint16_t Slot = 0;
  int32_t X = 0, Y = 0;  // map units: 48 pixels on a ground map, 20 on a scene
  uint8_t Direction = 0;
  uint16_t Id = 0;
  std::string Name;      // GB, up to 19 bytes
  uint8_t ObjType = 2;   // 0 trigger, 1 encounter, 2 NPC, 3 creature
  int32_t Width = 0, Height = 0;
  uint8_t ByteA = 0;     // an NPC's walk kind
  int32_t X2 = 0, Y2 = 0;
  uint8_t Extra1[5] = {255, 255, 255, 255, 255};
  uint8_t Extra2[5] = {255, 255, 255, 255, 255};
  uint8_t Flag = 0;
  uint8_t Rate = 0;      // an encounter area's rate in percent
  std::vector<int32_t> Events;
  // A creature's two entry requirements: an attribute key (0 none), the
  // comparison (0 >=, 1 <, 2 =, 3 <>) and the value.
  uint8_t Key1 = 0, Op1 = 0;
  int32_t Value1 = 0;
  uint8_t Key2 = 0, Op2 = 0;
  int32_t Value2 = 0;
};

// The unpacked entry: the title (a length byte and up to 29 bytes), the
// count and the records.
std::string BuildMapObjects(const std::string& Title, const std::vector<MapObjectFields>& Objects);
// LZSS-packed behind its header, as the archive stores it.
std::string PackMapObjects(const std::string& Unpacked);
// Unpacked, packed, written as entry Entry of the data folder's archive
// pic\Archive (the folder made before).
void WriteMapObjectsEntry(const std::string& Archive, const std::string& Entry, const std::string& Unpacked);
