// The special battles' marks and values as code 169 gives them: the
// markers on the grid, the own character's 151 x 151 grid, the slot table,
// the event values of the battle and its controller, the creatures' option
// bytes, the tallies, the cell-mark lists and the war-god event. The body a
// handler gets starts with its sub-code; a payload cut short ends the
// handling at the first missing field.
#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Fight_Unit_type.h"
#include "battle/DZ_Unit.h"
#include "chat/notice.h"
#include "contests/contest_messages.h"
#include "engine/rounding.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

constexpr int32_t FirstOptionCode = 60720, LastOptionCode = 60723;
constexpr int32_t MarkList2 = 2;
// The map whose battles keep the second mark list, and the mark it shows.
constexpr int32_t SecondListMap = 1736603;
constexpr int32_t SecondListMark = 37283;
constexpr int32_t WarGodMark = 58987;
// The war-god event's kinds 1-6 belong to battle kind 28.
constexpr uint8_t WarGodBattleKind = 28;
// The war god's flash among a man's flash effects.
constexpr size_t WarGodFlash = 7;

// The marker the special battles lay on the grid, and the rows and
// columns the clearing of old markers covers.
constexpr uint16_t MarkerCode = 40941;
constexpr int32_t MarkerScan = 150;
// The own character's grid of the contest messages: 151 x 151.
constexpr int32_t OwnGridSize = 151;

// A grid cell a message names; beyond the grid the message ends.
TCellRd& MarkerCell(TDZ_Fight& Fight, int32_t X, int32_t Y) {
  return Fight.Cell(TDZ_Fight::GridCoordinate(X), TDZ_Fight::GridCoordinate(Y));
}

// The own grid's entry (a, b); beyond the grid the message ends.
uint8_t* OwnGridEntry(uint8_t A, uint8_t B) {
  if (A >= OwnGridSize || B >= OwnGridSize) throw ERangeError("own grid entry out of range");
  return OwnRole ? OwnRole->FContestGrid[A][B] : nullptr;
}

// 25: pairs [x:2][y:2] to the end, the battle's markers (at most 12): the
// stage keeps them, the grid shows them in place of the old ones.
void OnMarkers(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  auto& slots = Stage.FBattleMarkers;
  constexpr size_t SlotCount = sizeof slots / sizeof slots[0];
  for (auto& slot : slots) slot = {};
  const size_t n = BodyRecords(Body, 1, 4);
  for (size_t i = 0; i < n; ++i) {
    if (i >= SlotCount) throw ERangeError("more battle markers than slots");
    slots[i] = {MarkerCode, BodyWord(Body, 1 + 4 * i), BodyWord(Body, 3 + 4 * i)};
  }
  if (!DZ_Fight) return;
  TDZ_Fight& f = *DZ_Fight;
  for (int32_t x = 0; x <= MarkerScan; ++x)
    for (int32_t y = 0; y <= MarkerScan; ++y) {
      TCellRd& cell = f.Cell(x, y);
      if (cell.ObjectKind != MarkerCode) continue;
      cell.ObjectKind = cell.ObjectSide = 0;
      cell.ObjectY = cell.ObjectX = 0;
    }
  for (size_t i = 0; i < SlotCount; ++i) {
    if (slots[i].Code == 0) continue;
    TCellRd& cell = MarkerCell(f, slots[i].X, slots[i].Y);
    cell.ObjectY = uint8_t(slots[i].Y);
    cell.ObjectX = uint8_t(slots[i].X);
    cell.ObjectKind = MarkerCode;
    if (i >= 1) f.FCellItemsChanged = 1;
  }
}

// 26: [operation][x:2][y:2]: 0 takes the cell's object away, 1 lays a
// marker there.
void OnMarker(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t operation = BodyByte(Body, 1);
  const uint16_t x = BodyWord(Body, 2), y = BodyWord(Body, 4);
  if (!DZ_Fight) return;
  TCellRd& cell = MarkerCell(*DZ_Fight, x, y);
  if (operation == 0) {
    cell.ObjectKind = cell.ObjectSide = 0;
  } else if (operation == 1) {
    cell.ObjectKind = MarkerCode;
    DZ_Fight->FCellItemsChanged = 1;
  }
}

// 27: records [value:4][selector] to the end: event value A (1) or B (2).
void OnEventValuesAB(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!DZ_Fight) return;
  const size_t n = BodyRecords(Body, 1, 5);
  for (size_t i = 0; i < n; ++i) {
    const int32_t value = BodyInt32(Body, 1 + 5 * i);
    const uint8_t selector = BodyByte(Body, 5 + 5 * i);
    if (selector == 1) DZ_Fight->FEventValueA = value;
    if (selector == 2) DZ_Fight->FEventValueB = value;
  }
}

// 32: [first:4][second:4] the controller's two scores, battle or not.
void OnBattleScores(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t first = BodyInt32(Body, 1), second = BodyInt32(Body, 5);
  if (!DZ) return;
  DZ->FScoreA = first;
  DZ->FScoreB = second;
}

// 48: [a][b][v:2] into the first free slot; 49: [a][b] frees the first
// slot holding them.
void OnEventSlot(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  const uint8_t a = BodyByte(Body, 1), b = BodyByte(Body, 2);
  const uint16_t v = sub == 48 ? BodyWord(Body, 3) : 0;
  if (!DZ_Fight) return;
  for (TDZ_Fight::TEventSlot& slot : DZ_Fight->FEventSlots) {
    if (sub == 48 ? slot.V == 0 : (slot.A == a && slot.B == b)) {
      slot = {sub == 48 ? a : uint8_t(0), sub == 48 ? b : uint8_t(0), v};
      return;
    }
  }
}

// 55: [player:4][a][b][c]: own grid entry (a, b) takes the value; the
// player's fighter strikes with art 112901 at that cell.
void OnGridStrike(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t player = BodyInt32(Body, 1);
  const uint8_t a = BodyByte(Body, 5), b = BodyByte(Body, 6), c = BodyByte(Body, 7);
  if (uint8_t* entry = OwnGridEntry(a, b)) entry[0] = c;
  if (!DZ_Fight || !PlayerManager || PlayerManager->IndexOf(player) < 0) return;
  const int32_t i = DZ_Fight->FindCamp1Fighter(player);
  if (i < 0) return;
  Human& f = DZ_Fight->FFighters1[i];
  f.FAction = 3;  // an art
  f.FActionArg = 0;
  f.FArtUse = 1;
  f.FArtCode = 112901;
  f.FActionKind = 10;
  f.FTargetX = f.FCellX;
  f.FTargetY = f.FCellY;
  f.FAimX = b;
  f.FAimY = a;
}

// 57: [a][b]: own grid entry (a, b) becomes the effect of that battle
// cell, and is emptied.
void OnGridEffect(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t a = BodyByte(Body, 1), b = BodyByte(Body, 2);
  uint8_t* entry = OwnGridEntry(a, b);
  if (!entry) return;
  if (DZ_Fight) {
    uint8_t* effect = DZ_Fight->FCellEffects[a][b];
    effect[0] = entry[0];
    effect[1] = 1;
    effect[2] = 0;
  }
  entry[0] = entry[1] = 0;
}

// 58: triples [a][b][flag] to the end: the own grid and event state start
// afresh with these flags.
void OnGridFlags(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!OwnRole) return;
  std::fill(&OwnRole->FContestGrid[0][0][0], &OwnRole->FContestGrid[0][0][0] + sizeof OwnRole->FContestGrid,
            uint8_t(0));
  std::fill(std::begin(OwnRole->FTimedEffect), std::end(OwnRole->FTimedEffect), uint8_t(0));
  const size_t n = BodyRecords(Body, 1, 3);
  for (size_t i = 0; i < n; ++i)
    OwnGridEntry(BodyByte(Body, 1 + 3 * i), BodyByte(Body, 2 + 3 * i))[1] = BodyByte(Body, 3 + 3 * i);
}

// 60: [a][b] own grid entry (a, b) emptied.
void OnGridClear(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (uint8_t* entry = OwnGridEntry(BodyByte(Body, 1), BodyByte(Body, 2))) entry[0] = entry[1] = 0;
}

// 70: [kind] the own event state with its start on the tick clock; in a
// battle kinds 10-12 set the event mode and every kind the own pace, kind
// 8 the quick one.
void OnOwnEventState(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 1);
  if (OwnRole) {
    uint8_t* state = OwnRole->FTimedEffect;
    std::fill(state, state + 5, uint8_t(0));
    if (kind >= 1 && kind <= 12) {
      const uint32_t now = TickClock;
      state[0] = kind;
      for (int32_t i = 0; i < 4; ++i) state[1 + i] = uint8_t(now >> (8 * i));
    }
  }
  if (!DZ_Fight) return;
  TDZ_Fight& f = *DZ_Fight;
  if (kind >= 10 && kind <= 12) {
    f.FEventActive = 1;
    f.FEventSubState = 0;
    f.FEventMode = uint8_t(kind - 9);
  }
  SetPace(f, kind == 8 ? 7 : 4);
}

// 130: [first][second] the controller's two event counters.
void OnEventCounters(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t first = BodyByte(Body, 1), second = BodyByte(Body, 2);
  if (!DZ) return;
  DZ->FEventCount1 = first;
  DZ->FEventCount2 = second;
}

// 149 and 215 kind 0: [0][three values:4] the controller's event values,
// in a battle.
void OnEventValues(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  int32_t values[3];
  for (int32_t i = 0; i < 3; ++i) values[i] = BodyInt32(Body, 2 + 4 * i);
  if (!DZ_Fight || !DZ) return;
  for (int32_t i = 0; i < 3; ++i) DZ->FEventValues[1 + i] = values[i];
}

// 152: [value:2] the controller's third event counter, in a battle.
void OnEventCounter3(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t value = BodyWord(Body, 1);
  if (DZ_Fight && DZ) DZ->FEventCount3 = value;
}

// 200: [value:2] the controller's ninth event value, battle or not.
void OnEventValue9(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t value = BodyWord(Body, 1);
  if (DZ) DZ->FEventValue9 = value;
}

// 189: [option] the battle option; a battle's command 34 names it.
void OnBattleOption(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t option = BodyByte(Body, 1);
  if (CommandForm) CommandForm->FBattleSwitch = option;
  if (DZ_Fight) DZ_Fight->SetPeaceModeCaption();
}

// 190: [list][8 pairs] the event cells of list A (0) or B (1).
void OnEventCells(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t list = BodyByte(Body, 1);
  uint8_t pairs[8][2];
  for (int32_t k = 0; k < 8; ++k) {
    pairs[k][0] = BodyByte(Body, 2 + 2 * k);
    pairs[k][1] = BodyByte(Body, 3 + 2 * k);
  }
  if (!DZ_Fight || list > 1) return;
  uint8_t (&cells)[9][6] = list == 0 ? DZ_Fight->FEventMarksA : DZ_Fight->FEventMarksB;
  for (auto& cell : cells) std::fill(std::begin(cell), std::end(cell), uint8_t(0));
  for (int32_t k = 0; k < 8; ++k) {
    cells[1 + k][0] = pairs[k][0];
    cells[1 + k][1] = pairs[k][1];
  }
}

// 131: [option code:4][value] the creatures' option byte.
void OnOptionByte(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t code = BodyInt32(Body, 1);
  const uint8_t value = BodyByte(Body, 5);
  if (!DZ_Fight || code < FirstOptionCode || code > LastOptionCode) return;
  DZ_Fight->FTemplateEffect[code - FirstOptionCode] = value;
}

// 132: [id:4][option code:4][amount:4]: the amount counts to the id's
// entry of the code's tally of the running battle (none without one); the
// leader is the last entry found ahead of the one before it. Totals are
// held to the int32 range.
void OnTally(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1), code = BodyInt32(Body, 5), amount = BodyInt32(Body, 9);
  if (!DZ_Fight || code < FirstOptionCode || code > LastOptionCode) return;
  TKindScoreList& tally = DZ_Fight->FKindScoreLists[code - FirstOptionCode];
  int32_t entry = -1;
  for (int32_t i = 0; i < 7 && entry < 0; ++i)
    if (tally.Ids[i] == id) entry = i;
  if (entry >= 0) {
    tally.Scores[entry] = ClampToInt32(int64_t(tally.Scores[entry]) + amount);
  } else {
    for (int32_t i = 0; i < 7 && entry < 0; ++i)
      if (tally.Ids[i] == 0) entry = i;
    if (entry >= 0) {
      tally.Ids[entry] = id;
      tally.Scores[entry] = amount;
    }
  }
  if (tally.Scores[0] >= 1) tally.LeadingId = tally.Ids[0];
  for (int32_t i = 0; i < 6; ++i)
    if (tally.Scores[i] < tally.Scores[i + 1]) tally.LeadingId = tally.Ids[i + 1];
}

// 201: pairs [y][x] to the end appended to mark list 1 while it has room.
void OnMarkList1(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!DZ_Fight) return;
  TDZ_Fight& f = *DZ_Fight;
  const size_t n = BodyRecords(Body, 1, 2);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t y = BodyByte(Body, 1 + 2 * i), x = BodyByte(Body, 2 + 2 * i);
    if (x > TDZ_Fight::kGridMax || y > TDZ_Fight::kGridMax) return;
    int32_t& count = f.FMarkCounts[0];
    if (count < 0 || count >= TDZ_Fight::kMarks) continue;
    f.FMarks1[count++] = {1, 0, x, y};
  }
}

// 202: [operation][y][x] on map 1736603's battles: 0 appends a mark while
// the list has room, any other takes the mark at the cell away, the last
// mark taking its place. On any map the cell marks count as changed.
void OnMarkList2(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t operation = BodyByte(Body, 1);
  if (!DZ_Fight) return;
  const uint8_t y = TDZ_Fight::GridCoordinate(BodyByte(Body, 2)), x = TDZ_Fight::GridCoordinate(BodyByte(Body, 3));
  TDZ_Fight& f = *DZ_Fight;
  f.FCellItemsChanged = 1;
  if (f.FMapId != SecondListMap) return;
  int32_t& count = f.FMarkCounts[1];
  if (operation == 0) {
    if (count >= 0 && count < TDZ_Fight::kMarks) f.FMarks2[count++] = {1, SecondListMark, x, y};
    return;
  }
  const int32_t at = f.FindCellMark(MarkList2, x, y);
  // Unused records lie at the corner cell too: only a counted one is a mark.
  if (at < 0 || count < 1 || count > TDZ_Fight::kMarks || at >= count) return;
  f.FMarks2[at] = f.FMarks2[count - 1];
  if (at != count - 1) f.FMarks2[count - 1] = {};
  else f.FMarks2[at] = {};
  --count;
}

// The war-god event's effect names 1-19.
constexpr const char* EffectNames[19] = {"陷阱-封穴", "陷阱-流血", "陷阱-中毒", "陷阱-内伤", "无敌",
                                         "超狂暴",    "超铁甲",    "双倍",      "恢复",      "隐身",
                                         "狂暴",      "铁甲",      "集体封穴",  "随机传送",  "加倍术",
                                         "强身术",    "弱甲术",    "气疗术",    "定身术"};

void MarkWarGod(int32_t Id, uint8_t On) {
  if (!wb_Mans) return;
  if (Twb_Man* man = wb_Mans->GetMan(wb_Mans->IndexOf(Id))) man->FFlashEffects[WarGodFlash].Active = On;
}

// 207 kind 7: [player:4] the marked war god changes.
void MarkNewWarGod(int32_t Id) {
  if (!PlayerManager) return;
  if (Id != PlayerManager->FWarGodId) MarkWarGod(PlayerManager->FWarGodId, 0);
  PlayerManager->FWarGodId = Id;
  if (PlayerManager->IndexOf(Id) >= 0) MarkWarGod(Id, 1);
}

// The effects 5, 6, 7, 8, 11 and 12 run for a while: kind 4 stamps their
// start (the controller's timed effects 1-6), the fighter drawing ends them.
constexpr uint8_t TimedEffects[6] = {5, 6, 7, 8, 11, 12};

// 207 kind 1: records [player:4][value:2] to the end: the three best of
// the war-god event (players in the directory) on the panel; every listed
// player's fighter is marked.
void RankWarGods(TDZ_Fight& Fight, const std::string& Body) {
  if (ControlForm)
    for (auto& rank : ControlForm->FRanking) rank = {};
  const size_t n = BodyRecords(Body, 2, 6);
  for (size_t i = 0; i < n; ++i) {
    const int32_t id = BodyInt32(Body, 2 + 6 * i);
    const uint16_t value = BodyWord(Body, 6 + 6 * i);
    const Twb_Player* player = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(id)) : nullptr;
    if (i < 3 && player && ControlForm) ControlForm->FRanking[i] = {player->GetName(), value, id};
    const int32_t fighter = Fight.FindCamp1Fighter(id);
    if (fighter >= 0) Fight.FFighters1[fighter].FMarked28 = 1;
  }
}

// 207 kind 2: [value:2] the own value of the war-god event.
void OwnWarGodValue(const std::string& Body) {
  const uint16_t value = BodyWord(Body, 2);
  if (!ControlForm) return;
  ControlForm->FOwnRankScore = value;
}

// 207: [kind] and its fields. Kinds 0 and 7 work always, 1-6 only in a
// battle of kind 28.
void OnWarGodEvent(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 1);
  if (kind == 7) return MarkNewWarGod(BodyInt32(Body, 2));
  if (kind < 1 || kind > 6 || !DZ_Fight || DZ_Fight->FBattleKind != WarGodBattleKind) return;
  TDZ_Fight& f = *DZ_Fight;
  if (kind == 1) {
    RankWarGods(f, Body);
  } else if (kind == 2) {
    OwnWarGodValue(Body);
  } else if (kind == 3) {
    const size_t n = BodyRecords(Body, 2, 3);
    for (size_t i = 0; i < n; ++i)
      f.UpdateCellMark(BodyByte(Body, 4 + 3 * i), BodyByte(Body, 3 + 3 * i), MarkList2, WarGodMark,
                       BodyByte(Body, 2 + 3 * i));
  } else if (kind == 4 || kind == 5) {
    const uint8_t n = BodyByte(Body, 2);
    if (kind == 4 && n >= 1 && n <= 19) Notice(GB("效果:") + GB(EffectNames[n - 1]));
    if (kind == 5 && n >= 15 && n <= 19) Notice(GB("大战神施展") + GB(EffectNames[n - 1]));
    for (int32_t j = 0; kind == 4 && j < 6; ++j)
      if (n == TimedEffects[j] && DZ) DZ->FBuffTimes[1 + j] = TickClock;
  } else if (kind == 6) {
    for (TCellMark& mark : f.FMarks2) mark = {};
    f.FMarkCounts[1] = 0;
  }
}

}  // namespace

void RegisterBattleMarks(SubcodeTable& Table) {
  Table.Register(25, 25, "OnMarkers", OnMarkers);
  Table.Register(26, 26, "OnMarker", OnMarker);
  Table.Register(27, 27, "OnEventValuesAB", OnEventValuesAB);
  Table.Register(32, 32, "OnBattleScores", OnBattleScores);
  Table.Register(48, 49, "OnEventSlot", OnEventSlot);
  Table.Register(55, 55, "OnGridStrike", OnGridStrike);
  Table.Register(57, 57, "OnGridEffect", OnGridEffect);
  Table.Register(58, 58, "OnGridFlags", OnGridFlags);
  Table.Register(60, 60, "OnGridClear", OnGridClear);
  Table.Register(70, 70, "OnOwnEventState", OnOwnEventState);
  Table.Register(130, 130, "OnEventCounters", OnEventCounters);
  Table.Subcodes(149).Register(0, 0, "OnEventValues", OnEventValues);
  Table.Subcodes(215).Register(0, 0, "OnEventValues", OnEventValues);
  Table.Register(152, 152, "OnEventCounter3", OnEventCounter3);
  Table.Register(189, 189, "OnBattleOption", OnBattleOption);
  Table.Register(190, 190, "OnEventCells", OnEventCells);
  Table.Register(200, 200, "OnEventValue9", OnEventValue9);
  Table.Register(131, 131, "OnOptionByte", OnOptionByte);
  Table.Register(132, 132, "OnTally", OnTally);
  Table.Register(201, 201, "OnMarkList1", OnMarkList1);
  Table.Register(202, 202, "OnMarkList2", OnMarkList2);
  Table.Register(207, 207, "OnWarGodEvent", OnWarGodEvent);
}
