#pragma once
// Non-player characters and placed world objects on the map, at their least:
// the press on them. Selection, dialogues, services and the use of work
// areas, campfires and the like come with the characters' own work.
#include <cstdint>

#include "ui/map_object.h"

class Twb_NPC : public TMapObject {
public:
  Twb_NPC() = default;
  int32_t FNumber = 0;  // NPC number
  // The press on the character: selection, dialogue, service.
  void DoSelect() {}
  // Held back while the scene is busy or an event runs; on the match
  // server's two maps the match-server action, else the selection (not while
  // a window is modal; refused while the own character is unconscious).
  void MapPress(int32_t X, int32_t Y) override;
};

class TDorv_ItemNpc : public TMapObject {
public:
  TDorv_ItemNpc() = default;
  void Use() {}
  void MapPress(int32_t, int32_t) override { Use(); }
  bool IsPlacedWorldObject() const override { return true; }
};
