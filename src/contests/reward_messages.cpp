// The small sub-codes of 169: a reward report, a numbered-choice dialogue,
// a refusal, the remaining time, the requests the server asks the client to
// send, the map effect's end, the identifier list, the suit records (the
// socket window's result is the events'), and the values the server keeps on the own
// character, the stage, the command menu, the players' titles and the
// connection for the features that read them. The body a handler gets
// starts with its sub-code; a payload cut short ends the handling at the
// first missing field, earlier changes staying.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>

#include "battle/DZ_Fight_Unit_type.h"
#include "chat/notice.h"
#include "contests/contest_messages.h"
#include "engine/CommonUtils.h"
#include "engine/wb_util_bytes.h"
#include "frame/wb_commandform.h"
#include "net/wb_commute.h"
#include "net/wb_netcommon.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/rules/skill_helpers.h"
#include "social/org/npc_talk.h"
#include "ui/form_slot.h"
#include "ui/gorp_unit.h"
#include "world/wb_player.h"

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
  const uint8_t craft = BodyByte(Body, 1);
  if (craft > 10) return;
  Notice(GB("『") + CraftName(craft) + GB("』技能师,条件或所携物品不符"), 2);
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
  const int64_t seconds = std::clamp<int64_t>(std::llround(double(value) * 5.1), 0, UINT32_MAX);
  Notice(GB("剩余有效时间 ") + SecondsToText(uint32_t(seconds)));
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

// 10: a match is over; the own character's pools are full again.
void OnMatchOver(Twb_StageCtrl&, uint8_t, const std::string&) {
  if (OwnRole) OwnRole->RestorePools();
}

// 47: [command 1-4] sets (1, 3) or clears (2, 4) contest switch A or B.
void OnContestSwitch(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const uint8_t command = BodyByte(Body, 1);
  if (command == 1 || command == 2) Stage.FContestSwitchA = command == 1;
  if (command == 3 || command == 4) Stage.FContestSwitchB = command == 3;
}

// 59, 192, 204: [value:2], the kill value shown in battle kinds 13, 15 and
// 26.
void OnKillValue(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  const uint16_t value = BodyWord(Body, 1);
  if (!OwnRole) return;
  uint16_t& kills = sub == 59 ? OwnRole->FHqKillValue : sub == 192 ? OwnRole->FBombKillValue : OwnRole->FKind26KillValue;
  kills = value;
}

// 94: [first:2][second:2][third], the own triple.
void OnOwnTriple(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const Twb_Role::TOwnTriple triple{BodyWord(Body, 1), BodyWord(Body, 3), BodyByte(Body, 5)};
  if (OwnRole) OwnRole->FOwnTriple = triple;
}

// 116: [value:2] x 3, the command menu's command values.
void OnCommandValues(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t values[3] = {BodyWord(Body, 1), BodyWord(Body, 3), BodyWord(Body, 5)};
  if (CommandForm) std::copy(std::begin(values), std::end(values), CommandForm->FCommandValues);
}

// 150: [prestige:4][official rank][knowledge points:4]. The rank is taken
// once it came (five bytes); the knowledge points only when all four of
// their bytes came, else they keep their value.
void OnPrestigeAndRank(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t prestige = BodyInt32(Body, 1);
  if (!OwnRole) return;
  OwnRole->FPrestige = prestige;
  if (Body.size() < 6) return;
  OwnRole->FOfficialRank = BodyByte(Body, 5);
  if (Body.size() < 10) return;
  OwnRole->FKnowledgePoints = BodyInt32(Body, 6);
}

// 186: the two guardian gods, 24 bytes each: [kind][level][effects:6]
// [experience][devotion][free points][flowers][ritual time:8][possession:4].
// A short payload fills the rest with zeros, an empty one changes nothing.
void OnShrines(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  constexpr size_t RecordBytes = 24, Shrines = std::extent_v<decltype(Twb_StageCtrl::FShrines)>;
  if (Body.size() <= 1) return;
  std::string bytes = Body.substr(1, RecordBytes * Shrines);
  bytes.resize(RecordBytes * Shrines, '\0');
  for (size_t n = 0; n < Shrines; ++n) {
    const size_t at = RecordBytes * n;
    Twb_StageCtrl::TShrineRecord& god = Stage.FShrines[n];
    god.Kind = BodyByte(bytes, at);
    god.Level = BodyByte(bytes, at + 1);
    for (size_t e = 0; e < std::size(god.Effects); ++e) god.Effects[e] = BodyByte(bytes, at + 2 + e);
    god.Experience = BodyByte(bytes, at + 8);
    god.Devotion = BodyByte(bytes, at + 9);
    god.FreePoints = BodyByte(bytes, at + 10);
    god.Flowers = BodyByte(bytes, at + 11);
    // A ritual time that is no number counts as no ritual.
    const double ritual = Str8ToDouble(bytes.substr(at + 12, 8));
    god.RitualTime = std::isfinite(ritual) ? ritual : 0;
    god.Possession = BodyInt32(bytes, at + 20);
  }
}

// 193: [player:4][title: length byte and 15 bytes] records; a player in
// the directory takes the title, which becomes the latest one too.
void OnPlayerTitles(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  constexpr size_t RecordBytes = 20, TitleBytes = 15;
  const size_t n = BodyRecords(Body, 1, RecordBytes);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 1 + RecordBytes * i;
    const int32_t id = BodyInt32(Body, at);
    const size_t length = std::min<size_t>(BodyByte(Body, at + 4), TitleBytes);
    const std::string title = BodyBytes(Body, at + 5, length);
    Twb_Player* player = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(id)) : nullptr;
    if (!player) continue;
    player->FTitle = title;
    PlayerManager->FLatestTitle = title;
  }
}

// 195: the connection is in a contest on the match server.
void OnContestMode(Twb_StageCtrl&, uint8_t, const std::string&) {
  if (Commute) Commute->FContestMode = true;
}

// 214: [count] and count records [slot][value:4][text: 16-bit length and
// bytes], missing fields read as 0; slots 1-5 take the text and the low 16
// bits of the value, other slots are read past.
void OnFamousSlots(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  TNetCommon_Read reader;
  reader.SetBuffer(Body, 2);
  const uint8_t count = reader.ReadByte();
  for (uint8_t i = 0; i < count; ++i) {
    const uint8_t slot = reader.ReadByte();
    const uint32_t value = reader.ReadLongWord();
    const std::string text = reader.ReadString();
    if (slot < 1 || slot > 5 || !OwnRole) continue;
    OwnRole->rAltarFamous2[slot - 1] = {text, uint16_t(value)};
  }
}

}  // namespace

void RegisterRewardMessages(SubcodeTable& Table) {
  Table.Register(10, 10, "OnMatchOver", OnMatchOver);
  Table.Register(44, 44, "OnRewards", OnRewards);
  Table.Register(46, 46, "OnChoiceDialogue", OnChoiceDialogue);
  Table.Register(47, 47, "OnContestSwitch", OnContestSwitch);
  Table.Register(52, 52, "OnCraftRefusal", OnCraftRefusal);
  Table.Register(56, 56, "OnEmptyDrop", OnEmptyDrop);
  Table.Register(59, 59, "OnKillValue", OnKillValue);
  Table.Register(94, 94, "OnOwnTriple", OnOwnTriple);
  Table.Register(113, 113, "OnEndMapEffect", OnEndMapEffect);
  Table.Register(115, 115, "OnStartEventBattle", OnStartEventBattle);
  Table.Register(116, 116, "OnCommandValues", OnCommandValues);
  Table.Register(120, 120, "OnTakeOffSlot3", OnTakeOffSlot3);
  Table.Register(150, 150, "OnPrestigeAndRank", OnPrestigeAndRank);
  Table.Register(186, 186, "OnShrines", OnShrines);
  Table.Register(192, 192, "OnKillValue", OnKillValue);
  Table.Register(193, 193, "OnPlayerTitles", OnPlayerTitles);
  Table.Register(195, 195, "OnContestMode", OnContestMode);
  Table.Register(204, 204, "OnKillValue", OnKillValue);
  Table.Register(206, 206, "OnRemainingTime", OnRemainingTime);
  Table.Register(208, 208, "OnIdentifiers", OnIdentifiers);
  Table.Register(209, 209, "OnSuitRecords", OnSuitRecords);
  Table.Register(214, 214, "OnFamousSlots", OnFamousSlots);
}
