#pragma once
// The map-script event pack: the busy flag that holds presses on characters
// and horses back, the map's effect table and texts as a test or the loader
// installs them, firing an event (its effects queue on the scene), the flags
// the effect runner and the dialogue window share. Beside it the map's
// shows: the riddle lanterns, the firework shells, the scattered coins
// and the character fireworks.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scene/Mirt_Effect.h"

// A non-player character placement of the map (the NPC list).
struct TNpcPlacement {
  int16_t Number = 0;
  uint16_t NpcId = 0;
  std::string Name;  // GB, at most 20 bytes
  int32_t CellX = 0, CellY = 0;
  uint8_t Direction = 0;
  uint8_t Flag = 0;
  uint8_t WalkKind = 0;
  int32_t SecondCellX = 0, SecondCellY = 0;
  uint8_t WindowStart[5] = {}, WindowEnd[5] = {};
  int32_t SpeechTextId = 0;  // the first service number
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

class TMirt_EventPack {
public:
  static constexpr int32_t MaxEvent = 2048;
  static constexpr size_t MaxNpcPlacements = 801;
  static constexpr size_t MaxHunterPlacements = 501;

  // The map's NPC and creature lists, at most 801 and 501 records.
  std::vector<TNpcPlacement> FNpcPlacements;
  std::vector<THunterPlacement> FHunterPlacements;

  uint8_t FBusy = 0;  // an event runs
  // Clears the pending battle event (the battle result requests call it);
  // the battle events are not built yet: at its least a count.
  void ClearPendingBattleEvent() { ++FPendingBattleEventClears; }
  int32_t FPendingBattleEventClears = 0;
  // Set when an event fires; the scene tick lifts the lock after 3 s.
  uint8_t FTriggerLock = 0;
  uint32_t FTriggerTime = 0;
  // The event objects at the own man's position into List; true when one
  // lies under the mouse point. At its least none.
  bool FindObjects(int32_t, int32_t, int32_t, int32_t, std::vector<int32_t>& List) {
    List.clear();
    return false;
  }
  // Runs the map event of the NPC or creature with event object Number;
  // true when it fired. At its least the runs are counted.
  bool Happen(int32_t Number, int32_t Object) {
    (void)Object;
    ++FHappenCount;
    FLastHappen = Number;
    return false;
  }
  int32_t FHappenCount = 0, FLastHappen = -1;
  // Message 185 sub-codes 41-44: map-event data (only 41 acts). At its
  // least the last sub-code and body are kept.
  void RecvServiceEvent(uint8_t SubCode, const std::string& Body) {
    FServiceEventCode = SubCode;
    FServiceEventBody = Body;
  }
  uint8_t FServiceEventCode = 0;
  std::string FServiceEventBody;
  // Whether the creature object Slot may engage the own character; at its
  // least every object may.
  bool CheckObjectEntry(int32_t Slot) const { return Slot >= 0; }

  // --- Events and effects -------------------------------------------------
  // Queues the effects of Event (0-2048) on the scene controller, each with
  // Source; false when the
  // event has no effects or there is no scene. At its least every event's
  // conditions hold.
  bool TriggerEvent(int32_t Event, const TEffectSource& Source);
  // The text of a map-script text id; false (Text empty) when it has none.
  bool GetText(int32_t TextId, std::string& Text) const;
  // The end of a scripted battle of effect row EffectNo: outcome 1 fires the
  // row's won event, 0 its lost event (-1: none), with the current object.
  void ContinueEffect(int32_t Outcome, int32_t EffectNo);

  // The map's tables: effect rows (below 3200), each event's rows in order,
  // the texts, and the won and lost events of the battle rows.
  std::vector<TMirt_Effect> FEffectRows;
  std::map<int32_t, std::vector<int32_t>> FEventRows;
  std::map<int32_t, std::string> FTexts;  // GB
  struct TOutcomeEvents {
    int32_t Won = -1, Lost = -1;
  };
  std::map<int32_t, TOutcomeEvents> FOutcomeEvents;

  uint8_t FWaitServer = 0;   // a script waits for the server's answer
  uint8_t FTalkOpen = 0;     // the dialogue window shows a script dialogue
  uint8_t FObjectEvent = 0;  // the running event was started by an event object
  int32_t FCurrentObject = 0;  // the event object (its number) whose event runs
  TEffectSource CurrentSource() const { return {TEffectSource::EventObject, FCurrentObject}; }
  // The question and answers that effect types 32 and 34 collect.
  TMirt_Effect FCollectedChoice;
  // The event the server evaluated: its effect rows, the events of its yes
  // and no answers, and whether those answers fire events.
  std::vector<int32_t> FServerRows;
  int32_t FYesEvent = -1, FNoEvent = -1;
  uint8_t FBattleEvents = 0;
  // The events that follow the running scripted battle: won and lost (-1
  // none).
  int32_t FWinEvent = -1, FLoseEvent = -1;
};
extern std::unique_ptr<TMirt_EventPack> EventPack;

