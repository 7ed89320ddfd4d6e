#pragma once
// The advanced life skills, the alchemy furnace and the gathering work, at
// their least: the state the input routing reads and clears.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"

#include "ui/wb_menu.h"

class Tpelk_HighLevelSkill {
public:
  // The per-tick work of the advanced skills; at its least nothing.
  void Tick() {}
  uint8_t FWorkMode = 1;      // 0 waiting for a work spot, 1 normal
  // While non-zero creatures think 600 ms sooner and notice after 300 ms.
  int32_t FEncounterSwitch = 0;
  int32_t FWorkValue = 0;     // the current work
  uint8_t FPending = 0;
  int32_t FComposeValue = 0;  // the composition under way
  // Who may be chosen for the advanced life skills: mode 1 the friends,
  // otherwise the five authorised players held here (empty: none).
  uint8_t FAuthMode = 0;
  std::string FAuthNames[5];
  // Completes the pending spot action at the own character's position; the
  // spots come with the advanced skills' work.
  void FinishSpot() {}

  // The advanced-skill state the receive handlers read and change.
  uint8_t FWorkTimer = 0;     // a work timer runs
  uint8_t FTimerState = 0;    // its state byte
  uint8_t FMode = 0;          // 1 or 2 with its three entries
  // Satiety and thirst do not fall in the recovery step while set.
  uint8_t FSatietySuspended = 0, FThirstSuspended = 0;
  int32_t FModeEntries[3] = {};
  // The light bonuses of the items 58396, 58397, 58398 and 37147.
  int32_t FLightBonus[4] = {};
  uint8_t FProficiencyBonus = 0;  // 1-4 while an item doubles proficiency
  // The advanced skill last raised by a work or practice result (1-based,
  // 0 none) and when; the automatic work: its last step (0 none running),
  // its kind (0 book practice, 1 alchemy, 2 composition practice), the
  // skill slot a book trains (1-based), the life skill and the code a
  // composition practises.
  uint8_t FGainedSkill = 0;
  uint32_t FGainedStamp = 0;
  uint32_t FWorkStamp = 0;
  uint8_t FWorkKind = 0;
  uint8_t FWorkSkillSlot = 0;
  uint8_t FWorkLifeSkill = 0;
  uint16_t FWorkCode = 0;
  uint8_t FBookBoy = 0;       // a book boy is hired
  int32_t FPracticeValue = 0, FPracticeLevel = 0;
  uint32_t FStartTime = 0;
  // The advanced-skill practice: its mode and its time (0 none running).
  uint8_t FPracticeMode = 0;
  uint32_t FPracticeTime = 0;
  // Stops the work timer.
  void StopWorkTimer() { FWorkTimer = 0; }
  // Recompute the equipment bonus totals and the ice attack and defence of
  // the own character; at their least counted.
  void SumEquipBonuses() { ++FEquipBonusSums; }
  void SumIceBonuses() { ++FIceBonusSums; }
  int32_t FEquipBonusSums = 0, FIceBonusSums = 0;

  // The work at a claimed work area: in progress, the kind of its resource
  // (1 wood, 2 fish, 3 ore, 4 farming), the area, and whether automatic work
  // runs.
  uint8_t FBusy = 0;
  uint8_t FResourceKind = 0;
  uint16_t FWorkArea = 0;
  uint8_t FRunningWork = 0;
  void SetWorkMode(uint8_t Mode) { FWorkMode = Mode; }
  // Enough energy to work: the jing at least 30 - (strength + constitution)
  // div 8.
  bool HasWorkEnergy() const;
  // No work tool is held, or the screen point lies within the held tool's
  // reach of the own man's screen position.
  bool InWorkReach(int32_t MouseX, int32_t MouseY) const;
  // The tool belongs to the work kind (1 logging, 2 fishing, 3 mining).
  static bool ToolMatchesKind(uint16_t Tool, uint8_t Kind);
  // Starts automatic work at an area: except for kind 4 the character is
  // busy (with the notice), then the start request goes out.
  void StartAutoWork(uint8_t Kind, int32_t AreaId, uint8_t ToolCharges, int16_t ToolDurability,
                     int32_t Tool);
  // The light bonus slot of an item (0..3), -1 for other items.
  static int LightBonusSlot(uint16_t Item);
  // The totals panel of the inventory window at its position; at its least
  // nothing is drawn.
  void DrawInventoryTotals(int32_t Left, int32_t Top, bool StorageShown, uint8_t LayoutMode) {
    (void)Left, (void)Top, (void)StorageShown, (void)LayoutMode;
  }
  // The advanced-skill state the inventory's opening resets; at its least
  // the resets are counted.
  void ResetAdvancedState() { ++FAdvancedResets; }
  int32_t FAdvancedResets = 0;
  // The timed-effect item slots: item, key, charges and the start tick
  // (non-zero while the effect runs).
  struct TEffectItemSlot {
    int16_t ItemCode = 0;
    int16_t Durability = 0;
    uint8_t Charges = 0;
    uint32_t StartTick = 0;
  };
  static constexpr int EffectItemSlotCount = 17;
  TEffectItemSlot FEffectItemSlots[EffectItemSlotCount];
  int32_t FPillSlots[4] = {};   // non-zero while pill 1-4 works
  uint8_t FPillCounts[3] = {};  // pieces eaten of 28219-28221
  uint8_t FDoublingMode = 0;    // proficiency doubling 1-4, 0 none
  uint8_t FBreadFlag = 0, FWaterFlag = 0;
  // The own character has the high-level skill Id at Level or above, of
  // kind Tier (21, 22, 23 count as kinds 1, 2, 3; 20 and 24 take any kind).
  static bool HasHighSkill(int32_t Tier, int32_t Id, int32_t Level);
  // What the item uses ask of the advanced skills, at their least: the
  // tools and seeds may be used, exploring and restoring are noted, and the
  // invitation pick's answer does nothing.
  bool CanUseTool(uint16_t) const { return true; }
  bool CanUseWorkTool(uint16_t) const { return true; }
  bool CanPlant(int32_t Seed, int32_t Kind, int32_t Tier) const {
    (void)Seed, (void)Kind, (void)Tier;
    return true;
  }
  void StartExplore(int32_t Kind, int32_t Tier) {
    FExploreKind = Kind;
    FExploreTier = Tier;
  }
  int32_t FExploreKind = 0, FExploreTier = 0;
  void ChooseRestoreItem(uint16_t Code, int16_t Key, uint8_t Charges) {
    (void)Key, (void)Charges;
    FRestoreItem = Code;
  }
  uint16_t FRestoreItem = 0;
  void PickInviteTarget() {}
  // The buff item in force and its name (GB), asked by 58372-58383.
  std::string FBuffItemName;
  uint8_t FBuffItemOn = 0;
  // The advanced skill shown on the chat window's skill line, 0 none.
  uint8_t FShownSkill = 0;
};
extern std::unique_ptr<Tpelk_HighLevelSkill> HighLevelSkill;

// The resource radar window and the area it points at; null while closed.
class Tpelk_Radar : public TSolidForm {
public:
  uint16_t FAreaId = 0;
  // Releases modality, unregisters the window and lets go of it.
  void Close();
};
extern std::unique_ptr<Tpelk_Radar> Radar;

// The explanation window of the advanced-skill items, at its least.
class Tpelk_ExplainForm : public TSolidForm {};
extern std::unique_ptr<Tpelk_ExplainForm> ExplainForm;

// The worker authorisation window of the own work area; null while closed.
class Tpelk_PermitWorkerForm : public TSolidForm {};
extern std::unique_ptr<Tpelk_PermitWorkerForm> PermitWorkerForm;

// The alchemy furnace window.
class Tpelk_GoldStoveForm : public TSolidForm {
public:
  Tpelk_GoldStoveForm() = default;
  uint8_t FWorking = 0;
  // Unregisters the window and lets go of it (it is freed at the next
  // flush), clearing GoldStoveForm.
  void CloseForm();
};
extern std::unique_ptr<Tpelk_GoldStoveForm> GoldStoveForm;

// A farm plot of a farm map: the planted crop and its growth stage.
struct TFarmPlot {
  uint16_t Crop = 0;  // item code
  uint8_t Stage = 0;  // 0 empty, 1-17 growing
};

// A fixed gathering area of the current map.
struct TWorkArea {
  uint8_t Kind = 0;  // 1, 2 or 3
  TRect Rect;        // map pixels
};

// The gathering work; stopping it sends the stop request with the work.
// At its least: the areas and their states, and the farm plots, which the
// map objects show.
class TMirt_Work {
public:
  void StopWork() { FWorking = 0; }
  uint8_t FWorkKind = 0;  // the running gathering work, 0 none
  // The growth of the farm plots on a farm map; at its least nothing.
  void AdvanceFarmAreas() {}
  uint8_t FWorking = 0;

  // The number (1-based among the areas of Kind) of the area of Kind that
  // holds the map point (X, Y); 0 when none does. Kind 4: the own
  // character's FWorkArea while its automatic work runs in mode 1, else the
  // map drawer's hovered work area.
  int32_t FindWorkArea(int32_t X, int32_t Y, int32_t Kind) const;
  // The state byte of area Number of Kind (1-3); 0 outside the tables.
  uint8_t AreaState(int32_t Kind, int32_t Number) const;

  // Sends the work step at a spot with the tool; true when sent. At its
  // least the spot is kept and FWorkAllowed answers.
  bool TryWorkAt(int32_t X, int32_t Y, uint16_t Tool, int16_t Durability, uint8_t Charges);
  uint8_t FWorkAllowed = 1;
  int32_t FTriedX = -1, FTriedY = -1, FTries = 0;
  // The table of 20 work areas; a set flag marks the area (the hoe rule).
  static constexpr int32_t MarkedAreaCount = 20;
  uint8_t FMarkedAreas[MarkedAreaCount] = {};
  static constexpr int32_t MaxAreas = 60;
  // While an area's state is non-zero its map object shows normally.
  uint8_t FAreaStates[3][MaxAreas] = {};
  std::vector<TWorkArea> FAreas;  // the areas of the current map
  TFarmPlot FFarmPlots[20];       // plots 1-20
};
extern std::unique_ptr<TMirt_Work> MirtWork;
