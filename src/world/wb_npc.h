#pragma once
// Non-player characters of the current map: created from the map's event
// pack placements and the NPC table on every map entry, standing or walking
// on their own clocks, drawn in the depth-sorted scene with their labels and
// speech, shown and hidden by the visibility rules (wb_npc_rules.cpp), and
// answering a click (wb_npc_select.cpp).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "shell/tables/npc_table.h"
#include "ui/map_object.h"

struct TRect;

// Whether a walk's target lies too far to walk: 3000 map pixels or more on
// an axis, for the NPCs and the roaming creatures alike.
constexpr bool TooFarToWalk(int32_t Dx, int32_t Dy) {
  return Dx < -3000 || Dx >= 3000 || Dy < -3000 || Dy >= 3000;
}

class Twb_NPC : public TMapObject {
public:
  // Create: direction 4, standing, frame interval 120, speed 150 and a think
  // interval of 2600 + random(600) ms.
  Twb_NPC();

  uint16_t FNumber = 0;  // its number on the map: the event object a click runs
  uint16_t FNpcId = 0;   // its row key in the NPC table
  int32_t FPosX = 0, FPosY = 0;  // map pixels, the foot point
  uint8_t FDirection = 4;
  uint8_t FVisible = 0;
  uint8_t FWalkKind = 0;  // 0 stands, 1 back and forth, 2-5 wander
  int32_t FHomeX = 0, FHomeY = 0;
  int32_t FSecondX = 0, FSecondY = 0;
  // The time window fields of the placement; byte 3 of each is a
  // double-hour.
  uint8_t FWindowStart[5] = {}, FWindowEnd[5] = {};
  uint8_t FWalkState = 0;  // 0 standing, 1 walking
  int32_t FSayOffsetX = 0, FSayOffsetY = 0;
  uint32_t FSayStart = 0;
  std::string FSayText;  // GB
  int32_t FTargetX = 0, FTargetY = 0;
  static constexpr int32_t Speed = 150;  // pixels per 2000 ms
  uint32_t FWalkStart = 0, FWalkFrameTick = 0, FStopTick = 0;
  int32_t FThinkInterval = 0;
  uint32_t FSelectTime = 0;  // tick of the last accepted click
  int32_t FStartX = 0, FStartY = 0;
  uint8_t FFrame = 0;
  static constexpr uint16_t FrameInterval = 120;  // ms
  uint8_t FMarkerSlot = 0;  // 1-24 for the level markers of map 2885
  uint8_t FBattleFlag = 0;  // a battle runs at the NPC
  uint8_t FJailNo = 0;       // the jail number byte of its NPC record
  uint8_t FServerIndex = 0;  // the index byte the server gives it
  int32_t FMapId = 0;        // the map instance it stands on
  // Its martial arts (art id, level; id 0 an empty entry) from its NPC
  // table row; entries 3-15 are the arts it teaches.
  struct TNpcArt {
    int16_t Id = 0, Level = 0;
  };
  TNpcArt FArts[16];
  std::string FName;        // GB, at most 20 bytes
  // The NPC table row of the NPC id; its Figure is the picture id drawn.
  TNpcRecord FRecord;
  int32_t FSpeechTextId = 0;
  std::string FSpeech;  // GB, the speech line shown now
  uint32_t FSpeechTick = 0;
  std::array<std::string, 10> FSpeechLines;
  uint16_t FBasePictureId = 0;  // the picture id as loaded

  uint16_t PictureId() const { return FRecord.Figure; }
  void SetPictureId(uint16_t Picture) { FRecord.Figure = Picture; }
  uint8_t Sect() const { return FRecord.Bytes79[3]; }
  int16_t GoodEvil() const { return int16_t(FRecord.Word83); }

  // Copies the NPC table row Row (0-10000) in; the picture id also becomes
  // the base picture id.
  void LoadRecord(int Row);
  void Tick();
  void PickWalkTarget();
  void StopWalk();
  // The facing (0 up .. 7 up-right) of the 45-degree sector around
  // (X, Y) that holds (TargetX, TargetY); 4 for no offset.
  static uint8_t DirectionTo(int32_t X, int32_t Y, int32_t TargetX, int32_t TargetY);
  // A line beside the NPC for 2000 ms.
  void Say(const std::string& Text);

  void DrawBody(int32_t ViewX, int32_t ViewY);
  void DrawName(int32_t ViewX, int32_t ViewY);
  void DrawSpeech(int32_t ViewX, int32_t ViewY);
  void DrawSayText(int32_t ViewX, int32_t ViewY);
  // The click on the NPC.
  void DoSelect();

  // Visibility (wb_npc_rules.cpp).
  // Visible := Flag; on own map 8000 the NPCs 39003 and 39007 stay hidden.
  void SetVisible(uint8_t Flag);
  void ApplyVisibilityRules();
  // The per-id rule; true hides the NPC.
  bool CheckIdRule(uint16_t Id);
  void FindMarkerSlot();
  void Show();
  void Hide();
  void SetShown(bool Condition) { Condition ? Show() : Hide(); }

  // Held back while the scene is busy or an event runs; on the match
  // server's two maps the match-server action, else the selection (not while
  // a window is modal; refused while the own character is unconscious).
  void MapPress(int32_t X, int32_t Y) override;
  void PaintOnMap(int32_t ViewLeft, int32_t ViewTop) override { DrawBody(ViewLeft, ViewTop); }
  void PaintLabel() override;
  // The two overlays over the figure, drawn in this order.
  void PaintOverlayA();
  void PaintOverlayB();

private:
  void StepStanding(uint32_t Now, uint32_t Elapsed);
  void StepWalking(uint32_t Now, uint32_t Elapsed);
  void EndWalkHere(uint32_t Now);
  void StepSpeech(uint32_t Now);
  // Step 7 of the click by NPC id; true stops the click.
  bool SelectById(int32_t MouseX, int32_t MouseY);
  // Step 8 by the cursor kind; true stops the click.
  bool SelectByCursor(int32_t MouseX, int32_t MouseY);
};

class Twb_NPCManager {
public:
  static constexpr int32_t Capacity = 3200;
  // Clears the game-master display switch.
  Twb_NPCManager();

  int32_t FLiveCount = 0;
  int32_t FUsedCount = 0;  // slots 0 .. FUsedCount - 1 are in use
  int32_t FSpeechIndex = 0;  // 0-9, shared by all NPCs
  std::array<std::unique_ptr<Twb_NPC>, Capacity> FItems;
  // The eight event slots of maps 17216-17235 ([0] unused): the NPC id
  // that took each.
  uint16_t FEventSlots[9] = {};

  // The slot of a new NPC, -1 when excluded or no slot is free.
  int32_t AddNpc(uint16_t Number, uint16_t Id, const std::string& Name);
  static bool IsExcluded(uint16_t Number, uint16_t Id);
  void LoadMapNpcs();
  // The NPC of placement record Index (0-800), placed later by the event
  // pack.
  void AddPlaced(int32_t Index);
  void Clear();
  void Tick();
  void CollectInView(int32_t ViewX, int32_t ViewY);
  Twb_NPC* FindByNumber(int32_t Number) const;
  int32_t GetIdByNumber(int32_t Number) const;
  // The slot of the first NPC of the id (and the number unless it is -1);
  // -1 when none.
  int32_t FindById(int32_t Id, int32_t Number) const;
  int32_t FindNth(int32_t Id, int32_t N) const;
  int32_t FindAt(int32_t Id, int32_t HomeX, int32_t HomeY) const;
  // Frees the NPC of the slot and moves the last used NPC into it.
  void RemoveAt(int32_t Index);
  // Kind 1 adds a copy of the first NPC of the id at (X, Y); kind 2 removes
  // the NPC of the id whose home point is (X, Y).
  void AddOrRemoveCopy(int32_t Id, int32_t X, int32_t Y, int32_t Kind);
  Twb_NPC* GetNpc(int32_t Index) const;

  // Visibility (wb_npc_rules.cpp).
  void RefreshVisibility();
  void OnDoubleHourChanged(int32_t DoubleHour);
  void OnKeChanged();
  void SetStatuePicture(int32_t Number, int32_t Picture, bool Keep);
  void RefreshChampionStatues();
  void RefreshUnionStatue();

private:
  // One placement as the load and the later placement share it.
  Twb_NPC* PlaceFromRecord(int32_t Index, int32_t CellSize);
  void LoadSpeech(Twb_NPC& Npc);
  void TakeEventSlot(Twb_NPC& Npc);
  void ApplyStatueRules(Twb_NPC& Npc);
  void ApplyEventKindLook(Twb_NPC& Npc);
};
extern std::unique_ptr<Twb_NPCManager> NPCManager;

// The game masters' display switches, both 0 when the NPC manager is made:
// while GmHideGroundNpcs is 1 the NPCs 41000-41999 are hidden; while
// GmNameLabelsLow is 1 the men's name labels stand 20 pixels above their
// feet instead of 118.
extern uint8_t GmHideGroundNpcs;
extern uint8_t GmNameLabelsLow;

// The point a walk from the start toward a different target has reached
// after Elapsed ms at Speed (pixels per 2000 ms): single precision,
// truncated, X + 1 when X + Y is odd, no coordinate past the target.
void WalkStep(int32_t StartX, int32_t StartY, int32_t TargetX, int32_t TargetY, int32_t Speed,
              uint32_t Elapsed, int32_t& X, int32_t& Y);
// The colour of a name by its good/evil value: white above 350, cyan below
// -350, yellow between.
uint16_t GoodEvilColour(int32_t GoodEvil);
// The own map (the own man's map), 0 without an own man.
int32_t OwnMapNo();
// The scene's mode as a number, 255 without a scene.
int32_t SceneModeNo();
// The part of the map whose NPCs and creatures are drawn, by the scene's
// mode: ground maps and scene maps only (false in every other mode).
bool CreatureViewRect(int32_t ViewX, int32_t ViewY, TRect& View);
