#pragma once
// The map-script event pack: the current map's events, conditions and
// effects read from the event archives, the event texts, the NPC and
// creature lists built from the map's objects, and the activation state that
// the scene, the receive handlers and the battle read and clear.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scene/Mirt_Effect.h"

// A non-player character placement of the map (the NPC list).
struct TNpcPlacement {
  int16_t Number = 0;
  uint16_t NpcId = 0;
  std::string Name;  // GB, at most 20 bytes
  int32_t CellX = 0, CellY = 0;
  uint8_t Direction = 0;
  uint8_t WalkKind = 0;
  int32_t SecondCellX = 0, SecondCellY = 0;
  uint8_t WindowStart[5] = {}, WindowEnd[5] = {};
  int32_t Services[9] = {};  // the first is the NPC's speech text
};

// A roaming creature placement of the map (the creature list).
struct THunterPlacement {
  uint16_t EventObject = 0;
  uint16_t NpcId = 0;
  std::string Name;  // GB, at most 20 bytes
  int32_t CellX = 0, CellY = 0;
  uint8_t Direction = 0;
  uint8_t WindowStart[5] = {}, WindowEnd[5] = {};
};

// An event of the map: its condition numbers, whether it is switched on,
// its effect numbers.
struct TMirt_Event {
  std::vector<int32_t> Conditions;
  uint8_t Status = 1;
  std::vector<int32_t> Effects;
  void Clear() { *this = TMirt_Event(); }
};

struct TConditionPair {
  uint16_t Code = 0;
  int32_t Value = 0;
};
struct TConditionArt {
  uint16_t ArtId = 0;
  int32_t Level = 0, Extra = 0;
};

// A condition of the map. Num2, Num4 and Num6 keep their values over a
// reset; the other fields go back to their first values.
struct TMirt_Condition {
  uint8_t Param = 0;
  uint8_t Type = 0;
  uint8_t TimeMin[5] = {255, 255, 255, 255, 255};  // year, month, day, double-hour, ke
  uint8_t TimeMax[5] = {255, 255, 255, 255, 255};
  int16_t Equip[9] = {};  // equipment slots 1, 6, 5, 3, 4, 9, 2, 8, 7
  int32_t Num1 = -1, Num2 = 0, Num3 = -1, Num4 = 0, Num5 = -1, Num6 = 0;
  std::vector<TConditionPair> Items;
  std::vector<TConditionPair> Attributes;
  std::vector<TConditionArt> Arts;
  void Clear();
};

// The equipment slot of each Equip position.
inline constexpr uint8_t ConditionEquipSlots[9] = {1, 6, 5, 3, 4, 9, 2, 8, 7};

// A table of a map's items numbered from 0: Count used of Capacity, all made
// once and reused from map to map.
template <class TItem, int32_t Capacity>
struct TMirt_Table {
  int32_t Count = 0;
  std::vector<TItem> Items = std::vector<TItem>(size_t(Capacity));
  // Resets the items 0..Count-1.
  void Clear() {
    for (int32_t i = 0; i < Count && i < Capacity; ++i) Items[size_t(i)].Clear();
    Count = 0;
  }
  // The item of number N when N lies in the table's capacity, else null.
  TItem* At(int32_t N) { return N >= 0 && N < Capacity ? &Items[size_t(N)] : nullptr; }
  const TItem* At(int32_t N) const { return N >= 0 && N < Capacity ? &Items[size_t(N)] : nullptr; }
};
using TMirt_ConditionTable = TMirt_Table<TMirt_Condition, 2048>;
using TMirt_EffectTable = TMirt_Table<TMirt_Effect, 3200>;
struct TMirt_EventTable : TMirt_Table<TMirt_Event, 2048> {
  // S1 of the first effect of Event when that effect is of type 3 (a scene
  // change), else 0.
  int32_t FirstSceneMap(int32_t Event, const TMirt_EffectTable& Effects) const;
};

// A text archive loaded into memory: the index records (number, length,
// offset in the unpacked texts) and the unpacked, still scrambled texts.
struct TTextRecord {
  int32_t Number = 0;
  uint16_t Length = 0;
  int32_t Offset = 0;
};
struct TTextSet {
  std::vector<TTextRecord> Index;
  std::string Stream;
  // Number -> the first record's position in Index, for the look-up.
  std::vector<std::pair<int32_t, uint32_t>> Sorted;
  void BuildLookup();
  const TTextRecord* Find(int32_t Number) const;
};

class Twb_MrgFile;
class TMirt_Object;

class TMirt_EventPack {
public:
  static constexpr size_t MaxNpcPlacements = 801;
  static constexpr size_t MaxHunterPlacements = 501;
  // How long presses on the scene wait for the confirmation's reply.
  static constexpr uint32_t InputHoldMs = 3000;
  // How long the objects under the own man stay quiet after an event fired.
  static constexpr uint32_t TriggerLockMs = 3000;

  // Opens the event and text archives of the data folder and loads both
  // text sets.
  TMirt_EventPack();
  ~TMirt_EventPack();
  TMirt_EventPack(const TMirt_EventPack&) = delete;
  TMirt_EventPack& operator=(const TMirt_EventPack&) = delete;

  uint8_t SceneFlag = 1;  // 0 ground map (48-pixel units), 1 scene map (20)
  // The map's NPC and creature lists, at most 801 and 501 records.
  std::vector<TNpcPlacement> FNpcPlacements;
  std::vector<THunterPlacement> FHunterPlacements;
  TMirt_Condition CurCondition;
  TMirt_Effect Scratch;
  // The question in progress: the effect runner collects it, the scene's
  // question dialogue reads it.
  TMirt_Effect Question;
  TMirt_EventTable Events;
  TMirt_ConditionTable Conditions;
  TMirt_EffectTable Effects;
  TTextSet FText1, FText2;

  // --- Loading (Mirt_EventClass.cpp) ---------------------------------------
  // Resets Scratch, the current condition and the used table items.
  void ResetTables();
  // The map's events, conditions and effects from entry Name of
  // pic\EvtMrg3.mrg, else pic\EvtMrg2.mrg; then the NPC and creature lists.
  void LoadEvents(const std::string& Name);
  // Reads the unpacked tables; a record cut short or a number beyond a
  // table ends the reading, keeping what was read.
  void ReadTables(const std::string& Bytes);
  // Text archive entry bytes into Set; a damaged part ends the reading
  // keeping the records before it.
  static void ReadTextArchive(const std::string& Entry, TTextSet& Set);
  // The text of TextId (set 2 first, then set 1), unscrambled; a number in
  // neither leaves Text as it was. False then.
  bool GetText(int32_t TextId, std::string& Text) const;
  static std::string Unscramble(const std::string& Stored);

  // --- Objects (Mirt_EventClass_objects.cpp) ---------------------------------
  // The objects the own man's point (X, Y) hits into List, in slot order;
  // 1 when a trigger area lies under the mouse point, else -1.
  int32_t FindObjectsAt(int32_t X, int32_t Y, int32_t MouseX, int32_t MouseY,
                        std::vector<int32_t>& List);
  void BuildLists();
  // Message 185 sub-codes 41-44 (only 41 acts): an NPC object pushed by the
  // server.
  void ParsePushedObject(uint8_t SubCode, const std::string& Body);
  void AddPushedObject();
  // Whether the creature object Slot may engage the own character.
  bool CheckObjectEntry(int32_t Slot) const;

  // --- Conditions (Mirt_EventCheck.cpp) --------------------------------------
  bool CheckConditions(int32_t Event);

  // --- Activation (Mirt_EventClass_activation.cpp) ---------------------------
  // The activation of the object in Slot, from Source (the object itself, a
  // clicked character).
  bool Happen(int32_t Slot, const TEffectSource& Source);
  // Tries the events of Object in order.
  bool RunEvents(const TMirt_Object& Object, const TEffectSource& Source);
  bool Happen1(int32_t Event, const TEffectSource& Source);
  // An event named by a script, a follow-up or a command.
  bool TriggerEvent(int32_t Event, const TEffectSource& Source);
  void SetCurrentObject(const TEffectSource& Source);
  // The effect numbers of the server's confirmation: Count numbers of two
  // bytes each from Body.
  void SetServerEffects(int32_t Count, const std::string& Body);
  // Message 125, the server's answer to the confirmation request.
  void HandleConfirmation(const std::string& Body);
  // After a mini-game of effect Index: result 1 starts its won event, 0 its
  // lost event.
  void RunWarFollowUp(int32_t Result, int32_t EffectIndex);
  void ClearWait();
  // The game master's "EvtNO:" answer: starts the event of that number.
  void RunEventByNumber(const std::string& Text);
  bool IsListedMap() const;
  // FCurObject as it stands now: a character that left, or an object slot
  // freed since, counts as none.
  TEffectSource CurrentSource() const;

  std::vector<int32_t> FObjEvents;
  int32_t FObjEventIndex = 0;
  std::vector<int32_t> FCondIds;
  std::vector<int32_t> FEffectIds;
  TEffectSource FCurObject;
  uint8_t FWaitCheck = 0;     // a confirmation request is unanswered
  int32_t FWinEvent = -1, FLoseEvent = -1;
  uint8_t FHasConditions = 0;
  uint8_t FEventRan = 0;
  uint8_t FWaitResult = 0;    // a scripted battle's result is awaited
  uint8_t FInputHold = 0;     // presses on the scene wait for the reply
  uint8_t FWaitRandom = 0;    // a random draw is unsettled: no object activates (184/176)
  uint32_t FCheckTick = 0;
  // Set when an object's event fires: while it is set the scene tick does
  // not activate the objects the own man stands on, so that standing on one
  // does not start its event again on every tick; it lapses TriggerLockMs
  // after FTriggerTime.
  uint8_t FTriggerLock = 0;
  uint32_t FTriggerTime = 0;
  uint8_t FFromCreature = 0;
  uint8_t CloseFight = 0;     // a scripted dialogue or fight runs

private:
  // The three paths of a started event: confirmation, report, queue.
  // Logged names the refusal log's caller; false when a battle cannot be
  // set up.
  bool StartEffects(int32_t Event, const TEffectSource& Source, bool Logged, bool MerchantCheck);
  bool EncounterRules(const TMirt_Object& Object, const TEffectSource& Source);
  std::unique_ptr<Twb_MrgFile> FEvtArchive3, FEvtArchive2;
};
extern std::unique_ptr<TMirt_EventPack> EventPack;

