// Receive handlers of contests and the other battle modes: code 169's
// sub-code table, with the gush, the characters' display bytes, the ring
// proposal and the summons here (the card market's rows are the trade's,
// the slot machine's result the luck games'); the tournament and
// champion-king sub-codes are in contest_messages.cpp, the invitations,
// roles and race in contest_events.cpp, the map events in
// map_event_displays.cpp, the sacred beasts in sacred_beasts.cpp, the boss
// events in boss_events.cpp, the organisation ranking, visa and zodiac draw
// in org_ranking.cpp. Code 252 is the war mode's (warkind19.cpp). A
// sub-code that no handler takes keeps the dispatcher's name and is
// ignored.
#include <string>

#include "battle/DZ_Unit.h"
#include "chat/notice.h"
#include "contests/contest_messages.h"
#include "contests/stored_items.h"
#include "contests/warkind19.h"

#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/gush_items.h"
#include "shell/receive_handlers.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "skills/windows/DrillWugon.h"
#include "social/service_windows.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

constexpr uint8_t GushSubCode = 211;
constexpr uint8_t DisplayByteA = 109, DisplayByteB = 187, DisplayByteC = 188;
constexpr uint8_t RingSubCode = 90, RingAnswerSubCode = 91, SummonsSubCode = 92,
                  SummonsAnswerSubCode = 93;
// The summoned player's answer when he is busy: no question is asked.
constexpr uint8_t SummonsBusy = 3;
// The own man's effect bit while he is busy with a placed world object.
constexpr uint8_t BusyWithObjectBit = 8;

// The other player's name in the player directory, empty without a record.
const Twb_Player* DirectoryRecord(int32_t Id) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
}

// 90: [proposer:4][ring:2], a pair of rings offered: the cursor keeps the
// ring for the answer, which only a known proposer is asked for.
void OnRingProposal(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t proposer = BodyId(Body, 1);
  const uint16_t ring = BodyWord(Body, 5);
  if (MouseCursor) MouseCursor->FItemCode = ring;
  const Twb_Player* player = DirectoryRecord(proposer);
  if (!player || !OKCancelForm) return;
  OKCancelForm->ShowConfirm(proposer,
                            GB("『") + player->GetName() + GB("』") + GB("询问你是否愿意接受他的对戒"),
                            [](bool OK, int32_t Tag) {
                              if (OwnRole) OwnRole->AnswerRingOffer(OK, Tag);
                            });
}

// 91: [player:4][answer], the answer to the own proposal.
void OnRingAnswer(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const Twb_Player* player = DirectoryRecord(BodyId(Body, 1));
  const uint8_t answer = BodyByte(Body, 5);
  if (!player) return;
  const std::string name = GB("『") + player->GetName() + GB("』");
  if (answer == 1) Notice(name + GB("同意收下你的对戒"), 2);
  if (answer == 2) Notice(name + GB("拒绝收下你的对戒"), 2);
}

// 92: [summoner:4]. A player practising, in a numbered-choice dialogue, in
// a team or busy with a placed object answers "busy" at once; any other is
// asked.
void OnSummons(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t summoner = BodyId(Body, 1);
  const Twb_Player* player = DirectoryRecord(summoner);
  const std::string name = player ? player->GetName() : std::string();
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  const bool busy = DrillWugon || Dorv_NpcTalk ||
                    (own && (own->FGroupId != 0 || (own->FEffectFlags & BusyWithObjectBit)));
  if (busy) {
    if (MsgSender)
      MsgSender->SendTournamentCommand(0x36, IntToLEBytes4(summoner) + char(SummonsBusy));
    return;
  }
  if (!OKCancelForm) return;
  OKCancelForm->ShowConfirm(summoner, GB("是否愿意接受『") + name + GB("』") + GB("的召唤"),
                            [](bool OK, int32_t Tag) {
                              if (OwnRole) OwnRole->AnswerSummons(OK, Tag);
                            });
}

// 93: [player:4][answer], the answer to the own summons.
void OnSummonsAnswer(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const Twb_Player* player = DirectoryRecord(BodyId(Body, 1));
  const uint8_t answer = BodyByte(Body, 5);
  if (!player) return;
  if (answer == 2) Notice(player->GetName() + GB("不同意被召唤"), 2);
  if (answer == 3) Notice(player->GetName() + GB("忙碌中..."), 2);
  if (answer == 4) Notice(GB("场景位置不对"));
}

// A gush bursts out: the shared manager is made when missing and starts the
// items of the body after the sub-code.
void OnGush(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!GushItemMrg) GushItemMrg = std::make_unique<TGorp_GushItemMrg>();
  GushItemMrg->AddFromMessage(Body.substr(1));
}

// 109, 187 and 188: [id:4][value] entries set display byte A (the side
// sprite), B (the trail sprite) or C (the head icon) of each listed
// character on the map.
void OnDisplayBytes(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = uint8_t(Body[0]);
  const size_t n = BodyRecords(Body, 1, 5);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 1 + 5 * i;
    Twb_Man* man = wb_Mans ? wb_Mans->GetMan(wb_Mans->IndexOf(BodyInt32(Body, at))) : nullptr;
    if (!man) continue;
    const uint8_t value = BodyByte(Body, at + 4);
    (sub == DisplayByteA ? man->FSideSprite : sub == DisplayByteB ? man->FTrailSprite : man->FHeadIcon) = value;
  }
}

}  // namespace

void Contests::RegisterHandlers(ReceiveTable& Table) {
  SubcodeTable& modes = Table.Split(169, "HandleMsg169");
  // A sub-code that no handler takes keeps the dispatcher's name and is
  // ignored; the handlers take their places over it.
  modes.Placeholder(0, 255, "HandleMsg169Events");
  modes.Register(RingSubCode, RingSubCode, "OnRingProposal", OnRingProposal);
  modes.Register(RingAnswerSubCode, RingAnswerSubCode, "OnRingAnswer", OnRingAnswer);
  modes.Register(SummonsSubCode, SummonsSubCode, "OnSummons", OnSummons);
  modes.Register(SummonsAnswerSubCode, SummonsAnswerSubCode, "OnSummonsAnswer", OnSummonsAnswer);
  modes.Register(DisplayByteA, DisplayByteA, "OnDisplayBytes", OnDisplayBytes);
  modes.Register(DisplayByteB, DisplayByteC, "OnDisplayBytes", OnDisplayBytes);
  modes.Register(GushSubCode, GushSubCode, "OnGush", OnGush);
  // 149 and 215 go by their kind byte: kind 0 carries battle values, the
  // others the organisation contest.
  modes.Split(149, "HandleMsg169Kinds");
  modes.Split(215, "HandleMsg169Kinds");
  RegisterContestMessages(modes);
  RegisterContestEvents(modes);
  RegisterFighterUpdates(modes);
  RegisterMapEventDisplays(modes);
  RegisterSacredBeasts(modes);
  RegisterRewardMessages(modes);
  RegisterSiegeBuildings(modes);
  RegisterBattleMarks(modes);
  RegisterBossEvents(modes);
  RegisterOrgRanking(modes);
  RegisterStoredItems(modes);
  Table.Register(252, "HandleWarkind19Message", HandleWarkind19Message);
}
