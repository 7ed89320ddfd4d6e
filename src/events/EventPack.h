#pragma once
// The map-script event pack and the lanterns of the guessing game, at their
// least: the busy flag that holds presses on characters and horses back, the
// map's effect table and texts as a test or the loader installs them, firing
// an event (its effects queue on the scene), the flags the effect runner and
// the dialogue window share, and the press on a lantern (the game's own
// work).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scene/Mirt_Effect.h"
#include "ui/map_object.h"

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

// The event objects of the current map: made with the world, it makes the
// event pack; on every map entry it reads the map's objects from the
// map-object archives and rebuilds the pack's NPC and creature lists
// (EventPack_objects.cpp). Object names and areas, events and pushed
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

class TDorv_GuessLight : public TMapObject {
public:
  TDorv_GuessLight() = default;
  void Press() {}
  void MapPress(int32_t, int32_t) override { Press(); }
};

// The riddle lanterns of the festival, at their least: none are made yet.
class TDorv_GuessLightHandler {
public:
  // Frees the riddle lanterns.
  void FreeAll() {}
};
extern std::unique_ptr<TDorv_GuessLightHandler> GuessLightHandler;

// One firework of a burst, of kind 1-5 ("fre012", "fre013", "fre015",
// "fre014", "fre011") and style 1-5 at a map point. The map control's
// firework slots adjust its speed and motion after making it, advance it
// with their step and draw it. At its least it keeps the step it was last
// advanced to and draws nothing.
class TDorv_Fire {
public:
  TDorv_Fire(int32_t Kind, int32_t Style, int32_t X, int32_t Y)
      : FKind(Kind), FStyle(Style), FX(X), FY(Y) {}
  // Changes the firework at most every 30 ms of the tick clock.
  void Advance(int32_t Step);
  void Draw(int32_t ViewX, int32_t ViewY) const {
    (void)ViewX;
    (void)ViewY;
  }
  int32_t FKind, FStyle, FX, FY;
  int32_t FRadialSpeed = 0;
  int32_t FSpeedBonus = 0;  // of its style
  int32_t FMotion = 0;      // with the radial speed, shapes its path
  uint8_t FMotionKind = 0;  // 0, 1 or 2
  int32_t FStep = 0;
  uint32_t FLastChange = 0;
};

// A character firework: a text shot from a launcher place.
class TDorv_LetCharFire {
public:
  explicit TDorv_LetCharFire(int32_t Slot) : FSlot(Slot) {}
  void Setup(int32_t Kind, int32_t X, int32_t Y) {
    FKind = Kind;
    FX = X;
    FY = Y;
  }
  void SetText(int32_t Style, int32_t Kind, const std::string& Text) {
    FStyle = Style;
    FKind = Kind;
    FText = Text;
  }
  // One frame of the text's flight; at its least the text does not fly.
  void FrameStep() {}
  int32_t FSlot;
  int32_t FKind = 0, FX = 0, FY = 0, FStyle = 0;
  std::string FText;  // GB
};

// The character fireworks: the running flag and ten slots (1-10) with the
// text length and launcher place of each.
struct TCharFireworks {
  static constexpr int Slots = 10;
  uint8_t FRunning = 0;
  std::unique_ptr<TDorv_LetCharFire> FSlots[Slots + 1];  // 1-10 used
  int32_t FTextLengths[Slots + 1] = {};
  int32_t FPlaceX[Slots + 1] = {}, FPlaceY[Slots + 1] = {};
};
extern TCharFireworks CharFireworks;
