// The sub-codes of 169 that drive the timed events of the ordinary maps:
// what the control panel and the command menu show of them, and the event
// NPCs and gates they show and hide. The body a handler gets starts with
// its sub-code; a payload cut short ends the handling at the first missing
// field, earlier changes staying.
#include <cstdint>
#include <string>

#include "contests/contest_messages.h"
#include "engine/wb_range.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "platform/random.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "world/wb_hunter.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_player.h"

namespace {

Twb_NPC* FirstNpc(uint16_t Code) { return NPCManager ? NPCManager->GetNpc(NPCManager->FindById(Code, -1)) : nullptr; }

Twb_NPC* NpcAtHome(uint16_t Code, int32_t X, int32_t Y) {
  return NPCManager ? NPCManager->GetNpc(NPCManager->FindAt(Code, X, Y)) : nullptr;
}

void PlaceAndShow(Twb_NPC& Npc, int32_t X, int32_t Y, bool Shown) {
  Npc.FPosX = Npc.FHomeX = X;
  Npc.FPosY = Npc.FHomeY = Y;
  Npc.SetVisible(Shown ? 1 : 0);
}

// The city event's gate pairs: NPC 60007 stands at both places, the open
// one shown while the event is on, the closed one otherwise.
constexpr uint16_t GateNpc = 60007;
struct TGatePair {
  int32_t Map;
  int32_t OpenX, OpenY, ClosedX, ClosedY;
};
constexpr TGatePair GatePairs[4] = {
    {3300, 1000, 480, 920, 520},
    {1300, 320, 400, 140, 460},
    {2800, 540, 1420, 420, 1400},
    {8100, 920, 400, 780, 460},
};

void SetGate(const TGatePair& Gate, bool Open) {
  if (Twb_NPC* closed = NpcAtHome(GateNpc, Gate.ClosedX, Gate.ClosedY)) closed->SetVisible(Open ? 0 : 1);
  if (Twb_NPC* open = NpcAtHome(GateNpc, Gate.OpenX, Gate.OpenY)) open->SetVisible(Open ? 1 : 0);
}

// 98: [item:1]... the event item flags found; other numbers are skipped.
void OnEventItemFlags(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!ControlForm) return;
  for (uint8_t& flag : ControlForm->FMazePieces) flag = 0;
  for (size_t i = 1; i < Body.size(); ++i) {
    const uint8_t number = uint8_t(Body[i]);
    if (InRange(number, 1, 18)) ControlForm->FMazePieces[number - 1] = 1;
  }
}

// 99: [switch] the own man's event display; on map 15000 NPC 40210 follows.
void OnEventDisplay(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t on = BodyByte(Body, 1);
  Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!own) return;
  if (on == 1) own->FEventDisplay = 1;
  if (on == 2) own->FEventDisplay = 0;
  if (OwnMapNo() != 15000) return;
  if (Twb_NPC* npc = FirstNpc(40210)) npc->SetVisible(own->FEventDisplay);
}

bool OutsideLooks(uint16_t Code, int32_t Figure) { return Figure / 1000 != 41 && !InRange(Code, 55001, 55004); }

// The hunt event dresses every NPC and creature but its own in one of four
// looks (the figure the map loads for them in the hunt as well).
void DressForHunt() {
  for (int32_t i = 0; NPCManager && i < NPCManager->FUsedCount; ++i)
    if (Twb_NPC* npc = NPCManager->GetNpc(i); npc && OutsideLooks(npc->FNpcId, npc->FBasePictureId))
      npc->FBasePictureId = uint16_t(10664 + Random(4));
  for (int32_t i = 0; HunterManager && i < HunterManager->FUsedCount; ++i)
    if (Twb_Hunter* hunter = HunterManager->GetHunter(i);
        hunter && OutsideLooks(hunter->FNpcId, hunter->FBasePictureId))
      hunter->FBasePictureId = 10664 + Random(4);
}

// The event is over: the gates of the own map close, its NPCs go.
void EndCityEvent() {
  ControlForm->FEventByte = 0;
  ControlForm->FEventStage = 0;
  ControlForm->FEventRemaining = 0;
  const int32_t own = OwnMapNo();
  for (const TGatePair& gate : GatePairs)
    if (gate.Map == own) SetGate(gate, false);
  const bool hunt = ControlForm->IsEvent4Active();
  for (int32_t i = 0; NPCManager && i < NPCManager->FUsedCount; ++i) {
    Twb_NPC* npc = NPCManager->GetNpc(i);
    if (!npc) continue;
    const uint16_t code = npc->FNpcId;
    if (InRange(code, 60028, 60063) || code == 60862 || (hunt && InRange(code, 55001, 55004)))
      npc->SetVisible(0);
  }
}

// 100: [kind] and for kinds 1-4 [event byte][stage].
void OnCityEvent(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 1);
  if (!ControlForm) return;
  if (kind == 0) return EndCityEvent();
  if (kind > 4) return;
  ControlForm->FEventShown = 1;
  ControlForm->FEventKind = kind;
  ControlForm->FEventByte = BodyByte(Body, 2);
  ControlForm->FEventStage = BodyByte(Body, 3);
  const int32_t own = OwnMapNo();
  if (ControlForm->FEventStage == 3) {
    if (own == 3300)
      if (Twb_NPC* npc = FirstNpc(60862)) npc->SetVisible(1);
  } else if (ControlForm->IsEvent4Active()) {
    DressForHunt();
  } else if (own == 1300 || own == 2800 || own == 3300 || own == 8100) {
    SetGate(GatePairs[kind - 1], true);
  }
}

// 101: [count:2] records [code:2][x:2][y:2][action]: event NPCs shown at
// a place (1) or taken away from it (2).
void OnEventNpcs(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t count = BodyWord(Body, 1);
  for (size_t i = 0; i < count; ++i) {
    const size_t at = 3 + 7 * i;
    const uint16_t code = BodyWord(Body, at), x = BodyWord(Body, at + 2), y = BodyWord(Body, at + 4);
    const uint8_t action = BodyByte(Body, at + 6);
    if (ControlForm && ControlForm->IsEvent4Active()) {
      if (NPCManager) NPCManager->AddOrRemoveCopy(code, x, y, action);
      continue;
    }
    Twb_NPC* npc = FirstNpc(code);
    if (!npc) continue;
    if (action == 1 && !npc->FVisible) PlaceAndShow(*npc, x, y, true);
    if (action == 2 && npc->FVisible && npc->FHomeX == x && npc->FHomeY == y) {
      npc->FWalkKind = 0;
      npc->SetVisible(0);
    }
  }
}

// 102: [value:2] the event value; 103: [kind][shown].
void OnEventValue(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t value = BodyWord(Body, 1);
  if (ControlForm) ControlForm->FEventRemaining = value;
}

void OnEventKind(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  // A body without both fields changes nothing.
  if (Body.size() < 3) return;
  const uint8_t kind = BodyByte(Body, 1), shown = BodyByte(Body, 2);
  if (!ControlForm) return;
  ControlForm->FEventKind = kind;
  ControlForm->FEventShown = shown;
}

// 104: [count:2] records [code:2][x:2][y:2][action]: the NPC standing at
// home there takes the action (its walk kind).
void OnEventNpcActions(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t count = BodyWord(Body, 1);
  for (size_t i = 0; i < count; ++i) {
    const size_t at = 3 + 7 * i;
    const uint16_t code = BodyWord(Body, at), x = BodyWord(Body, at + 2), y = BodyWord(Body, at + 4);
    const uint8_t action = BodyByte(Body, at + 6);
    if (Twb_NPC* npc = NpcAtHome(code, x, y)) npc->FWalkKind = action;
  }
}

// 110: the companion's values [wound:4][most wound:4][attribute:4] and, in
// a long enough payload, [status][A][B]; 111: [A][B], its two modes (in
// battle reinforcing, acting). A switch is on when its byte is 1.
void SetEventSwitches(uint8_t A, uint8_t B) {
  ControlForm->FReinforceInBattle = A == 1;
  ControlForm->FActiveMode = B == 1;
}

void OnCompanionValues(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t wound = BodyInt32(Body, 1), most = BodyInt32(Body, 5), attribute = BodyInt32(Body, 9);
  if (!ControlForm) return;
  ControlForm->FCompanionWound = wound;
  ControlForm->FCompanionMaxWound = most;
  ControlForm->FCompanionAttribute = attribute;
  if (Body.size() - 1 < 13) return;
  ControlForm->FCompanionStatus = BodyByte(Body, 13);
  SetEventSwitches(BodyByte(Body, 14), BodyByte(Body, 15));
}

void OnEventSwitches(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t a = BodyByte(Body, 1), b = BodyByte(Body, 2);
  if (ControlForm) SetEventSwitches(a, b);
}

// The places the two roaming event NPCs 60234 and 60235 may stand on.
struct TEventPosition {
  int32_t Map, X, Y;
};
constexpr TEventPosition EventPositions[] = {
#include "contests/event_positions.def"
};

const TEventPosition* FindEventPosition(int32_t X, int32_t Y) {
  for (const TEventPosition& p : EventPositions)
    if (p.X == X && p.Y == Y) return &p;
  return nullptr;
}

TSceneNpcPlace* ContestNpcPlace(int32_t Code) {
  if (!PlayerManager || (Code != 60234 && Code != 60235)) return nullptr;
  return &PlayerManager->FContestNpcPlaces[Code - 60234];
}

// 112: records [code:4][x:2][y:2][action] to the end: a roaming event NPC
// comes to a place (1) or leaves it (2).
void OnEventNpcPositions(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const size_t n = BodyRecords(Body, 1, 9);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 1 + 9 * i;
    const int32_t code = BodyInt32(Body, at);
    const uint16_t x = BodyWord(Body, at + 4), y = BodyWord(Body, at + 6);
    const uint8_t action = BodyByte(Body, at + 8);
    TSceneNpcPlace* place = ContestNpcPlace(code);
    if (action == 2 && place && place->X == x && place->Y == y) *place = {};
    const TEventPosition* position = FindEventPosition(x, y);
    if (!position) continue;
    if (action == 1 && place) *place = {uint16_t(code), position->Map, x, y};
    if (position->Map != OwnMapNo() || !InRange(code, 0, 65535) || (action != 1 && action != 2)) continue;
    if (Twb_NPC* npc = FirstNpc(uint16_t(code))) PlaceAndShow(*npc, x, y, action == 1);
  }
}

// 117: [mode].
void OnEventMode(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t mode = BodyByte(Body, 1);
  if (ControlForm) ControlForm->FEventMode = mode;
}

// The NPC each progress number 13-20 brings out: its code and which of the
// NPCs of that code.
struct TProgressNpc {
  uint16_t Code;
  int32_t Nth;
};
constexpr TProgressNpc ProgressNpcs[8] = {{60777, 1}, {60777, 2}, {60778, 1}, {60779, 1},
                                          {60780, 1}, {60780, 2}, {60781, 1}, {60781, 2}};

// 173: [number] a progress flag of the staged event.
void OnProgressFlag(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t number = BodyByte(Body, 1);
  if (!ControlForm) return;
  auto& flags = ControlForm->FEventMarks;
  const uint8_t stage = ControlForm->FEvent2806Stage;
  if (stage == 5) {
    // The first two marks stand before the number is checked.
    flags[1] = flags[2] = true;
    if (number <= 20) flags[size_t(number) + 2] = true;
    return;
  }
  if (!(InRange(stage, 1, 4) || stage == 6 || stage == 7) || !InRange(number, 1, 22)) return;
  flags[number] = true;
  if (!InRange(number, 13, 20) || !NPCManager) return;
  const TProgressNpc& shown = ProgressNpcs[number - 13];
  if (Twb_NPC* npc = NPCManager->GetNpc(NPCManager->FindNth(shown.Code, shown.Nth))) npc->SetVisible(1);
}

// 174: [stage 1-7]; on map 2806 the NPC of the stage comes out.
void OnProgressStage(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t stage = BodyByte(Body, 1);
  if (!ControlForm) return;
  if (InRange(stage, 1, 7)) ControlForm->FEvent2806Stage = stage;
  const uint8_t current = ControlForm->FEvent2806Stage;
  if (OwnMapNo() != 2806 || !InRange(current, 1, 7) || !NPCManager) return;
  static constexpr uint16_t SubKinds[7] = {6, 9, 7, 10, 11, 12, 8};
  const int32_t index = NPCManager->FindById(41268 + current, SubKinds[current - 1]);
  if (Twb_NPC* npc = NPCManager->GetNpc(index)) npc->SetVisible(1);
}

// 180: [v1:2][v2:2][v3:2], the challenge values the game reports back;
// (v2 + v3) mod 4 picks the mini-game 61-64.
void OnMiniGameStart(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  // A body without the three values starts nothing.
  if (Body.size() < 7) return;
  int32_t values[3];
  for (size_t i = 0; i < 3; ++i) values[i] = BodyWord(Body, 1 + 2 * i);
  if (ControlForm)
    for (size_t i = 0; i < 3; ++i) ControlForm->FEventValues[i] = values[i];
  if (SceneCtrl) SceneCtrl->StartMiniGame(61 + (values[1] + values[2]) % 4);
}

// The command menu's event switches: the sub-code, the map where its NPC
// stands and the NPC's code.
struct TEventSwitch {
  uint8_t SubCode;
  int32_t Map;
  uint16_t Npc;
};
constexpr TEventSwitch EventSwitches[6] = {{183, 66, 60913},   {185, 1300, 60916}, {198, 3300, 60935},
                                           {203, 2800, 60967}, {205, 1300, 60983}, {213, 2801, 38414}};
constexpr uint8_t OnlyOnSubCode = 213;

// 183, 185, 198, 203, 205, 213: [switch] 1 on, 2 off (213 only turns on).
void OnEventSwitch(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0), value = BodyByte(Body, 1);
  for (size_t i = 0; i < 6; ++i) {
    const TEventSwitch& row = EventSwitches[i];
    if (row.SubCode != sub || !CommandForm) continue;
    uint8_t& state = CommandForm->FEventNpcSwitches[i];
    if (value == 1) state = 1;
    if (value == 2 && sub != OnlyOnSubCode) state = 0;
    if (OwnMapNo() != row.Map) return;
    if (Twb_NPC* npc = FirstNpc(row.Npc)) npc->SetVisible(state);
    return;
  }
}

// 194: records [art:4][value:2][number:4] to the end: the event's three
// martial-art slots; a fourth art finds no room.
void OnEventArtSlots(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const size_t n = BodyRecords(Body, 1, 10);
  for (size_t i = 0; i < n && ControlForm; ++i) {
    const size_t at = 1 + 10 * i;
    const int32_t id = BodyInt32(Body, at);
    auto& slots = ControlForm->FEventArtSlots;
    Twb_ControlForm::TEventArtSlot* slot = nullptr;
    for (auto& s : slots)
      if (s.Id == id) slot = &s;
    for (auto& s : slots)
      if (!slot && s.Id == 0) slot = &s;
    if (!slot) continue;
    slot->Id = id;
    slot->Value = BodyWord(Body, at + 4);
    slot->Number = BodyInt32(Body, at + 6);
    slot->Name = KFManager ? KFManager->GetKFName(id) : std::string();
  }
}

}  // namespace

void RegisterMapEventDisplays(SubcodeTable& Table) {
  Table.Register(98, 98, "OnEventItemFlags", OnEventItemFlags);
  Table.Register(99, 99, "OnEventDisplay", OnEventDisplay);
  Table.Register(100, 100, "OnCityEvent", OnCityEvent);
  Table.Register(101, 101, "OnEventNpcs", OnEventNpcs);
  Table.Register(102, 102, "OnEventValue", OnEventValue);
  Table.Register(103, 103, "OnEventKind", OnEventKind);
  Table.Register(104, 104, "OnEventNpcActions", OnEventNpcActions);
  Table.Register(110, 110, "OnCompanionValues", OnCompanionValues);
  Table.Register(111, 111, "OnEventSwitches", OnEventSwitches);
  Table.Register(112, 112, "OnEventNpcPositions", OnEventNpcPositions);
  Table.Register(117, 117, "OnEventMode", OnEventMode);
  Table.Register(173, 173, "OnProgressFlag", OnProgressFlag);
  Table.Register(174, 174, "OnProgressStage", OnProgressStage);
  Table.Register(180, 180, "OnMiniGameStart", OnMiniGameStart);
  for (const TEventSwitch& row : EventSwitches)
    Table.Register(row.SubCode, row.SubCode, "OnEventSwitch", OnEventSwitch);
  Table.Register(194, 194, "OnEventArtSlots", OnEventArtSlots);
}
