// The small sub-codes of 169: a reward report, a numbered-choice dialogue,
// a refusal, the remaining
// time, the requests the server asks the client to send, the map effect's
// end, the identifier list, the suit records and the socket window's
// result. The body a handler gets starts with its sub-code; a payload cut
// short ends the handling at the first missing field, earlier changes
// staying.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "battle/DZ_Fight_Unit_type.h"
#include "chat/notice.h"
#include "contests/contest_messages.h"
#include "engine/CommonUtils.h"
#include "events/service_windows.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "social/org/npc_talk.h"
#include "ui/form_slot.h"

namespace {

// An item's name in a reward line is cut to 70 bytes.
constexpr size_t RewardNameBytes = 70;

// 44: [money:4][bank money:4] and records [item:2][count] to the end.
void OnRewards(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t money = BodyInt32(Body, 1), bank = BodyInt32(Body, 5);
  Notice(GB("获得奖励金: ") + std::to_string(money));
  if (bank != 0) Notice(GB("钱庄获得奖励金: ") + std::to_string(bank));
  const size_t n = BodyRecords(Body, 9, 3);
  for (size_t i = 0; i < n; ++i) {
    const uint16_t item = BodyWord(Body, 9 + 3 * i);
    const uint8_t count = BodyByte(Body, 11 + 3 * i);
    Notice(GB("获得: ") + ItemName(item).substr(0, RewardNameBytes) + "X" + std::to_string(count) + GB("个"));
  }
}

// 46: [base kind][choice 1-10] opens the numbered-choice dialogue of the
// choice's kind, unless one is open.
void OnChoiceDialogue(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  static constexpr int32_t KindSteps[10] = {15, 17, 19, 21, 23, 26, 28, 33, 35, 37};
  const uint8_t base = BodyByte(Body, 1), choice = BodyByte(Body, 2);
  if (Dorv_NpcTalk || choice < 1 || choice > 10) return;
  const int32_t kind = base + KindSteps[choice - 1];
  if (kind > 255) return;
  MadeAndRegistered(Dorv_NpcTalk, uint8_t(kind)).Open();
}

// 52: [craft 0-10] a craft master turns the player away.
void OnCraftRefusal(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  static const char* const Crafts[11] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                         "炼铁", "铸剑", "农夫", "捕鱼", "厨师"};
  const uint8_t craft = BodyByte(Body, 1);
  if (craft > 10) return;
  Notice(GB("『") + GB(Crafts[craft]) + GB("』技能师,条件或所携物品不符"), 2);
}

// 56: an empty drop request, as the server asks.
void OnEmptyDrop(Twb_StageCtrl&, uint8_t, const std::string&) {
  if (MsgSender) MsgSender->SendDropItem(0, 0, 0, 0, 0);
}

// 113: the map effect that runs ends.
void OnEndMapEffect(Twb_StageCtrl&, uint8_t, const std::string&) {
  if (!SceneCtrl) return;
  SceneCtrl->EndEffect();
  SceneCtrl->FEffectBusy = 0;
}

// 115: outside a battle, the server has the client start the event battle
// of NPC 17503.
void OnStartEventBattle(Twb_StageCtrl&, uint8_t, const std::string&) {
  if (DZ_Fight || !MsgSender) return;
  static constexpr uint8_t Params[6] = {1, 1, 0, 3, 0, 1};
  MsgSender->SendStartBattle(0, Params, 17503, 0, 0, 0);
}

// 120: the piece of equipment slot 3 comes off.
void OnTakeOffSlot3(Twb_StageCtrl&, uint8_t, const std::string&) {
  if (OwnRole) OwnRole->Unequip(3);
}

// 206: [value:4] the time left, in steps of 5.1 s.
void OnRemainingTime(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t value = BodyInt32(Body, 1);
  const int64_t seconds = std::llround(double(value) * 5.1);
  Notice(GB("剩余有效时间 ") + TvwTime_New::FormatDuration(false, seconds * 1000));
}

// 208: [id:4] to the end, appended to the stage's identifier list; a
// 201st ends the message.
void OnIdentifiers(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const size_t n = BodyRecords(Body, 1, 4);
  for (size_t i = 0; i < n; ++i) {
    if (Stage.FIdCount >= int32_t(std::size(Stage.FIdList))) return;
    Stage.FIdList[Stage.FIdCount++] = BodyInt32(Body, 1 + 4 * i);
  }
}

// 209: whole 47-byte suit records; a known key is replaced, a new one
// appended while there is room.
void OnSuitRecords(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const size_t n = BodyRecords(Body, 1, SuitRecordSize);
  for (size_t i = 0; i < n; ++i) {
    TSuitRecord record;
    const std::string bytes = BodyBytes(Body, 1 + SuitRecordSize * i, SuitRecordSize);
    std::copy(bytes.begin(), bytes.end(), record.Bytes);
    const int found = FindSuitRecord(record.Key());
    if (found > 0) SuitRecords[found - 1] = record;
    else if (SuitRecordCount < SuitRecordCapacity) SuitRecords[SuitRecordCount++] = record;
  }
}

// 210: [result][value] for the socket window.
void OnSocketResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t result = BodyByte(Body, 1), value = BodyByte(Body, 2);
  if (Gorp_Inlay) Gorp_Inlay->ShowStrengthenResult(result, value);
}

}  // namespace

void RegisterRewardMessages(SubcodeTable& Table) {
  Table.Register(44, 44, "OnRewards", OnRewards);
  Table.Register(46, 46, "OnChoiceDialogue", OnChoiceDialogue);
  Table.Register(52, 52, "OnCraftRefusal", OnCraftRefusal);
  Table.Register(56, 56, "OnEmptyDrop", OnEmptyDrop);
  Table.Register(113, 113, "OnEndMapEffect", OnEndMapEffect);
  Table.Register(115, 115, "OnStartEventBattle", OnStartEventBattle);
  Table.Register(120, 120, "OnTakeOffSlot3", OnTakeOffSlot3);
  Table.Register(206, 206, "OnRemainingTime", OnRemainingTime);
  Table.Register(208, 208, "OnIdentifiers", OnIdentifiers);
  Table.Register(209, 209, "OnSuitRecords", OnSuitRecords);
  Table.Register(210, 210, "OnSocketResult", OnSocketResult);
}
