#pragma once
// Non-player characters and placed world objects on the map, at their least:
// the press on them. Selection, dialogues, services and the use of work
// areas, campfires and the like come with the characters' own work.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/map_object.h"

class Twb_NPC : public TMapObject {
public:
  Twb_NPC() = default;
  int32_t FId = 0;      // the character's id on the map
  int32_t FNpcNo = 0;   // its row id in the NPC tables
  std::string FName;    // GB
  int32_t FMapId = 0;   // the map instance it stands on
  int32_t FPosX = 0, FPosY = 0;  // its map position
  // The second position pair: where it was placed (the gush moves only the
  // first one).
  int32_t FPlaceX = 0, FPlaceY = 0;
  uint8_t FJailNo = 0;       // the jail number byte of its NPC record
  uint8_t FServerIndex = 0;  // the index byte the server gives it
  uint8_t FVisible = 1;
  void SetVisible(bool Visible) { FVisible = Visible; }
  // Its martial arts (art id, level; id 0 an empty entry); entries 3-15
  // are the arts it teaches.
  struct TNpcArt {
    int16_t Id = 0, Level = 0;
  };
  TNpcArt FArts[16];
  // The press on the character: selection, dialogue, service.
  void DoSelect() {}
  // Held back while the scene is busy or an event runs; on the match
  // server's two maps the match-server action, else the selection (not while
  // a window is modal; refused while the own character is unconscious).
  void MapPress(int32_t X, int32_t Y) override;
  // The two overlays over the figure, drawn in this order.
  virtual void PaintOverlayA() {}
  virtual void PaintOverlayB() {}
};

class TDorv_ItemNpc : public TMapObject {
public:
  TDorv_ItemNpc() = default;
  void Use() {}
  void MapPress(int32_t, int32_t) override { Use(); }
  bool IsPlacedWorldObject() const override { return true; }
  virtual void PaintOverlay() {}
};

// The non-player characters of the map, at their least: what the scene asks
// of them is counted or kept, nobody is loaded.
class Twb_NPCManager {
public:
  void Tick() { ++FTicks; }
  void LoadMap() { ++FLoads; }
  // Adds the characters near the view to the map control's draw list.
  void CollectDrawList(int32_t, int32_t) {}
  // The characters that appear by the time of day follow the double-hour.
  void SetDoubleHour(int32_t DoubleHour) { FDoubleHour = DoubleHour; }
  void OnKeChanged() { ++FKeChanges; }
  // Adds a character with this id (replacing one with the same id).
  Twb_NPC& AddNpc(int32_t Id);
  Twb_NPC* FindById(int32_t Id) const;
  // The slot of the character with this NPC number (on Map unless Map is
  // -1); -1 when none.
  int32_t IndexOfNpc(uint16_t Code, int32_t Map) const;
  Twb_NPC* GetNpc(int32_t Index) const;
  std::vector<std::unique_ptr<Twb_NPC>> FNpcs;
  int32_t FTicks = 0, FLoads = 0, FKeChanges = 0;
  int32_t FDoubleHour = -1;
};
extern std::unique_ptr<Twb_NPCManager> NPCManager;

// The placed world objects of the map (work areas, campfires, stalls), at
// their least: the stall flag, while set, keeps the stall items on the
// ground through a new item list.
class TDorv_ItemNpcManager {
public:
  uint8_t FStallFlag = 0;
};
extern std::unique_ptr<TDorv_ItemNpcManager> ItemNpcManager;
