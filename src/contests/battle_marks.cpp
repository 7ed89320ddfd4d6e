// The special battles' tallies and cell marks and the war-god event as code
// 169 gives them. The body a handler gets starts with its sub-code; a
// payload cut short ends the handling at the first missing field.
#include <cstdint>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Fight_Unit_type.h"
#include "chat/notice.h"
#include "contests/contest_messages.h"
#include "contests/war_tables.h"
#include "platform/gb_text.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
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

// 131: [option code:4][value] the creatures' option byte.
void OnOptionByte(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t code = BodyInt32(Body, 1);
  const uint8_t value = BodyByte(Body, 5);
  if (!DZ_Fight || code < FirstOptionCode || code > LastOptionCode) return;
  DZ_Fight->FTemplateEffect[code - FirstOptionCode] = value;
}

// 132: [id:4][option code:4][amount:4]: the amount counts to the id's
// entry of the code's tally; the leader is the last entry found ahead of
// the one before it.
void OnTally(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1), code = BodyInt32(Body, 5), amount = BodyInt32(Body, 9);
  if (code < FirstOptionCode || code > LastOptionCode) return;
  TKindScoreList& tally = KindScoreLists[code - FirstOptionCode];
  int32_t entry = -1;
  for (int32_t i = 0; i < 7 && entry < 0; ++i)
    if (tally.Ids[i] == id) entry = i;
  if (entry >= 0) {
    tally.Scores[entry] += amount;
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
// mark taking its place.
void OnMarkList2(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t operation = BodyByte(Body, 1), y = BodyByte(Body, 2), x = BodyByte(Body, 3);
  if (!DZ_Fight || DZ_Fight->FMapId != SecondListMap) return;
  if (x > TDZ_Fight::kGridMax || y > TDZ_Fight::kGridMax) return;
  TDZ_Fight& f = *DZ_Fight;
  int32_t& count = f.FMarkCounts[1];
  if (operation == 0) {
    if (count >= 0 && count < TDZ_Fight::kMarks) f.FMarks2[count++] = {1, SecondListMark, x, y};
    return;
  }
  const int32_t at = f.FindCellMark(MarkList2, x, y);
  if (at < 0 || count < 1 || count > TDZ_Fight::kMarks) return;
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

// 207: [kind] and its fields. Kinds 0 and 7 work always, 1-6 only in a
// battle of kind 28.
void OnWarGodEvent(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 1);
  if (kind == 7) return MarkNewWarGod(BodyInt32(Body, 2));
  if (kind < 1 || kind > 6 || !DZ_Fight || DZ_Fight->FBattleKind != WarGodBattleKind) return;
  TDZ_Fight& f = *DZ_Fight;
  if (kind == 3) {
    const size_t n = BodyRecords(Body, 2, 3);
    for (size_t i = 0; i < n; ++i)
      f.UpdateCellMark(BodyByte(Body, 4 + 3 * i), BodyByte(Body, 3 + 3 * i), MarkList2, WarGodMark,
                       BodyByte(Body, 2 + 3 * i));
  } else if (kind == 4 || kind == 5) {
    const uint8_t n = BodyByte(Body, 2);
    if (kind == 4 && n >= 1 && n <= 19) Notice(GB("效果:") + GB(EffectNames[n - 1]));
    if (kind == 5 && n >= 15 && n <= 19) Notice(GB("大战神施展") + GB(EffectNames[n - 1]));
  } else if (kind == 6) {
    for (TCellMark& mark : f.FMarks2) mark = {};
    f.FMarkCounts[1] = 0;
  }
}

}  // namespace

void RegisterBattleMarks(SubcodeTable& Table) {
  Table.Register(131, 131, "OnOptionByte", OnOptionByte);
  Table.Register(132, 132, "OnTally", OnTally);
  Table.Register(201, 201, "OnMarkList1", OnMarkList1);
  Table.Register(202, 202, "OnMarkList2", OnMarkList2);
  Table.Register(207, 207, "OnWarGodEvent", OnWarGodEvent);
}
