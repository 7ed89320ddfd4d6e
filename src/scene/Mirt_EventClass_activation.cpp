// Activation of the map's objects and events: the refusals while something
// waits, the encounter rules, the server's confirmation of events with
// conditions, and the effects copied into the scene's effect queue.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "battle/DZ_Unit.h"
#include "chat/wb_noteform.h"
#include "engine/wb_log.h"
#include "scene/Mirt_EventClass.h"
#include "scene/Mirt_EventObj.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "skills/advanced/HighLevelSkill.h"
#include "shell/tables/item_table.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_stage.h"
#include "world/vehicle_state.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "world/wb_npc.h"

namespace {

// Decides whether an object's event may start and which path its effects take. Happen refuses
// while something is pending, then branches on the object's type; RunEvents tries the object's
// events through Happen1 until one starts, and StartEffects carries it out. An event with
// FHasConditions set goes to the server and holds FWaitCheck until HandleConfirmation; otherwise
// its effects are reported or queued at once. FObjEvents and FObjEventIndex outlive the call, so
// that a refusal by the server goes on with the next event. TriggerEvent and RunEventByNumber
// reach StartEffects without passing Happen.
constexpr float WalkThreshold = 800, RetryWalkThreshold = 50, BoatThreshold = 800;
constexpr int16_t NightCharm = 27068;  // in equipment slot 3: no encounters at night
constexpr uint8_t GhostBoat = 7;
// The busy request's sub-code of map events.
constexpr uint8_t EventBusyCode = 5;

std::string Account() { return StageCtrl ? StageCtrl->FAccount : std::string(); }

// One refusal line of the log: the text with its numbers, then the account.
template <class... Args>
void LogRefusal(const char* Format, Args... Values) {
  char text[320];
  // Account is added as the last argument, so every Format must end its placeholders with one %s
  // after those for Values; nothing here checks the types. Lines over 319 characters are cut.
  std::snprintf(text, sizeof text, Format, Values..., Account().c_str());
  LogInfo(text);
}

int32_t OwnLook() {
  const Twb_Man* own = OwnMan();
  return own ? own->GetLook() : 0;
}

// Whether the battle engine cannot set up a battle now.
bool BattleRefused() { return DZ && DZ->IsMemoryShort(0); }

void SendBusy(bool Busy) {
  if (!MsgSender) return;
  if (Busy)
    MsgSender->SendUnavailable(EventBusyCode);
  else
    MsgSender->SendAvailable(EventBusyCode);
}

bool NoticeWaiting(const std::string& Text) {
  if (!NoteForm) return false;
  for (const TTickerNotice& n : NoteForm->FNotices)
    if (n.Text == Text) return true;
  return false;
}

void EventNotice(const std::string& Text) {
  if (NoteForm) NoteForm->AddNotice(Text, 0);
}

// The last roll's threshold of an encounter: the lower, the likelier. V is
// the price column of the first encounter charm in the bags (0: none).
int32_t EncounterThreshold(int32_t V) {
  // EncounterRules starts an event when a roll of 0 to 99 reaches the threshold: a price of 1500
  // gives 30, so 70 rolls in 100 succeed. A price above 4000 gives 0 and every roll does.
  if (V == 0) return 50;
  if (V >= 1 && V <= 1000) return 40;
  if (V >= 1001 && V <= 2000) return 30;
  if (V >= 2001 && V <= 3000) return 20;
  if (V >= 3001 && V <= 4000) return 10;
  return 0;
}

int32_t CharmValue(const Twb_Role& Role) {
  const uint16_t charm = Role.FindListedBagItem();
  return charm == 0 ? 0 : ItemRow(charm).Price;
}

// The battle beacon's effect lasts: one roll in a hundred meets an
// encounter before any walking.
bool BeaconActive() { return HighLevelSkill && HighLevelSkill->FEncounterSwitch != 0; }

// An observer meets no encounter.
bool OwnIdReachesNoEncounter() {
  const Twb_Man* own = OwnMan();
  return own && ObserverIdRange.Contains(own->FId);
}

}  // namespace

// Only the answer is emptied when the character or object is gone; FCurObject itself keeps its
// value. A freed slot shows by its Id of -1.
TEffectSource TMirt_EventPack::CurrentSource() const {
  if (FCurObject.Kind == TEffectSource::Npc) {
    if (!NPCManager || !NPCManager->FindByNumber(FCurObject.Id)) return {};
  } else if (FCurObject.Kind == TEffectSource::EventObject) {
    const TMirt_Object* o = MirtObjArray ? MirtObjArray->At(FCurObject.Id) : nullptr;
    if (!o || o->Id == -1) return {};
  }
  return FCurObject;
}

void TMirt_EventPack::SetCurrentObject(const TEffectSource& Source) {
  if (Source.Kind != TEffectSource::None) FCurObject = Source;
}

bool TMirt_EventPack::IsListedMap() const {
  const int32_t m = OwnMapNo();
  return m == 1000 || (m >= 1800 && m <= 1868) || m == 2000 || (m >= 2600 && m <= 2655) ||
         m == 3000 || (m >= 3600 && m <= 3647) || m == 4000 || (m >= 4700 && m <= 4750) ||
         m == 5000 || m == 6000 || m == 7000 || m == 8000 || (m >= 9000 && m <= 9099) ||
         m == 9301 || m == 9302;
}

bool TMirt_EventPack::Happen(int32_t Slot, const TEffectSource& Source) {
  FEventRan = 0;
  const TMirt_Object* object = MirtObjArray ? MirtObjArray->At(Slot) : nullptr;
  if (!object) return false;
  // Another event started while FWaitCheck is set would overwrite FObjEvents and FObjEventIndex,
  // from which HandleConfirmation goes on when the first is refused.
  if (FWaitCheck || FWaitRandom) return false;
  if (FWaitResult) {
    LogRefusal("TMirt_EventPack.Happen(FWaitResult, ObjID=%d)! account=%s", Slot);
    return false;
  }
  if (CloseFight) {
    LogRefusal("TMirt_EventPack.Happen(CloseFight, ObjID=%d)! account=%s", Slot);
    return false;
  }
  if (SceneCtrl && (SceneCtrl->FAwaitArrival || SceneCtrl->FSceneChangePending)) {
    LogRefusal("TMirt_EventPack.Happen(ObjID=%d, SceChanging=%d, SendChangeScene=%d)! account=%s", Slot,
               int(SceneCtrl->FAwaitArrival), int(SceneCtrl->FSceneChangePending));
    return false;
  }
  const int32_t queued = SceneCtrl ? SceneCtrl->FEffectCount : 0;
  if (queued != 0 && (object->ObjType == 0 || object->ObjType == 3)) {
    if (object->ObjType == 0)
      LogRefusal("TMirt_EventPack.Happen(ObjID=%d, EffCount=%d, objtype=0)! account=%s", Slot, queued);
    else
      LogRefusal("TMirt_EventPack.Happen(ObjID=%d, EffCount=%d, objtype=3)! account=%s", Slot, queued);
    return false;
  }
  bool result = false;
  switch (object->ObjType) {
    case 0:
      LogRefusal("TMirt_EventPack.Happen(objType = %d, ObjID=%d)! account=%s", 0, Slot);
      result = RunEvents(*object, Source);
      if (result) FFromCreature = 0;
      break;
    case 1:
      return EncounterRules(*object, Source);
    case 2: {
      LogRefusal("TMirt_EventPack.Happen(objType = %d, ObjID=%d)! account=%s", 2, Slot);
      const int32_t map = OwnMapNo();
      if (map >= 17011 && map <= 17090) {
        LogRefusal("TMirt_EventPack.Happen(objType(1) = %d, ObjID=%d, wb_Mans.MyRole.NowMap=%d)! account=%s",
                   2, Slot, map);
        result = RunEvents(*object, Source);
      } else if (!OwnRole || OwnRole->CountAllItems() < 386 || OwnRole->CountItemsButBag5() < 286) {
        LogRefusal("TMirt_EventPack.Happen(objType(2) = %d, ObjID=%d)! account=%s", 2, Slot);
        result = RunEvents(*object, Source);
      } else {
        // Reached only when both counts are at their limits, 386 and 286; counts of 400 and 250
        // still run the event.
        const std::string full = GB("身上物品已满");
        if (!NoticeWaiting(full)) EventNotice(full);
        return false;
      }
      if (result) FFromCreature = 0;
      break;
    }
    case 3:
      LogRefusal("TMirt_EventPack.Happen(objType = %d, ObjID=%d)! account=%s", 3, Slot);
      if (IsMerchantCode(OwnLook())) {
        LogRefusal("TMirt_EventPack.Happen(items[%d].objType=%d, FBody=%d)! account=%s", Slot, 3, OwnLook());
        return false;
      }
      // The object itself is passed as the source in place of the caller's, so CurrentSource can
      // later tell whether its slot was freed.
      result = RunEvents(*object, {TEffectSource::EventObject, Slot});
      if (result) FFromCreature = 1;
      break;
    default:
      break;
  }
  return result;
}

// The tests run in a fixed order: exclusions, the beacon's roll, the distance, then charms, modes
// and dice. The distance is spent before the dice, so a failed roll costs it. An FAccumValue of
// 799 stops a first try on foot; 800 goes on and drops to 0.
bool TMirt_EventPack::EncounterRules(const TMirt_Object& Object, const TEffectSource& Source) {
  const int32_t slot = Object.Slot;
  if (IsMerchantCode(OwnLook())) {
    LogRefusal("TMirt_EventPack.Happen(items[%d].objType=%d, FBody=%d)! account=%s", slot, 1, OwnLook());
    return false;
  }
  if (OwnIdReachesNoEncounter()) {
    LogRefusal("TMirt_EventPack.Happen(ID=%d)! account=%s", OwnMan()->FId);
    return false;
  }
  if (!OwnRole) return false;
  Twb_Role& role = *OwnRole;
  const Twb_Man* own = OwnMan();
  auto run = [&] {
    const bool ran = RunEvents(Object, Source);
    if (ran) FFromCreature = 0;
    return ran;
  };
  auto miss = [&] {
    // After a miss the next try on foot needs 50 instead of 800. Values other than 0 are kept, and
    // nothing in this function sets the field back.
    if (role.FEncounterRetry == 0) role.FEncounterRetry = 1;
    return false;
  };
  const uint8_t retry = role.FEncounterRetry;
  if (retry == 0 && BeaconActive() && Random(100) == 99) return run();
  if (retry == 0 || retry == 1) {
    const float walk = retry == 0 ? WalkThreshold : RetryWalkThreshold;
    TVehicleState& boats = VehicleState();
    const bool ownBoat = boats.HasOwnShip() && boats.AtSea() && own && boats.OwnShipId() == own->FId;
    if (ownBoat) {
      // On the own ship at sea the sailed distance counts in place of the walked one, and its
      // limit stays at 800 even on a retry.
      if (boats.SailedDistance() < BoatThreshold || boats.CurrentShipKind() == GhostBoat) return false;
      boats.ResetSailedDistance();
    } else {
      if (role.FAccumValue < walk) return false;
      role.FAccumValue = 0;
    }
  }
  if (own && own->FHorse && role.FEncounterMode == 1) return miss();
  const bool alone = !own || !own->FGroup;
  if (role.FEquipment[3].ItemId == NightCharm && IsListedMap() && SceneCtrl &&
      SceneCtrl->FDoubleHour <= 2 && alone)
    return miss();
  if (role.FRareEncounter && IsListedMap() && alone) {
    if (Random(1000) <= 5) return run();
    return miss();
  }
  if (Random(100) > Object.Rate) return miss();
  // A plain false instead of miss leaves a retry of 0 as it is, so the next try needs the full 800
  // again. Mode 2 lets rolls 0 to 50 through, mode 3 rolls 0 to 70.
  if (role.FEncounterMode == 2 && Random(100) > 50) return false;
  if (role.FEncounterMode == 3 && Random(100) > 70) return false;
  // With a Rate of 30, no charm and neither mode 2 nor 3, 31 rolls in 100 reach this line and half
  // of those start the event, about 15 in 100 overall.
  if (Random(100) >= EncounterThreshold(CharmValue(role))) return run();
  return miss();
}

bool TMirt_EventPack::RunEvents(const TMirt_Object& Object, const TEffectSource& Source) {
  // The list is kept in the pack, not in a local, because HandleConfirmation goes on from it after
  // this call has returned.
  FObjEvents = Object.Events;
  for (size_t j = 0; j < FObjEvents.size(); ++j) {
    FObjEventIndex = int32_t(j);
    if (Happen1(FObjEvents[j], Source) || FEventRan == 1) return true;
  }
  return false;
}

bool TMirt_EventPack::StartEffects(int32_t Event, const TEffectSource& Source, bool Logged,
                                   bool MerchantCheck) {
  const TMirt_Event& event = Events.Items[size_t(Event)];
  // An effect number outside the table is skipped.
  std::vector<const TMirt_Effect*> effects;
  std::vector<int32_t> numbers;
  for (const int32_t n : event.Effects) {
    const TMirt_Effect* e = Effects.At(n);
    // At only checks the capacity; the Count test keeps out slots the current map does not use.
    // The vectors effects and numbers stay in step, index for index.
    if (!e || n >= Effects.Count) continue;
    effects.push_back(e);
    numbers.push_back(n);
  }
  FEffectIds.clear();
  SetCurrentObject(Source);
  if (FHasConditions) {
    FEffectIds = numbers;
    FWaitCheck = 1;
    FInputHold = 1;
    FCheckTick = TickClock;
    SendBusy(true);
    // The wait is already set up and the busy message sent, so a refused battle has to undo them
    // here before returning.
    for (const TMirt_Effect* e : effects)
      if (e->FType == 2 && BattleRefused()) {
        FWaitCheck = 0;
        FInputHold = 0;
        FCheckTick = TickClock;
        SendBusy(false);
        return false;
      }
    if (MsgSender && OwnMan()) {
      std::vector<uint16_t> conditions(FCondIds.begin(), FCondIds.end());
      std::vector<uint16_t> ids(FEffectIds.begin(), FEffectIds.end());
      MsgSender->SendMapEvent(OwnMan()->NowMap, uint16_t(Event), 0, conditions, ids);
    }
    FEventRan = 1;
    return true;
  }
  if (FWaitResult) {
    FEffectIds = numbers;
    for (size_t i = 0; i < effects.size(); ++i) {
      if (effects[i]->FType == 2 && BattleRefused()) {
        if (Logged) LogRefusal("TMirt_EventPack.Happen1(FWaitResult: DZ.MemoryNotEnough())!　account=%s");
        return false;
      }
      if (MsgSender && OwnMan())
        MsgSender->SendEventEffect(OwnMan()->NowMap, uint16_t(Event), uint16_t(numbers[i]));
    }
    FEventRan = 1;
    return true;
  }
  Scratch.Clear();
  for (const TMirt_Effect* e : effects) {
    if (e->FType == 2 && BattleRefused()) {
      if (Logged) LogRefusal("TMirt_EventPack.Happen1(DZ.MemoryNotEnough())!　account=%s");
      return false;
    }
    if (MerchantCheck && e->FType == 27 && e->NumB == 35 && !IsMerchantCode(OwnLook())) {
      EventNotice(GB("你不是商人"));
      return false;
    }
    if (SceneCtrl) SceneCtrl->AddEffect(Source)->Assign(*e, Event);
  }
  FEventRan = 1;
  return true;
}

bool TMirt_EventPack::Happen1(int32_t Event, const TEffectSource& Source) {
  const TMirt_Event* event = Event < Events.Count ? Events.At(Event) : nullptr;
  if (!event) {
    LogRefusal("TMirt_EventPack.Happen1(EventID=%d)! account=%s", Event);
    return false;
  }
  if (event->Status == 0) {
    LogRefusal("TMirt_EventPack.Happen1(Mirt_Event.EventTable.Items[%d].Status=关)! account=%s", Event);
    return false;
  }
  // Has to be 0 before the check: a value left from another event would send one without
  // conditions to the server.
  FHasConditions = 0;
  if (!CheckConditions(Event)) return false;
  if (!StartEffects(Event, Source, true, false)) return false;
  FTriggerLock = 1;
  FTriggerTime = TickClock;
  return true;
}

// Unlike Happen1, this does not look at Status, so a switched-off event can be started, and it
// sets no FTriggerLock.
bool TMirt_EventPack::TriggerEvent(int32_t Event, const TEffectSource& Source) {
  if (Event < 0 || Event >= Events.Count || !Events.At(Event)) return false;
  if (!CheckConditions(Event)) return false;
  // StartEffects sets FEventRan, which RunEvents and HandleConfirmation read as the sign that an
  // object's event started; a follow-up must not change it.
  const uint8_t ran = FEventRan;
  const bool result = StartEffects(Event, Source, false, true);
  FEventRan = ran;
  return result;
}

void TMirt_EventPack::SetServerEffects(int32_t Count, const std::string& Body) {
  FEffectIds.clear();
  for (int32_t i = 0; i < Count; ++i) {
    // The numbers follow the 4-byte event value, low byte first: index 2 lies at offset 8, and the
    // bytes 34 12 give 0x1234. The uint8_t casts below keep a signed char from spreading its sign.
    const size_t at = 4 + size_t(i) * 2;
    if (at + 2 > Body.size()) break;
    FEffectIds.push_back(uint8_t(Body[at]) | (uint8_t(Body[at + 1]) << 8));
  }
}

void TMirt_EventPack::HandleConfirmation(const std::string& Body) {
  // An empty body is the value 0 without effect numbers.
  int32_t event = 0, count = 0;
  if (!Body.empty()) {
    if (Body.size() >= 4)
      event = int32_t(uint32_t(uint8_t(Body[0])) | uint32_t(uint8_t(Body[1])) << 8 |
                      uint32_t(uint8_t(Body[2])) << 16 | uint32_t(uint8_t(Body[3])) << 24);
    // A value cut short or below 0 answers nothing: the wait ends as after a
    // refusal, or every object would stay refused with the player busy.
    if (Body.size() < 4 || event < 0) {
      FWaitCheck = FInputHold = 0;
      SendBusy(false);
      return;
    }
    if (event > 65535) {
      FWaitCheck = 0;
      return;
    }
    FInputHold = 0;
    count = int32_t((Body.size() - 4) / 2);
  }
  // No numbers means the event was refused, so the object's later events get their turn. The wait
  // and the busy state end first, as Happen1 may set both again.
  if (count == 0) {
    FWaitCheck = 0;
    SendBusy(false);
    const TEffectSource source = CurrentSource();
    for (size_t i = size_t(FObjEventIndex) + 1; i < FObjEvents.size(); ++i) {
      FObjEventIndex = int32_t(i);
      FEventRan = 0;
      Happen1(FObjEvents[i], source);
      // Returning here keeps FWaitCheck, which the new event may have set and the lines below
      // would clear. With three events and the one at index 0 refused, a wait on the next stores
      // index 1, and a further refusal goes on at 2.
      if (FEventRan == 1) return;  // that event waits in its turn
    }
  }
  // With no effect numbers the list is emptied and the switch is sent again.
  SetServerEffects(count, Body);
  if (SceneCtrl) SceneCtrl->ReplayServerEvent(event);
  FWaitCheck = 0;
  SendBusy(false);
}

void TMirt_EventPack::RunWarFollowUp(int32_t Result, int32_t EffectIndex) {
  const TMirt_Effect* e = Effects.At(EffectIndex);
  if (!e) return;
  // Here -1 means no follow-up; a Result other than 0 or 1 leaves it so.
  int32_t event = -1;
  if (Result == 1) event = e->FBattle.WinEvent;
  if (Result == 0) event = e->FBattle.LoseEvent;
  if (event != -1) TriggerEvent(event, CurrentSource());
}

void TMirt_EventPack::ClearWait() {
  FWaitResult = 0;
  FEffectIds.clear();
  FWaitCheck = 0;
}

void TMirt_EventPack::RunEventByNumber(const std::string& Text) {
  if (!OwnRole || !OwnRole->FGameMaster) return;
  if (OwnRole->FId > 1100 && !WideStaffIdRange.Contains(OwnRole->FId)) return;
  // Nine digits stay within a 32-bit long, so strtol cannot overflow on Windows, where long has
  // that size.
  if (Text.empty() || Text.size() > 9) return;
  char* end = nullptr;
  const long number = std::strtol(Text.c_str(), &end, 10);
  // Not a number, or one outside the table: nothing.
  if (*end != '\0' || number < 0 || number >= Events.Count) return;
  TEffectSource source;
  if (NPCManager)
    if (const Twb_NPC* npc = NPCManager->GetNpc(0)) source = {TEffectSource::Npc, npc->FNumber};
  FEffectIds.clear();
  SetCurrentObject(source);
  // Goes straight to StartEffects: neither Status nor the conditions are tested here for a game
  // master.
  StartEffects(int32_t(number), source, false, false);
}
