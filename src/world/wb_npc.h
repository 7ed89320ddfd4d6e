#pragma once
// Non-player characters and placed world objects on the map, at their least:
// the press on them. Selection, dialogues, services and the use of work
// areas, campfires and the like come with the characters' own work.
#include <cstdint>

#include "scene/map_object.h"

class Twb_NPC : public TMapObject {
public:
  Twb_NPC() : TMapObject(TMapObjectKind::Npc) {}
  int32_t FNumber = 0;  // NPC number
  // The press on the character: selection, dialogue, service.
  void DoSelect() {}
};

class TDorv_ItemNpc : public TMapObject {
public:
  TDorv_ItemNpc() : TMapObject(TMapObjectKind::ItemNpc) {}
  void Use() {}
};
